/*
 * Joins the file access to the parsers: bytes are read up to each format's own limit and then
 * parsed, and a dictionary is saved through the atomic writer.
 */
#include "files/dictionary_file.h"

#include "files/files.h"

namespace vclib {

PronunciationDictionary ReadDictionaryFile(const std::string& path, platform::ReadFailure* failure)
{
    const platform::FileRead read = platform::ReadRegularFile(
        platform::FilePath::FromNative(path), PronunciationDictionary::kMaxFileBytes);
    // Reported apart from the result, since an empty dictionary alone cannot tell a failed read
    // from an empty file.
    if (failure)
        *failure = read.failure;
    return PronunciationDictionary::Parse(read.bytes);
}

bool WriteDictionaryFile(const PronunciationDictionary& dictionary, const std::string& path)
{
    return WriteFileAtomically(path, dictionary.FileBytes());
}

HomographRules ReadHomographsFile(const std::string& path)
{
    return HomographRules::Parse(platform::ReadRegularFile(platform::FilePath::FromNative(path),
                                                           HomographRules::kMaxFileBytes)
                                     .bytes);
}

}  // namespace vclib
