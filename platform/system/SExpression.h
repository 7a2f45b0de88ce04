// A reader for the S-expressions of a line protocol (the kana-kanji
// converter's replies): lists, dotted pairs, symbols, integers and strings.
// A dotted pair whose tail is a list is that list spliced, as a Lisp reader
// reads it: (a . ((b . 1))) is (a (b . 1)).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SExpression
{
    enum class Kind { Symbol, String, Integer, List };

    Kind kind = Kind::List;
    std::string text;  // a symbol's name or a string's UTF-8 bytes
    long long number = 0;
    std::vector<SExpression> items;  // a list's elements
    // A list's atom after " . ", for (key . value); none for a proper list.
    std::shared_ptr<SExpression> tail;

    bool IsSymbol(std::string_view name) const { return kind == Kind::Symbol && text == name; }

    // In an association list (elements that are lists headed by a symbol;
    // other elements, such as the list's own head, are passed over): the
    // first entry headed by `key`, or nullptr. An entry (key x y ...) is
    // itself such a list for the keys inside x, y, ...
    const SExpression* Entry(std::string_view key) const;
    // The atom of an entry (key . atom), or nullptr.
    const SExpression* Atom(std::string_view key) const;
    // That atom read as a string, an integer or the symbol t.
    std::optional<std::string> StringValue(std::string_view key) const;
    std::optional<long long> IntegerValue(std::string_view key) const;
    bool IsTrue(std::string_view key) const;
};

// One expression from the start of `line`; nullopt when it is malformed or
// incomplete, or when anything but blanks follows it.
std::optional<SExpression> ReadSExpression(std::string_view line);

}  // namespace platform
