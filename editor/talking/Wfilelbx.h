// WFileListBox: the talking file list. It says its name and its current
// file when it takes the focus, each file the user moves to before the
// linked edit is filled, and answers the list-key navigation.
#pragma once

#include <QString>
#include <string>

#include "platform/controls/FileListBox.h"

class WFileListBox : public platform::TFileListBox
{
    Q_OBJECT
    Q_PROPERTY(QString MyName READ MyNameText WRITE SetMyNameText)

public:
    explicit WFileListBox(QWidget* parent = nullptr);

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
