// TMemo's text model: the bytes beside the Qt document, byte positions with
// CR LF, the character handling, the clipboard's bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <random>

#include "platform/controls/Clipboard.h"
#include "platform/controls/Memo.h"
#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"
#include "tests/support/Scoped.h"

using namespace platform;

namespace {

// Every line of the model shows as the document's block; nothing more.
::testing::AssertionResult ModelMatchesDocument(const TMemo& memo)
{
    const QTextDocument* doc = memo.document();
    // The counts are compared first so that the loop's block numbers are valid line indexes.
    if (memo.Lines().LineCount() != doc->blockCount())
        return ::testing::AssertionFailure()
            << memo.Lines().LineCount() << " lines for " << doc->blockCount() << " blocks";
    // Each line adds its bytes and two for CR LF, but the last has no break, hence the start at
    // -2: "ab" and "c" give -2 + 4 + 3 = 5, the length of "ab\r\nc".
    int bytes = -2;
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        const std::string& line = memo.Lines().Line(block.blockNumber());
        // The bytes are decoded for the comparison, not the block encoded: two codes can show the
        // same character, so the shown text cannot tell which bytes the line should hold.
        if (FromCp932(line) != block.text())
            return ::testing::AssertionFailure()
                << "line " << block.blockNumber() << " is \"" << line << "\", block \""
                << ToCp932Lossless(block.text()) << "\"";
        bytes += int(line.size()) + 2;
    }
    if (memo.Lines().TextLength() != bytes)
        return ::testing::AssertionFailure()
            << "length " << memo.Lines().TextLength() << ", expected " << bytes;
    return ::testing::AssertionSuccess();
}

// Both arguments are positions in the Qt document, where a double-byte character and a line break
// count one each, not the byte offsets of SetSelStart. An anchor after the position puts the caret
// at the start of the selection.
void Select(TMemo& memo, int anchor, int position)
{
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
}

// Undecodable bytes (0x80, 0xFD, a lead byte without its trail) and the NEC
// and IBM codes of one character (0x8790 and 0x81E0 are both "≒", 0xED40
// and 0xFA5C both "纊").
const std::string kOddBytes = "\x80\x87\x90\x81\xE0\r\nab\r\n\xED\x40\xFA\x5C\xFD\x81";

TEST(MemoModelTest, SetTextKeepsEveryByteAndTheLoadersTwoRules)
{
    TMemo memo;
    // The text comparison alone would miss a wrong display, and the document comparison alone
    // would miss a changed code, so both are made. The mid(1) below skips the one character that
    // stands for the byte 0x80.
    memo.SetText(kOddBytes);
    EXPECT_EQ(memo.Text(), kOddBytes);
    EXPECT_TRUE(ModelMatchesDocument(memo));
    // Both codes of a character cp932 has twice show that character.
    EXPECT_EQ(memo.document()->firstBlock().text().mid(1), QString::fromUtf8(u8"≒≒"));

    // The length of 7 takes in the NUL and the "d" after it, which must not reach the memo.
    memo.SetText(std::string("a\rb\nc\0d", 7));
    EXPECT_EQ(memo.Text(), "a\r\nb\r\nc");
    EXPECT_EQ(memo.SelStart(), 0);
}

// Lines.LoadFromFile and Lines.SaveToFile: the file's bytes come back as
// they were, and a file the memo cannot hold leaves the memo as it was.
TEST(MemoModelTest, LoadAndSaveKeepTheFilesBytesAndRefuseWhatWouldPassTheLimit)
{
    QTemporaryDir folder;
    const FilePath file = FilePath::FromNative(folder.filePath("odd.txt").toStdString());
    const FilePath copy = FilePath::FromNative(folder.filePath("copy.txt").toStdString());
    testsupport::WriteFileBytes(file.Native(), kOddBytes);

    TMemo memo;
    memo.LoadFromFile(file);
    memo.SaveToFile(copy);
    EXPECT_EQ(testsupport::ReadFileBytes(copy.Native()), kOddBytes);

    memo.SetText("keep");
    // The limit is held against the converted text and not the file size: the file below has 5
    // bytes and would pass, but its two LFs become CR LF and make 7.
    memo.SetMaxLength(6);
    testsupport::WriteFileBytes(file.Native(), "a\nb\nc");  // 7 bytes as a CR LF text
    EXPECT_THROW(memo.LoadFromFile(file), Exception);
    EXPECT_EQ(memo.Text(), "keep");
    EXPECT_THROW(memo.SaveToFile(FilePath::FromNative(folder.filePath("no/dir").toStdString())),
                 Exception);
}

