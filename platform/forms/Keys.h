// Virtual-key codes, shift states and shortcuts, and their translation from
// Qt key events. Codes follow the Windows values the editor's key tables use.
#pragma once

#include <QKeySequence>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/system/Chars.h"

class QKeyEvent;

namespace platform {

using WORD = std::uint16_t;

enum VirtualKey : WORD {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_KANJI = 25,  // 半角/全角
    VK_ESCAPE = 27,
    VK_CONVERT = 28,  // 変換
    VK_NONCONVERT = 29,  // 無変換
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_F1 = 112,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
};

// The modifier set held with a key. Tested as a whole: "Ctrl alone" is
// exactly {ssCtrl}.
enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

// A shortcut: key code in the low 16 bits, modifiers above.
using TShortCut = std::uint32_t;
constexpr TShortCut ShortCut(WORD key, TShiftState shift)
{
    return key | (TShortCut(shift) << 16);
}

// The key code and modifiers of a Qt key event (0 when Qt gives no key).
WORD KeyCodeOf(const QKeyEvent& event);
TShiftState ShiftStateOf(const QKeyEvent& event);

// The characters a key makes, as a code page 932 program receives them:
// Backspace 8, Tab 9, Return 13, Escape 27, Ctrl+letter 1..26, printable
// text (one entry per character, double-byte characters as one TChar).
// Qt's event text is not trusted for Ctrl and Alt combinations.
std::vector<TChar> CharsOf(const QKeyEvent& event);

// Parses "Ctrl+N", "Shift+F6", "Del", "F5" (Qt's portable key text);
// 0 for an empty or unknown text.
TShortCut ShortCutFromText(const QString& text);
// Human-readable form for menus.
QString ShortCutToText(TShortCut shortCut);

}  // namespace platform
