// Format: a format built from plain pieces and conversions gives the pieces
// with the arguments in their places (a missing one as empty text, an
// argument's own "%" left alone); any other format changes no byte that is
// not part of a conversion.
#include "FuzzInput.h"

#include <vector>

#include "platform/system/Strings.h"

using namespace platform;

namespace {

std::string Escaped(const std::string& plain)
{
    std::string out;
    for (char c : plain) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

std::string Run(const std::string& format, const std::vector<std::string>& args)
{
    switch (args.size()) {
    case 0:
        return Format(format, {});
    case 1:
        return Format(format, {args[0]});
    case 2:
        return Format(format, {args[0], args[1]});
    default:
        return Format(format, {args[0], args[1], args[2]});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    std::vector<std::string> args(input.Byte() % 4);
    for (std::string& arg : args)
        arg = input.Bytes();

    // Built: pieces and conversions, more or fewer than the arguments.
    const int conversions = input.Byte() % 5;
    std::string expected = input.Bytes();
    std::string format = Escaped(expected);
    for (int i = 0; i < conversions; ++i) {
        const std::string piece = input.Bytes();
        format += input.Byte() & 1 ? "%d" : "%s";
        format += Escaped(piece);
        if (std::size_t(i) < args.size())
            expected += args[std::size_t(i)];
        expected += piece;
    }
    const std::string got = Run(format, args);
    FUZZ_CHECK(got == expected,
               "format " + fuzz::Escaped(format) + "\ngave " + fuzz::Escaped(got) + "\nnot "
                   + fuzz::Escaped(expected));

    // Any format: without a "%" it is the text itself; with one, the output
    // is never longer than the format and every argument together.
    const std::string any = input.Rest();
    const std::string out = Run(any, args);
    std::size_t argBytes = 0;
    for (const std::string& arg : args)
        argBytes += arg.size();
    if (any.find('%') == std::string::npos)
        FUZZ_CHECK(out == any, "format " + fuzz::Escaped(any));
    FUZZ_CHECK(out.size() <= any.size() + argBytes, "format " + fuzz::Escaped(any));
    return 0;
}
