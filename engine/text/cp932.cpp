#include "text/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace vclib {

namespace {
iconv_t Handle(void* cd)
{
    return static_cast<iconv_t>(cd);
}
const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
}  // namespace

Cp932Decoder::Cp932Decoder()
    : cd_(iconv_open("UTF-8", "CP932"))
{ }

Cp932Decoder::~Cp932Decoder()
{
    if (Handle(cd_) != kInvalid)
        iconv_close(Handle(cd_));
}

std::string Cp932Decoder::ToUtf8(std::string_view cp932)
{
    std::string out;
    if (Handle(cd_) == kInvalid) {
        // No converter: keep what is plain ASCII, so that something is said.
        for (char c : cp932)
            if (static_cast<unsigned char>(c) < 0x80)
                out.push_back(c);
        return out;
    }
    iconv(Handle(cd_), nullptr, nullptr, nullptr, nullptr);
    char buffer[512];
    char* in = const_cast<char*>(cp932.data());
    size_t inLeft = cp932.size();
    while (inLeft > 0) {
        char* outp = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(Handle(cd_), &in, &inLeft, &outp, &outLeft);
        out.append(buffer, static_cast<size_t>(outp - buffer));
        if (result != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: drop the offending byte and go on after it.
        ++in;
        --inLeft;
        iconv(Handle(cd_), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace vclib
