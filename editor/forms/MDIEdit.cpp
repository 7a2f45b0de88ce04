#include "editor/forms/MDIEdit.h"

#include "editor/forms/Zenbudlg.h"
#include "editor/speech/Speech.h"
#include "platform/controls/Clipboard.h"
#include "platform/system/Literals.h"
#include "platform/system/Strings.h"

using namespace platform;
using namespace platform::literals;
using namespace speech;

TEditForm::TEditForm(EditFormFrame frame, QWidget* parent)
    : TForm(parent)
    , Frame(std::move(frame))
{
    ui.setupUi(this);
    Memo1 = ui.Memo1;
    Loaded();
}

// Menu item ファイル(F) > 新規作成(N), Ctrl+N.
void TEditForm::New1Click()
{
    Frame.NewChild();
}

// Menu item ファイル(F) > 開く(O), Ctrl+O.
void TEditForm::Open1Click()
{
    Frame.OpenChild();
}

// Menu item ファイル(F) > 終了(x), no shortcut.
void TEditForm::Exit1Click()
{
    Frame.Exit();
}

// Menu item ファイル(F) > 閉じる(C), Ctrl+F.
void TEditForm::Close1Click()
{
    Speak(u8"ファイルを閉じます"_sj);
    Close();
}

void TEditForm::FormActivate()
{
    Speak(ShortString(Caption() + u8"がアクティブになりました"_sj));
}

void TEditForm::FormClose(TCloseAction& Action)
{
    Action = caFree;
}

// Menu item 編集(E) > 切り取り(t) (Cut1), Ctrl+X.
void TEditForm::CutToClipboard()
{
    Memo1->TalkCutToClipboard();
}

// Menu item 編集(E) > コピー(C) (Copy1), Ctrl+C.
void TEditForm::CopyToClipboard()
{
    Memo1->TalkCopyToClipboard();
}

// Menu item 編集(E) > 張り付け(P) (Paste1), Ctrl+V.
void TEditForm::PasteFromClipboard()
{
    Memo1->TalkPasteFromClipboard();
}

// Menu item 編集(E) > 全てを選択(A) (SelectAll1), Ctrl+A.
void TEditForm::SelectAll()
{
    Memo1->TalkSelectAll();
}

// Menu item 編集(E) > 削除(l) (Delete1), Del.
void TEditForm::Delete()
{
    Memo1->ClearSelection();
}

// Menu 編集(E) (Edit1) opened, or Ctrl+A.
void TEditForm::SetEditItems()
{
    ui.Paste1->SetEnabled(ClipboardHasText());
    const bool hasSelection = Memo1->SelLength() != 0;
    ui.Cut1->SetEnabled(hasSelection);
    ui.Copy1->SetEnabled(hasSelection);
    ui.Delete1->SetEnabled(hasSelection);
}

// Menu item 読み上げ(S) > 行数 (K2), Ctrl+F5.
void TEditForm::K4Click()
{
    Speak(u8"全部で"_sj + IntToStr(Memo1->Lines().Count()) + u8"あります"_sj);
}

// Menu item 読み上げ(S) > 現在のｶｰｿﾙ位置, Ctrl+D.
void TEditForm::K3Click()
{
    Memo1->SpeakPosition();
}

// Menu item 読み上げ(S) > 全文読み上げ (K1), F5.
void TEditForm::K5Click()
{
    ZenbunDlg->StartReading(Memo1->Lines());
}
