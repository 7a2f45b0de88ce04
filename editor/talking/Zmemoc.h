// ZMemo: the talking memo, the document editor. It says its name when it
// takes the focus and every typed character; the caret keys say what the
// caret is about to cross and the line or text boundary it stands at; Shift
// with Left or Right says the selection, Ctrl with Left the caret's line and
// column, Ctrl with Right the whole line. The five edit operations are also
// offered in talking form.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "platform/controls/Memo.h"

class ZMemo : public platform::TMemo
{
    Q_OBJECT
    Q_PROPERTY(QString MyName READ MyNameText WRITE SetMyNameText)

public:
    explicit ZMemo(QWidget* parent = nullptr);

    // The spoken name, code page 932, at most 255 bytes; set by the form.
    std::string MyName;
    // The line holding the selection start and its byte column, both from
    // 0, as UpdateCaretPos last computed them.
    std::int16_t CaretRow = 0;
    std::int16_t CaretCol = 0;

    void DoEnter() override;
    void KeyDown(platform::WORD& Key, platform::TShiftState Shift) override;
    void KeyPress(platform::TChar& Key) override;

    // Locates the caret (CaretRow, CaretCol). Each operation below that
    // depends on the caret locates it first.
    void UpdateCaretPos();
    // "<line> <column>", both from 1.
    void SpeakPosition();
    void SpeakCurrentLine();
    void SpeakSelection();
    void SpeakCharBefore();
    void SpeakCharAt();
    bool AtTextStart();
    bool AtLineStart();
    bool AtLineEnd();
    bool AtTextEnd();

    // The edit operations, each confirming in speech once it is done.
    void TalkClear();
    void TalkCutToClipboard();
    void TalkCopyToClipboard();
    void TalkPasteFromClipboard();
    void TalkSelectAll();

    QString MyNameText() const;
    void SetMyNameText(const QString& name);

private:
    // The same questions over CaretRow and CaretCol as they stand, for a key
    // that locates the caret once and asks several.
    void SpeakCharBeforeCaret() const;
    void SpeakCharAtCaret() const;
    bool CaretAtTextStart() const;
    bool CaretAtLineStart() const;
    bool CaretAtLineEnd() const;
    bool CaretAtTextEnd() const;
    // The key table's two shapes: a character, then a boundary word.
    void SpeakCharBeforeAndStart();
    void SpeakCharAtAndEnd(const std::string& lineEndWord);
};
