#include "platform/forms/InterfaceLook.h"

#include <QApplication>

#include "platform/forms/Graphics.h"

namespace platform {
namespace {

struct Look
{
    std::string face;
    int points = kDefaultInterfaceFontSize;
};

Look& CurrentLook()
{
    static Look look;
    return look;
}

}  // namespace

void SetInterfaceFont(const std::string& face, int points)
{
    CurrentLook().face = face;
    SetInterfaceFontSize(points);
}

void SetInterfaceFontSize(int points)
{
    CurrentLook().points = points;
    if (qApp)
        ApplyInterfaceLook();
}

int InterfaceFontSize()
{
    return CurrentLook().points;
}

QFont InterfaceFont()
{
    TFont font;
    font.SetName(CurrentLook().face);
    font.SetSize(CurrentLook().points);
    QFont qfont = font.ToQFont();
    if (CurrentLook().face.empty())
        qfont.setFamilies({});  // the system's own face
    return qfont;
}

QPalette InterfacePalette()
{
    // Black on white, selections white on navy (16:1), and disabled texts
    // in a grey still above 7:1 on the white and on the buttons' grey.
    const QColor white(255, 255, 255), black(0, 0, 0), navy(0, 0, 128);
    const struct
    {
        QPalette::ColorRole role;
        QColor color;
    } roles[] = {
        {QPalette::Window, white},
        {QPalette::WindowText, black},
        {QPalette::Base, white},
        {QPalette::AlternateBase, QColor(245, 245, 245)},
        {QPalette::Text, black},
        {QPalette::Button, QColor(240, 240, 240)},
        {QPalette::ButtonText, black},
        {QPalette::BrightText, white},
        {QPalette::Light, white},
        {QPalette::Midlight, QColor(227, 227, 227)},
        {QPalette::Mid, QColor(160, 160, 160)},
        {QPalette::Dark, QColor(105, 105, 105)},
        {QPalette::Shadow, black},
        {QPalette::Highlight, navy},
        {QPalette::HighlightedText, white},
        {QPalette::ToolTipBase, white},
        {QPalette::ToolTipText, black},
        {QPalette::PlaceholderText, QColor(64, 64, 64)},
        {QPalette::Link, navy},
        {QPalette::LinkVisited, QColor(96, 0, 96)},
    };
    QPalette palette;
    for (const auto& [role, color] : roles)
        palette.setColor(QPalette::All, role, color);
    const QColor disabledText(64, 64, 64);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

void ApplyInterfaceLook()
{
    QApplication::setPalette(InterfacePalette());
    QApplication::setFont(InterfaceFont());
}

}  // namespace platform