TEST(MemoModelTest, EditingKeepsTheBytesOfTheOtherLinesAndOfTheEditedOne)
{
    TMemo memo;
    memo.SetText(kOddBytes);
    memo.SetSelStart(8);  // after "a" on line 1
    memo.StandardKeyPress('x');
    memo.StandardKeyPress(13);
    memo.SetSelStart(5);  // end of line 0
    // A double-byte character arrives as one code with the lead byte on top, and goes into the
    // line as 0x82 0xA0 after the untouched bytes.
    memo.StandardKeyPress(0x82A0);  // あ
    EXPECT_EQ(memo.Text(), "\x80\x87\x90\x81\xE0\x82\xA0\r\nax\r\nb\r\n\xED\x40\xFA\x5C\xFD\x81");
    EXPECT_TRUE(ModelMatchesDocument(memo));
}

TEST(MemoModelTest, LinesFollowEveryKindOfDocumentChange)
{
    TMemo memo;
    memo.SetWantTabs(true);
    // The steps share one memo and each starts from the text and caret the one before left, so
    // their order matters; adding or moving one changes what the later ones do.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"set", [&] { memo.SetText("one\r\ntwo\r\nthree\r\n"); }},
        {"multi-line insert",
         [&] {
             memo.SetSelStart(5);
             memo.SetSelText("A\r\nB\nC");
         }},
        {"delete across lines",
         [&] {
             // The lines are now "one", "A", "B", "Ctwo", "three" and an empty one. Document
             // positions 2 to 12 run from the "e" of "one" to the end of "Ctwo", which leaves "on"
             // and "three".
             Select(memo, 2, 12);
             memo.ClearSelection();
         }},
        {"backspace at a line start",
         [&] {
             memo.SetSelStart(memo.Lines().LineStart(1));
             memo.StandardKeyPress(8);
         }},
        {"delete at a line end",
         [&] {
             memo.SetSelStart(memo.Lines().LineLength(0));
             memo.StandardKeyDown(VK_DELETE, 0,
                                  QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
         }},
        {"return and tab",
         [&] {
             memo.StandardKeyPress(13);
             memo.StandardKeyPress(9);
         }},
        {"undo",
         [&] {
             memo.undo();
             memo.undo();
         }},
        {"redo", [&] { memo.redo(); }},
        {"Qt's own setPlainText", [&] { memo.setPlainText(QStringLiteral("x\ny\nz")); }},
        {"select all and type",
         [&] {
             memo.SelectAll();
             memo.StandardKeyPress('q');
         }},
        {"clear", [&] { memo.Clear(); }},
        {"insert at the very end",
         [&] {
             // Both inserts go in at the caret, which the first leaves after its line break, so
             // "more" starts the new last line.
             memo.SetSelText("end\r\n");
             memo.SetSelText("more");
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // The check does not stop the test, so a failure names its step and the later steps still
        // run.
        EXPECT_TRUE(ModelMatchesDocument(memo)) << "after " << name;
    }
    EXPECT_EQ(memo.Text(), "end\r\nmore");
}

QKeyEvent KeyEvent(Qt::Key key)
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier);
}

