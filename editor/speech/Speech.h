// Speech: everything the editor says goes through here. Binds at run time
// to the outside speech engine vclib.dll (exports SPEAK, ONSEIDICTDIALOG,
// ONSEISETTEIDIALOG, and SPEAKDESCRIBED where it has it), keeps the user's voice switch, and names
// typed characters. Without the engine every operation quietly does nothing.
#pragma once

#include "platform/system/Chars.h"

#include <optional>
#include <string>
#include <vector>

namespace speech {

using platform::TChar;

// Looks for vclib.dll in the current, Windows and system directories and
// loads it; shows an error box and returns false when it is not there or
// does not load.
bool LoadSpeechEngine();
// The same in two steps. The first looks for vclib.dll (the error box and
// false when it is not there) and starts loading it on a thread of its own;
// what is said meanwhile is kept and said, in order, once it has loaded.
// The second waits for the load and says what was kept (the error box and
// false when it did not load); the event loop calls it once the thread is
// done, and so does anything that needs the engine itself (its dialogs, a
// reading, the unloading).
bool StartLoadingSpeechEngine();
bool FinishLoadingSpeechEngine();
// Frees the engine; harmless when it is not loaded.
void UnloadSpeechEngine();

void SetVoiceEnabled(bool enabled);
bool VoiceEnabled();
bool EngineLoaded();

// Speaks a short string (cp932, cut to 255 bytes and then to its last whole
// character) while voice is on and the engine is loaded.
void Speak(const std::string& shortString);
// Speaks a NUL-terminated cp932 text while voice is on and the engine is loaded.
void SpeakText(const char* text);
// Speaks a cp932 text, a description of each of its kanji, then `after`,
// as one utterance (the engine's SPEAKDESCRIBED); an engine without that
// export speaks the text and `after` with SPEAK.
void SpeakDescribed(const std::string& text, const std::string& after);
// Speaks the bytes [from, to) of a NUL-terminated cp932 text, at most two:
// nothing, one character or one double-byte character, as a caret crosses it.
void SpeakRange(const char* from, const char* to);

// The engine's own dialogs; they open with voice off as well.
void ShowVoiceDictionaryDialog();
void ShowVoiceSettingsDialog();

// The reading of a cp932 text, for braille: its kana by pronunciation and,
// for each byte of the text and one more, where in them the reading of that
// byte's character starts. From the engine's YOMI, with voice off as well;
// nullopt while the engine is not loaded or has no YOMI.
struct TextReading
{
    std::string kana;  // cp932
    std::vector<int> starts;
};
std::optional<TextReading> ReadingOf(const std::string& text);

// Speaks a typed character: punctuation and the half-width marks by name,
// anything else (a double-byte character too) as its own bytes.
void SpeakChar(TChar key);

}  // namespace speech
