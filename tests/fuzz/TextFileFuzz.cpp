// The document memo's file loading and saving on any bytes: a code page 932
// file whose text (CR LF for a lone CR or LF, ended at the first NUL byte)
// fits in 32,758 bytes loads and saves as exactly that text; a longer one is
// refused and the memo keeps what it held. A UTF-8 file loads converted, or
// is refused whole, and what it loads as saves as that text again. The
// input's first byte repeats the rest, so that short inputs reach the limit.
#include "FuzzInput.h"
#include "QtApplication.h"
#include "TemporaryFile.h"

#include "editor/talking/Zmemoc.h"
#include "platform/system/DocumentText.h"
#include "platform/system/Exception.h"
#include "platform/system/FilePath.h"

using namespace platform;

namespace {

constexpr std::size_t kMaxLength = 32758;

// The loader's two rules, written out: a lone CR or LF becomes CR LF, the
// text ends at the first NUL byte.
std::string AsLoaded(const std::string& bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (bytes[i] == '\r' || bytes[i] == '\n') {
            out += "\r\n";
        } else {
            out += bytes[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQtApplication(argc, argv);
    ZMemo memo;  // fonts are looked up once, not in a run
    memo.SetText("a");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const int repeats = 1 + input.Byte() % 16;
    const std::string piece = input.Rest();
    std::string bytes;
    for (int i = 0; i < repeats; ++i)
        bytes += piece;
    const std::string file = fuzz::TemporaryFile("document.txt");
    const std::string saved = fuzz::TemporaryFile("saved.txt");
    fuzz::WriteFile(file, bytes);

    const std::string loaded = AsLoaded(bytes);
    const std::string what = std::to_string(bytes.size()) + " bytes, " + std::to_string(repeats)
        + " times " + fuzz::Escaped(piece.substr(0, 200));
    ZMemo memo;
    memo.SetText("before");
    bool refused = false;
    DocumentText document;
    try {
        document = memo.LoadFromFile(FilePath::FromNative(file));
    } catch (const Exception&) {
        refused = true;
    }
    if (EncodingOf(bytes) == TextEncoding::Utf8) {
        // Converted, or refused as a whole; what loads saves as what loads again.
        if (refused) {
            FUZZ_CHECK(memo.Text() == "before", what);
            return 0;
        }
        FUZZ_CHECK(memo.Text().size() <= kMaxLength, what);
        memo.SaveToFile(FilePath::FromNative(saved), document.format);
        FUZZ_CHECK(DecodeDocument(fuzz::ReadFile(saved)).text == memo.Text(), what);
        return 0;
    }
    if (loaded.size() > kMaxLength || bytes.size() > kMaxLength) {
        FUZZ_CHECK(refused && memo.Text() == "before", what);
        return 0;
    }
    FUZZ_CHECK(!refused, what);
    FUZZ_CHECK(memo.Text() == loaded, what);
    memo.SaveToFile(FilePath::FromNative(saved));
    FUZZ_CHECK(fuzz::ReadFile(saved) == loaded, what);
    return 0;
}
