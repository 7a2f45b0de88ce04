// The printer: one for the whole run, which the print dialog and the
// printer setup dialog set up, and the text stream that prints on it. Qt's
// printing stands behind both: without a printer queue it prints to a PDF
// file.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Graphics.h"

class QPainter;
class QPrinter;

namespace platform {

class TPrinter
{
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    QPrinter& QtPrinter() { return *printer_; }
    // Printer.Canvas.Font: the face, size in points and style text is
    // printed in; its colour is the ink's.
    TFont& CanvasFont() { return font_; }

private:
    std::unique_ptr<QPrinter> printer_;
    TFont font_;
};

// The run's printer.
TPrinter& Printer();

// AssignPrn, Rewrite, Writeln and CloseFile: the printer as a text file.
// Opening starts the print job; each line is printed whole in the canvas
// font (as the first line finds it), wrapped where it is wider than the
// page, with a new page when one is full; Close ends the job. The print dialog's copies and page
// range are honoured. Any failure raises EInOutError; a job not closed is abandoned.
class TPrinterText
{
public:
    explicit TPrinterText(TPrinter& printer);
    ~TPrinterText();
    TPrinterText(const TPrinterText&) = delete;
    TPrinterText& operator=(const TPrinterText&) = delete;

    void Writeln(const std::string& line);  // code page 932
    void Close();

private:
    void TakeFont();
    void LayOut(const QString& text);
    void PrintPages();

    TPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    // The printed lines of each page, as laid out so far.
    std::vector<std::vector<QString>> pages_;
    bool fontTaken_ = false;
    qreal pageWidth_ = 0;
    qreal lineSpacing_ = 1;
    qreal ascent_ = 0;
    int linesPerPage_ = 1;
};

}  // namespace platform
