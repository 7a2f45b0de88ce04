#include "tests/support/Pixels.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color)
{
    return 0.2126 * Linear(color.red()) + 0.7152 * Linear(color.green())
        + 0.0722 * Linear(color.blue());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextLook MeasureText(const QImage& picture, const QRect& region)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect area = region.intersected(image.rect());
    TextLook look;
    if (area.isEmpty())
        return look;
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    const auto most = std::max_element(counts.begin(), counts.end());
    look.background = QColor::fromRgb(most.key());
    look.ink = look.background;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const QColor color = QColor::fromRgb(it.key());
        const double contrast = ContrastRatio(color, look.background);
        if (contrast > look.contrast) {
            look.contrast = contrast;
            look.ink = color;
        }
    }
    if (look.contrast <= 1.0)
        return look;
    const double halfway = std::sqrt(look.contrast);
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (ContrastRatio(QColor::fromRgb(image.pixel(x, y)), look.background) >= halfway) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    look.inkHeight = top < 0 ? 0 : bottom - top + 1;
    return look;
}

}  // namespace testsupport
