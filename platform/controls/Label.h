// TLabel: static text on a form. Caption is code page 932; an "&" in it
// underlines the letter after it ("&&" shows one "&"). The label takes no
// focus and no keys.
#pragma once

#include <QLabel>
#include <string>

#include "platform/forms/Graphics.h"

namespace platform {

class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ CaptionText WRITE SetCaptionText)
    Q_PROPERTY(QString FontColor READ FontColorText WRITE SetFontColorText)

public:
    explicit TLabel(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    QString CaptionText() const { return caption_; }
    void SetCaptionText(const QString& caption);

    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    QString FontColorText() const { return QString::number(fontColor_); }
    void SetFontColorText(const QString& color) { SetFontColor(ColorFromText(color)); }

private:
    QString caption_;
    TColor fontColor_ = clWindowText;
};

}  // namespace platform
