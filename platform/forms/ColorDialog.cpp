#include "platform/forms/ColorDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>

#include "platform/forms/Activation.h"
#include "platform/forms/PlatformHooks.h"

namespace platform {

bool TColorDialog::Execute(QWidget* parent)
{
    EnsurePlatformHooks();  // the dialog talks
    QPointer<QWidget> previous = QApplication::activeWindow();
    QColorDialog dialog(ToQColor(color_), parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        color_ = FromQColor(dialog.selectedColor());
    if (previous)
        ReactivateWindow(previous);
    return accepted;
}

}  // namespace platform
