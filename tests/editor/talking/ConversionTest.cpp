// Kana-kanji conversion in the talking memo and edit, with the real
// converter run as an unprivileged user in a fresh home (so that what it
// learns never changes a result): the keys, what each says, what goes into
// the text; a converter missing, refusing or killed; the byte limit.
#include "tests/editor/talking/KeyModifiers.h"
#include "tests/editor/talking/TalkingForm.h"

#include "platform/forms/Conversion.h"
#include "tests/support/Mozc.h"

#include <signal.h>

using testsupport::Said;

namespace {

// One step of a conversion: a key (or text typed as letters) and what it says.
struct Step
{
    std::u8string_view typed;  // letters, each its own key; empty: `key`
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = None;
};

struct ConversionCase
{
    const char* name;
    std::vector<Step> steps;
    std::vector<std::u8string_view> said;
    std::u8string_view text;  // the memo's text afterwards
};

Step Keys(std::u8string_view letters)
{
    return {letters};
}
Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = None)
{
    return {{}, key, modifiers};
}

const Step kOn = Key(Qt::Key_Space, Ctrl);

std::vector<std::string> Texts(const std::vector<std::u8string_view>& texts)
{
    std::vector<std::string> strings;
    for (std::u8string_view text : texts)
        strings.push_back(testsupport::U8(text));
    return strings;
}

// The candidates of かんじ in a fresh home: 感じ, 漢字, 幹事, カンジ, 監事, ...
// of 38. Each is said with its kanji described ({...} in the record) and its
// place.
const ConversionCase kConversionCases[] = {
    {"kanji, Space, Space again, Return",
     {kOn, Keys(u8"kanji"), Key(Qt::Key_Space), Key(Qt::Key_Space), Key(Qt::Key_Return),
      Key(Qt::Key_Right, Ctrl)},
     {u8"かな漢字変換", u8"か", u8"ん", u8"じ", u8"{感じ} 1の38", u8"{漢字} 2の38", u8"漢字",
      u8"漢字"},
     u8"漢字"},
    {"Down and Up move in the list",
     {kOn, Keys(u8"kanji"), Key(Qt::Key_Space), Key(Qt::Key_Down), Key(Qt::Key_Down),
      Key(Qt::Key_Up), Key(Qt::Key_Return)},
     {u8"かな漢字変換", u8"か", u8"ん", u8"じ", u8"{感じ} 1の38", u8"{漢字} 2の38",
      u8"{幹事} 3の38", u8"{漢字} 2の38", u8"漢字"},
     u8"漢字"},
    {"Escape undoes the conversion, then the composing",
     {kOn, Keys(u8"kanji"), Key(Qt::Key_Space), Key(Qt::Key_Escape), Key(Qt::Key_Escape)},
     {u8"かな漢字変換", u8"か", u8"ん", u8"じ", u8"{感じ} 1の38", u8"かんじ", u8""},
     u8""},
    {"Backspace takes back the last kana",
     {kOn, Keys(u8"kanji"), Key(Qt::Key_Backspace), Key(Qt::Key_Return)},
     {u8"かな漢字変換", u8"か", u8"ん", u8"じ", u8"じ", u8"かん"},
     u8"かん"},
    {"F7 makes it katakana",
     {kOn, Keys(u8"kanji"), Key(Qt::Key_F7), Key(Qt::Key_Return)},
     {u8"かな漢字変換", u8"か", u8"ん", u8"じ", u8"{カンジ} 4の38", u8"カンジ"},
     u8"カンジ"},
    {"Two segments: Right, Left, then the first converted again",
     {kOn, Keys(u8"kanjinohenkan"), Key(Qt::Key_Space), Key(Qt::Key_Right), Key(Qt::Key_Left),
      Key(Qt::Key_Space), Key(Qt::Key_Return)},
     {u8"かな漢字変換", u8"か", u8"ん", u8"じ", u8"の", u8"へ", u8"ん", u8"か", u8"{感じの} 1の48",
      u8"{へんかん 変換} 1の12", u8"{かんじの 感じの} 1の48", u8"{漢字の} 2の48", u8"漢字の変換"},
     u8"漢字の変換"},
    {"Shift+Right makes the first segment longer",
     {kOn, Keys(u8"kanjinohenkan"), Key(Qt::Key_Space), Key(Qt::Key_Right, Shift),
      Key(Qt::Key_Escape)},
     {u8"かな漢字変換", u8"か", u8"ん", u8"じ", u8"の", u8"へ", u8"ん", u8"か", u8"{感じの} 1の48",
      u8"{かんじのへ 感じのへ} 1の31", u8"かんじのへんかｎ"},
     u8""},
    {"Space with nothing composed is a space; Ctrl+Space again is direct input",
     {kOn, Key(Qt::Key_Space), kOn, Keys(u8"a")},
     {u8"かな漢字変換", u8" ", u8"直接入力", u8"a"},
     u8" a"},
};

