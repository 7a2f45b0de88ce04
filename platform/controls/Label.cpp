#include "platform/controls/Label.h"

#include "platform/system/Cp932.h"

namespace platform {

namespace {

// The caption as rich text: "&x" underlines x, "&&" is one "&".
QString Underlined(const QString& caption)
{
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            if (caption[i] == QLatin1Char('&'))
                html += QStringLiteral("&amp;");
            else
                html += QStringLiteral("<u>") + QString(caption[i]).toHtmlEscaped()
                    + QStringLiteral("</u>");
            continue;
        }
        html += QString(caption[i]).toHtmlEscaped();
    }
    return html;
}

}  // namespace

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setFocusPolicy(Qt::NoFocus);
}

std::string TLabel::Caption() const
{
    return ToCp932Lossless(caption_);
}

void TLabel::SetCaption(const std::string& caption)
{
    SetCaptionText(FromCp932(caption));
}

void TLabel::SetCaptionText(const QString& caption)
{
    caption_ = caption;
    setText(Underlined(caption));
}

void TLabel::SetFontColor(TColor color)
{
    fontColor_ = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(palette);
}

}  // namespace platform
