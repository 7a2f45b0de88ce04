// The voice settings dialog: rate, pitch, volume, interruption by keys, how
// English words are read, and which synthesiser speaks. Changes are heard at once; OK saves them to
// the settings file, Cancel puts the old ones back.
#pragma once

#include "voices/settings.h"

#include "dialogs/control_voice.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace vclib {

class Engine;

class SettingsDialog : public QDialog
{
public:
    SettingsDialog(Engine& engine, ControlVoice::Say say, std::string settingsPath,
                   QWidget* parent = nullptr);

    Settings Chosen() const;

    void accept() override;
    void reject() override;

private:
    void Preview();

    Engine& engine_;
    ControlVoice::Say say_;
    std::string settingsPath_;
    Settings original_;
    QSpinBox* rate_;
    QSpinBox* pitch_;
    QSpinBox* volume_;
    QCheckBox* interrupt_;
    QCheckBox* describe_;
    QComboBox* english_;
    QComboBox* voice_;
    int shownVoice_;  // the voice's index when the dialog opened
};

}  // namespace vclib
