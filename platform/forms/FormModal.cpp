// A form's modal run: ShowModal, its event loop, and how the run ends.
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <vector>

#include "platform/forms/Activation.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/Form.h"
#include "platform/system/ModalResult.h"

namespace platform {

namespace {

int g_modalRunsEnded = 0;
std::vector<QPointer<TForm>> g_modalForms;

}  // namespace

int ModalRunsEnded()
{
    return g_modalRunsEnded;
}

TForm* ModalForm()
{
    while (!g_modalForms.empty() && !g_modalForms.back())
        g_modalForms.pop_back();
    return g_modalForms.empty() ? nullptr : g_modalForms.back().data();
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (modalLoop_ && result != mrNone)
        modalLoop_->quit();
}

bool TForm::EndModalAllowed()
{
    bool canClose = true;
    try {
        emit OnCloseQuery(canClose);
    } catch (const std::exception& error) {
        ShowException(error);
        canClose = false;
    }
    if (!canClose)
        return false;
    TCloseAction action = caHide;
    Guarded([&] { emit OnClose(action); });
    return action != caNone;
}

int TForm::ShowModal()
{
    QPointer<QWidget> previous = QApplication::activeWindow();
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    PlaceOnScreen();

    QEventLoop loop;
    modalLoop_ = &loop;
    g_modalForms.emplace_back(this);
    show();
    ReactivateWindow(this);
    FocusFirstControl();
    Guarded([&] { emit OnActivate(); });

    for (;;) {
        if (modalResult_ == mrNone)
            loop.exec();
        if (modalResult_ != mrNone && EndModalAllowed())
            break;
        modalResult_ = mrNone;
    }
    modalLoop_ = nullptr;
    g_modalForms.pop_back();
    ++g_modalRunsEnded;

    Hide();
    setWindowModality(Qt::NonModal);
    if (previous)
        ReactivateWindow(previous);
    return modalResult_;
}

}  // namespace platform
