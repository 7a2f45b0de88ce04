// A document's file and the text the memo holds for it. The memo holds code
// page 932 with CR LF line breaks; the file may be code page 932 (read by the
// loader's two rules: a lone CR or LF becomes CR LF, the text ends at the
// first NUL byte) or UTF-8, which is converted both ways and keeps its byte
// order mark and its line breaks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/Exception.h"
#include "platform/system/FilePath.h"

namespace platform {

enum class TextEncoding { Cp932, Utf8 };
enum class LineBreak { CrLf, Lf, Cr };

struct TextFormat
{
    TextEncoding encoding = TextEncoding::Cp932;
    bool byteOrderMark = false;
    LineBreak lineBreak = LineBreak::CrLf;
    // Characters that code page 932 holds under another character's code
    // (WAVE DASH as FULLWIDTH TILDE, MINUS SIGN as FULLWIDTH HYPHEN-MINUS):
    // pairs of the character the memo shows and the one the file has.
    std::vector<std::pair<char16_t, char16_t>> variants;
    bool operator==(const TextFormat&) const = default;
};

struct DocumentText
{
    std::string text;  // code page 932, CR LF line breaks
    TextFormat format;
    // The file goes on past the NUL byte where its text ends: saving the
    // text would lose the rest.
    bool cut = false;
    // A UTF-8 file's own bytes, written back while its text is unedited.
    std::string fileBytes;
};

// A UTF-8 file holding characters that code page 932 has no code for, or
// one holding both a character and another that code page 932 holds under
// the same code: it cannot be edited here without changing them.
class EUnrepresentableText : public Exception
{
public:
    explicit EUnrepresentableText(const FilePath& path);
};

// A file is UTF-8 when it begins with the byte order mark and is valid UTF-8
// after it, or when it is valid UTF-8 holding at least one multi-byte
// character (up to its first NUL byte); any other file is code page 932.
TextEncoding EncodingOf(std::string_view fileBytes);

// The text that a file's bytes load as; raises EUnrepresentableText (with
// path for its message) for a UTF-8 file that code page 932 cannot hold.
DocumentText DecodeDocument(std::string_view fileBytes, const FilePath& path = {});
// The bytes a file of this format holds for the text.
std::string EncodeDocument(std::string_view text, const TextFormat& format);

// The bytes that saving text writes for a document loaded (or last saved)
// as `loaded`: a UTF-8 file's own bytes while its text is the one it loaded
// as (so that even mixed line breaks come back), else EncodeDocument.
std::string DocumentBytes(std::string_view text, const DocumentText& loaded);

// The document's file read and decoded. Raises EReadError when the file
// cannot be read, or when it or its text is longer than maxTextBytes (a
// UTF-8 file may be longer, as long as its text fits), and
// EUnrepresentableText.
DocumentText ReadDocument(const FilePath& path, std::size_t maxTextBytes);

}  // namespace platform
