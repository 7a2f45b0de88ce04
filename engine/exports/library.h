/*
 * vclib-engine.so: the speech engine behind vclib.dll.
 *
 * vclib.dll holds only the exports and forwards them here. This object
 * is built to stay mapped for the life of the process (-z nodelete): a
 * worker that a stuck sound device kept from stopping at the unload never
 * runs unmapped code, while vclib.dll itself loads and unloads as the editor
 * asks. Only these functions leave it.
 */
#ifndef VCLIB_LIBRARY_H
#define VCLIB_LIBRARY_H

#ifdef __cplusplus
extern "C" {
#endif

#define VCLIB_ENGINE_API __attribute__((visibility("default")))

/* Reads the settings and the dictionary and starts the engine (vclib.dll
 * loaded). Again after vclib_engine_stop, starts a new one. */
VCLIB_ENGINE_API void vclib_engine_start(void);
/* Lets the last utterance finish for a bounded time and stops the engine
 * (vclib.dll unloaded). */
VCLIB_ENGINE_API void vclib_engine_stop(void);

VCLIB_ENGINE_API void vclib_engine_speak(const char* text);
VCLIB_ENGINE_API void vclib_engine_speak_described(const char* text, const char* after);
VCLIB_ENGINE_API void vclib_engine_dictionary_dialog(void);
VCLIB_ENGINE_API void vclib_engine_settings_dialog(void);
/* YOMI of vclib.h. */
VCLIB_ENGINE_API int vclib_engine_reading(const char* text, char* reading, int size, int* starts);

#ifdef __cplusplus
}
#endif

#endif /* VCLIB_LIBRARY_H */
