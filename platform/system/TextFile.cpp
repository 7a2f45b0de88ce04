#include "platform/system/TextFile.h"

#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"
#include "platform/system/RegularFile.h"
#include "platform/system/Strings.h"

#include <cerrno>

namespace platform {

std::string LoadedText(std::string_view fileBytes)
{
    fileBytes = fileBytes.substr(0, fileBytes.find('\0'));
    std::string text;
    text.reserve(fileBytes.size());
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        const char c = fileBytes[i];
        if (c == '\r') {
            text += "\r\n";
            if (i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

std::string ReadTextFile(const FilePath& path, std::size_t maxBytes)
{
    std::string text = LoadedText(ReadRegularFileOrRaise(path, maxBytes));
    if (text.size() > maxBytes)
        throw EReadError(path, ReadFailure::TooLarge, EFBIG);
    return text;
}

}  // namespace platform
