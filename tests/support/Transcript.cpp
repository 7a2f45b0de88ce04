#include "tests/support/Transcript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace testsupport {

std::string TranscriptEngineDir()
{
    return WZ_TRANSCRIPT_ENGINE_DIR;
}
std::string TranscriptEnginePath()
{
    return TranscriptEngineDir() + "/vclib.dll";
}
std::string TestEnginePath(const std::string& variant)
{
    return std::string(WZ_TEST_ENGINES_DIR) + "/" + variant + "/vclib.dll";
}

Transcript::Transcript()
{
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder for the transcript");
    std::string base = folder_.path().toStdString();
    recordPath_ = base + "/record.txt";
    windowsDirectory_ = base + "/windows";
    if (::mkdir(windowsDirectory_.c_str(), 0755) != 0)
        throw std::runtime_error("cannot create " + windowsDirectory_);
    WriteFileBytes(recordPath_, "");
    record_ = std::make_unique<ScopedEnv>("VCLIB_RECORD", recordPath_);
    systemDirectory_ = std::make_unique<ScopedEnv>("WINNOZAST_SYSDIR", TranscriptEngineDir());
    windowsDirectoryEnv_ = std::make_unique<ScopedEnv>("WINNOZAST_WINDIR", windowsDirectory_);
}

Transcript::~Transcript() = default;

std::vector<std::string> Transcript::lines() const
{
    std::vector<std::string> result;
    std::istringstream in(ReadFileBytes(recordPath_));
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::vector<std::string> Transcript::utterances() const
{
    std::vector<std::string> result;
    for (const std::string& line : lines()) {
        std::string text, after;
        if (ParseSpeakLine(line, text))
            result.push_back(text);
        else if (ParseSpeakDescribedLine(line, text, after))
            result.push_back("{" + text + "}" + (after.empty() ? "" : " " + after));
    }
    return result;
}

std::vector<std::string> Transcript::take()
{
    std::vector<std::string> result = utterances();
    clear();
    return result;
}

// The engine appends (O_APPEND), so truncating in place is safe while it
// keeps the file open.
void Transcript::clear()
{
    if (::truncate(recordPath_.c_str(), 0) != 0)
        throw std::runtime_error("cannot clear " + recordPath_);
}

namespace {

// A quoted text of the record at `at`, unescaped; `at` moves past it.
bool ParseQuoted(std::string_view line, std::size_t& at, std::string& text)
{
    if (at >= line.size() || line[at] != '"')
        return false;
    text.clear();
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            at = i + 1;
            return true;
        }
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"'))
            ++i;
        text.push_back(line[i]);
    }
    return false;
}

}  // namespace

bool ParseSpeakLine(const std::string& line, std::string& text)
{
    const std::string_view prefix = "SPEAK ";
    std::size_t at = prefix.size();
    return line.starts_with(prefix) && ParseQuoted(line, at, text) && at == line.size();
}

bool ParseSpeakDescribedLine(const std::string& line, std::string& text, std::string& after)
{
    const std::string_view prefix = "SPEAKDESCRIBED ";
    std::size_t at = prefix.size();
    if (!line.starts_with(prefix) || !ParseQuoted(line, at, text) || at >= line.size()
        || line[at] != ' ')
        return false;
    ++at;
    return ParseQuoted(line, at, after) && at == line.size();
}

namespace {

std::string Show(const std::vector<std::string>& list)
{
    std::string out = "{";
    for (std::size_t i = 0; i < list.size(); ++i)
        out += (i ? ", \"" : "\"") + list[i] + "\"";
    return out + "}";
}

}  // namespace

::testing::AssertionResult Said(const std::vector<std::string>& actual,
                                const std::vector<std::string>& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "spoken   " << Show(actual) << "\nexpected " << Show(expected);
}

::testing::AssertionResult Said(const std::vector<std::string>& actual,
                                std::initializer_list<std::u8string_view> expected)
{
    std::vector<std::string> wanted;
    for (std::u8string_view text : expected)
        wanted.push_back(U8(text));
    return Said(actual, wanted);
}

}  // namespace testsupport
