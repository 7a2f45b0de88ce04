#include "app/MDIEdit.h"

#include "app/MDIFrame.h"
#include "app/Zenbudlg.h"
#include "platform/controls/Clipboard.h"
#include "platform/system/Literals.h"
#include "platform/system/Strings.h"
#include "speech/Speech.h"

using namespace platform;
using namespace platform::literals;
using namespace speech;

TEditForm::TEditForm(QWidget* parent)
    : TForm(parent)
{
    ui.setupUi(this);
    Memo1 = ui.Memo1;
    Loaded();
}

void TEditForm::New1Click()
{
    FrameForm->NewChild();
}

void TEditForm::Open1Click()
{
    FrameForm->OpenChild();
}

void TEditForm::Exit1Click()
{
    FrameForm->Exit1Click();
}

void TEditForm::Close1Click()
{
    Speak(u8"ファイルを閉じます"_sj);
    Close();
}

void TEditForm::Save1Click()
{
    // Saving comes with the file commands.
}

void TEditForm::SaveAs1Click()
{
    // Saving comes with the file commands.
}

void TEditForm::Print1Click()
{
    // Printing comes with the file commands.
}

void TEditForm::PrintSetup1Click()
{
    // Printing comes with the file commands.
}

void TEditForm::FormActivate()
{
    Speak(ShortString(Caption() + u8"がアクティブになりました"_sj));
}

void TEditForm::FormClose(TCloseAction& Action)
{
    Action = caFree;
}

void TEditForm::CutToClipboard()
{
    Memo1->TalkCutToClipboard();
}

void TEditForm::CopyToClipboard()
{
    Memo1->TalkCopyToClipboard();
}

void TEditForm::PasteFromClipboard()
{
    Memo1->TalkPasteFromClipboard();
}

void TEditForm::SelectAll()
{
    Memo1->TalkSelectAll();
}

void TEditForm::Delete()
{
    Memo1->ClearSelection();
}

void TEditForm::SetEditItems()
{
    ui.Paste1->SetEnabled(ClipboardHasText());
    const bool hasSelection = Memo1->SelLength() != 0;
    ui.Cut1->SetEnabled(hasSelection);
    ui.Copy1->SetEnabled(hasSelection);
    ui.Delete1->SetEnabled(hasSelection);
}

void TEditForm::K4Click()
{
    Speak(u8"全部で"_sj + IntToStr(Memo1->Lines().Count()) + u8"あります"_sj);
}

void TEditForm::K3Click()
{
    Memo1->SpeakPosition();
}

void TEditForm::K5Click()
{
    ZenbunDlg->StartReading(Memo1->Lines());
}