// A kept lead byte that did not decode forms a character with a byte that
// comes after it: the memo then shows that character, the caret after it,
// and undoing the edit shows the lone byte again.
TEST(MemoModelTest, ALoneLeadByteAndWhatComesAfterItReadAsTheirBytes)
{
    // Caret positions are byte offsets, so a formed character moves the caret by 2: 0x81 with a
    // typed "A" (0x41) is one character and the caret stands at 2. In the last case "\x81" is a
    // literal of its own because the digits after it would otherwise be read as part of the hex
    // escape.
    struct
    {
        const char* what;
        std::string before;
        int caret;
        std::function<void(TMemo&)> edit;
        std::string after;
        std::u8string_view firstLine;
        int selStart;
    } cases[] = {
        {"typed", "\x81\r\nb", 1, [](TMemo& memo) { memo.StandardKeyPress('A'); }, "\x81\x41\r\nb",
         u8"、", 2},
        {"pasted", "\x81\r\nb", 1,
         [](TMemo& memo) {
             Clipboard().SetAsText("Az");
             memo.PasteFromClipboard();
         },
         "\x81\x41z\r\nb", u8"、z", 3},
        {"the next line joined by Delete", "\x81\r\nA", 1,
         [](TMemo& memo) { memo.StandardKeyDown(VK_DELETE, 0, KeyEvent(Qt::Key_Delete)); },
         "\x81\x41", u8"、", 2},
        {"the characters between removed",
         "\x81"
         "123@",
         1,
         [](TMemo& memo) {
             // Taking out "123" brings "@" (0x40) next to 0x81, so a removal can form a character
             // though nothing was inserted.
             memo.SetSelLength(3);
             memo.ClearSelection();
         },
         "\x81\x40", u8"\u3000", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new memo for each case keeps the undo history to that case's edit.
        TMemo memo;
        memo.SetText(c.before);
        memo.SetSelStart(c.caret);
        c.edit(memo);
        EXPECT_EQ(memo.Text(), c.after);
        EXPECT_TRUE(ModelMatchesDocument(memo));
        EXPECT_EQ(memo.document()->firstBlock().text(),
                  QString::fromUtf8(reinterpret_cast<const char*>(c.firstLine.data()),
                                    qsizetype(c.firstLine.size())));
        EXPECT_EQ(memo.SelStart(), c.selStart);
        // One undo has to take back both the edit and the joining of its bytes into a character;
        // if they were separate steps, the text would not be back at its start here.
        memo.undo();
        EXPECT_TRUE(ModelMatchesDocument(memo)) << "after undo";
        EXPECT_EQ(memo.Text(), c.before);
        memo.redo();
        EXPECT_EQ(memo.Text(), c.after);
    }
}

// Random editing over texts that hold lone lead bytes, undecodable bytes,
// both codes of characters cp932 has twice and half-width sound marks: after
// every step the model's bytes read as what the document shows.
TEST(MemoModelTest, RandomEditsKeepTheBytesAndTheDocumentAgreed)
{
    // "A", "@" and "a" lie in the range of trail bytes, and so do several of the high bytes, so a
    // lone lead byte can pair with a piece that lands after it.
    const std::string pieces[] = {"\x81",     "\x82",     "\xFA",     "\xED\x40", "\xFA\x5C",
                                  "\x87\x90", "\x81\xE0", "\xEE\xF9", "\x81\xCA", "\xCA",
                                  "\xDE",     "\xDF",     "\x80",     "\xFD",     "A",
                                  "@",        "a",        "\x82\xA0", "\r\n",     "\x81\r\n"};
    const TChar typed[] = {'A', '@', 'a', 0x40, 0xDE, 0xDF, 0xCA, 0x82A0, 0x8790, 0x81E0, 0xFA5C};
    // The seed is fixed and the generator's numbers are laid down by the standard, so a failing
    // round comes up again in the next run.
    std::mt19937 random(20261220);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto piece = [&] { return pieces[pick(int(std::size(pieces)))]; };
    for (int round = 0; round < 40; ++round) {
        TMemo memo;
        // The pieces are joined with no regard for character borders: "\x81" followed by "A" is
        // already one character when the memo gets the text.
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += piece();
        memo.SetText(text);
        std::string steps;
        for (int step = 0; step < 80; ++step) {
            // The length is read anew for each step, as the one before may have changed it; the +
            // 1 below lets the caret also reach the very end. An offset that falls inside a
            // character or a line break is rounded down.
            const int length = memo.Lines().TextLength();
            memo.SetSelStart(pick(length + 1));
            // pick(9) gives 0 to 8, and 8 goes to the default branch, so all nine actions are
            // equally likely.
            switch (pick(9)) {
            case 0:
                steps += "type ";
                memo.StandardKeyPress(typed[pick(int(std::size(typed)))]);
                break;
            case 1:
                steps += "backspace ";
                memo.StandardKeyPress(8);
                break;
            case 2:
                steps += "delete ";
                memo.StandardKeyDown(VK_DELETE, 0, KeyEvent(Qt::Key_Delete));
                break;
            case 3:
                steps += "return ";
                memo.StandardKeyPress(13);
                break;
            case 4:
                steps += "remove ";
                // The length is in bytes, from 0 to 5, so it can end inside a double-byte
                // character or a CR LF, or select nothing.
                memo.SetSelLength(pick(6));
                memo.ClearSelection();
                break;
            case 5:
                steps += "paste ";
                Clipboard().SetAsText(piece() + piece());
                // With a length above 0 the paste may replace text, so bytes are removed and
                // inserted by one action.
                memo.SetSelLength(pick(3));
                memo.PasteFromClipboard();
                break;
            case 6:
                steps += "undo ";
                memo.undo();
                break;
            case 7:
                steps += "redo ";
                memo.redo();
                break;
            default:
                steps += "program text ";
                memo.SetSelText(piece());
                break;
            }
            // The first mismatch ends the whole test, since later steps would only build on a
            // broken state. The message gives the actions and the starting text; carets and
            // lengths follow from the seed.
            ASSERT_TRUE(ModelMatchesDocument(memo))
                << "round " << round << ": " << steps << "from " << testing::PrintToString(text);
        }
    }
}

TEST(MemoModelTest, PositionsAreByteOffsetsWithCrLf)
{
    TMemo memo;
    // The lines start at bytes 0, 5, 9 and 11 and the text has 12, while the document has only 7
    // positions. Position 5, the empty line, is byte 9; from there to the end are CR, LF and "b",
    // 3 bytes.
    memo.SetText("a\x82\xA0\r\n\x82\xA2\r\n\r\nb");  // "aあ", "い", "", "b"
    struct
    {
        int anchor, position;
        int selStart, selLength;
        std::string selText;
    } cases[] = {
        {0, 0, 0, 0, ""},
        {2, 2, 3, 0, ""},  // end of line 0
        {3, 3, 5, 0, ""},  // start of line 1
        {1, 4, 1, 6, "\x82\xA0\r\n\x82\xA2"},
        {4, 1, 1, 6, "\x82\xA0\r\n\x82\xA2"},  // the caret at the start: same selection
        {5, 7, 9, 3, "\r\nb"},
        {0, 7, 0, 12, "a\x82\xA0\r\n\x82\xA2\r\n\r\nb"},
    };
    for (const auto& c : cases) {
        Select(memo, c.anchor, c.position);
        EXPECT_EQ(memo.SelStart(), c.selStart) << c.anchor << "-" << c.position;
        EXPECT_EQ(memo.SelLength(), c.selLength) << c.anchor << "-" << c.position;
        EXPECT_EQ(memo.SelText(), c.selText) << c.anchor << "-" << c.position;
    }
}

TEST(MemoModelTest, SettingAByteOffsetInsideACharacterOrALineBreakRoundsDown)
{
    TMemo memo;
    memo.SetText("a\x82\xA0\r\nb");
    // The character takes bytes 1 and 2 and the line break 3 and 4, so 2 goes back to 1 and 4 to
    // 3. Offsets outside the text are held to its ends, 6 and 0.
    struct
    {
        int set, read;
    } cases[] = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {6, 6}, {99, 6}, {-3, 0}};
    for (const auto& c : cases) {
        memo.SetSelStart(c.set);
        EXPECT_EQ(memo.SelStart(), c.read) << c.set;
        EXPECT_EQ(memo.SelLength(), 0) << c.set;
    }
    memo.SetSelStart(1);
    // The end, 1 + 3 = 4, is rounded down like a caret offset, to 3, so half a line break is never
    // selected.
    memo.SetSelLength(3);  // "あ" and the CR of the line break
    EXPECT_EQ(memo.SelText(), "\x82\xA0");
}

