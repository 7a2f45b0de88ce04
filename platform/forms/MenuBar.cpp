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

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The base style paints no highlight on a disabled item; the
        // keyboard's place in the menu must show all the same.
        if (element == CE_MenuItem && (option->state & State_Selected)
            && !(option->state & State_Enabled)) {
            QColor highlight = option->palette.color(QPalette::Active, QPalette::Highlight);
            painter->save();
            painter->setPen(highlight);
            highlight.setAlpha(64);
            painter->setBrush(highlight);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
        QProxyStyle::drawControl(element, option, painter, widget);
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
