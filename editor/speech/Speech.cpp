#include "editor/speech/Speech.h"

#include "editor/speech/CharNames.h"
#include "platform/forms/Activation.h"
#include "platform/forms/DialogSpeech.h"
#include "platform/forms/MessageDlg.h"
#include "platform/system/Cp932.h"
#include "platform/system/Dbcs.h"
#include "platform/system/Files.h"
#include "platform/system/Module.h"
#include "platform/system/Strings.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>

namespace speech {
namespace {

using SpeakProc = void (*)(const char*);
using SpeakDescribedProc = void (*)(const char*, const char*);
using DialogProc = void (*)();
using ReadingProc = int (*)(const char*, char*, int, int*);

constexpr char kEngineName[] = "vclib.dll";
// What GetWindowsDirectory and GetSystemDirectory fit into a 255-byte buffer.
constexpr std::size_t kDirectoryBuffer = 255;

struct EngineState
{
    bool voiceEnabled = false;
    bool engineLoaded = false;
    platform::HINSTANCE library = 0;
    SpeakProc speak = nullptr;
    SpeakDescribedProc speakDescribed = nullptr;  // optional
    DialogProc dictionaryDialog = nullptr;
    DialogProc settingsDialog = nullptr;
    ReadingProc reading = nullptr;  // optional: older engines have none
};

EngineState state;

// What was said while the engine was still loading, in order: a text, and
// what follows its kanji's descriptions when it was said with them.
struct Deferred
{
    std::string text;
    std::optional<std::string> after;
};

// The engine's libraries link on a thread of their own, so that the frame
// is not held up by the dynamic linking; what is said meanwhile waits in
// `said`. The first call that needs the engine, or the event loop once the
// thread is done, finishes the load and says it all, before anything said
// later.
struct PendingLoad
{
    bool running = false;
    std::thread thread;
    std::atomic<bool> done = false;
    platform::HINSTANCE library = 0;  // written by the thread
    std::vector<Deferred> said;

    ~PendingLoad()
    {
        if (thread.joinable())
            thread.join();
    }
};

PendingLoad pending;

void SpeakNow(const char* text)
{
    if (state.engineLoaded && state.speak)
        state.speak(text ? text : "");
}

void SpeakDescribedNow(const std::string& text, const std::string& after)
{
    if (!state.engineLoaded)
        return;
    if (state.speakDescribed)
        state.speakDescribed(text.c_str(), after.c_str());
    else
        SpeakNow((after.empty() ? text : text + ' ' + after).c_str());
}

// Whether the engine is still loading, so that what is said must wait. A
// load whose thread is done is finished here first: what waited is said
// before what comes now.
bool StillLoading()
{
    if (pending.running && pending.done)
        FinishLoadingSpeechEngine();
    return pending.running;
}

// The Windows and system directories as the search list holds them: each
// as a 255-byte buffer takes it, the two in a 255-byte short string. The
// cuts fall on the directories' real bytes.
std::vector<platform::FilePath> SearchList()
{
    std::string windows = platform::WindowsDirectoryPath().Native();
    std::string system = platform::SystemDirectoryPath().Native();
    windows.resize(std::min(windows.size(), kDirectoryBuffer - 1));
    system.resize(std::min(system.size(), kDirectoryBuffer - 1));
    const std::size_t room =
        platform::kShortStringMax - std::min(windows.size() + 1, platform::kShortStringMax);
    system.resize(std::min(system.size(), room));
    return {platform::FilePath::FromNative(windows), platform::FilePath::FromNative(system)};
}

void ShowError(const char8_t* text)
{
    platform::MessageDlg(platform::FromUtf8(std::u8string_view(text)), platform::mtError,
                         {platform::mbOK});
}

// The engine's dialogs are modal windows of their own; the window that was
// active before takes the keys again afterwards.
void RunEngineDialog(DialogProc dialog)
{
    QPointer<QWidget> previous = qApp ? QApplication::activeWindow() : nullptr;
    {
        // They speak with the engine's own voice.
        platform::DialogSpeechPause ownVoice;
        dialog();
    }
    if (previous && QApplication::activeWindow() != previous)
        platform::ReactivateWindow(previous);
}

}  // namespace

bool StartLoadingSpeechEngine()
{
    FinishLoadingSpeechEngine();
    const platform::FilePath engine = platform::FilePath::FromCp932(kEngineName);
    if (platform::FileSearch(engine, SearchList()).Empty()) {
        state.engineLoaded = false;
        ShowError(u8"VCLIB.DLLが見つからないので音声は出ません。");
        return false;
    }
    pending.running = true;
    pending.done = false;
    pending.thread = std::thread([] {
        // The bare name: the library search decides which file is loaded.
        pending.library = platform::LoadLibrary(kEngineName);
        pending.done = true;
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [] { FinishLoadingSpeechEngine(); }, Qt::QueuedConnection);
    });
    return true;
}

