// What the platform layer is told about this program before its first form:
// the environment variables and installed folders of the Windows and system
// directories, the clipboard format of the program's own text, the
// installed faces that stand in for the document fonts, the voice the
// platform speaks with, and the kana-kanji converter with its speech.
#pragma once

void SetUpPlatform();
