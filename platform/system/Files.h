// Directories, paths and files as the editor names them: code page 932
// byte strings with "/" as the only separator.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "platform/system/FilePath.h"

namespace platform {

// Where GetWindowsDirectory and GetSystemDirectory look, as the program
// gives it at start: the environment variable that names the folder (none
// when empty), else `installed`, relative to the program's own folder (an
// installed bin/ has lib/ and share/ beside it), so that a copy installed
// under any prefix finds its own. Until given, both are the program's folder.
struct TDirectorySource
{
    std::string variable;
    std::string installed;
};
void SetWindowsDirectorySource(TDirectorySource source);
void SetSystemDirectorySource(TDirectorySource source);

std::string GetWindowsDirectory();
std::string GetSystemDirectory();

// name as given (relative to the current directory), then name in each
// ';'-separated directory of dirList; the first existing file, or "".
std::string FileSearch(const std::string& name, const std::string& dirList);

// The extension is the part from the last "." of the file name part; a
// leading "." does not start one (".profile" has none).
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string ExtractFileName(const std::string& path);
std::string ExtractFilePath(const std::string& path);  // up to and including the last "/"
// ParamStr(0) is the executable's real path; the others the command line's
// arguments; "" past the last.
std::string ParamStr(int i);

// The same with the real bytes the system gives, which open the files that
// the code page 932 text above cannot name (a folder called "café").
FilePath WindowsDirectoryPath();
FilePath SystemDirectoryPath();
FilePath ParamPath(int i);
// name as given (relative to the current directory), then name in each of
// dirs; the first existing file, or an empty path.
FilePath FileSearch(const FilePath& name, const std::vector<FilePath>& dirs);
FilePath ChangeFileExt(const FilePath& path, const std::string& ext);
FilePath ExtractFilePath(const FilePath& path);  // up to and including the last "/"
bool FileExists(const FilePath& path);

constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

bool FileExists(const std::string& path);  // an existing file, not a directory
bool DirectoryExists(const std::string& path);
// fa* flags, or -1 when there is no such file; faReadOnly when the owner's
// write bit is clear (so that it means the same to root) or when this user
// may not write the file.
int FileGetAttr(const std::string& path);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // never replaces an existing file

// The same services on a FilePath: the file system is asked by the path's
// own bytes.
bool DirectoryExists(const FilePath& path);
int FileGetAttr(const FilePath& path);
bool DeleteFile(const FilePath& path);
bool RenameFile(const FilePath& from, const FilePath& to);
// A relative path joined to the current directory; an absolute one as it is.
FilePath ExpandFileName(const FilePath& path);
// The file a path names once every symbolic link in it is followed. A link to
// a file that does not exist yet gives the name it points to; any other path
// to a file that does not exist is given back as it is.
FilePath FollowLinks(const FilePath& path);

// The path as Qt takes it, and as POSIX calls take it (the file system's bytes).
QString OsPath(const std::string& cp932path);
std::string NativePath(const std::string& cp932path);
// A path from the file system (its own bytes) as the editor names it.
std::string FromNativePath(const std::string& native);

}  // namespace platform
