#include "platform/forms/MenuBar.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace platform {

namespace {

class KeyboardMenuStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

MenuBar::MenuBar(QWidget* parent)
    : QMenuBar(parent)
{ }

void MenuBar::SetHighlighted(QAction* title)
{
    if (highlighted_ == title)
        return;
    highlighted_ = title;
    update();
}

void MenuBar::paintEvent(QPaintEvent* event)
{
    QMenuBar::paintEvent(event);
    // An open menu shows its own title; Qt draws that one.
    if (!highlighted_ || activeAction())
        return;
    QPainter painter(this);
    QStyleOptionMenuItem option;
    initStyleOption(&option, highlighted_);
    option.rect = actionGeometry(highlighted_);
    option.state |= QStyle::State_Selected | QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
}

QStyle* MenuStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new KeyboardMenuStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace platform
