// TItemStrings: the items of a list or combo box, code page 932 strings
// that the box's Qt view shows. The box that owns them keeps its view in
// step through the two hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Strings.h"
#include "platform/system/Chars.h"

namespace platform {

class TItemStrings : public TStrings
{
public:
    int Count() const override { return int(items_.size()); }
    std::string Get(int i) const override;

    void Add(const std::string& item);
    void Clear();

    // Called after an item is appended (with its text) and after Clear.
    std::function<void(const std::string&)> OnAdd;
    std::function<void()> OnClear;

private:
    std::vector<std::string> items_;
};

// The entry after `from` whose text begins with the typed character
// (single-byte letters without regard to case), going round from the end
// to the start; -1 for none.
int NextItemStartingWith(const TStrings& items, int from, TChar typed);

}  // namespace platform
