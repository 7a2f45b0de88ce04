/*
 * Edits the engine's live settings through a form, so the engine itself holds the trial state
 * while the dialog is open. The constructor fills the controls from a snapshot of the current
 * settings and then connects their change signals to Preview. Chosen turns the controls back into
 * a Settings value, which both Preview and accept hand to the engine. The snapshot serves reject
 * and also keeps a voice choice that the user did not touch.
 */
#include "dialogs/settings_dialog.h"

#include "dialogs/control_voice.h"
#include "files/settings_file.h"
#include "host/engine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vclib {

namespace {

// The range is set before the value because a new spin box spans 0 to 99 and would clamp a larger
// value. The box has no parent until a layout adopts it.
QSpinBox* Spin(int min, int max, int value, int step)
{
    auto* spin = new QSpinBox;
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

}  // namespace

SettingsDialog::SettingsDialog(Engine& engine, ControlVoice::Say say, std::string settingsPath,
                               QWidget* parent)
    : QDialog(parent)
    , engine_(engine)
    , say_(std::move(say))
    , settingsPath_(std::move(settingsPath))
    , original_(engine.CurrentSettings())
{
    setWindowTitle(QStringLiteral("音声の設定"));
    rate_ = Spin(Settings::kMinRate, Settings::kMaxRate, original_.rate, 10);
    pitch_ = Spin(Settings::kMinPitch, Settings::kMaxPitch, original_.pitch, 5);
    volume_ = Spin(Settings::kMinVolume, Settings::kMaxVolume, original_.volume, 10);
    interrupt_ = new QCheckBox(QStringLiteral("キーを押したら読み上げを止める"));
    interrupt_->setChecked(original_.interruptOnKey);
    describe_ = new QCheckBox(QStringLiteral("漢字一文字を詳しく読む(&K)"));
    describe_->setChecked(original_.describeKanji);
    // Chosen maps the index back, so the order of the items matters: 0 reads words, 1 spells them.
    english_ = new QComboBox;
    english_->addItem(QStringLiteral("英単語として読む"));
    english_->addItem(QStringLiteral("一文字ずつ読む"));
    english_->setCurrentIndex(original_.english == EnglishWords::Spell ? 1 : 0);
    // The voice that speaks now, whether chosen or the installed default.
    voice_ = new QComboBox;
    voice_->addItem(engine.JTalkInstalled()
                        ? QStringLiteral("Open JTalk")
                        : QStringLiteral("Open JTalk (インストールされていません)"));
    voice_->addItem(QStringLiteral("espeak-ng"));
    // Installed has no entry of its own and is shown as the voice it resolves to: index 0 with
    // Open JTalk present, index 1 without it.
    shownVoice_ = original_.voice == VoiceChoice::Espeak
            || (original_.voice == VoiceChoice::Installed && !engine.JTalkInstalled())
        ? 1
        : 0;
    voice_->setCurrentIndex(shownVoice_);

    rate_->setAccessibleName(QStringLiteral("速さ"));
    pitch_->setAccessibleName(QStringLiteral("高さ"));
    volume_->setAccessibleName(QStringLiteral("音量"));
    // This label has no & shortcut mark, so it can serve as the spoken name; the next one has, and
    // is given its name without it.
    interrupt_->setAccessibleName(interrupt_->text());
    describe_->setAccessibleName(QStringLiteral("漢字一文字を詳しく読む"));
    english_->setAccessibleName(QStringLiteral("英語"));
    voice_->setAccessibleName(QStringLiteral("声"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("速さ(&R)"), rate_);
    form->addRow(QStringLiteral("高さ(&P)"), pitch_);
    form->addRow(QStringLiteral("音量(&V)"), volume_);
    form->addRow(interrupt_);
    form->addRow(describe_);
    form->addRow(QStringLiteral("英語(&E)"), english_);
    form->addRow(QStringLiteral("声(&O)"), voice_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Adding the form and the buttons to the dialog's own layout makes the dialog the parent of
    // the controls, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Connected only after the initial values are set, so that filling in the form does not send
    // settings to the engine.
    for (QSpinBox* spin : {rate_, pitch_, volume_})
        connect(spin, &QSpinBox::valueChanged, this, &SettingsDialog::Preview);
    connect(interrupt_, &QCheckBox::toggled, this, &SettingsDialog::Preview);
    connect(describe_, &QCheckBox::toggled, this, &SettingsDialog::Preview);
    connect(english_, &QComboBox::currentIndexChanged, this, &SettingsDialog::Preview);
    connect(voice_, &QComboBox::currentIndexChanged, this, &SettingsDialog::Preview);

    new ControlVoice(this, say_);
}

// Builds the settings from the controls alone and changes nothing. If the voice was Installed and
// shown as index 1, picking 0 and then 1 again still gives Installed, not Espeak.
Settings SettingsDialog::Chosen() const
{
    Settings settings;
    settings.rate = rate_->value();
    settings.pitch = pitch_->value();
    settings.volume = volume_->value();
    settings.interruptOnKey = interrupt_->isChecked();
    settings.describeKanji = describe_->isChecked();
    settings.english = english_->currentIndex() == 1 ? EnglishWords::Spell : EnglishWords::Read;
    // Left alone, the voice stays as it was (the installed default follows
    // what is installed).
    if (voice_->currentIndex() == shownVoice_)
        settings.voice = original_.voice;
    else
        settings.voice = voice_->currentIndex() == 0 ? VoiceChoice::JTalk : VoiceChoice::Espeak;
    return settings;
}

// The value just chosen is heard in the voice it sets.
void SettingsDialog::Preview()
{
    engine_.SetSettings(Chosen());
}

void SettingsDialog::accept()
{
    const Settings chosen = Chosen();
    // Applied before the file is written, so the message that follows is spoken with the chosen
    // settings whether or not the save succeeds. Cancel after a failed save still restores the
    // snapshot.
    engine_.SetSettings(chosen);
    if (!WriteSettingsFile(chosen, settingsPath_)) {
        // Staying open keeps the choice; the voice already uses it.
        say_(QStringLiteral("設定を保存できませんでした"));
        return;
    }
    say_(QStringLiteral("設定を保存しました"));
    QDialog::accept();
}

void SettingsDialog::reject()
{
    // Restored before the message is queued, so that the cancellation is spoken with the old
    // settings. Escape ends here too.
    engine_.SetSettings(original_);
    say_(QStringLiteral("キャンセルしました"));
    QDialog::reject();
}

}  // namespace vclib
