// The modifiers of the tests' key tables, by the names a key is written with
// on a keyboard.
#pragma once

#include <Qt>

inline constexpr auto None = Qt::NoModifier;
inline constexpr auto Shift = Qt::ShiftModifier;
inline constexpr auto Ctrl = Qt::ControlModifier;
inline constexpr auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