bool FinishLoadingSpeechEngine()
{
    if (!pending.running)
        return state.engineLoaded;
    pending.thread.join();
    pending.running = false;
    const std::vector<Deferred> said = std::move(pending.said);
    pending.said.clear();
    const platform::HINSTANCE library = pending.library;
    if (library <= 32) {
        state.engineLoaded = false;
        ShowError(u8"VCLIB.DLLのロードに失敗");
        return false;
    }

    state.library = library;
    state.engineLoaded = true;
    state.speak = reinterpret_cast<SpeakProc>(platform::GetProcAddress(library, "SPEAK"));
    state.dictionaryDialog =
        reinterpret_cast<DialogProc>(platform::GetProcAddress(library, "ONSEIDICTDIALOG"));
    state.settingsDialog =
        reinterpret_cast<DialogProc>(platform::GetProcAddress(library, "ONSEISETTEIDIALOG"));
    state.speakDescribed =
        reinterpret_cast<SpeakDescribedProc>(platform::GetProcAddress(library, "SPEAKDESCRIBED"));
    state.reading = reinterpret_cast<ReadingProc>(platform::GetProcAddress(library, "YOMI"));
    for (const Deferred& text : said) {
        if (text.after)
            SpeakDescribedNow(text.text, *text.after);
        else
            SpeakNow(text.text.c_str());
    }
    return true;
}

bool LoadSpeechEngine()
{
    return StartLoadingSpeechEngine() && FinishLoadingSpeechEngine();
}

void UnloadSpeechEngine()
{
    FinishLoadingSpeechEngine();
    if (state.engineLoaded)
        platform::FreeLibrary(state.library);
    state.engineLoaded = false;
}

void SetVoiceEnabled(bool enabled)
{
    state.voiceEnabled = enabled;
}
bool VoiceEnabled()
{
    return state.voiceEnabled;
}
bool EngineLoaded()
{
    FinishLoadingSpeechEngine();
    return state.engineLoaded;
}

void SpeakText(const char* text)
{
    if (!state.voiceEnabled)
        return;
    if (StillLoading())
        pending.said.push_back({text ? text : "", std::nullopt});
    else
        SpeakNow(text);
}

void SpeakDescribed(const std::string& text, const std::string& after)
{
    if (!state.voiceEnabled)
        return;
    if (StillLoading())
        pending.said.push_back({text, after});
    else
        SpeakDescribedNow(text, after);
}

void SpeakRange(const char* from, const char* to)
{
    char character[3];
    platform::lstrcpyn(character, from, int(std::min<std::ptrdiff_t>(to - from, 2)) + 1);
    SpeakText(character);
}

void Speak(const std::string& shortString)
{
    if (!state.voiceEnabled)
        return;
    char buffer[platform::kShortStringMax + 1];
    std::size_t length = std::min(shortString.size(), platform::kShortStringMax);
    // A text cut to a short string (here or by its source, as a line read
    // as Lines[i] is) ends at its last whole character: the engine cannot
    // read half of one.
    if (length == platform::kShortStringMax)
        length = platform::WholeCharsIn(std::string_view(shortString).substr(0, length));
    std::memcpy(buffer, shortString.data(), length);
    buffer[length] = '\0';
    SpeakText(buffer);
}

void ShowVoiceDictionaryDialog()
{
    FinishLoadingSpeechEngine();
    if (state.engineLoaded && state.dictionaryDialog)
        RunEngineDialog(state.dictionaryDialog);
}

void ShowVoiceSettingsDialog()
{
    FinishLoadingSpeechEngine();
    if (state.engineLoaded && state.settingsDialog)
        RunEngineDialog(state.settingsDialog);
}

std::optional<TextReading> ReadingOf(const std::string& text)
{
    FinishLoadingSpeechEngine();
    if (!state.engineLoaded || !state.reading || text.find('\0') != std::string::npos)
        return std::nullopt;
    TextReading read;
    read.starts.resize(text.size() + 1);
    // Kana take two bytes a character: most readings fit at the first try.
    int size = int(text.size()) * 2 + 64;
    for (int tries = 0; tries < 2; ++tries) {
        read.kana.assign(std::size_t(size), '\0');
        const int length = state.reading(text.c_str(), read.kana.data(), size, read.starts.data());
        if (length < 0)
            return std::nullopt;
        if (length < size) {
            read.kana.resize(std::size_t(length));
            // Offsets that go back or past the reading are not trusted.
            const bool ordered = std::is_sorted(read.starts.begin(), read.starts.end())
                && read.starts.front() >= 0 && read.starts.back() <= length;
            return ordered ? std::optional(read) : std::nullopt;
        }
        size = length + 1;
    }
    return std::nullopt;
}

void SpeakChar(TChar key)
{
    if (key > 0xFF) {
        Speak(platform::CharBytes(key));
        return;
    }
    std::optional<std::string> name = CharName(static_cast<unsigned char>(key));
    Speak(name ? *name : platform::CharBytes(key));
}

}  // namespace speech
