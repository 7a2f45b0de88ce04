#include "platform/forms/Keys.h"

#include <QKeyEvent>

#include "platform/system/Cp932.h"

namespace platform {

namespace {

// Shifted symbols of the US layout, mapped back to the key that makes them,
// so that Shift+1 is key '1' with Shift as it is on Windows.
WORD KeyOfShiftedSymbol(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Colon:
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Less:
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Underscore:
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Greater:
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Question:
    case Qt::Key_Slash:
        return 191;
    case Qt::Key_AsciiTilde:
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BraceLeft:
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Bar:
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BraceRight:
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_QuoteDbl:
    case Qt::Key_Apostrophe:
        return 222;
    default:
        return 0;
    }
}

WORD KeyCodeOfQtKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return WORD('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return WORD('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return WORD(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Zenkaku:
    case Qt::Key_Hankaku:
        return VK_KANJI;
    case Qt::Key_Henkan:
        return VK_CONVERT;
    case Qt::Key_Muhenkan:
        return VK_NONCONVERT;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return KeyOfShiftedSymbol(qtKey);
    }
}

TShiftState ShiftStateOfModifiers(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    return shift;
}

}  // namespace

WORD KeyCodeOf(const QKeyEvent& event)
{
    return KeyCodeOfQtKey(event.key());
}

TShiftState ShiftStateOf(const QKeyEvent& event)
{
    return ShiftStateOfModifiers(event.modifiers());
}

std::vector<TChar> CharsOf(const QKeyEvent& event)
{
    const TShiftState shift = ShiftStateOf(event);
    const WORD key = KeyCodeOf(event);
    if (shift & ssAlt)
        return {};
    switch (key) {
    case VK_BACK:
        return {8};
    case VK_TAB:
        return (shift & ssCtrl) ? std::vector<TChar> {} : std::vector<TChar> {9};
    case VK_RETURN:
        return {13};
    case VK_ESCAPE:
        return {27};
    default:
        break;
    }
    if (shift & ssCtrl) {
        if (key >= 'A' && key <= 'Z')
            return {TChar(key - 'A' + 1)};
        return {};
    }
    std::vector<TChar> chars;
    for (QChar c : NormalizeOutsideText(event.text())) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        chars.push_back(CharFromBytes(ToCp932Lossless(QString(c))));
    }
    return chars;
}

TShortCut ShortCutFromText(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.isEmpty())
        return 0;
    const QKeyCombination combination = sequence[0];
    const WORD key = KeyCodeOfQtKey(combination.key());
    if (key == 0)
        return 0;
    return ShortCut(key, ShiftStateOfModifiers(combination.keyboardModifiers()));
}

QString ShortCutToText(TShortCut shortCut)
{
    const WORD key = WORD(shortCut & 0xFFFF);
    const TShiftState shift = shortCut >> 16;
    QString name;
    if (key >= VK_F1 && key <= VK_F12)
        name = QStringLiteral("F%1").arg(key - VK_F1 + 1);
    else if (key == VK_DELETE)
        name = QStringLiteral("Del");
    else if (key == VK_INSERT)
        name = QStringLiteral("Ins");
    else if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        name = QChar(key);
    else
        return {};
    QString prefix;
    if (shift & ssCtrl)
        prefix += QStringLiteral("Ctrl+");
    if (shift & ssShift)
        prefix += QStringLiteral("Shift+");
    if (shift & ssAlt)
        prefix += QStringLiteral("Alt+");
    return prefix + name;
}

}  // namespace platform
