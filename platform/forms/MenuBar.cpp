#include "platform/forms/MenuBar.h"

#include "platform/forms/InterfaceLook.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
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
        // keyboard's place in the menu must show all the same. A frame, not
        // a fill: the grey of a disabled text keeps its contrast on white.
        if (element == CE_MenuItem && (option->state & State_Selected)
            && !(option->state & State_Enabled)) {
            painter->save();
            painter->setPen(QPen(option->palette.color(QPalette::Active, QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

MenuBar::MenuBar(QWidget* parent)
    : QMenuBar(parent)
{
    // Its own colours, not the frame's green behind black text.
    setPalette(InterfacePalette());
    setAutoFillBackground(true);
}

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
