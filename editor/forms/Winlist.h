// The window switch dialog: the captions of the open document windows in a
// talking list, the active one selected. The frame's window-list command
// builds one for each use and brings the chosen window to the front.
#pragma once

#include <cstdint>

#include "platform/forms/Form.h"
#include "ui_Winlist.h"

class TWinListForm : public platform::TForm
{
    Q_OBJECT

public:
    explicit TWinListForm(QWidget* parent = nullptr);

    Ui::TWinListForm ui;
    // The row chosen with OK, or -1 while none is.
    std::int16_t ResultIndex = -1;

public slots:
    void FormCreate();
    void FormKeyPress(platform::TChar& Key);
    void ZListBox1KeyPress(platform::TChar& Key);
    void ZButton1Click();
    void ZButton2Click();
};

// The dialog while the window-list command runs it, else nullptr.
extern TWinListForm* WinListForm;
