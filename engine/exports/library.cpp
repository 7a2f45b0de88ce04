// The engine's life in the process, behind vclib.dll's exports: when
// vclib.dll loads it reads the settings and the dictionary and starts the
// engine; when it unloads it lets the last utterance (the editor's goodbye)
// finish for a bounded time and stops everything.
#include "exports/library.h"

#include "audio/pcaudio_sink.h"
#include "audio/saved_phrases.h"
#include "audio/wav_sink.h"
#include "dialogs/control_voice.h"
#include "dialogs/dictionary_dialog.h"
#include "dialogs/modal.h"
#include "dialogs/settings_dialog.h"
#include "files/dictionary_file.h"
#include "files/settings_file.h"
#include "host/engine.h"
#include "host/key_watcher.h"
#include "host/text_reader.h"
#include "text/dictionary.h"
#include "voices/settings.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using vclib::Engine;

Engine* engine = nullptr;
vclib::KeyWatcher* watcher = nullptr;
// Made at the first reading asked for, with the dictionary as it is then;
// made again after the dictionary dialog.
std::unique_ptr<vclib::TextReader> reader;
// Whether the engine writes WAV files rather than sound: a recording keeps
// every utterance queued when the library is stopped, however long their
// synthesis takes, where sound is cut after the grace a user waits for.
bool recording = false;
constexpr std::chrono::minutes kRecordingGrace {2};

std::unique_ptr<vclib::AudioSink> ChooseSink()
{
    const char* wavDirectory = std::getenv("VCLIB_WAV_DIR");
    recording = wavDirectory && *wavDirectory;
    if (recording)
        return std::make_unique<vclib::WavSink>(wavDirectory);
    return std::make_unique<vclib::PcaudioSink>();
}

// The editor loads the library after its QApplication exists; a host that
// creates it later gets the watcher with its first call.
void WatchKeys()
{
    if (!QCoreApplication::instance()
        || QCoreApplication::instance()->thread() != QThread::currentThread())
        return;
    if (!watcher) {
        watcher = new vclib::KeyWatcher([] {
            if (engine)
                engine->KeyPressed();
        });
    }
    watcher->Attach();
}

// The dialogs need a GUI application on this thread.
bool CanShowDialogs()
{
    return engine && qobject_cast<QApplication*>(QCoreApplication::instance())
        && QCoreApplication::instance()->thread() == QThread::currentThread();
}

// The dialogs speak with the engine's own voice.
vclib::ControlVoice::Say SayWith(Engine& engine)
{
    return [&engine](const QString& text) { engine.SpeakUtf8(text.toStdString()); };
}

}  // namespace

extern "C" void vclib_engine_start(void)
{
    if (engine)
        return;
    const vclib::Settings settings = vclib::ReadSettingsFile(vclib::SettingsPath());
    engine = new Engine(ChooseSink(), settings, {}, VCLIB_MECAB_DICTIONARY,
                        vclib::JTalkInstallation::Find(), vclib::SavedPhrases::DefaultPath());
    engine->LoadDictionary(vclib::DictionaryPath());
    WatchKeys();
}

extern "C" void vclib_engine_stop(void)
{
    delete watcher;  // removes the filter from the application
    watcher = nullptr;
    if (!engine)
        return;
    engine->Shutdown(recording ? std::chrono::milliseconds(kRecordingGrace) : Engine::kUnloadGrace);
    delete engine;
    engine = nullptr;
    reader.reset();
    // espeak-ng stays initialised: it cannot be initialised again in the
    // same process, and a next start uses it as it is.
}

extern "C" void vclib_engine_speak(const char* text)
{
    if (!engine || !text)
        return;
    WatchKeys();
    engine->Speak(text);
}

extern "C" void vclib_engine_speak_described(const char* text, const char* after)
{
    if (!engine)
        return;
    WatchKeys();
    engine->SpeakDescribed(text ? text : "", after ? after : "");
}

extern "C" void vclib_engine_dictionary_dialog(void)
{
    if (!CanShowDialogs())
        return;
    WatchKeys();
    vclib::DictionaryDialog dialog(*engine, SayWith(*engine), vclib::DictionaryPath(),
                                   QApplication::activeWindow());
    if (dialog.TooLarge()) {
        SayWith (*engine)(QStringLiteral("辞書ファイルが大きすぎるため開けません"));
        return;
    }
    if (dialog.Unreadable()) {
        SayWith (*engine)(QStringLiteral("辞書ファイルを読み込めないため開けません"));
        return;
    }
    vclib::RunModal(dialog, SayWith(*engine));
    reader.reset();
}

extern "C" void vclib_engine_settings_dialog(void)
{
    if (!CanShowDialogs())
        return;
    WatchKeys();
    vclib::SettingsDialog dialog(*engine, SayWith(*engine), vclib::SettingsPath(),
                                 QApplication::activeWindow());
    vclib::RunModal(dialog, SayWith(*engine));
}

extern "C" int vclib_engine_reading(const char* text, char* reading, int size, int* starts)
{
    if (!engine || !text)
        return -1;
    if (!reader) {
        reader = std::make_unique<vclib::TextReader>(
            VCLIB_MECAB_DICTIONARY, vclib::ReadDictionaryFile(vclib::DictionaryPath()));
    }
    const std::string_view cp932(text);
    const vclib::ByteReading read = reader->Read(cp932, engine->CurrentSettings());
    const int length = int(read.reading.size());
    if (!reading || length >= size)
        return length;
    std::memcpy(reading, read.reading.data(), read.reading.size());
    reading[length] = '\0';
    if (starts)
        std::copy(read.starts.begin(), read.starts.end(), starts);
    return length;
}
