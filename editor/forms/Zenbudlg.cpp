#include "editor/forms/Zenbudlg.h"

#include "editor/speech/Speech.h"
#include "platform/system/Literals.h"

using namespace platform;
using namespace platform::literals;
using namespace speech;

TZenbunDlg* ZenbunDlg = nullptr;

TZenbunDlg::TZenbunDlg(QWidget* parent)
    : TForm(parent)
{
    ui.setupUi(this);
    Loaded();
}

void TZenbunDlg::FormCreate()
{
    // The gauge spans the dialog with 20-pixel margins.
    QRect bounds = ui.Gauge1->geometry();
    bounds.setLeft(20);
    bounds.setWidth(width() - 40);
    ui.Gauge1->setGeometry(bounds);
}

void TZenbunDlg::StartReading(const TStrings& lines)
{
    NextLine = 0;
    Speak(u8"全文読み上げます"_sj);
    ReadLines = &lines;
    ui.Gauge1->SetMaxValue(ReadLines->Count());
    ui.Gauge1->SetProgress(0);
    ui.Timer1->SetEnabled(true);
    ShowModal();
}

void TZenbunDlg::Timer1Timer()
{
    if (!SpeakNextLine())
        FinishReading();
}

bool TZenbunDlg::SpeakNextLine()
{
    Speak(ReadLines->Get(NextLine));
    NextLine = std::int16_t(NextLine + 1);
    ui.Gauge1->SetProgress(NextLine);
    return ReadLines->Count() >= NextLine;
}

void TZenbunDlg::FinishReading()
{
    ui.Timer1->SetEnabled(false);
    SpeakText(u8"読み上げ終了"_sj.c_str());
    Close();
}

void TZenbunDlg::FormClose(TCloseAction&)
{
    // Closed some other way than by the end of the lines (the window's close
    // button, Alt+F4): the run ends here, so it never reads from a document
    // that may be closed next.
    if (ui.Timer1->Enabled()) {
        ui.Timer1->SetEnabled(false);
        SpeakText(u8"読み上げ終了"_sj.c_str());
    }
}

void TZenbunDlg::ZButton1Click()
{
    NextLine = std::int16_t(ReadLines->Count() - 1);
}

void TZenbunDlg::ZButton1KeyPress(TChar& Key)
{
    if (Key == 27)
        ui.ZButton1->Click();
}