TEST(MemoModelTest, CharactersActAsThePlatformsEditDoes)
{
    TMemo memo;
    memo.SetText("a\x82\xA0");
    memo.SetSelStart(3);
    // WantTabs has not been set yet, so the Tab (9) is dropped like the other codes; further down
    // the same key is inserted.
    for (TChar control : {TChar(1), TChar(2), TChar(27), TChar(9), TChar(127), TChar(31)})
        memo.StandardKeyPress(control);
    EXPECT_EQ(memo.Text(), "a\x82\xA0") << "no control code inserted, Tab only with WantTabs";

    memo.StandardKeyPress(8);  // the double-byte character is one
    EXPECT_EQ(memo.Text(), "a");
    memo.StandardKeyPress(13);
    memo.SetWantTabs(true);
    memo.StandardKeyPress(9);
    EXPECT_EQ(memo.Text(), "a\r\n\t");
    // Offset 4 is one byte for "a", two for the line break and one for the Tab.
    EXPECT_EQ(memo.SelStart(), 4);

    // Three document positions cover all four bytes, as the line break counts one here.
    Select(memo, 0, 3);
    memo.StandardKeyPress(8);  // deletes the selection
    EXPECT_EQ(memo.Text(), "");
}

TEST(MemoModelTest, ModifiedIsSetByChangesAndClearedBySetText)
{
    TMemo memo;
    memo.SetText("abc");
    EXPECT_FALSE(memo.Modified());
    memo.StandardKeyPress('x');
    EXPECT_TRUE(memo.Modified());
    memo.SetModified(false);
    EXPECT_FALSE(memo.Modified());
    // The flag is set by hand first, so that the check after Clear shows it being reset and not
    // merely left alone, although Clear also changes the text.
    memo.SetModified(true);
    memo.Clear();
    EXPECT_FALSE(memo.Modified());
}

