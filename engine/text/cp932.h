// Code page 932 (Windows-31J) bytes to UTF-8, as the editor hands them over.
#pragma once

#include <string>
#include <string_view>

namespace vclib {

// Holds one iconv conversion; not shared between threads.
class Cp932Decoder
{
public:
    Cp932Decoder();
    ~Cp932Decoder();
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    // Bytes that do not decode (0x80, 0xA0, 0xFD to 0xFF, a lead byte without
    // a valid trail byte) are skipped; the rest of the text is kept.
    std::string ToUtf8(std::string_view cp932);

private:
    void* cd_;
};

}  // namespace vclib
