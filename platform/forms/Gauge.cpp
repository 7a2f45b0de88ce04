#include "platform/forms/Gauge.h"

#include <QPainter>

namespace platform {

TGauge::TGauge(QWidget* parent)
    : QWidget(parent)
{ }

void TGauge::SetMinValue(int value)
{
    min_ = value;
    if (progress_ < min_)
        progress_ = min_;
    update();
}

void TGauge::SetMaxValue(int value)
{
    max_ = value;
    if (progress_ > max_)
        progress_ = max_;
    update();
}

void TGauge::SetProgress(int value)
{
    if (value < min_ || value > max_)
        return;
    progress_ = value;
    update();
}

int TGauge::PercentDone() const
{
    if (max_ <= min_)
        return 0;
    return int((long long)(progress_ - min_) * 100 / (max_ - min_));
}

void TGauge::SetForeColorText(const QString& color)
{
    foreColor_ = ColorFromText(color);
    update();
}

void TGauge::SetBackColorText(const QString& color)
{
    backColor_ = ColorFromText(color);
    update();
}

void TGauge::SetFontColorText(const QString& color)
{
    fontColor_ = ColorFromText(color);
    update();
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, ToQColor(backColor_));
    QRect filled = inner;
    filled.setWidth(inner.width() * PercentDone() / 100);
    painter.fillRect(filled, ToQColor(foreColor_));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(ToQColor(fontColor_));
    painter.setFont(font());
    painter.drawText(inner, Qt::AlignCenter, QStringLiteral("%1%").arg(PercentDone()));
}

}  // namespace platform