class ConversionTest : public TalkingFormTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::ScopedMozc::Installed());
        TalkingFormTest::SetUp();
        platform::SetConverterProgram(QString::fromStdString(mozc.Helper()), false);
        Focus(form->Memo1);
    }

    void TearDown() override
    {
        platform::EndConversion();
        TalkingFormTest::TearDown();
    }

    void Run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (step.typed.empty()) {
                Press(form->Memo1, step.key, step.modifiers);
                continue;
            }
            for (char8_t c : step.typed)
                QTest::keyClick(form->Memo1, char(c));
        }
    }

    std::string MemoText() const { return platform::ToUtf8(form->Memo1->Text()); }

    testsupport::ScopedMozc mozc;
};

class ConversionKeysTest : public ConversionTest,
                           public ::testing::WithParamInterface<ConversionCase>
{ };

TEST_P(ConversionKeysTest, SaysEachStepAndCommitsTheText)
{
    const ConversionCase& c = GetParam();
    Run(c.steps);
    EXPECT_TRUE(Said(transcript.take(), Texts(c.said)));
    EXPECT_EQ(MemoText(), testsupport::U8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConversionKeysTest, ::testing::ValuesIn(kConversionCases),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// 感じ, 幹事 and 監事, all かんじ, each sound different when focused.
TEST_F(ConversionTest, HomophonesAreSaidApart)
{
    Run({kOn, Keys(u8"kanji"), Key(Qt::Key_Space), Key(Qt::Key_Down), Key(Qt::Key_Down),
         Key(Qt::Key_Down), Key(Qt::Key_Down)});
    const std::vector<std::string> said = transcript.take();
    ASSERT_EQ(said.size(), 9u) << Said(said, {}).message();
    EXPECT_EQ(said[4], testsupport::U8(u8"{感じ} 1の38"));
    EXPECT_EQ(said[6], testsupport::U8(u8"{幹事} 3の38"));
    EXPECT_EQ(said[8], testsupport::U8(u8"{監事} 5の38"));
}

// The file-name box composes and commits the same way.
TEST_F(ConversionTest, TheEditComposesToo)
{
    Focus(form->Edit1);
    for (Step step : {kOn, Keys(u8"kanji"), Key(Qt::Key_Space), Key(Qt::Key_Return)}) {
        if (step.typed.empty())
            Press(form->Edit1, step.key, step.modifiers);
        else
            for (char8_t c : step.typed)
                QTest::keyClick(form->Edit1, char(c));
    }
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"かな漢字変換", u8"か", u8"ん", u8"じ", u8"{感じ} 1の38", u8"感じ"}));
    EXPECT_EQ(platform::ToUtf8(form->Edit1->Text()), testsupport::U8(u8"感じ"));
}

// Killed while converting: the next key starts it again with what was typed,
// and goes on from there.
TEST_F(ConversionTest, AConverterKilledMidConversionIsRestartedWithNothingLost)
{
    Run({kOn, Keys(u8"kanji"), Key(Qt::Key_Space)});
    const int helper = mozc.HelperPid();
    ASSERT_GT(helper, 0);
    ASSERT_EQ(::kill(helper, SIGKILL), 0);
    transcript.clear();
    Run({Key(Qt::Key_Space), Key(Qt::Key_Return)});
    EXPECT_NE(mozc.HelperPid(), helper);
    EXPECT_TRUE(Said(transcript.take(), {u8"{漢字} 2の38", u8"漢字"}));
    EXPECT_EQ(MemoText(), testsupport::U8(u8"漢字"));
}

