#include "platform/forms/PrintDialog.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>

#include "platform/forms/Activation.h"
#include "platform/forms/PlatformHooks.h"
#include "platform/forms/Printer.h"

namespace platform {
namespace {

// Runs one of Qt's dialogs modally and gives the window that was active
// back its activation.
bool RunModal(QDialog& dialog)
{
    EnsurePlatformHooks();  // the dialog talks
    QPointer<QWidget> previous = QApplication::activeWindow();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (previous)
        ReactivateWindow(previous);
    return accepted;
}

}  // namespace

bool TPrintDialog::Execute(QWidget* parent)
{
    QPrintDialog dialog(&Printer().QtPrinter(), parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    return RunModal(dialog);
}

bool TPrinterSetupDialog::Execute(QWidget* parent)
{
    QPageSetupDialog dialog(&Printer().QtPrinter(), parent);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    return RunModal(dialog);
}

}  // namespace platform
