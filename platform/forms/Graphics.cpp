#include "platform/forms/Graphics.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

#include "platform/system/Cp932.h"

namespace platform {

namespace {

struct NamedColor
{
    const char* name;
    TColor value;
};

constexpr NamedColor kNamedColors[] = {
    {"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},
    {"clOlive", clOlive},     {"clNavy", clNavy},       {"clPurple", clPurple},
    {"clTeal", clTeal},       {"clGray", clGray},       {"clSilver", clSilver},
    {"clRed", clRed},         {"clLime", clLime},       {"clYellow", clYellow},
    {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
    {"clWhite", clWhite},     {"clWindow", clWindow},   {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
};

QColor SystemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5:
        return palette.color(QPalette::Base);
    case 8:
        return palette.color(QPalette::Text);
    case 15:
        return palette.color(QPalette::Button);
    default:
        return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(TColor color)
{
    const auto bits = std::uint32_t(color);
    if (bits & 0x80000000u)
        return SystemColor(int(bits & 0xFF));
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color)
{
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

TColor ColorFromText(const QString& text)
{
    for (const NamedColor& named : kNamedColors)
        if (text == QLatin1String(named.name))
            return named.value;
    bool ok = false;
    const long long value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        ? text.mid(2).toLongLong(&ok, 16)
        : text.toLongLong(&ok, 10);
    return ok ? TColor(value) : clBlack;
}

TFont::TFont()
    : name_(FromUtf8("System"))
    , height_(-13)
    , color_(clWindowText)
    , style_(0)
{ }

TFont::TFont(const TFont& other)
    : name_(other.name_)
    , height_(other.height_)
    , color_(other.color_)
    , style_(other.style_)
{ }

TFont& TFont::operator=(const TFont& other)
{
    if (this != &other) {
        name_ = other.name_;
        height_ = other.height_;
        color_ = other.color_;
        style_ = other.style_;
        Changed();
    }
    return *this;
}

void TFont::SetName(const std::string& name)
{
    name_ = name;
    Changed();
}

int TFont::Size() const
{
    return int(std::lround(-height_ * 72.0 / kPixelsPerInch));
}

void TFont::SetSize(int points)
{
    height_ = -int(std::lround(points * double(kPixelsPerInch) / 72.0));
    Changed();
}

void TFont::SetHeight(int pixels)
{
    height_ = pixels;
    Changed();
}

void TFont::SetColor(TColor color)
{
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    style_ = style;
    Changed();
}

QFont TFont::ToQFont() const
{
    QFont font(FromCp932(name_));
    font.setPixelSize(std::max(1, std::abs(height_)));
    font.setBold(style_ & fsBold);
    font.setItalic(style_ & fsItalic);
    font.setUnderline(style_ & fsUnderline);
    font.setStrikeOut(style_ & fsStrikeOut);
    return font;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

void SubstituteFont(const std::string& face, const QString& family)
{
    QFont::insertSubstitution(FromCp932(face), family);
}

}  // namespace platform
