// ZListBox: the talking list box. It says its name and its current item
// when it takes the focus, the new item at every selection change the user
// makes, and answers the list-key navigation (ListTalk.h).
#pragma once

#include <QString>
#include <string>

#include "platform/controls/ListBox.h"

class ZListBox : public platform::TListBox
{
    Q_OBJECT
    Q_PROPERTY(QString MyName READ MyNameText WRITE SetMyNameText)

public:
    explicit ZListBox(QWidget* parent = nullptr);

    // The spoken name, code page 932, at most 255 bytes; set by the form.
    std::string MyName;

    // Replaces the inherited DoEnter: no OnEnter.
    void DoEnter() override;
    void Click() override;
    void KeyDown(platform::WORD& Key, platform::TShiftState Shift) override;

    void SpeakCurrentItem();

    QString MyNameText() const;
    void SetMyNameText(const QString& name);
};
