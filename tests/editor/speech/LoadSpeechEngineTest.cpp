// Finding and loading vclib.dll, and the two error boxes.
#include "tests/editor/speech/EngineFixture.h"

#include "platform/system/Files.h"
#include "tests/support/ProgramCopy.h"

#include <QDir>

using testsupport::Said;
using testsupport::U8;

namespace {

// The two box texts are kept as UTF-8 and go through U8 where a test compares them with the box's
// text. Which one appears tells whether no vclib.dll was found or one was found but would not
// load.
const char8_t kNotFound[] = u8"VCLIB.DLLが見つからないので音声は出ません。";
const char8_t kLoadFailed[] = u8"VCLIB.DLLのロードに失敗";

enum class Place { Current, Windows, System };

struct FoundCase
{
    const char* name;
    Place place;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its name
// instead of the struct's raw bytes.
void PrintTo(const FoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class FoundTest : public EngineTest, public ::testing::WithParamInterface<FoundCase>
{ };

TEST_P(FoundTest, LoadsWithoutABoxAndSpeaks)
{
    Place place = GetParam().place;
    // Just one of the three directories gets an engine and the other two stay empty, so a
    // successful load proves that this very directory is searched.
    Install(testsupport::TranscriptEnginePath(),
            place == Place::Current       ? currentDir()
                : place == Place::Windows ? windowsDir()
                                          : systemDir());

    EXPECT_TRUE(LoadAndSwitchOn());
    EXPECT_TRUE(speech::EngineLoaded());
    speech::Speak("abc");

    EXPECT_EQ(transcript_.lines(), (std::vector<std::string> {"LOAD", "SPEAK \"abc\""}));
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores; a name with a space would be rejected.
INSTANTIATE_TEST_SUITE_P(SearchOrder, FoundTest,
                         ::testing::Values(FoundCase {"CurrentDirectory", Place::Current},
                                           FoundCase {"WindowsDirectory", Place::Windows},
                                           FoundCase {"SystemDirectory", Place::System}),
                         [](const auto& info) { return std::string(info.param.name); });

// Removes the engine put beside the test program, whatever the test's outcome.
class BesideExecutable
{
public:
    BesideExecutable()
        : path_(
            QString::fromStdString(platform::ExtractFilePath(platform::ParamStr(0)) + "vclib.dll"))
    {
        // QFile::copy does not overwrite, so a file left at this path would make the copy fail and
        // copied_ false.
        QFile::remove(path_);
        copied_ = QFile::copy(QString::fromStdString(testsupport::TranscriptEnginePath()), path_);
    }
    ~BesideExecutable() { QFile::remove(path_); }
    bool copied() const { return copied_; }

private:
    QString path_;
    bool copied_ = false;
};

TEST_F(EngineTest, MissingEverywhereShowsTheFirstBoxAndStaysSilent)
{
    // An engine is put beside the program: the test runs in a copy of this
    // program in a temporary folder, not in the build tree.
    if (!testsupport::InProgramCopy()) {
        // The copy runs this same test again, gets past the check above and makes the assertions
        // below; here only its exit code counts.
        EXPECT_EQ(testsupport::RunCurrentTestInProgramCopy(), 0);
        return;
    }
    BesideExecutable besideExecutable;  // not searched: the first box all the same
    ASSERT_TRUE(besideExecutable.copied());

    // Set up before the load, because the box opens inside LoadAndSwitchOn and has to be answered
    // for that call to return.
    testsupport::ModalAnswer answer(u8"OK");
    EXPECT_FALSE(LoadAndSwitchOn());

    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(answer.title(), U8(u8"エラー"));
    EXPECT_EQ(answer.text(), U8(kNotFound));
    EXPECT_FALSE(speech::EngineLoaded());
    // The switch is on even though the load failed, so the silence checked below comes from the
    // missing engine and not from the switch.
    EXPECT_TRUE(speech::VoiceEnabled());
    speech::Speak("abc");
    speech::SpeakText("abc");
    speech::ShowVoiceDictionaryDialog();
    EXPECT_TRUE(transcript_.lines().empty());
}

TEST_F(EngineTest, AFileThatIsNoLibraryShowsTheSecondBox)
{
    // Install names its copy vclib.dll whatever the source, so the search succeeds and it is the
    // loading that fails.
    Install(testsupport::TestEnginePath("notalibrary"), currentDir());

    testsupport::ModalAnswer answer(u8"OK");
    EXPECT_FALSE(LoadAndSwitchOn());

    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(answer.title(), U8(u8"エラー"));
    EXPECT_EQ(answer.text(), U8(kLoadFailed));
    EXPECT_FALSE(speech::EngineLoaded());
    speech::Speak("abc");
    EXPECT_TRUE(transcript_.lines().empty());
}

// The current directory comes first: its engine (without SPEAK) is the one
// loaded, not the transcript engine of the system directory.
TEST_F(EngineTest, TheCurrentDirectoryWinsOverTheSystemDirectory)
{
    Install(testsupport::TestEnginePath("nospeak"), currentDir());
    Install(testsupport::TranscriptEnginePath(), systemDir());

    EXPECT_TRUE(LoadAndSwitchOn());
    speech::Speak("abc");
    // The dialog's line shows that an engine was reached; the transcript engine would have added
    // SPEAK "abc" before it.
    speech::ShowVoiceSettingsDialog();

    EXPECT_EQ(transcript_.lines(), (std::vector<std::string> {"LOAD", "ONSEISETTEIDIALOG"}));
}

TEST_F(EngineTest, WithoutSpeakExportSpeakingDoesNothingButDialogsWork)
{
    Install(testsupport::TestEnginePath("nospeak"), currentDir());

    EXPECT_TRUE(LoadAndSwitchOn());
    speech::Speak("abc");
    speech::SpeakText("abc");
    speech::SpeakChar('a');
    speech::ShowVoiceDictionaryDialog();
    speech::ShowVoiceSettingsDialog();

    // The three speaking calls leave no line, while both dialogs do: a missing export disables
    // only the calls that need it.
    EXPECT_EQ(transcript_.lines(),
              (std::vector<std::string> {"LOAD", "ONSEIDICTDIALOG", "ONSEISETTEIDIALOG"}));
}

TEST_F(EngineTest, WithoutDialogExportsTheDialogsDoNothing)
{
    Install(testsupport::TestEnginePath("nodialogs"), currentDir());

    EXPECT_TRUE(LoadAndSwitchOn());
    speech::ShowVoiceDictionaryDialog();
    speech::ShowVoiceSettingsDialog();
    // Speaking last shows that the engine still works after the two dialog calls that did nothing.
    speech::Speak("abc");

    EXPECT_EQ(transcript_.lines(), (std::vector<std::string> {"LOAD", "SPEAK \"abc\""}));
}

// An engine without SPEAKDESCRIBED: the text and what follows it are one
// SPEAK.
TEST_F(EngineTest, WithoutSpeakDescribedTheTextIsSpokenWithSpeak)
{
    Install(testsupport::TestEnginePath("nodialogs"), currentDir());

    EXPECT_TRUE(LoadAndSwitchOn());
    speech::SpeakDescribed("abc", "1/3");
    speech::SpeakDescribed("abc", "");

    // The two texts are joined by one space, "abc" and "1/3" giving "abc 1/3"; an empty second
    // text adds no trailing space.
    EXPECT_EQ(transcript_.lines(),
              (std::vector<std::string> {"LOAD", "SPEAK \"abc 1/3\"", "SPEAK \"abc\""}));
}

}  // namespace
