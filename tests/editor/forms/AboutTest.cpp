// The About box: its three sentences before it shows, the farewell on OK,
// silence when it is closed by its system menu, and nothing left behind.
#include "tests/editor/forms/AppFixture.h"

#include "editor/forms/About.h"

using testsupport::OnNextModal;
using testsupport::Said;

namespace {

using AboutTest = AppTest;

const std::initializer_list<std::u8string_view> kSentences = {
    u8"ウィノザスト　バージョン１．０1", u8"このソフトは喋るエディターです",
    u8"このソフトの著作権は視覚支援学校情報科のウィノザスト開発チームにあります"};

int AboutBoxes()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<TAboutBox*>(window) ? 1 : 0;
    return count;
}

TEST_F(AboutTest, SpeaksThreeSentencesAndOkSaysGoodbye)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        bool focusedOnOk = false;
        OnNextModal answer([&](QWidget* modal) {
            auto* box = qobject_cast<TAboutBox*>(modal);
            ASSERT_NE(box, nullptr);
            focusedOnOk = QApplication::focusWidget() == box->ui.OKButton;
            QTest::keyClick(QApplication::focusWidget(), key);
        });
        FrameForm->About1Click();
        EXPECT_TRUE(answer.ran());
        EXPECT_TRUE(focusedOnOk);
        std::vector<std::string> expected;
        for (std::u8string_view sentence : kSentences)
            expected.emplace_back(sentence.begin(), sentence.end());
        expected.push_back(testsupport::U8(u8"よろしく"));
        EXPECT_TRUE(Said(transcript.take(), expected));
        EXPECT_EQ(AboutBox, nullptr);
        EXPECT_EQ(AboutBoxes(), 0);
    }
}

TEST_F(AboutTest, ClosingByTheSystemMenuIsSilentAndManyUsesLeaveNoBox)
{
    for (int use = 0; use < 3; ++use) {
        OnNextModal answer([](QWidget* modal) { modal->close(); });
        FrameForm->About1Click();
        EXPECT_TRUE(answer.ran());
        EXPECT_TRUE(Said(transcript.take(), kSentences));
    }
    QApplication::processEvents();
    EXPECT_EQ(AboutBoxes(), 0);
}

}  // namespace
