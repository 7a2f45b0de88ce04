// The yardstick for start-up: a bare Qt application that shows one empty
// window and says "shown" on standard output once the window is exposed.
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    window.show();
    QObject::connect(window.windowHandle(), &QWindow::visibleChanged, [](bool visible) {
        if (visible) {
            std::puts("shown");
            std::fflush(stdout);
        }
    });
    if (window.windowHandle()->isVisible()) {
        std::puts("shown");
        std::fflush(stdout);
    }
    return app.exec();
}
