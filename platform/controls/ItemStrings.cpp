#include "platform/controls/ItemStrings.h"

#include <algorithm>

#include "platform/system/Strings.h"

namespace platform {

std::string TItemStrings::Get(int i) const
{
    if (i < 0 || i >= Count())
        return {};
    return ShortString(items_[size_t(i)]);
}

int TItemStrings::IndexOf(const std::string& item) const
{
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : int(found - items_.begin());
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

}  // namespace platform
