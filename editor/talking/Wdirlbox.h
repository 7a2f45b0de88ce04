// WDirectoryListBox: the talking directory list. It says its name and its
// current entry when it takes the focus, each entry the user moves to,
// answers the list-key navigation, and says "開きます" once Return has
// opened a directory.
#pragma once

#include <QString>
#include <string>

#include "platform/controls/DirectoryListBox.h"

class WDirectoryListBox : public platform::TDirectoryListBox
{
    Q_OBJECT
    Q_PROPERTY(QString MyName READ MyNameText WRITE SetMyNameText)

public:
    explicit WDirectoryListBox(QWidget* parent = nullptr);

    // The spoken name, code page 932, at most 255 bytes; set by the form.
    std::string MyName;

    // Replaces the inherited DoEnter: no OnEnter.
    void DoEnter() override;
    void Click() override;
    void KeyDown(platform::WORD& Key, platform::TShiftState Shift) override;
    void KeyPress(platform::TChar& Key) override;

    void SpeakCurrentItem();

    QString MyNameText() const;
    void SetMyNameText(const QString& name);
};
