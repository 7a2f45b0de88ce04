// WDriveComboBox: the talking drive box. It says its name and its drive
// when it takes the focus, and each drive the user moves to before the
// drive changes.
#pragma once

#include <QString>
#include <string>

#include "platform/controls/DriveComboBox.h"

class WDriveComboBox : public platform::TDriveComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString MyName READ MyNameText WRITE SetMyNameText)

public:
    explicit WDriveComboBox(QWidget* parent = nullptr);

    // The spoken name, code page 932, at most 255 bytes; set by the form.
    std::string MyName;

    // Replaces the inherited DoEnter: no OnEnter.
    void DoEnter() override;
    void Click() override;

    void SpeakCurrentItem();

    QString MyNameText() const;
    void SetMyNameText(const QString& name);
};
