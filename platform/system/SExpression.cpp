#include "platform/system/SExpression.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

// Nesting deeper than any reply holds is taken as malformed, so that a
// hostile line cannot exhaust the stack.
constexpr int kMaxDepth = 64;

class Reader
{
public:
    explicit Reader(std::string_view text)
        : text_(text)
    { }

    std::optional<SExpression> ReadAll()
    {
        std::optional<SExpression> read = Read(0);
        SkipBlanks();
        if (!read || at_ != text_.size())
            return std::nullopt;
        return read;
    }

private:
    void SkipBlanks()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }

    bool AtDelimiter() const
    {
        const char c = text_[at_];
        return std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '"';
    }

    std::optional<SExpression> Read(int depth)
    {
        SkipBlanks();
        if (at_ >= text_.size() || depth > kMaxDepth)
            return std::nullopt;
        if (text_[at_] == '(')
            return ReadList(depth);
        if (text_[at_] == '"')
            return ReadString();
        if (text_[at_] == ')')
            return std::nullopt;
        return ReadAtom();
    }

    std::optional<SExpression> ReadList(int depth)
    {
        ++at_;  // (
        SExpression list;
        for (;;) {
            SkipBlanks();
            if (at_ >= text_.size())
                return std::nullopt;
            if (text_[at_] == ')') {
                ++at_;
                return list;
            }
            if (text_[at_] == '.' && at_ + 1 < text_.size() && !list.items.empty()) {
                ++at_;
                if (AtDelimiter()) {
                    std::optional<SExpression> tail = Read(depth + 1);
                    SkipBlanks();
                    if (!tail || at_ >= text_.size() || text_[at_] != ')')
                        return std::nullopt;
                    ++at_;
                    if (tail->kind == SExpression::Kind::List) {
                        // (a . (b c)) is (a b c).
                        for (SExpression& item : tail->items)
                            list.items.push_back(std::move(item));
                        list.tail = std::move(tail->tail);
                    } else {
                        list.tail = std::make_shared<SExpression>(std::move(*tail));
                    }
                    return list;
                }
                --at_;  // a symbol that begins with a dot
            }
            std::optional<SExpression> item = Read(depth + 1);
            if (!item)
                return std::nullopt;
            list.items.push_back(std::move(*item));
        }
    }

    std::optional<SExpression> ReadString()
    {
        ++at_;  // "
        SExpression string;
        string.kind = SExpression::Kind::String;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"')
                return string;
            if (c == '\\') {
                if (at_ >= text_.size())
                    return std::nullopt;
                c = text_[at_++];
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
            }
            string.text.push_back(c);
        }
        return std::nullopt;
    }

    std::optional<SExpression> ReadAtom()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && !AtDelimiter())
            ++at_;
        SExpression atom;
        atom.text = std::string(text_.substr(start, at_ - start));
        long long number = 0;
        const char* first = atom.text.data();
        const char* last = first + atom.text.size();
        const auto [end, error] = std::from_chars(first, last, number);
        if (error == std::errc() && end == last) {
            atom.kind = SExpression::Kind::Integer;
            atom.number = number;
        } else {
            atom.kind = SExpression::Kind::Symbol;
        }
        return atom;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

const SExpression* SExpression::Entry(std::string_view key) const
{
    for (const SExpression& item : items) {
        if (item.kind == Kind::List && !item.items.empty() && item.items.front().IsSymbol(key))
            return &item;
    }
    return nullptr;
}

const SExpression* SExpression::Atom(std::string_view key) const
{
    const SExpression* entry = Entry(key);
    return entry && entry->tail ? entry->tail.get() : nullptr;
}

std::optional<std::string> SExpression::StringValue(std::string_view key) const
{
    const SExpression* atom = Atom(key);
    if (!atom || atom->kind != Kind::String)
        return std::nullopt;
    return atom->text;
}

std::optional<long long> SExpression::IntegerValue(std::string_view key) const
{
    const SExpression* atom = Atom(key);
    if (!atom || atom->kind != Kind::Integer)
        return std::nullopt;
    return atom->number;
}

bool SExpression::IsTrue(std::string_view key) const
{
    const SExpression* atom = Atom(key);
    return atom && atom->IsSymbol("t");
}

std::optional<SExpression> ReadSExpression(std::string_view line)
{
    return Reader(line).ReadAll();
}

}  // namespace platform
