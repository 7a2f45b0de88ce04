// TButton: the platform's push button. Click() (mouse, Space, the dialog
// keys, or the program) sets the form's ModalResult from the button's and
// raises OnClick.
#pragma once

#include <QPushButton>
#include <string>

#include "platform/forms/WinControl.h"

namespace platform {

// Joins Qt's push button to the platform's control interface. QPushButton has to be the first
// base, as moc requires of the QObject side. Mouse clicks and Space both end in Click(), which
// stores the modal result in the form before it raises OnClick, so a handler can still replace
// that result.
class TButton : public QPushButton, public TWinControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ CaptionText WRITE SetCaptionText)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)

public:
    explicit TButton(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }

    std::string Caption() const;  // code page 932, '&' mnemonic included
    void SetCaption(const std::string& caption);
    QString CaptionText() const { return text(); }
    void SetCaptionText(const QString& caption) { setText(caption); }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool Default() const { return default_; }
    // Keeps default_ for IsDefault and also tells Qt, which draws the frame.
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }

    bool IsButton() const override { return true; }
    bool IsDefault() const override { return default_; }
    bool IsCancel() const override { return cancel_; }
    void Click() override;

    bool WantsKey(WORD, TShiftState) const override { return false; }
    void StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent& event) override;
    // Typed characters do nothing here: Space has already acted in StandardKeyDown.
    void StandardKeyPress(TChar) override { }

signals:
    void OnEnter();
    // Key is a reference, so a directly connected handler can change the value its raiser holds.
    void OnKeyDown(platform::WORD& Key, platform::TShiftState Shift);
    void OnKeyPress(platform::TChar& Key);
    void OnClick();

protected:
    // TWinControl cannot be a QObject beside QPushButton, so it reaches the signals through these
    // overrides.
    void RaiseEnter() override { emit OnEnter(); }
    void RaiseKeyDown(WORD& Key, TShiftState Shift) override { emit OnKeyDown(Key, Shift); }
    void RaiseKeyPress(TChar& Key) override { emit OnKeyPress(Key); }

private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace platform
