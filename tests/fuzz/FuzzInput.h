// What every fuzz target shares: the input read as a sequence of choices and
// byte strings, and the check that stops the run when a property fails.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Reads the input from the front; past its end every read gives zero or
// nothing, so any input is a complete run.
class Input
{
public:
    Input(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size)
    { }

    bool Empty() const { return rest_.empty(); }
    std::uint8_t Byte()
    {
        if (rest_.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // A number of `bytes` bytes, the first the lowest.
    std::uint32_t Number(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint32_t(Byte()) << (8 * i);
        return value;
    }
    // A number in [0, n), n > 0, from two bytes.
    int Below(int n) { return int(Number(2) % std::uint32_t(n)); }
    // A byte string: a length byte, then that many bytes.
    std::string Bytes()
    {
        const std::size_t wanted = Byte();
        const std::size_t length = std::min(wanted, rest_.size());
        std::string out(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return out;
    }
    // Everything not read yet.
    std::string Rest()
    {
        std::string out(rest_);
        rest_ = {};
        return out;
    }

private:
    std::string_view rest_;
};

// Printable bytes: control bytes and bytes above 0x7E as \xHH.
inline std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += char(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

[[noreturn]] inline void Fail(const char* file, int line, const char* property,
                              const std::string& detail)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n%s\n", file, line, property, detail.c_str());
    std::abort();
}

}  // namespace fuzz

// Stops the run with the property and what broke it.
#define FUZZ_CHECK(condition, detail) \
    do { \
        if (!(condition)) \
            ::fuzz::Fail(__FILE__, __LINE__, #condition, (detail)); \
    } while (false)
