#include "platform/forms/Printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"

namespace platform {
namespace {

constexpr int kTabColumns = 8;

[[noreturn]] void RaisePrinterError()
{
    throw EInOutError(FromUtf8(u8"プリンターに出力できません"));
}

// The line as it is printed: a tab moves to the next multiple of eight
// columns (bytes), and a byte that does not decode shows as "?".
QString Printable(const std::string& line)
{
    const QString text = FromCp932(line);
    QString printed;
    int column = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\t')) {
            const int spaces = kTabColumns - column % kTabColumns;
            printed += QString(spaces, QLatin1Char(' '));
            column += spaces;
            continue;
        }
        const bool raw = c.unicode() >= kRawByteBase + 0x80 && c.unicode() <= kRawByteBase + 0xFF;
        printed += raw ? QLatin1Char('?') : c;
        column += Cp932Width(c.unicode());
    }
    return printed;
}

}  // namespace

TPrinter::TPrinter()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{ }

TPrinter::~TPrinter() = default;

TPrinter& Printer()
{
    static TPrinter printer;
    return printer;
}

TPrinterText::TPrinterText(TPrinter& printer)
    : printer_(printer)
    , painter_(std::make_unique<QPainter>())
{
    QPrinter& device = printer_.QtPrinter();
    // A PDF file needs a name; without one Qt would print nowhere.
    if (device.outputFormat() == QPrinter::PdfFormat && device.outputFileName().isEmpty())
        RaisePrinterError();
    if (!painter_->begin(&device))
        RaisePrinterError();
}

void TPrinterText::TakeFont()
{
    if (fontTaken_)
        return;
    fontTaken_ = true;
    // The canvas font as the first line finds it: its size in points on
    // the printer's own resolution.
    const TFont& canvas = printer_.CanvasFont();
    QFont font = canvas.ToQFont();
    font.setPointSize(std::max(1, canvas.Size()));
    painter_->setFont(font);
    painter_->setPen(canvas.QtColor());
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    const QRectF area = painter_->viewport();
    pageWidth_ = area.width();
    lineSpacing_ = metrics.lineSpacing();
    ascent_ = metrics.ascent();
    linesPerPage_ = std::max(1, int(area.height() / lineSpacing_));
}

TPrinterText::~TPrinterText()
{
    if (painter_->isActive()) {
        printer_.QtPrinter().abort();
        painter_->end();
    }
}

void TPrinterText::Writeln(const std::string& line)
{
    if (!painter_->isActive())
        RaisePrinterError();
    TakeFont();
    LayOut(Printable(line));
}

void TPrinterText::LayOut(const QString& text)
{
    // A line wider than the page goes on in the next printed lines.
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    QString part;
    qreal width = 0;
    auto put = [&](const QString& printed) {
        if (pages_.empty() || int(pages_.back().size()) >= linesPerPage_)
            pages_.emplace_back();
        pages_.back().push_back(printed);
    };
    for (const QChar c : text) {
        const qreal advance = metrics.horizontalAdvance(c);
        if (!part.isEmpty() && width + advance > pageWidth_) {
            put(part);
            part.clear();
            width = 0;
        }
        part += c;
        width += advance;
    }
    put(part);
}

void TPrinterText::Close()
{
    if (!painter_->isActive())
        RaisePrinterError();
    TakeFont();
    PrintPages();
    if (!painter_->end())
        RaisePrinterError();
}

void TPrinterText::PrintPages()
{
    QPrinter& device = printer_.QtPrinter();
    const int count = std::max(1, int(pages_.size()));
    int first = 1, last = count;
    if (device.printRange() == QPrinter::PageRange && device.fromPage() > 0) {
        first = device.fromPage();
        last = std::min(count, std::max(first, device.toPage()));
    }
    // Where the printer cannot make copies itself, each copy is printed.
    const int copies = device.supportsMultipleCopies() ? 1 : std::max(1, device.copyCount());
    const bool collate = device.collateCopies();
    std::vector<int> order;
    for (int copy = 0; copy < (collate ? copies : 1); ++copy)
        for (int page = first; page <= last; ++page)
            for (int again = 0; again < (collate ? 1 : copies); ++again)
                order.push_back(page);

    bool firstPage = true;
    for (int page : order) {
        if (!firstPage && !device.newPage())
            RaisePrinterError();
        firstPage = false;
        if (page > int(pages_.size()))
            continue;  // the one empty page of an empty text
        qreal y = ascent_;
        for (const QString& line : pages_[std::size_t(page - 1)]) {
            painter_->drawText(QPointF(0, y), line);
            y += lineSpacing_;
        }
    }
}

}  // namespace platform
