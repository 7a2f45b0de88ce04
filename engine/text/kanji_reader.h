// Readings of Japanese text through MeCab with the IPA dictionary: every word
// becomes its pronunciation in katakana (feature 8, which has ワ for the
// particle は and long vowels as ー), numbers are read by ReadNumber, and
// what MeCab does not know (Latin words, unknown katakana) passes unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace MeCab {
class Tagger;
}

namespace vclib {

class KanjiReader
{
public:
    // dictionaryDir is passed to MeCab with -d: another installed dictionary
    // must not change the readings.
    explicit KanjiReader(const std::string& dictionaryDir);
    ~KanjiReader();
    KanjiReader(const KanjiReader&) = delete;
    KanjiReader& operator=(const KanjiReader&) = delete;

    bool Ready() const { return tagger_ != nullptr; }
    // Why the tagger could not be made, when it was not.
    const std::string& Error() const { return error_; }

    // Not thread-safe: one reader per thread.
    std::string Read(std::string_view utf8);
    // The text as written, but for the words whose reading the engine
    // corrects (行 as a line, ギョー), which become that reading: for a
    // synthesiser that does its own analysis.
    std::string Correct(std::string_view utf8);

private:
    std::string Convert(std::string_view utf8, bool allWords);

    MeCab::Tagger* tagger_ = nullptr;
    std::string error_;
};

}  // namespace vclib
