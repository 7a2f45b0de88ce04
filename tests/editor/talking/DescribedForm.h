// A form built from a form description (DescribedForm.ui), as the program's
// forms are: the talking controls' properties set by name, their events
// bound to the form's handlers by the events' names.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "ui_DescribedForm.h"

class TDescribedForm : public platform::TForm
{
    Q_OBJECT

public:
    TDescribedForm()
    {
        ui.setupUi(this);
        Loaded();
    }

    Ui::TDescribedForm ui;
    std::vector<std::string> events;

public slots:
    void Edit1Enter() { events.push_back("Edit1Enter"); }
    void Edit1Change() { events.push_back("Edit1Change"); }
    void Edit1KeyDown(platform::WORD& Key, platform::TShiftState Shift)
    {
        events.push_back("Edit1KeyDown " + std::to_string(Key) + " " + std::to_string(Shift));
    }
    void Memo1KeyPress(platform::TChar& Key)
    {
        events.push_back("Memo1KeyPress " + std::to_string(Key));
        if (Key == 'x')
            Key = 0;  // a handler may keep a character out
    }
    void Memo1Change() { events.push_back("Memo1Change"); }
    void ZButton1Click() { events.push_back("ZButton1Click"); }
};
