// Byte positions in code page 932 over the Unicode text a Qt widget holds,
// and the caret keys the standard controls pass on to Qt's own movement.
#pragma once

#include <QKeyEvent>
#include <QString>
#include <string>

#include "platform/forms/Keys.h"

namespace platform {

// Bytes that the first `chars` characters of `text` take in code page 932.
int BytesOfPrefix(const QString& text, int chars);
// The number of characters that fit in the first `bytes` bytes (a position
// inside a double-byte character rounds down to its start).
int CharsInBytes(const QString& text, int bytes);

// The position one character after or before `position` in `text`, whose
// code page 932 bytes are `bytes`: characters are counted as the
// double-byte helpers count them (a lead byte and the byte after it are one
// character), never by Qt's grapheme clusters, so that a half-width sound
// mark is a character of its own. At either end the position stays.
int NextCharIn(const QString& text, const std::string& bytes, int position);
int PreviousCharIn(const QString& text, const std::string& bytes, int position);

// The lengths of the start and the end that two texts share.
void CommonEnds(const QString& a, const QString& b, qsizetype& prefix, qsizetype& suffix);

// Arrows, Home, End, Page Up and Page Down, alone or with Shift and Ctrl.
bool IsCaretKey(WORD key, TShiftState shift);
// A copy of a caret key's event without its text, for Qt's caret movement.
QKeyEvent CaretKeyEvent(const QKeyEvent& event);

// A character that an edit inserts as itself: not a control code. (Of the
// control codes, the edits act on Backspace, Tab and Return and on the edit
// commands of EditCommands.h; they never insert any.)
bool IsPrintableChar(TChar ch);
// Text from outside (a paste, a drop) as an edit control takes it: no
// control character but Tab and the line breaks.
QString WithoutControlChars(QString text);

}  // namespace platform
