// Writing a file so that neither a failure nor a kill at any moment of the
// write loses what the file held: the one way the program saves a document,
// its settings file, and the speech engine's files.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/FilePath.h"

namespace platform {

// Makes `bytes` the whole content of the file that path names, creating it
// when it does not exist. Symbolic links in path are followed: the file they
// name is written, and a link stays a link.
//
// The bytes go to a new file beside it, `.NAME.winnozast-XXXXXX`, which is
// given the old file's owner, group, mode, ACL and extended attributes,
// flushed to the disk and then renamed over the old file, so that the name
// holds the old bytes or the new ones at every moment. A file that such a
// save left when it was killed is removed by a later save of the same file
// once it is a minute old.
//
// With a backupExtension (".BAK"), the old file is first kept under its own
// name with that extension (MEMO.TXT's old bytes become MEMO.BAK): a hard
// link, or a copy where the file system refuses links, put in place by one
// rename. A failure to keep it does not stop the save.
//
// Only where nothing can be created in the folder but the file can be
// written, or where the file is another user's (a new file would take this
// user as its owner; the backup is then a copy), is the file written in
// place: its old bytes are first kept in
// RecoveryCopyPath(), the new size is reserved, the bytes are written over
// the old ones and the file is cut to length; the copy goes once the file
// is whole, and stays when the write failed part way.
//
// Raises Exception "<path> に書き込めません" when the file cannot be
// written: a file this user may not write, no regular file, or any step
// that fails. Then no file has changed (but the recovery copy of a write in
// place that failed part way).
void WriteFileSafely(const FilePath& path, std::string_view bytes,
                     const std::string& backupExtension = {});

// Where a write in place keeps the old bytes of the file that path names
// (links followed): ${XDG_STATE_HOME:-~/.local/state}/winnozast/, under the
// file's name and a number that tells files of the same name apart.
FilePath RecoveryCopyPath(const FilePath& path);

}  // namespace platform
