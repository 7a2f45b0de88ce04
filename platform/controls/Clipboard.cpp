/*
 * Moves text between the program's code page 932 strings and Qt's mime data. Writing offers the
 * exact bytes under the program's own format, once it is named, and Unicode text beside them.
 * Reading prefers the program's own format and falls back to the Unicode text.
 */
#include "platform/controls/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/system/Cp932.h"

namespace platform {

namespace {

// The program's own format (SetClipboardFormat): the text's code page 932
// bytes; empty until the program names it.
QString& OwnFormat()
{
    static QString format;
    return format;
}

bool HasOwnFormat(const QMimeData* data)
{
    // The name is tested first, so that an unnamed format never counts as present.
    return !OwnFormat().isEmpty() && data->hasFormat(OwnFormat());
}

std::string OwnFormatBytes(const QMimeData* data)
{
    const QByteArray bytes = data->data(OwnFormat());
    // The size is passed because the bytes may hold a NUL; UpToNul does the cutting.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::string UpToNul(std::string bytes)
{
    if (const auto nul = bytes.find('\0'); nul != std::string::npos)
        bytes.resize(nul);
    return bytes;
}

}  // namespace

bool MimeHasText(const QMimeData* data)
{
    return data && (HasOwnFormat(data) || data->hasText());
}

QString MimeText(const QMimeData* data)
{
    if (!data)
        return {};
    if (HasOwnFormat(data))
        return FromCp932(UpToNul(OwnFormatBytes(data)));
    if (!data->hasText())
        return {};
    // The trip through code page 932 reduces foreign text to what that code page can hold.
    return FromCp932(UpToNul(ToCp932(data->text())));
}

// The caller owns the result. The text is not cut at a NUL here; SetAsText does that first.
QMimeData* MimeFromText(const std::string& text)
{
    auto* data = new QMimeData;
    if (!OwnFormat().isEmpty())
        data->setData(OwnFormat(), QByteArray(text.data(), qsizetype(text.size())));
    // Other programs get Unicode; bytes that do not decode read as "?" there.
    data->setText(NormalizeOutsideText(FromCp932(text)));
    return data;
}

bool TClipboard::HasText() const
{
    return MimeHasText(QApplication::clipboard()->mimeData());
}

std::string TClipboard::AsText() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Returns the stored bytes directly, without decoding and encoding them again.
    if (data && HasOwnFormat(data))
        return UpToNul(OwnFormatBytes(data));
    return ToCp932Lossless(MimeText(data));
}

void TClipboard::SetAsText(const std::string& text)
{
    QApplication::clipboard()->setMimeData(MimeFromText(UpToNul(text)));
}

void SetClipboardFormat(const QString& mimeType)
{
    OwnFormat() = mimeType;
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}

}  // namespace platform
