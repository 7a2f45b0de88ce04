#include "editor/forms/MDIFrame.h"

#include <memory>

#include "editor/braille/BrailleView.h"
#include "editor/forms/About.h"
#include "editor/forms/Filerdlg.h"
#include "editor/forms/MDIEdit.h"
#include "editor/forms/SettingsFile.h"
#include "editor/forms/Winlist.h"
#include "editor/speech/Speech.h"
#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/InterfaceLook.h"
#include "platform/system/Files.h"
#include "platform/system/IniFile.h"
#include "platform/system/Literals.h"
#include "platform/system/Strings.h"

using namespace platform;
using namespace platform::literals;
using namespace speech;

TFrameForm* FrameForm = nullptr;

namespace {

const std::string kFontSection = "Font";
const std::string kInterfaceSection = "Interface";
// The menus' and dialogs' sizes that can still be read and still fit.
constexpr int kInterfaceFontSizeMin = 8;
constexpr int kInterfaceFontSizeMax = 72;
const std::string kBrailleSection = "Braille";

}  // namespace

TFrameForm::TFrameForm(QWidget* parent)
    : TForm(parent)
{
    ui.setupUi(this);
    Loaded();
}

void TFrameForm::FormCreate()
{
    // The engine loads while the frame is built and shown; the greeting is
    // kept until it has loaded, and said before anything said after it.
    StartLoadingSpeechEngine();
    SetVoiceEnabled(true);
    ui.K7->SetChecked(true);
    SpeakText(u8"ウィノザスト"_sj.c_str());
    IniFileName = SettingsFileName();
    ReadSettings();
}

