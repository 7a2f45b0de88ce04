// A form's MDI parts: the program's frame, the children it holds and their
// arrangement.
#include "platform/forms/MdiFrame.h"

#include <QPointer>

#include "platform/forms/Form.h"
#include "platform/forms/MdiClient.h"

namespace platform {

namespace {

QPointer<TForm> g_mdiFrame;

}  // namespace

TForm* MdiFrame()
{
    return g_mdiFrame.data();
}

void SetMdiFrame(TForm* frame)
{
    g_mdiFrame = frame;
}

MdiClient* MdiFrameClient()
{
    return g_mdiFrame ? g_mdiFrame->Mdi() : nullptr;
}

TForm* TForm::MDIParent() const
{
    return IsMDIChild() ? g_mdiFrame.data() : nullptr;
}

int TForm::MDIChildCount() const
{
    return mdi_ ? mdi_->Count() : 0;
}

TForm* TForm::MDIChildren(int index) const
{
    return mdi_ ? mdi_->Child(index) : nullptr;
}

TForm* TForm::ActiveMDIChild() const
{
    return mdi_ ? mdi_->Active() : nullptr;
}

void TForm::Tile()
{
    if (mdi_)
        mdi_->Tile();
}

void TForm::Cascade()
{
    if (mdi_)
        mdi_->Cascade();
}

void TForm::Next()
{
    if (mdi_)
        mdi_->Next();
}

void TForm::Previous()
{
    if (mdi_)
        mdi_->Previous();
}

}  // namespace platform
