// Helpers shared by the engine's tests.
#pragma once

#include <string>
#include <string_view>

namespace vclib::test {

// The MeCab dictionary the engine reads with (Debian's ipadic).
inline constexpr const char* kMecabDictionary = VCLIB_MECAB_DICTIONARY;

// A text and what the engine is expected to make of it.
struct ReadingCase
{
    const char* input;
    const char* expected;
};

// The editor's bytes for a UTF-8 text (code page 932).
std::string Cp932(std::string_view utf8);
// About six seconds of speech, in code page 932.
std::string LongText();

// A fresh folder, removed with everything in it at the end of the scope.
class TemporaryDirectory
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view content);

}  // namespace vclib::test
