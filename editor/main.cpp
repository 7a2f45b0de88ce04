// The program's main block: what the platform layer is told, the
// application's title, the forms that live for the whole run, and the
// message loop.
#include "editor/PlatformSetup.h"
#include "editor/forms/Filerdlg.h"
#include "editor/forms/MDIFrame.h"
#include "editor/forms/Zenbudlg.h"
#include "platform/forms/Application.h"
#include "platform/forms/Display.h"
#include "platform/forms/GuardedApplication.h"
#include "platform/system/Literals.h"

#include <QIcon>

#include <cstdio>

using namespace platform::literals;

int main(int argc, char* argv[])
{
    if (!platform::DisplayChosen(argc, argv)) {
        std::fputs("winnozast: 画面がありません (DISPLAY が設定されていません)\n", stderr);
        return 1;
    }
    platform::GuardedApplication qtApplication(argc, argv);
    qtApplication.setWindowIcon(QIcon(QStringLiteral(":/winnozast.png")));
    SetUpPlatform();
    platform::TApplication application;
    application.SetTitle(u8"Ｗinno Ｚast"_sj);
    application.CreateForm(FrameForm);
    application.CreateForm(ZenbunDlg);
    application.CreateForm(FilerDialog);
    application.Run();
    return 0;
}
