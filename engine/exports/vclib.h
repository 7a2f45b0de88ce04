/*
 * vclib.dll: the speech engine of Winno Zast.
 *
 * A shared object loaded at run time. Texts are null-terminated code page
 * 932 (Windows-31J) strings owned by the caller; every call returns at once
 * and speech goes on in the background, in the order the texts came. A key
 * press in the application stops what is being said.
 *
 * Settings: ${XDG_CONFIG_HOME:-~/.config}/vclib/vclib.ini, the pronunciation
 * dictionary dictionary.txt beside it. With VCLIB_WAV_DIR set in the
 * environment, each utterance is written to a numbered WAV file in that
 * folder instead of being played, and stopping the engine waits until what
 * was queued is written.
 */
#ifndef VCLIB_H
#define VCLIB_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VCLIB_BUILDING)
#define VCLIB_API __attribute__((visibility("default")))
#else
#define VCLIB_API
#endif

/* Speaks text (possibly empty, which says nothing). Copies the text and
 * returns at once. */
VCLIB_API void SPEAK(const char* text);

/* Speaks text, then a description of each of its kanji (the one a lone
 * kanji is read as, "カンジノカン" for 漢), then after: one utterance, which
 * tells words that sound alike apart. Either text may be empty or NULL.
 * Copies both and returns at once. Optional: an editor that does not find
 * it speaks with SPEAK. */
VCLIB_API void SPEAKDESCRIBED(const char* text, const char* after);

/* Opens the pronunciation dictionary dialog, modal; returns when it closes. */
VCLIB_API void ONSEIDICTDIALOG(void);

/* Opens the voice settings dialog, modal; returns when it closes. */
VCLIB_API void ONSEISETTEIDIALOG(void);

/* The reading of text, for a braille display: katakana by pronunciation, as
 * the voice reads it (Latin words as written), in code page 932. Writes the
 * reading and its terminating null into reading, which holds size bytes,
 * and, when starts is not NULL, strlen(text) + 1 offsets into starts:
 * starts[i] is where in the reading the reading of the character at byte i
 * of text begins (both bytes of a double-byte character have the same),
 * starts[strlen(text)] the reading's length. Returns that length; when it
 * is size or more, neither buffer was written and a larger one is needed.
 * Returns -1 when text is NULL or the engine cannot read. Runs on the
 * caller's thread and returns when it is done (about a millisecond for a
 * line of forty characters). */
VCLIB_API int YOMI(const char* text, char* reading, int size, int* starts);

#ifdef __cplusplus
}
#endif

#endif /* VCLIB_H */
