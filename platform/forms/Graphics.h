// Colours and fonts as the editor handles them: TColor is 0x00BBGGRR or a
// system-colour constant; TFont carries face (code page 932), size in points,
// height in pixels, colour and style, and maps to Qt.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// System colours: the high bit set, the low byte the system colour index.
constexpr TColor clWindow = TColor(0x80000005u);
constexpr TColor clWindowText = TColor(0x80000008u);
constexpr TColor clBtnFace = TColor(0x8000000Fu);

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
// "clGreen", "clWhite", ... or a decimal / 0x-hex number; clBlack when unknown.
TColor ColorFromText(const QString& text);

constexpr int kPixelsPerInch = 96;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFont
{
public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);  // copies the values, keeps OnChange, fires it

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int Size() const;  // points, rounded
    void SetSize(int points);
    int Height() const { return height_; }  // pixels; negative: character height, as described
    void SetHeight(int pixels);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    QFont ToQFont() const;
    QColor QtColor() const { return ToQColor(color_); }

    // The owner applies the font to its widget when any value changes.
    std::function<void()> OnChange;

private:
    void Changed();

    std::string name_;
    int height_;
    TColor color_;
    TFontStyles style_;
};

// Makes a face that this machine may not have (code page 932) render in an
// installed family.
void SubstituteFont(const std::string& face, const QString& family);

}  // namespace platform
