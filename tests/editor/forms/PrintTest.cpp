// Printing a document through Qt's print dialog into a PDF file, read back
// with pdftotext: every line whole and in order, in pages; Cancel prints
// nothing and says none of the editor's phrases; the print and page-setup
// dialogs say their controls; a job that cannot start is reported.
#include "tests/editor/forms/AppFixture.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

#include <functional>

#include "platform/forms/Printer.h"
#include "platform/system/Cp932.h"

using namespace platform;
using testsupport::ModalAnswer;
using testsupport::OnNextModal;
using testsupport::U8;

namespace {

// What the print dialog says is its controls' labels and values: never one
// of the editor's own phrases.
void ExpectOnlyTheDialogSpoke(const std::vector<std::string>& said)
{
    for (const std::string& text : said)
        for (const char8_t* phrase : {u8"保存しました", u8"読み込みました", u8"設定終了"})
            EXPECT_NE(text, testsupport::U8(phrase));
}

class PrintTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        pdf = folder.filePath(QStringLiteral("listing.pdf"));
        QPrinter& printer = Printer().QtPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(1);
        printer.setPrintRange(QPrinter::AllPages);
    }

    // Print1Click with the print dialog answered by accept() or reject().
    void print(TEditForm* document, bool accept)
    {
        OnNextModal answer([accept](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        document->Print1Click();
        EXPECT_TRUE(answer.ran());
    }

    // pdftotext's text of the PDF, pages separated by form feeds.
    std::string pdfText() const
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(20000));
        return pdftotext.readAllStandardOutput().toStdString();
    }

    static std::string WithoutWhiteSpace(std::string text)
    {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f' || c == '\r'; });
        return text;
    }

    QString pdf;
};

TEST_F(PrintTest, EveryLineIsPrintedWholeAndInOrderOverPages)
{
    TEditForm* document = newDocument();
    std::string text, expected;
    for (int i = 1; i <= 80; ++i) {
        const std::string line = FromUtf8(u8"行") + std::to_string(1000 + i);
        text += line + "\r\n";
        expected += ToUtf8(line);
    }
    // One line of 300 bytes, far wider than the page.
    std::string wide;
    for (int i = 0; i < 100; ++i)
        wide += FromUtf8(u8"あ") + char('a' + i % 26);
    text += wide;
    expected += ToUtf8(wide);
    document->Memo1->SetText(text);
    transcript.clear();

    print(document, true);
    // Only the print dialog spoke, its controls as they took the focus: the
    // command itself says nothing.
    ExpectOnlyTheDialogSpoke(transcript.take());
    const std::string printed = pdfText();
    EXPECT_EQ(WithoutWhiteSpace(printed), expected);
    // More than one page, each begun on a fresh one.
    EXPECT_GE(std::count(printed.begin(), printed.end(), '\f'), 2);
}

TEST_F(PrintTest, AnEmptyDocumentPrintsAJobWithNoLines)
{
    TEditForm* document = newDocument();
    print(document, true);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(WithoutWhiteSpace(pdfText()), "");
}

TEST_F(PrintTest, CancellingThePrintDialogPrintsNothingAndSaysNothing)
{
    TEditForm* document = newDocument();
    document->Memo1->SetText("text");
    transcript.clear();
    print(document, false);
    EXPECT_FALSE(QFile::exists(pdf));
    ExpectOnlyTheDialogSpoke(transcript.take());
}

// Qt's own dialogs of the two print commands talk as the user moves in
// them: the focused control as the dialog opens, the next one on Tab.
TEST_F(PrintTest, ThePrintAndPageSetupDialogsSayTheirControls)
{
    TEditForm* document = newDocument();
    const struct
    {
        const char* dialog;
        std::function<void()> open;
    } cases[] = {
        {"print", [document] { document->Print1Click(); }},
        {"page setup", [document] { document->PrintSetup1Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        transcript.clear();
        std::vector<std::string> opening, tab;
        QWidget *first = nullptr, *next = nullptr;
        OnNextModal answer([&](QWidget* modal) {
            first = QApplication::focusWidget();
            opening = transcript.take();
            QTest::keyClick(first, Qt::Key_Tab);
            next = QApplication::focusWidget();
            tab = transcript.take();
            qobject_cast<QDialog*>(modal)->reject();
        });
        c.open();
        ASSERT_TRUE(answer.ran());
        ASSERT_FALSE(opening.empty());
        EXPECT_FALSE(opening.back().empty());
        ASSERT_NE(first, next) << "Tab moved nowhere";
        ASSERT_EQ(tab.size(), 1u);
        EXPECT_FALSE(tab.front().empty());
        EXPECT_NE(tab.front(), opening.back());
        ExpectOnlyTheDialogSpoke(opening);
    }
}

TEST_F(PrintTest, CopiesAndThePageRangeAreHonoured)
{
    TEditForm* document = newDocument();
    std::string text;
    for (int i = 1; i <= 80; ++i)
        text += "L" + std::to_string(1000 + i) + "\r\n";
    document->Memo1->SetText(text);
    QPrinter& printer = Printer().QtPrinter();
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    print(document, true);
    const std::string printed = pdfText();
    // Two copies of the second page alone.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);
    EXPECT_EQ(printed.find("L1001"), std::string::npos);
    const std::size_t second = printed.find('\f');
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(printed.substr(0, second), printed.substr(second + 1, second));
}

TEST_F(PrintTest, AJobThatCannotStartIsAnErrorReport)
{
    newDocument();
    Printer().QtPrinter().setOutputFileName(folder.filePath(QStringLiteral("no/dir/x.pdf")));
    transcript.clear();
    ModalAnswer ok(QStringLiteral("OK"));
    OnNextModal answer([](QWidget* modal) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal))
            dialog->accept();
    });
    press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(answer.ran());
    QTRY_VERIFY(ok.answered());
    EXPECT_EQ(ok.title(), U8(u8"エラー"));
    // After the print dialog's controls, the error box says its text and button.
    const std::vector<std::string> said = transcript.take();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[said.size() - 2], ok.text());
    EXPECT_EQ(said.back(), "OK");
}

}  // namespace
