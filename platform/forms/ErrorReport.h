// The application's default error report: an exception that the program
// does not catch ends the current event and is shown in an error box.
// Guarded() is how the platform calls program code from Qt's event loop, so
// that no exception ever crosses into it.
#pragma once

#include <exception>
#include <utility>

namespace platform {

void ShowException(const std::exception& error);

template<class F>
void Guarded(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

}  // namespace platform
