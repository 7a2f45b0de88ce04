/*
 * A vclib.dll that lacks some of the three exports, for the tests of the
 * engine binding: built once without SPEAK and once without the two dialog
 * exports. It records what it is asked in the transcript engine's format.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define EXPORT __attribute__((visibility("default")))

static int record_fd = -1;

static void write_line(const char* line)
{
    ssize_t ignored = write(record_fd >= 0 ? record_fd : STDERR_FILENO, line, strlen(line));
    (void)ignored;
}

#ifndef WITHOUT_SPEAK
/* The text's bytes as they come: the tests only send plain ASCII here. */
EXPORT void SPEAK(const char* text)
{
    size_t length = strlen(text);
    char* line = malloc(length + 10);
    if (!line)
        return;
    memcpy(line, "SPEAK \"", 7);
    memcpy(line + 7, text, length);
    memcpy(line + 7 + length, "\"\n", 3);
    write_line(line);
    free(line);
}
#endif

#ifndef WITHOUT_DIALOGS
EXPORT void ONSEIDICTDIALOG(void)
{
    write_line("ONSEIDICTDIALOG\n");
}
EXPORT void ONSEISETTEIDIALOG(void)
{
    write_line("ONSEISETTEIDIALOG\n");
}
#endif

__attribute__((constructor)) static void on_load(void)
{
    const char* path = getenv("VCLIB_RECORD");
    if (path && *path)
        record_fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    write_line("LOAD\n");
}

__attribute__((destructor)) static void on_unload(void)
{
    write_line("UNLOAD\n");
    if (record_fd >= 0)
        close(record_fd);
    record_fd = -1;
}
