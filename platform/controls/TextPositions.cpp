#include "platform/controls/TextPositions.h"

#include <algorithm>

#include "platform/system/Cp932.h"
#include "platform/system/Dbcs.h"

namespace platform {

int BytesOfPrefix(const QString& text, int chars)
{
    const int end = std::min<int>(chars, int(text.size()));
    int bytes = 0;
    for (int i = 0; i < end; ++i)
        bytes += Cp932Width(text[i].unicode());
    return bytes;
}

int CharsInBytes(const QString& text, int bytes)
{
    int used = 0;
    int chars = 0;
    for (; chars < text.size(); ++chars) {
        const int width = Cp932Width(text[chars].unicode());
        if (used + width > bytes)
            break;
        used += width;
    }
    return chars;
}

int NextCharIn(const QString& text, const std::string& bytes, int position)
{
    const int column = BytesOfPrefix(text, position);
    if (position >= text.size() || column >= int(bytes.size()))
        return position;
    const int next = int(AnsiNext(bytes.c_str() + column) - bytes.c_str());
    return std::max(CharsInBytes(text, next), position + 1);
}

int PreviousCharIn(const QString& text, const std::string& bytes, int position)
{
    if (position <= 0)
        return 0;
    const int column = BytesOfPrefix(text, position);
    const char* start = bytes.c_str();
    const int previous = int(AnsiPrev(start, start + std::min<int>(column, bytes.size())) - start);
    return std::min(CharsInBytes(text, previous), position - 1);
}

void CommonEnds(const QString& a, const QString& b, qsizetype& prefix, qsizetype& suffix)
{
    const qsizetype shortest = std::min(a.size(), b.size());
    prefix = 0;
    while (prefix < shortest && a[prefix] == b[prefix])
        ++prefix;
    suffix = 0;
    while (suffix < shortest - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
}

bool IsCaretKey(WORD key, TShiftState shift)
{
    if (shift & ssAlt)
        return false;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    default:
        return false;
    }
}

QKeyEvent CaretKeyEvent(const QKeyEvent& event)
{
    return QKeyEvent(QEvent::KeyPress, event.key(),
                     event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier), QString(),
                     event.isAutoRepeat(), ushort(event.count()));
}

bool IsPrintableChar(TChar ch)
{
    return ch >= 0x20 && ch != 0x7F;
}

QString WithoutControlChars(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return !IsPrintableChar(u) && u != '\t' && u != '\r' && u != '\n';
    });
    return text;
}

}  // namespace platform