// At the byte limit: what fits is committed; what does not stays composed,
// and the user hears why.
TEST_F(ConversionTest, ACommitIsHeldToTheMemosLimit)
{
    const int limit = form->Memo1->MaxLength();
    ASSERT_EQ(limit, 32758);
    form->Memo1->SetText(std::string(limit - 4, 'x'));
    form->Memo1->SetSelStart(limit - 4);
    Run({kOn, Keys(u8"kanji"), Key(Qt::Key_Space), Key(Qt::Key_Return)});
    EXPECT_EQ(form->Memo1->Text().size(), std::size_t(limit));
    EXPECT_EQ(MemoText().substr(std::size_t(limit - 4)), testsupport::U8(u8"感じ"));

    form->Memo1->SetText(std::string(limit - 3, 'x'));
    form->Memo1->SetSelStart(limit - 3);
    transcript.clear();
    Run({Keys(u8"kanji"), Key(Qt::Key_Space), Key(Qt::Key_Return), Key(Qt::Key_Escape),
         Key(Qt::Key_Escape)});
    EXPECT_TRUE(
        Said(transcript.take(),
             {u8"か", u8"ん", u8"じ", u8"{感じ} 1の38", u8"これ以上入りません", u8"かんじ", u8""}));
    EXPECT_EQ(form->Memo1->Text(), std::string(limit - 3, 'x'));
}

// Without the converter: one clear phrase, and typing goes on as direct input.
TEST_F(ConversionTest, AMissingConverterLeavesDirectInput)
{
    platform::SetConverterProgram(QStringLiteral("/nonexistent/mozc_emacs_helper"), false);
    Run({kOn, Keys(u8"ab"), kOn});
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"かな漢字変換を使えません 直接入力です", u8"a", u8"b",
                      u8"かな漢字変換を使えません 直接入力です"}));
    EXPECT_EQ(MemoText(), "ab");
    EXPECT_FALSE(platform::ConversionOn());
}

// The server's known refusals are told at once: here there is no ~/.config
// for its files (and the tests run as root, which it refuses as well).
TEST_F(ConversionTest, WhereTheServerCannotRunItIsToldAtOnce)
{
    QTemporaryDir bareHome;
    testsupport::ScopedEnv home("HOME", bareHome.path().toStdString());
    platform::SetConverterProgram(QString::fromStdString(mozc.Helper()), true);
    Run({kOn, Keys(u8"a")});
    EXPECT_TRUE(Said(transcript.take(), {u8"かな漢字変換を使えません 直接入力です", u8"a"}));
    EXPECT_EQ(mozc.HelperPid(), 0);  // never started
    EXPECT_EQ(MemoText(), "a");
}

// A helper whose server refuses the session (its reply when the server
// will not start): the key it was given goes in as typed.
TEST_F(ConversionTest, AConverterThatRefusesLeavesDirectInput)
{
    QTemporaryDir tools;
    const std::string helper = tools.path().toStdString() + "/refusing";
    testsupport::WriteRecordedHelper(helper,
                                     {"((error . session-error)(message . \"Session failed\"))"});
    platform::SetConverterProgram(QString::fromStdString(helper), false);
    Run({kOn, Keys(u8"a"), Keys(u8"b")});
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"かな漢字変換", u8"かな漢字変換を使えません 直接入力です", u8"a", u8"b"}));
    EXPECT_EQ(MemoText(), "ab");
}

// A committed character that code page 932 cannot hold is not inserted and
// is named; the rest goes in.
TEST_F(ConversionTest, WhatCodePage932CannotHoldIsNamedAndLeftOut)
{
    QTemporaryDir tools;
    const std::string helper = tools.path().toStdString() + "/recorded";
    testsupport::WriteRecordedHelper(
        helper,
        {"((emacs-event-id . 2)(emacs-session-id . 1)(output . ((consumed . t)(preedit . "
         "((cursor . 1)(segment ((annotation . underline)(value . \"え\")(key . "
         "\"え\"))))))))",
         "((emacs-event-id . 3)(emacs-session-id . 1)(output . ((consumed . t)(result . "
         "((type . string)(value . \"笑\xF0\x9F\x98\x80\")(key . \"え\"))))))"});
    platform::SetConverterProgram(QString::fromStdString(helper), false);
    Run({kOn, Keys(u8"e"), Key(Qt::Key_Return)});
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"かな漢字変換", u8"え", u8"笑 ユニコード1F600 は入力できません"}));
    EXPECT_EQ(MemoText(), testsupport::U8(u8"笑"));
}

}  // namespace
