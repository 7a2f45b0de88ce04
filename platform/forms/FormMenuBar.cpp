// A form's menu bar: the bar built for its main menu, and the titles it shows
// (an MDI frame's merged with its active child's).
#include <QVBoxLayout>

#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MenuBar.h"

namespace platform {

void TForm::BuildMenuBar()
{
    auto* bar = new MenuBar(this);
    if (!layout()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout()->setMenuBar(bar);
    menuView_ = new MenuBarView(bar);
    RefreshMenuBar();
}

std::vector<TMenuItem*> TForm::MenuTitles() const
{
    if (IsMDIChild()) {
        TForm* frame = MDIParent();
        return frame ? frame->MenuTitles() : std::vector<TMenuItem*> {};
    }
    TForm* child = ActiveMDIChild();
    return MergeMenus(menu_, child ? child->Menu() : nullptr);
}

void TForm::RefreshMenuBar()
{
    if (menuView_)
        menuView_->Show(MenuTitles());
}

}  // namespace platform
