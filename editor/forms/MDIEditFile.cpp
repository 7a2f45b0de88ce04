// The document window's file commands: Open, Save, Save As, the save
// question when the window closes, Print and Print Setup.
#include "editor/forms/MDIEdit.h"

#include <memory>

#include "editor/forms/Filerdlg.h"
#include "editor/speech/Speech.h"
#include "platform/forms/MessageDlg.h"
#include "platform/forms/Printer.h"
#include "platform/system/DocumentText.h"
#include "platform/system/FileStamp.h"
#include "platform/system/Files.h"
#include "platform/system/Literals.h"
#include "platform/system/ModalResult.h"
#include "platform/system/RegularFile.h"
#include "platform/system/SafeWrite.h"
#include "platform/system/Strings.h"

using namespace platform;
using namespace platform::literals;
using namespace speech;

namespace {

ReadFailure FailureOf(const std::exception& error)
{
    const auto* read = dynamic_cast<const EReadError*>(&error);
    return read ? read->Failure() : ReadFailure::Unreadable;
}

// A name that does not exist is how a new file is begun: the window takes
// it and Save creates the file.
bool IsMissing(const std::exception& error)
{
    return FailureOf(error) == ReadFailure::Missing;
}

}  // namespace

void TEditForm::Open(const FilePath& fileName)
{
    // Taken in the current directory now, so that a later Save writes here
    // whatever directory a later dialog moves to.
    DocPath = ExpandFileName(fileName);
    // Taken before the read: a change made during it is one more reason to
    // ask, never one less.
    knownFile_ = StampOf(DocPath);
    try {
        file_ = Memo1->LoadFromFile(DocPath);
        unread_ = file_.cut;
        SpeakText(u8"読み込みました"_sj.c_str());
        if (file_.format.encoding == TextEncoding::Utf8)
            SpeakText(u8"UTF-8です"_sj.c_str());
        if (file_.cut)
            SpeakText(u8"ゼロのバイトから後は読み込んでいません"_sj.c_str());
    } catch (const EUnrepresentableText& e) {
        Memo1->Clear();
        file_ = {};
        unread_ = true;
        SpeakText(e.Message().c_str());
        MessageDlg(e.Message(), mtError, {mbOK}, BoxSpeech::TextAlreadySaid);
    } catch (const std::exception& error) {
        file_ = {};
        Memo1->Clear();
        unread_ = !IsMissing(error);
        SayWhyNotRead(error);
    }
    Memo1->SetSelStart(0);
    SetCaption(ShortString(ExtractFileName(DocPath.Text())));
    Memo1->SetModified(false);
}

void TEditForm::SayWhyNotRead(const std::exception& error)
{
    const ReadFailure failure = FailureOf(error);
    if (failure == ReadFailure::Missing) {
        SpeakText(u8"新しいファイルです"_sj.c_str());
    } else if (failure == ReadFailure::TooLarge) {
        SpeakText(u8"テキストが32Kをこえています"_sj.c_str());
        MessageDlg(u8"テキストが３２Ｋをこえています"_sj, mtError, {mbOK},
                   BoxSpeech::TextAlreadySaid);
    } else {
        SpeakText(error.what());
        MessageDlg(error.what(), mtError, {mbOK}, BoxSpeech::TextAlreadySaid);
    }
}

// Menu item ファイル(F) > 保存する(S), Ctrl+S; also run by Save As and the save question.
void TEditForm::Save1Click()
{
    // What failed to load (a file, a folder, a FIFO) is not replaced by an
    // empty memo: the user names it again. A name that did not exist is
    // simply created.
    if (DocPath.Empty() || unread_) {
        SaveAs1Click();
        return;
    }
    if (CheckReadOnly()) {
        SaveAs1Click();
        return;
    }
    if (!MayReplaceChangedFile()) {
        SpeakText(u8"保存しませんでした"_sj.c_str());
        return;
    }
    WriteDocument();
    knownFile_ = StampOf(DocPath);
    unread_ = false;
    Memo1->SetModified(false);
    SpeakText(u8"保存しました"_sj.c_str());
}

