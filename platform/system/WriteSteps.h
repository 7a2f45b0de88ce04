// The steps that a safe save is made of, each a few system calls. Each
// tells by its result whether it worked; errno then says why not.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform::writesteps {

// Every byte written from offset `at` on; false at the first error.
bool WriteAllAt(int fd, std::string_view bytes, off_t at);
// The whole content of an open file, read from its start.
bool ReadAll(int fd, std::string& bytes);
// Writes the file's bytes and its size through to the disk.
bool Flush(int fd);
// Writes the entries of path's folder through to the disk (a rename in it).
void FlushFolderOf(const std::string& path);

// Whether this user may write the file, asked as the kernel would ask it
// at an open (the owner's bit alone says nothing about another user).
bool MayWrite(const std::string& path);

// A new, empty file beside target, named after it, `.NAME.winnozast-`
// followed by six random characters, created with `mode` (less the umask).
// Sixteen names are tried; -1 with errno EEXIST when all were taken.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name);
// The same name, given to the file `existing` by a hard link.
bool LinkTemporary(const std::string& existing, const std::string& target, std::string& name);
// Removes what earlier saves of target left beside it when they were
// killed before their rename. Only files older than a minute: a younger
// one may be another program's save of the same file, still running.
void RemoveLeftovers(const std::string& target);

// Gives the open file `copy` (named copyName) what `original` has: its
// owner and group where this process may set them, its mode and ACL, and
// its extended attributes. False when the mode or ACL could not be set.
bool CopyMetadata(const std::string& original, const struct stat& st, int copy,
                  const std::string& copyName);

}  // namespace platform::writesteps
