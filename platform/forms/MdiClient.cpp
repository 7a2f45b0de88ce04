#include "platform/forms/MdiClient.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "platform/forms/ErrorReport.h"
#include "platform/forms/Form.h"
#include "platform/forms/WinControl.h"

namespace platform {

MdiClient::MdiClient(TForm* frame, QMdiArea* area)
    : QObject(frame)
    , frame_(frame)
    , area_(area)
{
    connect(area_, &QMdiArea::subWindowActivated, this, &MdiClient::OnSubWindowActivated);
}

MdiClient::~MdiClient()
{
    // The area reports a null activation while it is destroyed.
    disconnect(area_, nullptr, this, nullptr);
}

TForm* MdiClient::Child(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return children_[size_t(index)];
}

void MdiClient::AddChild(TForm* child)
{
    QMdiSubWindow* window = area_->addSubWindow(child);
    window->setWindowTitle(child->CaptionText());
    children_.emplace_back(child);
    if (child->Position() == poDefault) {
        // The platform's default place: three quarters of the client area,
        // each new window a step down and right from the one before.
        const QSize area = area_->viewport()->size();
        const int step = 24 * (int(children_.size() - 1) % 8);
        window->setGeometry(step, step, area.width() * 3 / 4, area.height() * 3 / 4);
    }
    child->show();
    window->show();
    area_->setActiveSubWindow(window);
    NotifyActivated(child);
    child->FocusFirstControl();
}

void MdiClient::RemoveChild(TForm* child)
{
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    if (active_ == child) {
        active_ = nullptr;
        frame_->RefreshMenuBar();
    }
}

void MdiClient::NotifyActivated(TForm* child)
{
    if (!child || child == active_)
        return;
    active_ = child;
    frame_->RefreshMenuBar();
    Guarded([&] { emit child->OnActivate(); });
}

void MdiClient::Activate(TForm* child)
{
    if (auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget())) {
        area_->setActiveSubWindow(window);
        NotifyActivated(child);
        if (child->FocusedControl())
            child->FocusedControl()->Widget()->setFocus(Qt::OtherFocusReason);
        else
            child->FocusFirstControl();
    }
}

void MdiClient::OnSubWindowActivated(QMdiSubWindow* window)
{
    // A null window means the frame itself was deactivated: no change of
    // the active document.
    if (!window)
        return;
    auto* child = qobject_cast<TForm*>(window->widget());
    if (child && std::find(children_.begin(), children_.end(), child) != children_.end())
        NotifyActivated(child);
}

void MdiClient::Tile()
{
    std::vector<QMdiSubWindow*> windows;
    for (TForm* child : children_)
        if (auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget());
            window && window->isVisible())
            windows.push_back(window);
    if (windows.empty())
        return;
    const QRect area = area_->viewport()->rect();
    const int height = area.height() / int(windows.size());
    for (size_t i = 0; i < windows.size(); ++i) {
        const bool last = i + 1 == windows.size();
        windows[i]->showNormal();
        windows[i]->setGeometry(0, int(i) * height, area.width(),
                                last ? area.height() - int(i) * height : height);
    }
}

void MdiClient::Cascade()
{
    area_->cascadeSubWindows();
}

void MdiClient::Next()
{
    area_->activateNextSubWindow();
}

void MdiClient::Previous()
{
    area_->activatePreviousSubWindow();
}

}  // namespace platform
