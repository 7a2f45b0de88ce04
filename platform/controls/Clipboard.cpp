#include "platform/controls/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/system/Cp932.h"

namespace platform {

namespace {

// The program's own clipboard format: the text's code page 932 bytes.
const QString kCp932Format = QStringLiteral("application/x-winnozast-cp932");

std::string UpToNul(std::string bytes)
{
    if (const auto nul = bytes.find('\0'); nul != std::string::npos)
        bytes.resize(nul);
    return bytes;
}

}  // namespace

bool MimeHasText(const QMimeData* data)
{
    return data && (data->hasFormat(kCp932Format) || data->hasText());
}

QString MimeText(const QMimeData* data)
{
    if (!data)
        return {};
    if (data->hasFormat(kCp932Format)) {
        const QByteArray bytes = data->data(kCp932Format);
        return FromCp932(UpToNul(std::string(bytes.constData(), std::size_t(bytes.size()))));
    }
    if (!data->hasText())
        return {};
    return FromCp932(UpToNul(ToCp932(data->text())));
}

QMimeData* MimeFromText(const std::string& text)
{
    auto* data = new QMimeData;
    data->setData(kCp932Format, QByteArray(text.data(), qsizetype(text.size())));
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
    if (data && data->hasFormat(kCp932Format)) {
        const QByteArray bytes = data->data(kCp932Format);
        return UpToNul(std::string(bytes.constData(), std::size_t(bytes.size())));
    }
    return ToCp932Lossless(MimeText(data));
}

void TClipboard::SetAsText(const std::string& text)
{
    QApplication::clipboard()->setMimeData(MimeFromText(UpToNul(text)));
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}

}  // namespace platform
