// TGauge: a horizontal progress bar that shows its percentage as text in
// its own font, the filled part in ForeColor and the rest in BackColor.
// A progress outside MinValue..MaxValue is ignored.
#pragma once

#include <QWidget>

#include "platform/forms/Graphics.h"

namespace platform {

class TGauge : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Progress READ Progress WRITE SetProgress)
    Q_PROPERTY(QString ForeColor READ ForeColorText WRITE SetForeColorText)
    Q_PROPERTY(QString BackColor READ BackColorText WRITE SetBackColorText)
    Q_PROPERTY(QString FontColor READ FontColorText WRITE SetFontColorText)

public:
    explicit TGauge(QWidget* parent = nullptr);

    int MinValue() const { return min_; }
    void SetMinValue(int value);
    int MaxValue() const { return max_; }
    void SetMaxValue(int value);
    int Progress() const { return progress_; }
    void SetProgress(int value);
    // The percentage shown: 0 to 100 (an empty range shows 0).
    int PercentDone() const;

    TColor ForeColor() const { return foreColor_; }
    TColor BackColor() const { return backColor_; }
    QString ForeColorText() const { return QString::number(foreColor_); }
    void SetForeColorText(const QString& color);
    QString BackColorText() const { return QString::number(backColor_); }
    void SetBackColorText(const QString& color);
    QString FontColorText() const { return QString::number(fontColor_); }
    void SetFontColorText(const QString& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int min_ = 0;
    int max_ = 100;
    int progress_ = 0;
    TColor foreColor_ = clBlack;
    TColor backColor_ = clWhite;
    TColor fontColor_ = clBlack;
};

}  // namespace platform
