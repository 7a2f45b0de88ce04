#include "platform/system/Exception.h"

#include <utility>

namespace platform {

Exception::Exception(std::string message)
    : std::runtime_error(message)
    , message_(std::move(message))
{ }

}  // namespace platform
