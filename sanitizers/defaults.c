/* What every program of a sanitised build (WZ_SANITIZE) tells the
 * sanitizers' runtime, and keeps for it. */
#include <dlfcn.h>
#include <stddef.h>

/* Leaks that are not this program's: libdbus keeps a buffer for the life
 * of the process (Qt's xcb platform connects to the session bus), and
 * pcaudiolib never frees the ALSA parameters it allocates each time it
 * opens a device. */
const char* __lsan_default_suppressions(void)
{
    return "leak:libdbus-1.so\n"
           "leak:snd_pcm_hw_params_malloc\n";
}

/* Where undefined behaviour was found, not only what. */
const char* __ubsan_default_options(void)
{
    return "print_stacktrace=1";
}

/* The speech engine's libraries keep caches for the life of the process
 * (espeak-ng's tables, ALSA's configuration) and go when the program
 * unloads the engine at exit; the leak checker would then report those
 * caches from code it can no longer name. Loaded once more and never
 * unloaded, they stay mapped and their caches reachable. A library that
 * is not installed is simply not kept. */
__attribute__((constructor)) static void KeepEngineLibrariesMapped(void)
{
    static const char* const libraries[] = {"libespeak-ng.so.1", "libasound.so.2",
                                            "libpcaudio.so.0", "libmecab.so.2"};
    for (size_t i = 0; i < sizeof libraries / sizeof *libraries; ++i)
        dlopen(libraries[i], RTLD_LAZY | RTLD_NODELETE);
}
