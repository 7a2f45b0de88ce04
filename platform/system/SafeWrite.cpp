#include "platform/system/SafeWrite.h"

#include "platform/system/Cp932.h"
#include "platform/system/Descriptor.h"
#include "platform/system/Directories.h"
#include "platform/system/Exception.h"
#include "platform/system/Files.h"
#include "platform/system/Strings.h"
#include "platform/system/WriteSteps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

using namespace writesteps;

enum class InPlace { Allowed, Refused };

bool Save(const std::string& target, std::string_view bytes, const std::string& backupExtension,
          InPlace inPlace);

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new file beside backup with the old file's bytes and metadata, for a
// file system that refuses hard links.
bool CopyBeside(const std::string& original, const struct stat& st, const std::string& backup,
                std::string& name)
{
    Descriptor from(::open(original.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    std::string bytes;
    if (!from.Valid() || !ReadAll(from.get(), bytes))
        return false;
    Descriptor copy(CreateTemporary(backup, 0600, name));
    if (!copy.Valid())
        return false;
    if (CopyMetadata(original, st, copy.get(), name) && WriteAllAt(copy.get(), bytes, 0)
        && Flush(copy.get()) && copy.Close())
        return true;
    ::unlink(name.c_str());
    return false;
}

enum class BackupBy { LinkOrCopy, Copy };

// The old file under the backup's name, put there by one rename, so that
// the backup too holds a whole file at every moment. The old file keeps
// its name throughout. A file about to be written in place is kept by a
// copy: a link would change with it.
void KeepBackup(const std::string& target, const struct stat& st, const std::string& backup,
                BackupBy by = BackupBy::LinkOrCopy)
{
    struct stat present;
    if (backup == target || (::stat(backup.c_str(), &present) == 0 && SameFile(present, st)))
        return;
    RemoveLeftovers(backup);
    std::string name;
    const bool linked = by == BackupBy::LinkOrCopy && LinkTemporary(target, backup, name);
    if (!linked && !CopyBeside(target, st, backup, name))
        return;
    if (::rename(name.c_str(), backup.c_str()) != 0)
        ::unlink(name.c_str());
}

std::string RecoveryCopyName(const std::string& target)
{
    // FNV-1a of the whole path: files of one name in different folders get
    // different copies.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : target)
        hash = (hash ^ c) * 1099511628211ull;
    char number[17];
    std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(hash));
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const FilePath folder = UserStateDirectoryPath().Join(FilePath::FromNative("winnozast"));
    return folder.Join(FilePath::FromNative(name.substr(0, 200) + "." + number)).Native();
}

// The recovery folder is the user's alone: it holds copies of documents.
bool MakeRecoveryFolder(const std::string& copy)
{
    const std::string folder = copy.substr(0, copy.rfind('/'));
    ForceDirectories(FilePath::FromNative(folder.substr(0, folder.rfind('/'))));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A copy already there was left by a write in place that did not finish:
// it holds the last text known whole (the file may be the half-written one),
// and is kept as it is (made is then false) until a write in place finishes.
bool KeepRecoveryCopy(const std::string& copy, std::string_view bytes, bool& made)
{
    struct stat st;
    made = false;
    if (::stat(copy.c_str(), &st) == 0)
        return S_ISREG(st.st_mode);
    made = MakeRecoveryFolder(copy) && Save(copy, bytes, {}, InPlace::Refused);
    return made;
}

bool WriteInPlace(const std::string& target, std::string_view bytes)
{
    Descriptor file(::open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    std::string old;
    if (!file.Valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)
        || !ReadAll(file.get(), old))
        return false;
    const std::string copy = RecoveryCopyName(target);
    bool made;
    if (!KeepRecoveryCopy(copy, old, made))
        return false;
    // The blocks are reserved before a byte changes, and the size is kept,
    // so that a full disk fails here with the file as it was.
    if (bytes.size() > old.size()
        && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno != EOPNOTSUPP) {
        if (made)
            ::unlink(copy.c_str());
        return false;
    }
    if (!WriteAllAt(file.get(), bytes, 0) || ::ftruncate(file.get(), off_t(bytes.size())) != 0
        || !Flush(file.get()) || !file.Close())
        return false;
    // The file is whole again: a copy left by an earlier write that did not
    // finish goes too, so that the next write in place copies this text.
    ::unlink(copy.c_str());
    return true;
}

bool Save(const std::string& target, std::string_view bytes, const std::string& backupExtension,
          InPlace inPlace)
{
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && (!S_ISREG(old.st_mode) || !MayWrite(target)))
        return false;
    // Another user's file that this user may write (in a shared folder): a
    // new file in its place would be this user's, and its owner could lose
    // it. It is written in place instead.
    const uid_t user = ::geteuid();
    if (replacing && user != 0 && user != old.st_uid && inPlace == InPlace::Allowed) {
        if (!backupExtension.empty())
            KeepBackup(target, old, ChangeFileExt(target, backupExtension), BackupBy::Copy);
        return WriteInPlace(target, bytes);
    }
    RemoveLeftovers(target);
    std::string temporary;
    // A new file gets what a created file gets (0666 less the umask, or the
    // folder's default ACL); one that replaces a file gets that file's.
    Descriptor file(CreateTemporary(target, replacing ? 0600 : 0666, temporary));
    if (!file.Valid()) {
        const bool folderRefused = errno == EACCES || errno == EPERM;
        return replacing && folderRefused && inPlace == InPlace::Allowed
            && WriteInPlace(target, bytes);
    }
    if (!(!replacing || CopyMetadata(target, old, file.get(), temporary))
        || !WriteAllAt(file.get(), bytes, 0) || !Flush(file.get()) || !file.Close()) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (replacing && !backupExtension.empty())
        KeepBackup(target, old, ChangeFileExt(target, backupExtension));
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    FlushFolderOf(target);
    return true;
}

}  // namespace

void WriteFileSafely(const FilePath& path, std::string_view bytes,
                     const std::string& backupExtension)
{
    if (path.Empty()
        || !Save(FollowLinks(path).Native(), bytes, NativePath(backupExtension), InPlace::Allowed))
        throw Exception(Format(FromUtf8(u8"%s に書き込めません"), {path.Text()}));
}

FilePath RecoveryCopyPath(const FilePath& path)
{
    return FilePath::FromNative(RecoveryCopyName(FollowLinks(path).Native()));
}

}  // namespace platform
