// A path handed out by the system or typed by the user, kept in both of the
// forms the program needs: the file system's own bytes, which every open,
// write, rename and delete uses, and the code page 932 text that is shown
// and spoken ("?" where code page 932 cannot hold a character). A name that
// code page 932 cannot hold still opens by its real bytes.
#pragma once

#include <string>

namespace platform {

class FilePath
{
public:
    FilePath() = default;

    // A path as the file system has it (readdir, readlink, getcwd, argv).
    static FilePath FromNative(std::string native);
    // A path the user typed or the program composed in code page 932.
    static FilePath FromCp932(const std::string& text);

    const std::string& Native() const { return native_; }
    const std::string& Text() const { return text_; }
    bool Empty() const { return native_.empty(); }

    // This directory with a name inside it: "/" is the only separator, and
    // none is doubled at the root.
    FilePath Join(const FilePath& name) const;

    bool operator==(const FilePath& other) const { return native_ == other.native_; }

private:
    std::string native_;
    std::string text_;
};

}  // namespace platform
