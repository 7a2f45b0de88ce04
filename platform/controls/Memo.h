// TMemo: the platform's multi-line edit. Beside the Qt document that shows
// the text it keeps the text's code page 932 bytes line by line
// (MemoLines), so that lines the user did not edit keep their bytes and a
// position never needs the whole text converted. Positions (SelStart,
// SelLength) are byte offsets with CR LF line breaks. Everything that
// inserts text (typing, Return, Tab, paste, drop, input method) goes through
// one checked path that holds the text to MaxLength bytes.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "platform/controls/EditCommands.h"
#include "platform/controls/MemoLines.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/WinControl.h"
#include "platform/system/DocumentText.h"
#include "platform/system/FilePath.h"

namespace platform {

class TMemo : public QPlainTextEdit, public TWinControl, public TEditCommands
{
    Q_OBJECT
    Q_PROPERTY(bool WantTabs READ WantTabs WRITE SetWantTabs)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(QString Color READ ColorText WRITE SetColorText)

public:
    explicit TMemo(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }

    // The lines as bytes; Get(i) is a short string.
    const MemoLines& Lines() const { return lines_; }

    std::string Text() const { return lines_.Text(); }
    // Replaces the whole text (CR LF, a lone CR or LF breaks a line; the text
    // ends at a NUL byte); the caret goes to the start, Modified to false.
    void SetText(const std::string& text);
    void Clear() { SetText({}); }
    // Lines.LoadFromFile: the file's text (a UTF-8 file's converted)
    // replaces the memo's (as SetText), refused before the memo changes when
    // it would pass MaxLength; returns what was read (ReadDocument).
    // Lines.SaveToFile: the text in the file format given, code page 932 as
    // it is by default, written by WriteFileSafely. Both raise on failure.
    DocumentText LoadFromFile(const FilePath& path);
    void SaveToFile(const FilePath& path, const TextFormat& format = {}) const;

    int SelStart() const;
    void SetSelStart(int bytes);
    int SelLength() const;
    void SetSelLength(int bytes);
    std::string SelText() const;
    // Replaces the selection with program text (bytes kept as they are),
    // within MaxLength.
    void SetSelText(const std::string& text);
    void SelectAll() { selectAll(); }
    void ClearSelection();
    void CutToClipboard() override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;
    // The same paste; false when MaxLength refused the clipboard's text.
    bool PasteChecked();
    void Undo() override { undo(); }
    // Whether the text that the character would insert (StandardKeyPress)
    // fits within MaxLength in place of the selection; true for a character
    // that inserts nothing.
    bool CharFits(TChar Key) const;

    bool Modified() const;
    void SetModified(bool modified);
    // The most bytes the text may hold; 0, the default, sets no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int bytes) { maxLength_ = bytes; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool on) { wantTabs_ = on; }
    bool WordWrap() const;
    void SetWordWrap(bool on);
    TFont& Font() { return font_; }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    QString ColorText() const { return QString::number(color_); }
    void SetColorText(const QString& color) { SetColor(ColorFromText(color)); }

    // Byte offset of a document position, and back (a byte inside a
    // double-byte character or a CR LF rounds down).
    int ByteOffsetOf(int position) const;
    int PositionOf(int byteOffset) const;

    bool AcceptsConversion() const override { return !isReadOnly(); }
    int TextRoom() const override;
    QRect CaretRect() const override;

    bool WantsKey(WORD Key, TShiftState Shift) const override;
    void StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent& event) override;
    void StandardKeyPress(TChar Key) override;

signals:
    void OnEnter();
    void OnKeyDown(platform::WORD& Key, platform::TShiftState Shift);
    void OnKeyPress(platform::TChar& Key);
    void OnChange();

protected:
    void RaiseEnter() override { emit OnEnter(); }
    void RaiseKeyDown(WORD& Key, TShiftState Shift) override { emit OnKeyDown(Key, Shift); }
    void RaiseKeyPress(TChar& Key) override { emit OnKeyPress(Key); }

    // The context menu's cut, delete and paste are the memo's own, which
    // edit in steps that a rereading of the lines joins (RereadLines).
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Qt's own paste, drop and copy use the same checked path and bytes.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The one way text comes in: `text` in the document's form (cp932
    // stand-ins for undecodable bytes), any line breaks in it. Refused with a
    // beep, inserting nothing, when the result would pass a MaxLength.
    bool InsertChecked(const QString& text);
    // The text, in the document's form, that a character inserts; empty for
    // one that inserts nothing.
    QString CharText(TChar Key) const;
    bool Fits(const QString& documentText) const;
    void SyncLines(int position, int charsRemoved, int charsAdded);
    // Shows the lines whose bytes read as another text than their block's
    // as their bytes read, so that the screen, the speech and the saved
    // file agree.
    void RereadLines();
    // Left, Right, Delete and Backspace step one character of the line's
    // bytes (TextPositions.h); a line break is one step.
    int NextCharPosition(int position) const;
    int PreviousCharPosition(int position) const;
    void StepCaret(bool forward, bool extend);
    // The selection, else the character after or before the caret.
    void DeleteChar(bool forward);
    void RemoveSelected(QTextCursor& cursor);
    void ApplyFont();
    void ApplyColor();

    MemoLines lines_;
    // Lines whose bytes read otherwise than shown, until RereadLines.
    std::vector<int> misread_;
    bool settingText_ = false;
    bool rereading_ = false;
    TFont font_;
    TColor color_ = clWindow;
    int maxLength_ = 0;
    bool wantTabs_ = false;
};

}  // namespace platform
