/*
 * Splits a character into bytes and joins them again, with the lead byte in the high half.
 */
#include "platform/system/Chars.h"

#include "platform/system/Cp932.h"

namespace platform {

std::string CharBytes(TChar c)
{
    if (c <= 0xFF)
        return std::string(1, static_cast<char>(c));
    return std::string {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
}

TChar CharFromBytes(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    auto lead = static_cast<unsigned char>(bytes[0]);
    // 0x82 0xA0 gives 0x82A0; a lead byte with nothing after it is returned alone.
    if (IsLeadByte(lead) && bytes.size() >= 2)
        return static_cast<TChar>((lead << 8) | static_cast<unsigned char>(bytes[1]));
    return lead;
}

}  // namespace platform
