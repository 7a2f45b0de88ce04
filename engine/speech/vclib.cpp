// The library's three exports and its life: at load it reads the settings and
// the dictionary and starts the engine; at unload it lets the last utterance
// (the editor's goodbye) finish for a bounded time and stops everything
// before its code is unmapped.
#define VCLIB_BUILDING
#include "vclib.h"

#include "control_voice.h"
#include "dictionary.h"
#include "dictionary_dialog.h"
#include "engine.h"
#include "key_watcher.h"
#include "modal.h"
#include "pcaudio_sink.h"
#include "settings.h"
#include "settings_dialog.h"
#include "synthesizer.h"
#include "wav_sink.h"

#include <QApplication>
#include <QThread>

#include <cstdlib>
#include <memory>

#ifndef VCLIB_MECAB_DICTIONARY
#define VCLIB_MECAB_DICTIONARY "/var/lib/mecab/dic/ipadic-utf8"
#endif

namespace {

using vclib::Engine;

Engine* engine = nullptr;
vclib::KeyWatcher* watcher = nullptr;

std::unique_ptr<vclib::AudioSink> ChooseSink()
{
    const char* wavDirectory = std::getenv("VCLIB_WAV_DIR");
    if (wavDirectory && *wavDirectory)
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

__attribute__((constructor)) void OnLoad()
{
    const vclib::Settings settings = vclib::Settings::Load(vclib::SettingsPath());
    const auto dictionary = vclib::PronunciationDictionary::Load(vclib::DictionaryPath());
    engine = new Engine(ChooseSink(), settings, dictionary, VCLIB_MECAB_DICTIONARY);
    WatchKeys();
}

__attribute__((destructor)) void OnUnload()
{
    delete watcher;  // removes the filter from the application
    watcher = nullptr;
    const bool stopped = engine->Shutdown(Engine::kUnloadGrace);
    delete engine;
    engine = nullptr;
    // espeak-ng's memory goes with it, unless a stuck worker left it in use.
    if (stopped)
        vclib::Synthesizer::Terminate();
}

}  // namespace

extern "C" void SPEAK(const char* text)
{
    if (!engine || !text)
        return;
    WatchKeys();
    engine->Speak(text);
}

extern "C" void ONSEIDICTDIALOG(void)
{
    if (!CanShowDialogs())
        return;
    WatchKeys();
    vclib::DictionaryDialog dialog(*engine, SayWith(*engine), vclib::DictionaryPath(),
                                   QApplication::activeWindow());
    vclib::RunModal(dialog, SayWith(*engine));
}

extern "C" void ONSEISETTEIDIALOG(void)
{
    if (!CanShowDialogs())
        return;
    WatchKeys();
    vclib::SettingsDialog dialog(*engine, SayWith(*engine), vclib::SettingsPath(),
                                 QApplication::activeWindow());
    vclib::RunModal(dialog, SayWith(*engine));
}
