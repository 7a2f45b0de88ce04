// The user's pronunciation dictionary and rules for words read by their
// context, as files: read only when they are regular files of a sane size,
// written so that a failed save leaves the old file as it was.
#pragma once

#include "text/dictionary.h"
#include "text/homographs.h"

#include "platform/system/RegularFile.h"

#include <string>

namespace vclib {

// A missing or unreadable file, one that is not a regular file, or one longer
// than PronunciationDictionary::kMaxFileBytes, is an empty dictionary, and
// *failure (when given) says which.
PronunciationDictionary ReadDictionaryFile(const std::string& path,
                                           platform::ReadFailure* failure = nullptr);
// False when the file could not be written.
bool WriteDictionaryFile(const PronunciationDictionary& dictionary, const std::string& path);

// A missing or unreadable file, or one longer than
// HomographRules::kMaxFileBytes, gives no rules.
HomographRules ReadHomographsFile(const std::string& path);

}  // namespace vclib
