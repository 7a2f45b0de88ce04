// What the transcript engine (build/transcript/vclib.dll) recorded.
//
// Create a Transcript before the engine is loaded: it points VCLIB_RECORD at
// a fresh file, WINNOZAST_SYSDIR at the transcript engine's folder and
// WINNOZAST_WINDIR at an empty folder, and puts all three back when it goes.
#pragma once

#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The folder that holds the transcript engine, and the engine itself.
std::string TranscriptEngineDir();
std::string TranscriptEnginePath();
// The vclib.dll of a test engine: "nospeak", "nodialogs" or "notalibrary".
std::string TestEnginePath(const std::string& variant);

class Transcript
{
public:
    Transcript();
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // The record's lines as written, without their line ends.
    std::vector<std::string> lines() const;
    // The SPEAK texts in order, unescaped to UTF-8; "\xHH" stays as written.
    // A SPEAKDESCRIBED call is "{<text>} <after>" ("{<text>}" without after).
    std::vector<std::string> utterances() const;
    // utterances(), then clear().
    std::vector<std::string> take();
    void clear();

    const std::string& recordPath() const { return recordPath_; }
    // The empty folder WINNOZAST_WINDIR points at.
    const std::string& windowsDirectory() const { return windowsDirectory_; }

private:
    QTemporaryDir folder_;
    std::string recordPath_;
    std::string windowsDirectory_;
    std::unique_ptr<ScopedEnv> record_, systemDirectory_, windowsDirectoryEnv_;
};

// The text of one SPEAK line unescaped, or false when the line is no SPEAK.
bool ParseSpeakLine(const std::string& line, std::string& text);
// The two texts of one SPEAKDESCRIBED line, or false.
bool ParseSpeakDescribedLine(const std::string& line, std::string& text, std::string& after);

// EXPECT_TRUE(Said(transcript.take(), {u8"...", u8""})): shows both lists on failure.
::testing::AssertionResult Said(const std::vector<std::string>& actual,
                                std::initializer_list<std::u8string_view> expected);
::testing::AssertionResult Said(const std::vector<std::string>& actual,
                                const std::vector<std::string>& expected);

}  // namespace testsupport