// A document opened through a symbolic link is written where the link
// points: the link stays a link, and the file it names gets the text and
// its backup beside it.
void TEditForm::WriteDocument()
{
    const std::string bytes = DocumentBytes(Memo1->Text(), file_);
    WriteFileSafely(DocPath, bytes, ".BAK");
    file_.text = Memo1->Text();
    file_.fileBytes = bytes;
    file_.cut = false;
}

// Menu item ファイル(F) > 名前を付けて保存(A), Ctrl+M; also run by Save.
void TEditForm::SaveAs1Click()
{
    SpeakText(u8"ファイルに名前を付けます"_sj.c_str());
    // A dialog of this command's own, over this window; the shared one that
    // Open uses is not touched.
    auto dialog = std::make_unique<TFilerDialog>();
    dialog->SetParent(this);
    dialog->SetFilter(u8"ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt"_sj);
    dialog->FileName = DocPath;
    if (dialog->Execute()) {
        // The name is taken over before the file is written.
        DocPath = ExpandFileName(dialog->FileName);
        SetCaption(ShortString(ExtractFileName(DocPath.Text())));
        unread_ = false;
        knownFile_.reset();  // the user has just chosen to write there
        Save1Click();
    } else {
        Speak(u8"保存しませんでした"_sj);
    }
}

bool TEditForm::CheckReadOnly()
{
    // A file that is gone is no error: the save creates it.
    const int attributes = FileGetAttr(DocPath);
    if (attributes == -1 || !(attributes & faReadOnly))
        return false;
    MessageDlg(Format("%s is read only.", {ExtractFileName(DocPath.Text())}), mtWarning, {mbOK});
    return true;
}

bool TEditForm::MayReplaceChangedFile()
{
    const FileStamp now = StampOf(DocPath);
    if (!knownFile_ || !now.exists || now == *knownFile_)
        return true;
    const std::string name = ExtractFileName(DocPath.Text());
    Speak(ShortString(name + u8"はほかのプログラムで変更されています 上書きしますか"_sj));
    return MessageDlg(
               Format(u8"%s はほかのプログラムで変更されています。上書きしますか？"_sj, {name}),
               mtConfirmation, {mbYes, mbNo}, BoxSpeech::TextAlreadySaid)
        == mrYes;
}

// The window is about to close (Close, its system menu, the program's end).
void TEditForm::FormCloseQuery(bool& CanClose)
{
    if (!Memo1->Modified())
        return;
    Speak(ShortString(Caption() + u8"を保存しますか"_sj));
    switch (MessageDlg(Format("Save Changes to '%s'?", {Caption()}), mtConfirmation,
                       {mbYes, mbNo, mbCancel}, BoxSpeech::TextAlreadySaid)) {
    case mrYes:
        // The user asked for the text to be kept: a Save As cancelled (or a
        // save refused) keeps the window, as Cancel does.
        Save1Click();
        if (Memo1->Modified())
            CanClose = false;
        break;
    case mrNo:
        SpeakText(u8"保存しませんでした"_sj.c_str());
        break;
    default:
        CanClose = false;
        SpeakText(u8"ｷｬﾝｾﾙ"_sj.c_str());
        break;
    }
}

// Menu item ファイル(F) > 印刷(P), Ctrl+P.
void TEditForm::Print1Click()
{
    if (!PrintDialog1.Execute(this))
        return;
    TPrinterText listing(Printer());
    // The document's font, in black whatever the screen's colours.
    Printer().CanvasFont() = Memo1->Font();
    Printer().CanvasFont().SetColor(clBlack);
    const MemoLines& lines = Memo1->Lines();
    for (int i = 0; i < lines.Count(); ++i)
        listing.Writeln(lines.Line(i));  // whole, not cut to a short string
    listing.Close();
}

// Menu item ファイル(F) > 印刷の設定(t), no shortcut.
void TEditForm::PrintSetup1Click()
{
    PrinterSetupDialog1.Execute(this);
}
