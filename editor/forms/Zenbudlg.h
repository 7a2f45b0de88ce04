// The read-all dialog: reads a document's lines aloud one a second, with a
// progress gauge and a stop button. One instance serves every document.
#pragma once

#include "platform/controls/Strings.h"
#include "platform/forms/Form.h"
#include "ui_Zenbudlg.h"

class TZenbunDlg : public platform::TForm
{
    Q_OBJECT

public:
    explicit TZenbunDlg(QWidget* parent = nullptr);

    Ui::TZenbunDlg ui;

    // Reads the lines aloud; returns when the dialog has closed.
    void StartReading(const platform::TStrings& lines);
    bool SpeakNextLine();
    void FinishReading();

public slots:
    void FormCreate();
    void FormClose(platform::TCloseAction& Action);
    void Timer1Timer();
    void ZButton1Click();
    void ZButton1KeyPress(platform::TChar& Key);

private:
    const platform::TStrings* ReadLines = nullptr;
    std::int16_t NextLine = 0;
};

extern TZenbunDlg* ZenbunDlg;
