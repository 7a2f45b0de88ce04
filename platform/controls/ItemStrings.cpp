#include "platform/controls/ItemStrings.h"

#include <algorithm>

#include "platform/controls/TextPositions.h"
#include "platform/system/Strings.h"

namespace platform {

std::string TItemStrings::Get(int i) const
{
    if (i < 0 || i >= Count())
        return {};
    return ShortString(items_[size_t(i)]);
}

void TItemStrings::Add(const std::string& item)
{
    items_.push_back(item);
    if (OnAdd)
        OnAdd(item);
}

void TItemStrings::Clear()
{
    items_.clear();
    if (OnClear)
        OnClear();
}

int NextItemStartingWith(const TStrings& items, int from, TChar typed)
{
    if (!IsPrintableChar(typed))
        return -1;
    auto fold = [](TChar c) { return c >= 'a' && c <= 'z' ? TChar(c - 'a' + 'A') : c; };
    const int count = items.Count();
    for (int step = 1; step <= count; ++step) {
        const int index = (std::max(from, -1) + step) % count;
        if (fold(CharFromBytes(items.Get(index))) == fold(typed))
            return index;
    }
    return -1;
}

}  // namespace platform
