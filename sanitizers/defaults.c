/* What every program of a sanitised build (WZ_SANITIZE) tells the
 * sanitizers' runtime, and keeps for it. */
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Leaks that are not this program's: libdbus keeps a buffer for the life
 * of the process (Qt's xcb platform connects to the session bus), so does
 * fontconfig for the fonts Qt looked up while the application still runs,
 * and pcaudiolib never frees the ALSA parameters it allocates each time it
 * opens a device. hts_engine's voice (Open JTalk's, loaded by the speech
 * engine) is freed with the engine's voice, which a worker left behind in a
 * sound device that never returns still holds at exit; hts_engine has no
 * frame pointers, so its blocks are reported without the engine's frames
 * that would tell them apart. */
const char* __lsan_default_suppressions(void)
{
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:snd_pcm_hw_params_malloc\n"
           "leak:libHTSEngine.so\n";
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

/* Whether a thread named `name` is still in the process. */
static int ThreadRunning(const char* name)
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    int found = 0;
    for (struct dirent* task; !found && (task = readdir(tasks));) {
        char path[sizeof "/proc/self/task//comm" + sizeof task->d_name], comm[32] = "";
        snprintf(path, sizeof path, "/proc/self/task/%s/comm", task->d_name);
        FILE* file = fopen(path, "r");
        if (!file)
            continue;
        if (fgets(comm, sizeof comm, file))
            found = strncmp(comm, name, strlen(name)) == 0 && comm[strlen(name)] == '\n';
        fclose(file);
    }
    closedir(tasks);
    return found;
}

/* At exit Qt stops its D-Bus thread and waits only until the thread's work
 * has finished; the thread then frees its own data as it ends. The leak
 * check that comes next cannot look into a thread that is ending, and would
 * report that data as lost when it runs meanwhile (a busy machine makes it
 * likely). The check waits, a second at most, until the thread is gone. */
static void LetQtsDBusThreadEnd(void)
{
    const struct timespec tick = {0, 1000000};
    for (int waited = 0; waited < 1000 && ThreadRunning("QDBusConnection"); ++waited)
        nanosleep(&tick, NULL);
}

/* Registered before main, so it runs after the destructors of Qt's globals
 * (the D-Bus thread's among them) and before the leak check, which the
 * sanitizer's runtime registered earlier still. */
__attribute__((constructor)) static void WaitForQtsDBusThreadAtExit(void)
{
    atexit(LetQtsDBusThreadEnd);
}
