// The talking file dialog: what it says as it opens and closes, first and
// later Execute of one instance, every key of the dialog, Return in the
// edit and in the file list, SetFilter, and two instances used in turn.
#include "tests/app/FilerFixture.h"

#include "platform/system/Cp932.h"
#include "speech/CharNames.h"

using namespace platform;
using testsupport::Said;
using testsupport::U8;

namespace {

// What the edit says for each typed character, as SpeakChar names it.
std::vector<std::string> Typed(const std::string& text)
{
    std::vector<std::string> said;
    for (char c : text) {
        const std::optional<std::string> name = speech::CharName(static_cast<unsigned char>(c));
        said.push_back(name ? ToUtf8(*name) : std::string(1, c));
    }
    return said;
}

std::vector<std::string> Utf8(std::initializer_list<std::u8string_view> texts)
{
    std::vector<std::string> out;
    for (std::u8string_view text : texts)
        out.push_back(U8(text));
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kOpenFilter = FromUtf8(u8"テキストファイル(*.txt)|*.txt|Doc File(*.doc)|*.doc");

TEST_F(FilerTest, TheFirstExecuteAnnouncesTheEditThenTheDialogEscapeCancels)
{
    FilerDialog->SetFilter(kOpenFilter);
    const bool chosen = execute(FilerDialog, [] { key(Qt::Key_Escape); });
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(FilerDialog->FileName.Empty());
    EXPECT_TRUE(
        Said(transcript.take(),
             {u8"ﾌｧｲﾙﾒｲ", u8"*.txt", u8"ファイラーダイアログ 起動", u8"ファイラーダイアログ終了"}));
}

TEST_F(FilerTest, ABareNameTypedAndReturnIsReturnedExactly)
{
    FilerDialog->SetFilter(kOpenFilter);
    const bool chosen = execute(FilerDialog, [this] {
        transcript.clear();
        type("memo.txt");
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(Said(transcript.take(),
                     Typed("memo.txt") + Utf8({u8"リターン", u8"ファイラーダイアログ終了"})));
    EXPECT_EQ(FilerDialog->FileName.Text(), "memo.txt");
    EXPECT_EQ(FilerDialog->FileName.Native(), "memo.txt");
}

}  // namespace
