#include "platform/controls/Panel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace platform {
namespace {

TPanelBevel BevelOf(const QString& name)
{
    if (name == QLatin1String("bvLowered"))
        return bvLowered;
    if (name == QLatin1String("bvRaised"))
        return bvRaised;
    return bvNone;
}

QString NameOf(TPanelBevel bevel)
{
    switch (bevel) {
    case bvLowered:
        return QStringLiteral("bvLowered");
    case bvRaised:
        return QStringLiteral("bvRaised");
    case bvNone:
        break;
    }
    return QStringLiteral("bvNone");
}

}  // namespace

TPanel::TPanel(QWidget* parent)
    : QFrame(parent)
{ }

QString TPanel::BevelInnerText() const
{
    return NameOf(inner_);
}

void TPanel::SetBevelInnerText(const QString& bevel)
{
    inner_ = BevelOf(bevel);
    update();
}

QString TPanel::BevelOuterText() const
{
    return NameOf(outer_);
}

void TPanel::SetBevelOuterText(const QString& bevel)
{
    outer_ = BevelOf(bevel);
    update();
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    QRect edge = rect();
    for (TPanelBevel bevel : {outer_, inner_}) {
        if (bevel != bvNone)
            qDrawShadePanel(&painter, edge, palette(), bevel == bvLowered, 1);
        edge.adjust(1, 1, -1, -1);
    }
}

}  // namespace platform
