#include "platform/system/Strings.h"

#include <charconv>
#include <limits>

namespace platform {

std::string ShortString(std::string_view s)
{
    return std::string(s.substr(0, kShortStringMax));
}

std::string Format(std::string_view fmt, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(fmt.size() + 32);
    auto next = args.begin();
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '%' && i + 1 < fmt.size()) {
            char conversion = fmt[i + 1];
            if (conversion == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
            if (conversion == 's' || conversion == 'd') {
                if (next != args.end())
                    out.append(*next++);
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

std::string IntToStr(long long v)
{
    return std::to_string(v);
}

bool TryStrToInt(std::string_view s, long long& out)
{
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        unsigned long long value = 0;
        auto digits = s.substr(2);
        auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc() || end != digits.data() + digits.size()
            || value > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return false;
        out = static_cast<long long>(value);
        return true;
    }
    bool negative = !s.empty() && s[0] == '-';
    auto digits = negative ? s.substr(1) : s;
    if (digits.empty() || digits[0] < '0' || digits[0] > '9')
        return false;
    unsigned long long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (value > kMax + (negative ? 1 : 0))
        return false;
    out = negative ? static_cast<long long>(0 - value) : static_cast<long long>(value);
    return true;
}

}  // namespace platform