TEST(MemoModelTest, TheClipboardKeepsTheProgramsBytesAndConvertsOutsideText)
{
    TMemo memo;
    memo.SetText("\x80\xED\x40z");
    memo.SelectAll();
    memo.CopyToClipboard();
    // The program reads back its own bytes: from the plain text, 0x80 would come back as "?" and
    // 0xED 0x40 could not be told from the other code of that character.
    EXPECT_EQ(Clipboard().AsText(), "\x80\xED\x40z");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(u8"?纊z"))
        << "other programs see plain text";

    // Offset 3 is after 0x80 and the double-byte character. Setting it also drops the selection,
    // so the paste inserts before "z" and replaces nothing.
    memo.SetSelStart(3);
    memo.PasteFromClipboard();
    // The pasted text is new text: a character cp932 has twice takes the
    // code Windows writes, the undecodable byte stays; the old text keeps
    // its bytes.
    EXPECT_EQ(memo.Text(), "\x80\xED\x40\x80\xFA\x5Czz");

    // Text set from outside must win over the bytes copied above. The emoji is two UTF-16 units
    // but becomes a single "?", so with the euro sign there are two.
    QApplication::clipboard()->setText(QString::fromUtf8(u8"Ω€😀\r\nx") + QChar(0)
                                       + QStringLiteral("y"));
    EXPECT_TRUE(Clipboard().HasText());
    memo.Clear();
    memo.PasteFromClipboard();
    EXPECT_EQ(memo.Text(), "\x83\xB6??\r\nx")
        << "what cp932 cannot hold is '?', the text ends at NUL";
}

TEST(MemoModelTest, MaxLengthHoldsTheTextOnlyOnceItIsSet)
{
    TMemo memo;
    memo.SetText(std::string(40000, 'a'));
    memo.SetSelStart(40000);
    memo.StandardKeyPress('b');
    EXPECT_EQ(memo.Lines().TextLength(), 40001) << "no limit by default";

    // The text has 40,001 bytes, which leaves room for one. Return needs two and is refused whole,
    // with no lone CR put in; "c" fills the last byte and "d" is refused.
    memo.SetMaxLength(40002);
    memo.StandardKeyPress(13);  // CR LF would pass it
    memo.StandardKeyPress('c');
    memo.StandardKeyPress('d');
    EXPECT_EQ(memo.Text(), std::string(40000, 'a') + "bc");
}

}  // namespace
