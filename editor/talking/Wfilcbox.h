// WFilterComboBox: the talking filter box. It says its name and its filter
// when it takes the focus, and each filter the user moves to before the
// file list takes its mask.
#pragma once

#include <QString>
#include <string>

#include "platform/controls/FilterComboBox.h"

class WFilterComboBox : public platform::TFilterComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString MyName READ MyNameText WRITE SetMyNameText)

public:
    explicit WFilterComboBox(QWidget* parent = nullptr);

    // The spoken name, code page 932, at most 255 bytes; set by the form.
    std::string MyName;

    // Replaces the inherited DoEnter: no OnEnter.
    void DoEnter() override;
    void Click() override;

    void SpeakCurrentItem();

    QString MyNameText() const;
    void SetMyNameText(const QString& name);
};
