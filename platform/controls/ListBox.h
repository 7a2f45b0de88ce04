// TListBox: the platform's single-selection list box. Items are code page
// 932 strings; ItemIndex is the selected row, -1 for none. Click runs for
// the selection changes the user makes (arrows, Home, End, Page Up, Page
// Down, a typed first letter, the mouse) and never for the program's own
// (SetItemIndex, rebuilding the items).
#pragma once

#include <QListWidget>

#include "platform/controls/ItemStrings.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/WinControl.h"

namespace platform {

class TListBox : public QListWidget, public TWinControl
{
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(QString Color READ ColorText WRITE SetColorText)
    Q_PROPERTY(QString FontColor READ FontColorText WRITE SetFontColorText)

public:
    explicit TListBox(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }

    TItemStrings& Items() { return items_; }
    const TItemStrings& Items() const { return items_; }
    int Count() const { return items_.Count(); }
    int ItemIndex() const { return itemIndex_; }
    // The program's selection: no Click. Out of range selects nothing.
    void SetItemIndex(int index);

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int pixels);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    QString ColorText() const { return QString::number(color_); }
    void SetColorText(const QString& color) { SetColor(ColorFromText(color)); }
    QString FontColorText() const { return QString::number(fontColor_); }
    void SetFontColorText(const QString& color) { SetFontColor(ColorFromText(color)); }

    // A selection change the user made; the inherited part raises OnClick.
    void Click() override { emit OnClick(); }
    // A double click on an item; the inherited part raises OnDblClick.
    virtual void DblClick() { emit OnDblClick(); }

    bool WantsKey(WORD Key, TShiftState Shift) const override;
    void StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent& event) override;
    void StandardKeyPress(TChar Key) override;

signals:
    void OnEnter();
    void OnKeyDown(platform::WORD& Key, platform::TShiftState Shift);
    void OnKeyPress(platform::TChar& Key);
    void OnClick();
    void OnDblClick();

protected:
    void RaiseEnter() override { emit OnEnter(); }
    void RaiseKeyDown(WORD& Key, TShiftState Shift) override { emit OnKeyDown(Key, Shift); }
    void RaiseKeyPress(TChar& Key) override { emit OnKeyPress(Key); }

    // The user's selection: selects the row and runs Click when it changed.
    void SelectByUser(int index);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Rows a page key moves by: those that fit, less one, at least one.
    int PageRows() const;
    int RowAt(const QPoint& position) const;
    void ApplyColors();

    TItemStrings items_;
    int itemIndex_ = -1;
    int itemHeight_ = 16;
    TColor color_ = clWindow;
    TColor fontColor_ = clWindowText;
};

}  // namespace platform
