// The engine's voice settings and where its files live:
// ${XDG_CONFIG_HOME:-~/.config}/vclib/vclib.ini and dictionary.txt beside it.
#pragma once

#include "text/latin.h"

#include <string>
#include <string_view>

namespace vclib {

// Which synthesiser speaks: Open JTalk where it is installed (else
// espeak-ng), or the one the user chose.
enum class VoiceChoice {
    Installed,  // none chosen: Open JTalk if installed, else espeak-ng
    JTalk,
    Espeak,
};

struct Settings
{
    static constexpr int kMinRate = 80, kMaxRate = 450, kDefaultRate = 175;  // words a minute
    static constexpr int kMinPitch = 0, kMaxPitch = 100, kDefaultPitch = 50;
    static constexpr int kMinVolume = 0, kMaxVolume = 200, kDefaultVolume = 100;

    int rate = kDefaultRate;
    int pitch = kDefaultPitch;
    int volume = kDefaultVolume;
    bool interruptOnKey = true;
    EnglishWords english = EnglishWords::Read;
    bool describeKanji = true;  // a lone kanji read as a word that holds it
    VoiceChoice voice = VoiceChoice::Installed;

    bool operator==(const Settings&) const = default;

    // The settings in a settings file's bytes (files/settings_file.h reads
    // and writes the file): a missing key or a bad value gives that value's
    // default.
    static Settings Parse(std::string_view fileBytes);
    std::string FileBytes() const;
};

std::string ConfigDirectory();
std::string SettingsPath();
std::string DictionaryPath();

}  // namespace vclib
