// TStrings: a read-only list of code page 932 strings, as the editor reads a
// memo's lines or a list's items.
#pragma once

#include <string>

namespace platform {

class TStrings
{
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // Item i as a short string; the empty text past the end.
    virtual std::string Get(int i) const = 0;
};

}  // namespace platform
