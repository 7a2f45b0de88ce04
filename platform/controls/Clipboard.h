// The clipboard's text, in code page 932. Text the program puts there keeps
// its exact bytes for the program's own pastes (in the program's own format,
// once it names one); other programs see it as Unicode text, and their text
// arrives as a code page 932 program receives it (what cp932 cannot hold
// becomes "?").
#pragma once

#include <QString>
#include <string>

class QMimeData;

namespace platform {

class TClipboard
{
public:
    bool HasText() const;
    // The text up to its first NUL byte; "" when there is none.
    std::string AsText() const;
    void SetAsText(const std::string& text);
};

TClipboard& Clipboard();
// The mime type of the program's own format, the text's code page 932
// bytes; without one, text goes as Unicode only.
void SetClipboardFormat(const QString& mimeType);
inline bool ClipboardHasText()
{
    return Clipboard().HasText();
}

// The same rules for any mime data (drops, Qt's own paste): the text as the
// memo's document holds it (cp932 stand-ins for bytes that do not decode).
bool MimeHasText(const QMimeData* data);
QString MimeText(const QMimeData* data);
// Mime data carrying the bytes, for the clipboard and for drags.
QMimeData* MimeFromText(const std::string& text);

}  // namespace platform
