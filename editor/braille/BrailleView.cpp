#include "editor/braille/BrailleView.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QRegularExpression>

#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Memo.h"
#include "platform/system/Cp932.h"
#include "platform/system/Dbcs.h"
#include "platform/system/Literals.h"

using namespace platform::literals;

namespace {

std::string ItemText(int index, const platform::TStrings& items)
{
    return index < 0 ? u8"選択されていません"_sj : items.Get(index);
}

// A caption as a button says it: without the mnemonic's "&", then ボタン.
std::string ButtonText(const platform::TButton& button)
{
    QString caption = button.text();
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return platform::ToCp932Lossless(caption) + u8" ボタン"_sj;
}

}  // namespace

BrailleView::BrailleView(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { Follow(now); });
    connect(&display_, &speech::BrailleDisplay::Connected, this, [this](int width) {
        width_ = width;
        Refresh();
    });
    connect(&display_, &speech::BrailleDisplay::Disconnected, this, [this] { width_ = 0; });
    connect(&display_, &speech::BrailleDisplay::Routed, this, &BrailleView::Route);
    connect(&display_, &speech::BrailleDisplay::PannedLeft, this, [this] { Pan(-1); });
    connect(&display_, &speech::BrailleDisplay::PannedRight, this, [this] { Pan(1); });
    // What the platform says shows as it is said; when a menu closes, the
    // focus shows again.
    platformVoice_ = platform::SetVoice(nullptr);
    platform::SetVoice([this](const std::string& text) {
        if (platformVoice_)
            platformVoice_(text);
        said_ = text;
        saidWhileFocused_ = QApplication::focusWidget();
        Present(text, -1);
    });
    qApp->installEventFilter(this);
    Follow(QApplication::focusWidget());
}

BrailleView::~BrailleView()
{
    platform::SetVoice(platformVoice_);
}

bool BrailleView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && qobject_cast<QMenu*>(watched))
        Refresh();
    return false;
}

void BrailleView::Follow(QWidget* now)
{
    for (const auto& connection : std::as_const(watching_))
        disconnect(connection);
    watching_.clear();
    focus_ = now;
    const auto refresh = [this] { Refresh(); };
    if (auto* memo = qobject_cast<platform::TMemo*>(now)) {
        watching_ << connect(memo, &QPlainTextEdit::cursorPositionChanged, this, refresh)
                  << connect(memo, &QPlainTextEdit::textChanged, this, refresh);
    } else if (auto* edit = qobject_cast<platform::TEdit*>(now)) {
        watching_ << connect(edit, &QLineEdit::cursorPositionChanged, this, refresh)
                  << connect(edit, &QLineEdit::textChanged, this, refresh);
    } else if (auto* list = qobject_cast<platform::TListBox*>(now)) {
        watching_ << connect(list, &QListWidget::currentRowChanged, this, refresh);
    } else if (auto* combo = qobject_cast<platform::TComboBox*>(now)) {
        watching_ << connect(combo, &QComboBox::currentIndexChanged, this, refresh);
    }
    Refresh();
}

void BrailleView::Refresh()
{
    // Without a display the focused control's text is not even fetched: a
    // focus change or a key costs what it costs without braille.
    if (width_ <= 0)
        return;
    QWidget* now = focus_;
    if (auto* memo = qobject_cast<platform::TMemo*>(now)) {
        const platform::MemoLines& lines = memo->Lines();
        int line = 0, column = 0;
        lines.LineOfOffset(memo->ByteOffsetOf(memo->textCursor().position()), line, column);
        Present(lines.Line(line), column);
    } else if (auto* edit = qobject_cast<platform::TEdit*>(now)) {
        const int caret =
            int(platform::ToCp932Lossless(edit->text().left(edit->cursorPosition())).size());
        Present(edit->Text(), caret);
    } else if (auto* list = qobject_cast<platform::TListBox*>(now)) {
        Present(ItemText(list->ItemIndex(), list->Items()), -1);
    } else if (auto* combo = qobject_cast<platform::TComboBox*>(now)) {
        Present(ItemText(combo->ItemIndex(), combo->Items()), -1);
    } else if (auto* button = qobject_cast<platform::TButton*>(now)) {
        Present(ButtonText(*button), -1);
    } else if (now && now == saidWhileFocused_) {
        // Said as it took the focus, perhaps before this view heard of it.
        Present(said_, -1);
    } else {
        Present({}, -1);
    }
}

void BrailleView::Present(const std::string& text, int caret)
{
    // What the platform says comes here directly: without a display it is
    // neither read nor translated.
    if (width_ <= 0)
        return;
    if (text != readText_) {
        readText_ = text;
        reading_ = speech::ReadingOf(text);
    }
    const bool sameText = text == text_;
    text_ = text;
    caret_ = std::min(caret, int(text.size()));
    line_ = speech::TranslateLine(text_, reading_ ? &*reading_ : nullptr);
    if (!sameText)
        window_ = 0;
    // The window follows the caret when it moves out of sight.
    if (caret_ >= 0) {
        const int cell = line_.firstCells[std::size_t(caret_)];
        if (cell < window_ || cell >= window_ + width_)
            window_ = cell / width_ * width_;
    }
    Render();
}

void BrailleView::Render()
{
    speech::BrailleCells cells(line_.cells);
    if (caret_ >= 0) {
        const std::size_t cell = std::size_t(line_.firstCells[std::size_t(caret_)]);
        if (cell >= cells.size())
            cells.resize(cell + 1, 0);
        cells[cell] |= speech::kCaretDots;
    }
    const std::size_t from = std::min(cells.size(), std::size_t(window_));
    shown_.assign(cells.begin() + std::ptrdiff_t(from), cells.end());
    display_.Show(shown_);
}

void BrailleView::Pan(int pages)
{
    if (width_ <= 0)
        return;
    // The caret's cell past the text's end counts as the line's last.
    const int cells = int(line_.cells.size()) + (caret_ >= 0 ? 1 : 0);
    const int last = cells > 0 ? (cells - 1) / width_ * width_ : 0;
    window_ = std::clamp(window_ + pages * width_, 0, last);
    Render();
}

void BrailleView::Route(int cell)
{
    const int at = window_ + cell;
    if (cell < 0 || caret_ < 0)
        return;
    // Moving the caret shows the line again: keep the text it had.
    const std::string text = text_;
    const int byte =
        at < int(line_.sources.size()) ? line_.sources[std::size_t(at)] : int(text.size());
    if (auto* memo = qobject_cast<platform::TMemo*>(focus_.data())) {
        int line = 0, column = 0;
        memo->Lines().LineOfOffset(memo->ByteOffsetOf(memo->textCursor().position()), line, column);
        memo->SetSelStart(memo->Lines().LineStart(line) + byte);
    } else if (auto* edit = qobject_cast<platform::TEdit*>(focus_.data())) {
        edit->SetSelStart(byte);
    } else {
        return;
    }
    // The character now at the caret is said, as a caret key says it.
    const char* start = text.c_str() + byte;
    speech::SpeakRange(start, platform::AnsiNext(start));
}
