// The converter's replies as its helper wrote them (recorded from
// mozc_emacs_helper 2.28 with a fresh configuration), and the S-expression
// reader under them.
#include "platform/system/MozcReply.h"
#include "platform/system/SExpression.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

using namespace platform;

namespace {

// tests/platform/system/data/mozc_replies.txt: a name, a tab, the reply line.
const std::map<std::string, std::string>& Recorded()
{
    // The file is read once, on the first call, and later calls share the same map. If it cannot
    // be opened the map stays empty, and each Parse then fails with the name it looked for.
    static const std::map<std::string, std::string> replies = [] {
        std::map<std::string, std::string> read;
        std::ifstream in(WZ_TEST_DATA_DIR "/mozc_replies.txt");
        for (std::string line; std::getline(in, line);) {
            const std::size_t tab = line.find('\t');
            // Only the first tab splits the line, so a tab further on stays part of the reply.
            // Lines without a tab are skipped, and a repeated name keeps its last reply.
            if (tab != std::string::npos)
                read[line.substr(0, tab)] = line.substr(tab + 1);
        }
        return read;
    }();
    return replies;
}

MozcReply Parse(const std::string& name)
{
    // The ASSERT macros return no value and so cannot be used in a function that returns a
    // MozcReply. The EXPECT below only records the failure, which is why the early return has to
    // keep the end iterator from being dereferenced.
    const auto found = Recorded().find(name);
    EXPECT_NE(found, Recorded().end()) << name;
    if (found == Recorded().end())
        return {};
    const std::optional<MozcReply> reply = ParseMozcReply(found->second);
    EXPECT_TRUE(reply) << name;
    // A reply that does not parse has already failed the test; the default one lets the caller run
    // on without an empty optional being read.
    return reply.value_or(MozcReply());
}

QString Q(const char8_t* text)
{
    // A u8 literal has the element type char8_t, which does not convert to const char* by itself.
    // The cast only views the same UTF-8 bytes.
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

TEST(MozcReply, TheGreetingAndTheSession)
{
    EXPECT_EQ(Parse("greeting").kind, MozcReply::Kind::Greeting);
    const MozcReply session = Parse("session");
    EXPECT_EQ(session.kind, MozcReply::Kind::Output);
    EXPECT_EQ(session.eventId, 1);
    EXPECT_EQ(session.sessionId, 1);
    EXPECT_TRUE(session.preedit.empty());
}

// Composing: one underlined segment; the suggestions are no candidates.
TEST(MozcReply, ComposingHasTheTextAndNoFocusedCandidate)
{
    const MozcReply pending = Parse("pending-letter");
    EXPECT_TRUE(pending.consumed);
    // A lone consonant is shown as a full-width letter until a vowel completes the kana.
    EXPECT_EQ(pending.PreeditText(), Q(u8"ｋ"));

    const MozcReply composing = Parse("composing");
    EXPECT_EQ(composing.eventId, 6);
    ASSERT_EQ(composing.preedit.size(), 1u);
    EXPECT_EQ(composing.preedit[0].text, Q(u8"かんじ"));
    EXPECT_EQ(composing.preedit[0].reading, Q(u8"かんじ"));
    EXPECT_FALSE(composing.Converting());
    EXPECT_TRUE(composing.candidates.empty());
    // An index of -1 means that no candidate has the focus, as 0 is already the first candidate.
    EXPECT_EQ(composing.focusedCandidate, -1);
    EXPECT_FALSE(composing.result);
}

// Converting: the focused segment and the whole list of its candidates
// (not the window's page of nine), with the focus.
TEST(MozcReply, ConvertingHasTheFocusedSegmentAndAllItsCandidates)
{
    const MozcReply converting = Parse("converting");
    ASSERT_EQ(converting.preedit.size(), 1u);
    EXPECT_TRUE(converting.preedit[0].focused);
    EXPECT_EQ(converting.FocusedSegment(), 0);
    EXPECT_EQ(converting.PreeditText(), Q(u8"感じ"));
    // The size has to hold before the lines below index the list; with 38 candidates, index 37 is
    // the last one.
    ASSERT_EQ(converting.candidates.size(), 38u);
    EXPECT_EQ(converting.focusedCandidate, 0);
    EXPECT_EQ(converting.candidates[1], Q(u8"漢字"));
    EXPECT_EQ(converting.candidates[4], Q(u8"監事"));
    EXPECT_EQ(converting.candidates[37], Q(u8"ｶﾝｼﾞ"));

    const MozcReply segments = Parse("two-segments");
    ASSERT_EQ(segments.preedit.size(), 2u);
    // The result is an index into preedit, so 0 is the first of the two segments.
    EXPECT_EQ(segments.FocusedSegment(), 0);
    EXPECT_EQ(segments.preedit[0].reading, Q(u8"かん"));
    EXPECT_EQ(segments.preedit[1].text, Q(u8"時"));
    EXPECT_FALSE(segments.preedit[1].focused);
}

TEST(MozcReply, ACommitAndWhatTheSameKeyBegan)
{
    const MozcReply reply = Parse("commit-and-compose");
    ASSERT_TRUE(reply.result);
    EXPECT_EQ(*reply.result, Q(u8"感じ"));
    // One reply can carry both a result and a new preedit, so a caller has to handle the two
    // together: 感じ is committed while K is already being composed.
    EXPECT_EQ(reply.PreeditText(), QStringLiteral("K"));
}

TEST(MozcReply, ErrorsAndWhatIsNoReply)
{
    const MozcReply failed = Parse("session-failed");
    EXPECT_EQ(failed.kind, MozcReply::Kind::Error);
    EXPECT_EQ(failed.error, QStringLiteral("session-error: Session failed"));
    EXPECT_EQ(Parse("unknown-function").kind, MozcReply::Kind::Error);

    // Among these are an unclosed list, text after a complete list, a string whose missing quote
    // swallows the closing brackets, a bare atom and a pair with two dots. The list holding only
    // output is well formed but has no event id.
    for (const char* line : {"", "(", "((emacs-event-id . 3)", "((emacs-event-id . 3)) x",
                             "((emacs-event-id . 3)(output . ((preedit . (\"a)))))", "abc",
                             "((output . ()))", "(a . b . c)"})
        EXPECT_FALSE(ParseMozcReply(line)) << line;
}

TEST(SExpression, DottedPairsListsAndAtoms)
{
    const auto read =
        ReadSExpression(R"(((a . 1)(b . "x \"y\" \\")(c . t)(d . (e f))(g . ((h . -2)))))");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->IntegerValue("a"), 1);
    EXPECT_EQ(read->StringValue("b"), std::string("x \"y\" \\"));
    EXPECT_TRUE(read->IsTrue("c"));
    EXPECT_FALSE(read->IsTrue("a"));
    // Entry gives the whole pair with its key, so items[0] is d and the values start at items[1].
    const SExpression* d = read->Entry("d");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->items.size(), 3u);  // (d e f)
    EXPECT_TRUE(d->items[2].IsSymbol("f"));
    const SExpression* g = read->Entry("g");
    ASSERT_NE(g, nullptr);
    // The entry g reads as (g (h . -2)), so a lookup can be made on it directly, although its
    // first item is the key and no pair.
    EXPECT_EQ(g->IntegerValue("h"), -2);
    EXPECT_EQ(read->Entry("z"), nullptr);
    // A number is not turned into text: asking for a as a string gives no value instead of "1".
    EXPECT_FALSE(read->StringValue("a"));
}

// Nesting beyond any reply is refused rather than read on the stack.
TEST(SExpression, DeepNestingIsRefused)
{
    EXPECT_FALSE(ReadSExpression(std::string(100000, '(') + std::string(100000, ')')));
    // Moderate nesting must still be read, so the depth limit lies somewhere between 50 and
    // 100000.
    EXPECT_TRUE(ReadSExpression(std::string(50, '(') + std::string(50, ')')));
}

}  // namespace
