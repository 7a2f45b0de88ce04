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
        std::string text;
        if (ParseSpeakLine(line, text))
            result.push_back(text);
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

bool ParseSpeakLine(const std::string& line, std::string& text)
{
    const std::string prefix = "SPEAK \"";
    if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 1
        || line.back() != '"')
        return false;
    text.clear();
    std::string_view body(line.data() + prefix.size(), line.size() - prefix.size() - 1);
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size() && (body[i + 1] == '\\' || body[i + 1] == '"')) {
            text.push_back(body[++i]);
            continue;
        }
        text.push_back(body[i]);
    }
    return true;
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
