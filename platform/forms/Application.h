// The application object: its title, the forms it creates and owns, the
// message loop, and the default error report.
#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace platform {

class TApplication
{
public:
    TApplication();  // after the QApplication exists
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }  // code page 932
    void SetTitle(const std::string& title);

    // Creates a form owned by the application; the first becomes the main form.
    template<class T>
    void CreateForm(T*& reference)
    {
        reference = new T();
        Adopt(reference);
    }
    void Adopt(TForm* form);

    TForm* MainForm() const { return mainForm_; }
    // Shows the main form and runs the message loop until it closes; then
    // destroys the forms, the last created first.
    void Run();
    // Ends Run's message loop; the main form's close calls it once its close
    // query has passed.
    void Terminate();
    // Raises OnDestroy on every form and deletes them (Run does this).
    void DestroyForms();

private:
    std::string title_;
    QPointer<TForm> mainForm_;
    bool running_ = false;
    std::vector<QPointer<TForm>> forms_;
};

extern TApplication* Application;

}  // namespace platform
