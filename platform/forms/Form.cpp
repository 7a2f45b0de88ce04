// TForm's life as a window: creation, colour, showing and hiding, the close
// request, release and destruction.
#include "platform/forms/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>

#include "platform/forms/Activation.h"
#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/MdiFrame.h"
#include "platform/forms/PlatformHooks.h"
#include "platform/system/Cp932.h"
#include "platform/system/ModalResult.h"

namespace platform {

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
    EnsurePlatformHooks();
    // The form's Font is data for the program (a frame keeps the document
    // font in it); it is not applied to the window.
}

TForm::~TForm()
{
    if (mdi_) {
        // The children go with the client area, after this part of the frame.
        delete mdi_;
        mdi_ = nullptr;
        if (MdiFrame() == this)
            SetMdiFrame(nullptr);
    }
    if (IsMDIChild())
        if (MdiClient* mdi = MdiFrameClient())
            mdi->RemoveChild(this);
}

std::string TForm::Caption() const
{
    return ToCp932Lossless(windowTitle());
}

void TForm::SetCaption(const std::string& caption)
{
    SetCaptionText(FromCp932(caption));
}

void TForm::SetParent(QWidget* parent)
{
    setParent(parent, windowFlags() | Qt::Window);
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    ApplyColor();
}

void TForm::ApplyColor()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(color_));
    setPalette(palette);
    setAutoFillBackground(true);
    if (mdi_)
        mdi_->Area()->setBackground(ToQColor(color_));
}

void TForm::PlaceOnScreen()
{
    if (position_ != poScreenCenter)
        return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm::Show()
{
    if (IsMDIChild()) {
        if (QWidget* window = parentWidget())
            window->show();
        show();
        // A document window shown comes to the front as the active one.
        if (TForm* frame = MDIParent(); frame && frame->Mdi())
            frame->Mdi()->Activate(this);
        return;
    }
    PlaceOnScreen();
    if (windowState_ == wsMaximized) {
        // Without a window manager nobody honours the maximised state: the
        // window takes the screen's whole work area itself.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        showMaximized();
    } else {
        show();
    }
    ReactivateWindow(this);
    // Shown for the first time: the active control, else the first in tab
    // order, takes the focus.
    if (!FocusedControl())
        FocusFirstControl();
    Guarded([&] { emit OnShow(); });
}

void TForm::Hide()
{
    if (!isVisible())
        return;
    hide();
    Guarded([&] { emit OnHide(); });
}

bool TForm::CloseQuery()
{
    if (mdi_) {
        for (int i = 0; i < mdi_->Count(); ++i)
            if (TForm* child = mdi_->Child(i); child && !child->CloseQuery())
                return false;
    }
    bool canClose = true;
    try {
        emit OnCloseQuery(canClose);
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
    return canClose;
}

void TForm::Close()
{
    if (InModalRun()) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = IsMDIChild() ? caMinimize : caHide;
    Guarded([&] { emit OnClose(action); });
    if (action == caNone)
        return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caFree:
        Release();
        break;
    case caMinimize:
        if (QWidget* window = IsMDIChild() ? parentWidget() : this)
            window->showMinimized();
        break;
    case caNone:
        break;
    }
}

void TForm::Release()
{
    QTimer::singleShot(0, this, [this] {
        RaiseDestroy();
        if (IsMDIChild())
            if (MdiClient* mdi = MdiFrameClient())
                mdi->RemoveChild(this);
        QWidget* doomed = IsMDIChild() && parentWidget() ? parentWidget() : this;
        delete doomed;
        // Another document becomes the active one when Qt does not pick it.
        if (MdiClient* mdi = MdiFrameClient(); mdi && mdi->Count() > 0 && !mdi->Active())
            mdi->Activate(mdi->Child(mdi->Count() - 1));
    });
}

void TForm::RaiseDestroy()
{
    if (destroyRaised_)
        return;
    destroyRaised_ = true;
    Guarded([&] { emit OnDestroy(); });
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The window system's close goes through the close request.
    event->ignore();
    Guarded([&] { Close(); });
}

}  // namespace platform