void TFrameForm::FormDestroy()
{
    delete Braille;
    Braille = nullptr;
    // A settings file that cannot be written is reported, and the goodbye
    // and the engine's unloading still follow.
    try {
        WriteSettings();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    SpeakText(u8"ウィノザストを閉じます"_sj.c_str());
    UnloadSpeechEngine();
}

void TFrameForm::ReadSettings()
{
    TIniFile ini(IniFileName);
    // A size of 0 or below would draw the text invisibly small: it counts as
    // a value that cannot be read.
    const auto size = static_cast<std::int16_t>(ini.ReadInteger(kFontSection, "Size", 24));
    Font().SetSize(size > 0 ? size : std::int16_t(24));
    Font().SetColor(ini.ReadInteger(kFontSection, "Color", 16777215));
    Font().SetName(ini.ReadString(kFontSection, "Name", u8"ＭＳ ゴシック"_sj));
    BGColor = ini.ReadInteger(kFontSection, "BGColor", 0);
    TFilerDialog::SetDocumentColor(BGColor);
    const int interfaceSize =
        ini.ReadInteger(kInterfaceSection, "FontSize", kDefaultInterfaceFontSize);
    SetInterfaceFontSize(interfaceSize >= kInterfaceFontSizeMin
                                 && interfaceSize <= kInterfaceFontSizeMax
                             ? interfaceSize
                             : kDefaultInterfaceFontSize);
    // The user's switch, kept in the file as written: not written back.
    BrailleOn = ini.ReadInteger(kBrailleSection, "On", 1) != 0;
    if (BrailleOn && !Braille)
        Braille = new BrailleView(this);
    if (!BrailleOn) {
        delete Braille;
        Braille = nullptr;
    }
}

void TFrameForm::WriteSettings()
{
    // One write of the file for the document's four values, one for the
    // interface's.
    TIniFile ini(IniFileName);
    ini.WriteStrings(kFontSection,
                     {{"Size", IntToStr(Font().Size())},
                      {"Color", IntToStr(Font().Color())},
                      {"Name", Font().Name()},
                      {"BGColor", IntToStr(BGColor)}});
    ini.WriteStrings(kInterfaceSection, {{"FontSize", IntToStr(InterfaceFontSize())}});
}

TEditForm* TFrameForm::DocumentAt(int index) const
{
    return qobject_cast<TEditForm*>(MDIChildren(index));
}

// A document window's File menu reaches the frame's New, Open and Exit.
EditFormFrame TFrameForm::ChildFrame()
{
    return {[this] { NewChild(); }, [this] { OpenChild(); }, [this] { Exit1Click(); }};
}

// Menu item ファイル(F) > 新規作成(N) (New1), Ctrl+N.
void TFrameForm::NewChild()
{
    SpeakText(u8"新規作成"_sj.c_str());
    // Visible by its description, the window is shown and activated while
    // it is created: its activation is announced within this step.
    auto* child = new TEditForm(ChildFrame());
    if (Application)
        Application->Adopt(child);
    child->Memo1->Font() = Font();
    child->Memo1->SetColor(BGColor);
    child->Memo1->TalkClear();
    child->Show();
}

// Menu item ファイル(F) > 開く(O) (Open1), Ctrl+O.
void TFrameForm::OpenChild()
{
    SpeakText(u8"ファイルを開きます"_sj.c_str());
    FilerDialog->SetFilter(u8"テキストファイル(*.txt)|*.txt|Doc File(*.doc)|*.doc"_sj);
    if (!FilerDialog->Execute())
        return;  // the dialog has said that it ended
    // Shown and activated while it is created, as New's window is.
    auto* child = new TEditForm(ChildFrame());
    if (Application)
        Application->Adopt(child);
    child->Open(FilerDialog->FileName);
    child->Memo1->Font() = Font();
    child->Memo1->SetColor(BGColor);
    child->Show();
}

// Menu item ファイル(F) > 終了(x), no shortcut.
void TFrameForm::Exit1Click()
{
    Close();
}

// Menu item ウインドー(W) > 並べて表示(T), F6.
void TFrameForm::Tile1Click()
{
    SpeakText(u8"並べて表示"_sj.c_str());
    Tile();
}

// Menu item ウインドー(W) > 重ねて表示(C), Shift+F6.
void TFrameForm::Cascade1Click()
{
    SpeakText(u8"重ねて表示"_sj.c_str());
    Cascade();
}

// Menu item Window情報(J) > 現在のウインドーの名前, Shift+F3.
void TFrameForm::K1Click()
{
    if (MDIChildCount() == 0) {
        SpeakText(u8"現在 ウインドーは開いていません"_sj.c_str());
        return;
    }
    Speak(ShortString(ActiveMDIChild()->Caption()));
}

// Menu item Window情報(J) > ウインドーの数, Ctrl+F3.
void TFrameForm::K2Click()
{
    Speak(u8"現在 開いているウインドーの数は"_sj + IntToStr(MDIChildCount()));
}

// Menu item Window情報(J) > ウインドーリスト, F3.
void TFrameForm::K3Click()
{
    if (MDIChildCount() == 0) {
        SpeakText(u8"現在 ウインドーは開いていません"_sj.c_str());
        return;
    }
    // Made for this use and freed after it; a window of its own over the
    // frame, modal over it.
    auto dialog = std::make_unique<TWinListForm>();
    WinListForm = dialog.get();
    dialog->SetParent(this);
    ZListBox* list = dialog->ui.ZListBox1;
    int activeRow = -1;
    for (int i = 0; i < MDIChildCount(); ++i) {
        list->Items().Add(ShortString(MDIChildren(i)->Caption()));
        if (MDIChildren(i) == ActiveMDIChild())
            activeRow = i;
    }
    list->SetItemIndex(activeRow);
    dialog->ShowModal();
    if (dialog->ResultIndex >= 0)
        if (TForm* chosen = MDIChildren(dialog->ResultIndex))
            chosen->Show();
    WinListForm = nullptr;
}

// Menu item 設定(O) > 音声辞書の編集, F7.
void TFrameForm::K5Click()
{
    ShowVoiceDictionaryDialog();
}

// Menu item 設定(O) > 音声の設定, Ctrl+F7.
void TFrameForm::K6Click()
{
    ShowVoiceSettingsDialog();
}

// Menu item 設定(O) > 音声出力, Shift+F7.
void TFrameForm::K7Click()
{
    ui.K7->SetChecked(!ui.K7->Checked());
    if (ui.K7->Checked()) {
        SetVoiceEnabled(true);
        Speak(u8"音声を使用します"_sj);
    } else {
        Speak(u8"音声を使用しません"_sj);
        SetVoiceEnabled(false);
    }
}

// Menu item 設定(O) > フォント, F2.
void TFrameForm::K8Click()
{
    SpeakText(u8"フォントの設定を行います"_sj.c_str());
    FontDialog1.Font() = Font();
    if (FontDialog1.Execute(this)) {
        Font() = FontDialog1.Font();
        for (int i = 0; i < MDIChildCount(); ++i)
            DocumentAt(i)->Memo1->Font() = Font();
    }
    SpeakText(u8"設定終了"_sj.c_str());
}

// Menu item 設定(O) > 背景色の設定, Ctrl+F2.
void TFrameForm::K9Click()
{
    SpeakText(u8"背景色の設定を行います"_sj.c_str());
    ColorDialog1.SetColor(BGColor);
    if (ColorDialog1.Execute(this)) {
        BGColor = ColorDialog1.Color();
        TFilerDialog::SetDocumentColor(BGColor);
        for (int i = 0; i < MDIChildCount(); ++i)
            DocumentAt(i)->Memo1->SetColor(BGColor);
    }
    SpeakText(u8"設定終了"_sj.c_str());
}

// Menu About on the bar (a title without items), no shortcut.
void TFrameForm::About1Click()
{
    // Built for this use and freed after it, modal over the frame.
    auto box = std::make_unique<TAboutBox>();
    AboutBox = box.get();
    box->SetParent(this);
    box->ShowModal();
    AboutBox = nullptr;
}
