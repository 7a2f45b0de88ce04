// Text measured from a picture's pixels: how tall the text in a region is
// and how it stands against its background.
//
//   const TextLook look = MeasureText(screen.toImage(), rect);
//   EXPECT_GE(look.inkHeight, 20);
//   EXPECT_GE(look.contrast, 7.0);
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace testsupport {

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white), by their relative luminance in sRGB.
double ContrastRatio(const QColor& a, const QColor& b);

struct TextLook
{
    QColor background;  // the region's most frequent colour
    QColor ink;  // the colour that stands out most against it: the glyphs' core
    double contrast = 1.0;  // of ink against background
    // Rows from the highest to the lowest that hold ink (pixels at least
    // halfway, by contrast, from the background to the ink): the text's
    // height in pixels, the tallest glyph's; 0 without text.
    int inkHeight = 0;
};

TextLook MeasureText(const QImage& image, const QRect& region);

}  // namespace testsupport
