/*
 * The transcript engine: a vclib.dll that speaks nothing and writes every
 * call to the file named by VCLIB_RECORD (standard error when unset), one
 * line per event, each line with a single write(2) so that lines from
 * several processes never interleave.
 *
 *   LOAD | SPEAK "<text>" | SPEAKDESCRIBED "<text>" "<after>"
 *   | ONSEIDICTDIALOG | ONSEISETTEIDIALOG | UNLOAD
 *
 * YOMI, the reading for braille, gives back the text and is not recorded.
 *
 * <text> is the code page 932 text as UTF-8; backslash and quote are
 * escaped, bytes below 0x20, 0x7F and bytes that do not decode are \xHH.
 */
#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define EXPORT __attribute__((visibility("default")))

static int record_fd = -1;

static void write_line(const char* line, size_t length)
{
    int fd = record_fd >= 0 ? record_fd : STDERR_FILENO;
    ssize_t ignored = write(fd, line, length);
    (void)ignored;
}

static int is_lead_byte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

/* Converts one character of code page 932 (length 1 or 2) to UTF-8 in out;
 * returns the number of bytes written, or 0 when it does not decode. */
static size_t decode_char(iconv_t cd, const char* in, size_t length, char* out, size_t room)
{
    char* inp = (char*)in;
    size_t inleft = length;
    char* outp = out;
    size_t outleft = room;
    iconv(cd, NULL, NULL, NULL, NULL);
    if (iconv(cd, &inp, &inleft, &outp, &outleft) == (size_t)-1 || inleft != 0)
        return 0;
    return room - outleft;
}

static char* append_hex(char* p, unsigned char b)
{
    static const char digits[] = "0123456789ABCDEF";
    *p++ = '\\';
    *p++ = 'x';
    *p++ = digits[b >> 4];
    *p++ = digits[b & 0x0F];
    return p;
}

/* Writes text as the record shows it, quoted, at p; returns the end. Needs
 * room for 4 bytes a byte of text, plus 2. */
static char* append_quoted(char* p, const char* text, size_t length)
{
    *p++ = '"';
    iconv_t cd = iconv_open("UTF-8", "CP932");
    size_t i = 0;
    while (i < length) {
        unsigned char b = (unsigned char)text[i];
        if (b < 0x20 || b == 0x7F) {
            p = append_hex(p, b);
            i++;
        } else if (b == '\\' || b == '"') {
            *p++ = '\\';
            *p++ = (char)b;
            i++;
        } else if (b < 0x80) {
            *p++ = (char)b;
            i++;
        } else {
            size_t width = (is_lead_byte(b) && i + 1 < length) ? 2 : 1;
            size_t written = cd == (iconv_t)-1 ? 0 : decode_char(cd, text + i, width, p, 8);
            if (written) {
                p += written;
                i += width;
            } else {
                p = append_hex(p, b);
                i++;
            }
        }
    }
    if (cd != (iconv_t)-1)
        iconv_close(cd);
    *p++ = '"';
    return p;
}

/* One line: the name, then each text quoted after a blank. */
static void write_call(const char* name, const char* const* texts, size_t count)
{
    size_t room = strlen(name) + 2;
    for (size_t i = 0; i < count; i++)
        room += (texts[i] ? strlen(texts[i]) : 0) * 4 + 3;
    char* line = malloc(room);
    if (!line)
        return;
    char* p = line;
    memcpy(p, name, strlen(name));
    p += strlen(name);
    for (size_t i = 0; i < count; i++) {
        *p++ = ' ';
        p = append_quoted(p, texts[i] ? texts[i] : "", texts[i] ? strlen(texts[i]) : 0);
    }
    *p++ = '\n';
    write_line(line, (size_t)(p - line));
    free(line);
}

EXPORT void SPEAK(const char* text)
{
    write_call("SPEAK", &text, 1);
}

/* SPEAKDESCRIBED "<text>" "<after>" */
EXPORT void SPEAKDESCRIBED(const char* text, const char* after)
{
    const char* texts[] = {text, after};
    write_call("SPEAKDESCRIBED", texts, 2);
}

EXPORT void ONSEIDICTDIALOG(void)
{
    write_line("ONSEIDICTDIALOG\n", 16);
}

EXPORT void ONSEISETTEIDIALOG(void)
{
    write_line("ONSEISETTEIDIALOG\n", 18);
}

/* The reading of a text is the text itself, each byte where it stands. Not
 * recorded: it is no utterance. */
EXPORT int YOMI(const char* text, char* reading, int size, int* starts)
{
    if (!text)
        return -1;
    size_t length = strlen(text);
    if (!reading || length >= (size_t)size)
        return (int)length;
    memcpy(reading, text, length + 1);
    if (starts)
        for (size_t i = 0; i <= length; i++)
            starts[i] = (int)i;
    return (int)length;
}

__attribute__((constructor)) static void on_load(void)
{
    const char* path = getenv("VCLIB_RECORD");
    if (path && *path)
        record_fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    write_line("LOAD\n", 5);
}

__attribute__((destructor)) static void on_unload(void)
{
    write_line("UNLOAD\n", 7);
    if (record_fd >= 0)
        close(record_fd);
    record_fd = -1;
}
