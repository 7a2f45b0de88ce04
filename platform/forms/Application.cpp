#include "platform/forms/Application.h"

#include <QApplication>

#include "platform/forms/PlatformHooks.h"

namespace platform {

TApplication* Application = nullptr;

TApplication::TApplication()
{
    Application = this;
    EnsurePlatformHooks();
}

TApplication::~TApplication()
{
    DestroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetTitle(const std::string& title)
{
    // Kept here, not as Qt's display name: Qt would append that to every
    // window title, and a screen reader reads the titles as the captions.
    title_ = title;
}

void TApplication::Adopt(TForm* form)
{
    forms_.emplace_back(form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    running_ = true;
    QApplication::exec();
    running_ = false;
    DestroyForms();
}

void TApplication::Terminate()
{
    // Not quit(): Qt's quit closes every window again, which would ask each
    // document's close query a second time after the main form's close has
    // asked them all. Outside Run there is no loop to leave, and exit() would
    // leave every later modal loop at once.
    if (running_)
        QApplication::exit(0);
}

void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        QPointer<TForm> form = forms_.back();
        forms_.pop_back();
        if (!form)
            continue;
        form->RaiseDestroy();
        delete form.data();
    }
}

}  // namespace platform
