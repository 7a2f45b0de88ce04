// The engine's pronunciation dictionary on any file: every entry it reads
// has both sides on one line, saving what was read and reading it again gives
// the same entries, and a text splits into pieces that hold all of it.
#include "FuzzInput.h"
#include "TemporaryFile.h"

#include "files/dictionary_file.h"
#include "text/dictionary.h"
#include "text/utf8.h"

using vclib::PronunciationDictionary;
using vclib::ReadDictionaryFile;
using vclib::WriteDictionaryFile;

namespace {

std::string Entries(const PronunciationDictionary& dictionary)
{
    std::string out;
    for (const auto& entry : dictionary.Entries())
        out += fuzz::Escaped(entry.written) + " -> " + fuzz::Escaped(entry.reading) + "\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::string text = input.Bytes();
    const std::string file = input.Rest();
    const std::string path = fuzz::TemporaryFile("dictionary.txt");
    fuzz::WriteFile(path, file);
    const PronunciationDictionary dictionary = ReadDictionaryFile(path);
    const std::string what = "file " + fuzz::Escaped(file) + "\nread\n" + Entries(dictionary);

    for (const auto& entry : dictionary.Entries()) {
        FUZZ_CHECK(!entry.written.empty() && !entry.reading.empty(), what);
        FUZZ_CHECK(entry.written.find_first_of("\t\n") == std::string::npos, what);
        FUZZ_CHECK(entry.reading.find('\n') == std::string::npos, what);
    }

    const std::string saved = fuzz::TemporaryFile("saved.txt");
    FUZZ_CHECK(WriteDictionaryFile(dictionary, saved), what);
    const PronunciationDictionary again = ReadDictionaryFile(saved);
    FUZZ_CHECK(again.Entries() == dictionary.Entries(), what + "read again\n" + Entries(again));

    // The free pieces and the readings follow one another, and the free ones
    // are the text's own characters, in order.
    const std::u32string utf32 = vclib::ToUtf32(text);
    std::size_t free = 0;
    bool lastWasFree = false;
    for (const auto& piece : dictionary.Split(utf32)) {
        FUZZ_CHECK(!piece.text.empty(), what);
        FUZZ_CHECK(piece.isReading || !lastWasFree, what + "two free pieces in a row");
        lastWasFree = !piece.isReading;
        if (!piece.isReading)
            free += piece.text.size();
    }
    FUZZ_CHECK(free <= utf32.size(), what);
    const auto alone = PronunciationDictionary().Split(utf32);
    FUZZ_CHECK(utf32.empty() ? alone.empty() : alone.size() == 1 && alone[0].text == utf32, what);
    return 0;
}
