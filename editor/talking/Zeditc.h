// ZEdit: the talking single-line edit. It says its name and its text when it
// takes the focus, every typed character, and the character the caret is
// about to cross or delete; Up repeats the character at the caret and Down
// reads the whole text, neither moving the caret.
#pragma once

#include <QString>
#include <string>

#include "platform/controls/Edit.h"

class ZEdit : public platform::TEdit
{
    Q_OBJECT
    Q_PROPERTY(QString MyName READ MyNameText WRITE SetMyNameText)

public:
    explicit ZEdit(QWidget* parent = nullptr);

    // The spoken name, code page 932, at most 255 bytes; set by the form.
    std::string MyName;

    void DoEnter() override;
    void KeyDown(platform::WORD& Key, platform::TShiftState Shift) override;
    void KeyPress(platform::TChar& Key) override;

    // The character that begins at SelStart, and the one that ends there.
    void SpeakCharAt();
    void SpeakCharBefore();

    QString MyNameText() const;
    void SetMyNameText(const QString& name);
};
