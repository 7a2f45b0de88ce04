#include "editor/forms/Filerdlg.h"

#include "editor/speech/Speech.h"
#include "platform/forms/KeyPipeline.h"
#include "platform/system/Literals.h"

using namespace platform;
using namespace platform::literals;

TFilerDialog* FilerDialog = nullptr;

namespace {

constexpr TChar kReturn = 13;
TColor g_documentColor = clBlack;

}  // namespace

void TFilerDialog::SetDocumentColor(TColor color)
{
    g_documentColor = color;
}

void TFilerDialog::PaintFieldsOnDocumentColor()
{
    const QColor background = ToQColor(g_documentColor);
    // A box without an edit is drawn as a button, its list as a window.
    for (QWidget* field :
         std::initializer_list<QWidget*> {ui.ZEdit1, ui.WDriveComboBox1, ui.WFilterComboBox1}) {
        QPalette palette = field->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            palette.setColor(role, background);
        field->setPalette(palette);
    }
    ui.WDirectoryListBox1->SetColor(g_documentColor);
    ui.WFileListBox1->SetColor(g_documentColor);
}

TFilerDialog::TFilerDialog(QWidget* parent)
    : TForm(parent)
{
    ui.setupUi(this);
    Loaded();
}

void TFilerDialog::FormCreate()
{
    ui.WDriveComboBox1->SetDirList(ui.WDirectoryListBox1);
    ui.WDirectoryListBox1->SetFileList(ui.WFileListBox1);
    ui.WDirectoryListBox1->SetDirLabel(ui.Label1);
    ui.WFileListBox1->SetFileEdit(ui.ZEdit1);
    ui.WFilterComboBox1->SetFileList(ui.WFileListBox1);
}

void TFilerDialog::SetFilter(const std::string& filter)
{
    ui.WFilterComboBox1->SetFilter(filter);
}

// Every use starts as the first one does, in the directory and with the
// filter that the last use left: the lists read afresh, the edit holding
// the caller's name or else the mask, all of it selected, and the control
// that takes the focus announcing itself.
bool TFilerDialog::Execute()
{
    ReadListsAgain();
    ShowNameToEdit();
    ForgetFocusedControl();
    closedByOkOrCancel_ = false;
    PaintFieldsOnDocumentColor();
    ShowModal();
    handedBack_ = FileName;
    return !FileName.Empty();
}

void TFilerDialog::ReadListsAgain()
{
    // Also the process's current directory again: another instance may
    // have moved it elsewhere since.
    try {
        ui.WDirectoryListBox1->SetDirectory(ui.WDirectoryListBox1->Directory());
    } catch (const std::exception&) {
        // The directory is gone; the lists still show where it was.
    }
}

void TFilerDialog::ShowNameToEdit()
{
    // What this dialog handed back last time is a result, not a name that
    // the caller offers.
    preset_ = FileName == handedBack_ ? FilePath() : FileName;
    if (preset_.Empty())
        return;  // the file list has just written the mask there
    ui.ZEdit1->SetText(preset_.Text());
    ui.ZEdit1->SelectAll();
}

void TFilerDialog::DoOk()
{
    FileName = ui.WFileListBox1->FileName();
    closedByOkOrCancel_ = true;
    Close();
}

void TFilerDialog::DoCancel()
{
    FileName = FilePath();
    closedByOkOrCancel_ = true;
    Close();
}

void TFilerDialog::FormActivate()
{
    speech::Speak(u8"ファイラーダイアログ 起動"_sj);
}

void TFilerDialog::FormHide()
{
    speech::Speak(u8"ファイラーダイアログ終了"_sj);
}

void TFilerDialog::FormClose(TCloseAction&)
{
    // Closed through the system menu or Alt+F4: that is Cancel, so that a
    // close never hands back a name from before.
    if (!closedByOkOrCancel_)
        FileName = FilePath();
}

void TFilerDialog::FormKeyDown(WORD& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE)
        DoCancel();
    if (Shift != ssCtrl)
        return;
    QWidget* target = nullptr;
    switch (Key) {
    case 'N':
        target = ui.ZEdit1;
        break;
    case 'V':
        target = ui.WDriveComboBox1;
        break;
    case 'D':
        target = ui.WDirectoryListBox1;
        break;
    case 'F':
        target = ui.WFileListBox1;
        break;
    case 'R':
        target = ui.WFilterComboBox1;
        break;
    default:
        return;
    }
    target->setFocus(Qt::ShortcutFocusReason);
    // The jump is the key's whole effect: Ctrl+V pastes nothing into the
    // edit it came from.
    RemoveKeyCharacters();
}

void TFilerDialog::ZButton1Click()
{
    DoOk();
}

void TFilerDialog::ZButton2Click()
{
    DoCancel();
}

FilePath TFilerDialog::EditedName() const
{
    const std::string text = ui.ZEdit1->Text();
    for (const FilePath* shown : {&ui.WFileListBox1->EditName(), &preset_})
        if (!shown->Empty() && text == shown->Text())
            return *shown;
    return FilePath::FromCp932(text);
}

// Runs after the edit has spoken the character and before it changes the
// text: the name is the text without the character just typed.
void TFilerDialog::ZEdit1KeyPress(TChar& Key)
{
    FileName = EditedName();
    if (Key == kReturn) {
        DoOk();
        FileName = EditedName();
    }
}

void TFilerDialog::WFileListBox1DblClick()
{
    DoOk();
}

void TFilerDialog::WFileListBox1KeyPress(TChar& Key)
{
    if (Key == kReturn)
        DoOk();
}
