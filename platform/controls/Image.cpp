#include "platform/controls/Image.h"

#include <QApplication>
#include <QIcon>

namespace platform {

TImage::TImage(QWidget* parent)
    : QLabel(parent)
{
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        setPixmap(icon.pixmap(64, 64));
}

}  // namespace platform
