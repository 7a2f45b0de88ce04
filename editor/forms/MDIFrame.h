// The main frame: an MDI parent holding the document windows. It begins and
// ends speech, keeps the document font and background colour and the size
// of the menus' and dialogs' font (read from and written to the settings
// file), and carries the frame menu's commands.
#pragma once

#include <string>

#include "platform/forms/ColorDialog.h"
#include "platform/forms/FontDialog.h"
#include "platform/forms/Form.h"
#include "platform/system/FilePath.h"
#include "ui_MDIFrame.h"

class BrailleView;
class TEditForm;
struct EditFormFrame;

class TFrameForm : public platform::TForm
{
    Q_OBJECT

public:
    explicit TFrameForm(QWidget* parent = nullptr);

    // The document background colour every document window's memo gets.
    platform::TColor BGColor = platform::clBlack;
    // Full path of the settings file.
    platform::FilePath IniFileName;
    // Whether the braille display shows the focus (the settings file's
    // [Braille] On, 1 unless it is 0).
    bool BrailleOn = true;

    Ui::TFrameForm ui;
    // What the braille display shows, while BrailleOn.
    BrailleView* Braille = nullptr;
    platform::TFontDialog FontDialog1;
    platform::TColorDialog ColorDialog1;

    void ReadSettings();
    void WriteSettings();
    TEditForm* DocumentAt(int index) const;

public slots:
    void FormCreate();
    void FormDestroy();
    void NewChild();
    void OpenChild();
    void Exit1Click();
    void Tile1Click();
    void Cascade1Click();
    void K1Click();
    void K2Click();
    void K3Click();
    void K5Click();
    void K6Click();
    void K7Click();
    void K8Click();
    void K9Click();
    void About1Click();

private:
    EditFormFrame ChildFrame();
};

extern TFrameForm* FrameForm;
