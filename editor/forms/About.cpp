#include "editor/forms/About.h"

#include "editor/speech/Speech.h"
#include "platform/system/Literals.h"

using namespace platform::literals;
using namespace speech;

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : TForm(parent)
{
    ui.setupUi(this);
    SetActiveControl(ui.OKButton);
    Loaded();
}

// Runs while the box is built, before it is shown.
void TAboutBox::FormCreate()
{
    SpeakText(u8"ウィノザスト　バージョン１．０1"_sj.c_str());
    SpeakText(u8"このソフトは喋るエディターです"_sj.c_str());
    SpeakText(
        u8"このソフトの著作権は視覚支援学校情報科のウィノザスト開発チームにあります"_sj.c_str());
}

// OKButton: Return or Space while it has the focus, or a click.
void TAboutBox::OKButtonClick()
{
    SpeakText(u8"よろしく"_sj.c_str());
    Close();
}
