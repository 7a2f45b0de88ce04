// The exception that platform failures raise; its message is code page 932
// text, shown as it is by the application's error report.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error
{
public:
    explicit Exception(std::string message);
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// An input or output failure, such as a printer that cannot be written to.
class EInOutError : public Exception
{
public:
    using Exception::Exception;
};

}  // namespace platform
