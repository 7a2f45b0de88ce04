// E-mail addresses and addresses of web pages, read as a listener expects:
// the dots, @, slashes and colons by their names, the digits one by one, and
// the words between them left as they are (the English voice reads them).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vclib {

struct AddressReading
{
    size_t length;  // code points of the address
    std::string reading;  // UTF-8
};

// The address that begins at text[at], if one does: http://, https://,
// ftp:// or www. and what follows, a name with dots ending in a top-level
// domain such as .com or .jp, or an e-mail address. Punctuation that
// ends a sentence after an address is not part of it.
std::optional<AddressReading> ReadAddress(std::u32string_view text, size_t at);

}  // namespace vclib
