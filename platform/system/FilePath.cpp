#include "platform/system/FilePath.h"

#include "platform/system/Files.h"

namespace platform {

FilePath FilePath::FromNative(std::string native)
{
    FilePath path;
    path.text_ = FromNativePath(native);
    path.native_ = std::move(native);
    return path;
}

FilePath FilePath::FromCp932(const std::string& text)
{
    FilePath path;
    path.native_ = NativePath(text);
    path.text_ = text;
    return path;
}

FilePath FilePath::Join(const FilePath& name) const
{
    if (native_.empty())
        return name;
    if (!name.native_.empty() && name.native_.front() == '/')
        return name;
    FilePath joined;
    const bool slash = native_.back() == '/';
    joined.native_ = native_ + (slash ? "" : "/") + name.native_;
    joined.text_ = text_ + (slash ? "" : "/") + name.text_;
    return joined;
}

}  // namespace platform
