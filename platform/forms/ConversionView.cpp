#include "platform/forms/ConversionView.h"

#include <QPainter>
#include <QWidget>

#include "platform/forms/WinControl.h"

namespace platform {

namespace {

// Rows of the candidate list at a time, as the converter pages them.
constexpr int kPageSize = 9;
constexpr int kMargin = 4;

}  // namespace

QFont CandidateListFont()
{
    QFont font;
    font.setPointSize(20);
    return font;
}

class PreeditWidget : public QWidget
{
public:
    explicit PreeditWidget(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetSegments(std::vector<PreeditSegment> segments)
    {
        segments_ = std::move(segments);
        setFont(parentWidget()->font());
        const QFontMetrics metrics(font());
        int width = 2;
        for (const PreeditSegment& segment : segments_)
            width += metrics.horizontalAdvance(segment.text);
        resize(width, metrics.height() + 3);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette colours = parentWidget()->palette();
        painter.fillRect(rect(), colours.color(QPalette::Base));
        const QFontMetrics metrics(font());
        int x = 1;
        for (const PreeditSegment& segment : segments_) {
            const int width = metrics.horizontalAdvance(segment.text);
            const QRect box(x, 0, width, metrics.height());
            QColor text = colours.color(QPalette::Text);
            if (segment.focused) {
                painter.fillRect(box, colours.color(QPalette::Text));
                text = colours.color(QPalette::Base);
            }
            painter.setPen(text);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, segment.text);
            // Every segment underlined, the focused one thicker, with a gap
            // between segments so that their bounds show.
            painter.fillRect(QRect(x + 1, metrics.height(), width - 2, segment.focused ? 3 : 1),
                             colours.color(QPalette::Text));
            x += width;
        }
    }

private:
    std::vector<PreeditSegment> segments_;
};

class CandidateWidget : public QWidget
{
public:
    CandidateWidget()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setFont(CandidateListFont());
    }

    void SetCandidates(const std::vector<QString>& candidates, int focused)
    {
        first_ = focused / kPageSize * kPageSize;
        rows_.clear();
        for (int i = first_; i < int(candidates.size()) && i < first_ + kPageSize; ++i)
            rows_.push_back(QStringLiteral("%1 %2").arg(i - first_ + 1).arg(candidates[size_t(i)]));
        focusedRow_ = focused - first_;
        const QFontMetrics metrics(font());
        int width = 0;
        for (const QString& row : rows_)
            width = std::max(width, metrics.horizontalAdvance(row));
        resize(width + 2 * kMargin, int(rows_.size()) * metrics.height() + 2 * kMargin);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const QFontMetrics metrics(font());
        for (int i = 0; i < int(rows_.size()); ++i) {
            const QRect row(kMargin, kMargin + i * metrics.height(), width() - 2 * kMargin,
                            metrics.height());
            const bool focused = i == focusedRow_;
            if (focused)
                painter.fillRect(row, Qt::yellow);
            painter.setPen(focused ? Qt::black : Qt::white);
            painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, rows_[size_t(i)]);
        }
    }

private:
    std::vector<QString> rows_;
    int first_ = 0;
    int focusedRow_ = -1;
};

ConversionView::ConversionView() = default;
ConversionView::~ConversionView() = default;

void ConversionView::Show(TWinControl& control, const MozcReply& composing)
{
    QWidget* widget = control.Widget();
    if (preedit_ && preedit_->parentWidget() != widget)
        delete preedit_;
    if (!preedit_)
        preedit_ = new PreeditWidget(widget);
    const QRect caret = control.CaretRect();
    preedit_->SetSegments(composing.preedit);
    preedit_->move(caret.topLeft());
    preedit_->show();
    preedit_->raise();

    if (!composing.Converting() || composing.candidates.empty()) {
        if (candidates_)
            candidates_->hide();
        return;
    }
    if (!candidates_)
        candidates_ = std::make_unique<CandidateWidget>();
    candidates_->SetCandidates(composing.candidates, composing.focusedCandidate);
    candidates_->move(widget->mapToGlobal(caret.topLeft() + QPoint(0, preedit_->height())));
    candidates_->show();
}

void ConversionView::Hide()
{
    if (preedit_)
        preedit_->hide();
    if (candidates_)
        candidates_->hide();
}

void ConversionView::Reset()
{
    delete preedit_;
    candidates_.reset();
}

}  // namespace platform
