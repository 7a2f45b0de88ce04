// TEdit: the platform's single-line edit box. Text and selection read as
// code page 932, positions as byte offsets; keys arrive through the form's
// key pipeline (KeyDown, then the standard handling here).
#pragma once

#include <QLineEdit>
#include <string>

#include "platform/controls/EditCommands.h"
#include "platform/forms/WinControl.h"

namespace platform {

class TEdit : public QLineEdit, public TWinControl, public TEditCommands
{
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }

    std::string Text() const;
    void SetText(const std::string& text);
    int SelStart() const;
    void SetSelStart(int bytes);
    int SelLength() const;
    void SetSelLength(int bytes);
    std::string SelText() const;
    void SelectAll();
    void ClearSelection();
    void CutToClipboard() override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;
    void Undo() override { undo(); }

    bool AcceptsConversion() const override { return !isReadOnly(); }
    QRect CaretRect() const override { return cursorRect(); }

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

    // Drops and the mouse's selection paste take the same way in as typing.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Outside text, already normalised, in place of the selection.
    void InsertText(const QString& text);
    int SelStartChars() const;
    // The caret keys, Delete and Backspace step one character of the text's
    // bytes (TextPositions.h), not one of Qt's grapheme clusters.
    void StepCaret(bool forward, bool extend);
    // The selection, else the character after or before the caret.
    void DeleteChar(bool forward);
    // Every edit: the selection or a range of characters replaced, shown as
    // the resulting bytes read (a kept lone lead byte and the byte after it
    // become their character), the caret after the new text.
    void ReplaceSelection(const QString& text);
    void ReplaceRange(int from, int to, const QString& text);
};

}  // namespace platform
