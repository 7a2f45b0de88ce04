/*
 * Converts between the text of the settings file and a Settings value, and works out where the
 * configuration files live. Parse begins with the defaults and lets each recognised line overwrite
 * one field, so a line it cannot use costs nothing but itself. FileBytes writes the keys that
 * Parse looks for, so a key added to one belongs in the other. Nothing here opens a file: callers
 * pass bytes in and take bytes out.
 */
#include "voices/settings.h"

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace vclib {

namespace {

std::string_view Stripped(std::string_view s)
{
    // The '\r' is included because getline leaves it at the end of a line from a CRLF file.
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    const size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Sets out only when the whole value is a number within min and max. Nothing is clamped: for rate,
// "500" and "200x" both leave out as it was.
void ReadInt(std::string_view value, int min, int max, int& out)
{
    int parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error == std::errc() && end == value.data() + value.size() && parsed >= min
        && parsed <= max)
        out = parsed;
}

// The words are matched in lower case only; "True" leaves out unchanged.
void ReadBool(std::string_view value, bool& out)
{
    if (value == "1" || value == "true" || value == "yes" || value == "on")
        out = true;
    else if (value == "0" || value == "false" || value == "no" || value == "off")
        out = false;
}

}  // namespace

Settings Settings::Parse(std::string_view fileBytes)
{
    Settings settings;
    std::istringstream in {std::string(fileBytes)};
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view text = Stripped(line);
        const size_t equals = text.find('=');
        // Section headings are skipped without being remembered, so a key counts under any
        // heading. When a key is repeated, the last usable value wins.
        if (text.empty() || text[0] == ';' || text[0] == '#' || text[0] == '['
            || equals == std::string_view::npos)
            continue;
        const std::string_view key = Stripped(text.substr(0, equals));
        // A comment after a value is part of the value: "rate=200 ; fast" fails in ReadInt and
        // rate is left alone.
        const std::string_view value = Stripped(text.substr(equals + 1));
        if (key == "rate")
            ReadInt(value, kMinRate, kMaxRate, settings.rate);
        else if (key == "pitch")
            ReadInt(value, kMinPitch, kMaxPitch, settings.pitch);
        else if (key == "volume")
            ReadInt(value, kMinVolume, kMaxVolume, settings.volume);
        else if (key == "interrupt_on_key")
            ReadBool(value, settings.interruptOnKey);
        else if (key == "describe_kanji")
            ReadBool(value, settings.describeKanji);
        else if (key == "voice" && value == "jtalk")
            settings.voice = VoiceChoice::JTalk;
        else if (key == "voice" && value == "espeak")
            settings.voice = VoiceChoice::Espeak;
        else if (key == "english" && value == "read")
            settings.english = EnglishWords::Read;
        else if (key == "english" && value == "spell")
            settings.english = EnglishWords::Spell;
    }
    return settings;
}

std::string Settings::FileBytes() const
{
    std::ostringstream out;
    out << "[voice]\n"
        << "rate=" << rate << "\n"
        << "pitch=" << pitch << "\n"
        << "volume=" << volume << "\n"
        << "interrupt_on_key=" << (interruptOnKey ? 1 : 0) << "\n"
        << "describe_kanji=" << (describeKanji ? 1 : 0) << "\n"
        << "english=" << (english == EnglishWords::Spell ? "spell" : "read") << "\n";
    // Installed has no word in the file. Leaving the key out is what makes Parse give it back.
    if (voice != VoiceChoice::Installed)
        out << "voice=" << (voice == VoiceChoice::JTalk ? "jtalk" : "espeak") << "\n";
    return out.str();
}

std::string ConfigDirectory()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored, as if it were not set.
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/vclib";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the path is relative to the current directory.
    return std::string(home && *home ? home : ".") + "/.config/vclib";
}

std::string SettingsPath()
{
    return ConfigDirectory() + "/vclib.ini";
}
std::string DictionaryPath()
{
    return ConfigDirectory() + "/dictionary.txt";
}

}  // namespace vclib
