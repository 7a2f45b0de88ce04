// The client area of an MDI frame: the document windows in creation order,
// which of them is active, and their arrangement. Activation of a child
// raises its OnActivate once per change of the active child; a frame that is
// merely re-activated (after a modal dialog) raises nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace platform {

class TForm;

class MdiClient : public QObject
{
    Q_OBJECT

public:
    MdiClient(TForm* frame, QMdiArea* area);
    ~MdiClient() override;

    QMdiArea* Area() const { return area_; }
    int Count() const { return int(children_.size()); }
    TForm* Child(int index) const;
    TForm* Active() const { return active_; }

    // Places a new child, shows and activates it, and focuses its first
    // control: its OnActivate comes first, then that control's DoEnter.
    void AddChild(TForm* child);
    // Takes a child out before it is destroyed.
    void RemoveChild(TForm* child);
    // The child has become the active document (raises OnActivate once).
    void NotifyActivated(TForm* child);
    void Activate(TForm* child);

    void Tile();
    void Cascade();
    void Next();
    void Previous();

private:
    void OnSubWindowActivated(QMdiSubWindow* window);

    TForm* frame_;
    QMdiArea* area_;
    std::vector<QPointer<TForm>> children_;
    QPointer<TForm> active_;
};

}  // namespace platform
