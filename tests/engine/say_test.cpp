// vclib-say, run as a user runs it: what each voice reads for the editor's
// phrases and for everyday text (--reading), code page 932 input, and the
// audio written with --wav. The Open JTalk cases are skipped where it is not
// installed.
#include "support.h"
#include "voices/jtalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vclib {
namespace {

// Runs vclib-say with arguments (each quoted for the shell) and gives its
// standard output; the exit status in status.
std::string RunSay(const std::vector<std::string>& arguments, int& status,
                   const std::string& input = "")
{
    std::string command = VCLIB_SAY;
    for (const auto& argument : arguments) {
        std::string quoted = "'";
        for (char c : argument)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " " + quoted + "'";
    }
    if (!input.empty())
        command = "printf '%s' '" + input + "' | " + command;
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        status = pclose(pipe);
    }
    return output;
}

class VclibSay : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        if (GetParam() == "jtalk" && !JTalkInstallation::Find())
            GTEST_SKIP() << "Open JTalk is not installed";
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    }
    std::string Reading(const std::string& text)
    {
        int status = -1;
        const std::string out = RunSay({"--voice", GetParam(), "--reading", text}, status);
        EXPECT_EQ(status, 0) << text;
        return out.ends_with('\n') ? out.substr(0, out.size() - 1) : out;
    }
    test::TemporaryDirectory config_;
};

// The same katakana from either voice: the engine's corrections (行 as a
// line, 括弧開き), dates, times, counters, money, phone numbers and symbols
// inside a sentence.
TEST_P(VclibSay, ReadingsBothVoicesAgreeOn)
{
    const struct
    {
        const char* text;
        const char* reading;
    } cases[] = {
        {"次の行", "ツギノギョー"},
        {"2月14日", "ニガツジューヨッカ"},
        {"全文読み上げます", "ゼンブンヨミアゲマス"},
        {"ウィノザストを閉じます", "ウィノザストヲトジマス"},
        {"括弧開き", "カッコヒラキ"},
        {"12月20日", "ジューニガツハツカ"},
        {"10時30分", "ジュージサンジュップン"},
        {"3本", "サンボン"},
        {"1人", "ヒトリ"},
        {"１，５００円", "センゴヒャクエン"},
        {"¥1,500", "センゴヒャクエン"},
        {"\\1,500", "センゴヒャクエン"},
        // A typed kana alone is its sound, never the particle.
        {"は", "ハ"},
        {"へ", "ヘ"},
        // A kanji alone is told by a word that holds it; two are a word.
        {"箸", "ワリバシノハシ"},
        {"日本", "ニッポン"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reading(c.text), c.reading) << GetParam() << ": " << c.text;
}

// Where the two voices say the same things their own way: the pauses Open
// JTalk's analysis marks, the Latin words of an address that espeak-ng's
// English voice reads as they are.
TEST_P(VclibSay, ReadingsOfAddressesPhoneNumbersAndSymbols)
{
    const bool jtalk = GetParam() == "jtalk";
    const struct
    {
        const char* text;
        const char* espeak;
        const char* jtalk;
    } cases[] = {
        {"03-1234-5678", "ゼロサン、イチニーサンヨン、ゴーロクナナハチ",
         "ゼロサン、イチニーサンヨン、ゴーロクナナハチ"},
        {"※注意", "コメジルシ、チューイ", "コメジルシ、チューイ"},
        {"taro@example.co.jp", "taro アットマーク example ドット co ドット jp",
         "タローアットマークエグザンプルドットコードットジェーピー"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reading(c.text), jtalk ? c.jtalk : c.espeak) << GetParam() << ": " << c.text;
}

TEST_P(VclibSay, ReadsCodePage932AndTheUsersDictionary)
{
    const std::string folder = config_.Path() + "/vclib";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    test::WriteFile(folder + "/dictionary.txt", "WZ\tウィノザスト\n");
    int status = -1;
    const std::string out =
        RunSay({"--voice", GetParam(), "--cp932", "--reading", test::Cp932("WZの行")}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "ウィノザストノギョー\n");
}

TEST_P(VclibSay, WritesTheAudioToAWavFile)
{
    const std::string wav = config_.Path() + "/out.wav";
    int status = -1;
    RunSay({"--voice", GetParam(), "--wav", wav, "全文読み上げます"}, status);
    EXPECT_EQ(status, 0);
    const std::string bytes = test::ReadFile(wav);
    ASSERT_GT(bytes.size(), 44u);
    ASSERT_EQ(bytes.compare(0, 4, "RIFF"), 0);
    double sum = 0;
    const size_t count = (bytes.size() - 44) / 2;
    for (size_t i = 0; i < count; ++i) {
        int16_t sample;
        std::memcpy(&sample, bytes.data() + 44 + 2 * i, 2);
        sum += static_cast<double>(sample) * sample;
    }
    EXPECT_GT(count, 22050u / 2) << "at least half a second";
    EXPECT_GT(std::sqrt(sum / static_cast<double>(count)), 500) << "not silent";
}

INSTANTIATE_TEST_SUITE_P(Voices, VclibSay, testing::Values("espeak", "jtalk"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace vclib
