// The About box: the program's name, version and authorship, shown in a
// small modal dialog and spoken before it appears. OK says a short farewell.
#pragma once

#include "platform/forms/Form.h"
#include "ui_About.h"

class TAboutBox : public platform::TForm
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    Ui::TAboutBox ui;

public slots:
    void FormCreate();
    void OKButtonClick();
};

// The box while the About command shows it; nullptr otherwise.
extern TAboutBox* AboutBox;
