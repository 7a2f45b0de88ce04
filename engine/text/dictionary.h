// The user's pronunciation dictionary: "written form TAB reading" lines in a
// UTF-8 file. A written form found in a text is replaced by its reading, the
// longest written form winning where several begin at the same place.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vclib {

struct DictionaryEntry
{
    std::string written;  // UTF-8
    std::string reading;  // UTF-8
    bool operator==(const DictionaryEntry&) const = default;
};

// A run of a text: either left for the later stages, or a reading given by
// the dictionary, which the later stages must not read again.
struct DictionaryPiece
{
    bool isReading;
    std::u32string text;
};

class PronunciationDictionary
{
public:
    PronunciationDictionary() = default;
    explicit PronunciationDictionary(std::vector<DictionaryEntry> entries);

    // Longer than any dictionary a user writes by hand (some 300,000
    // entries): a file past it is not read.
    static constexpr size_t kMaxFileBytes = 8 << 20;

    // The entries of a dictionary file's bytes (files/dictionary_file.h
    // reads and writes the file). Lines without a tab, or with an empty side,
    // are skipped. One byte order mark at the start of the file is not part
    // of the first entry.
    static PronunciationDictionary Parse(std::string_view fileBytes);
    // The file's bytes for the entries, which Parse reads back as they are:
    // a first written form that begins with U+FEFF is kept by a byte order
    // mark before it.
    std::string FileBytes() const;

    // The entries of base, with those of overrides replacing entries of the
    // same written form and adding the others.
    static PronunciationDictionary Merged(const PronunciationDictionary& base,
                                          const PronunciationDictionary& overrides);

    const std::vector<DictionaryEntry>& Entries() const { return entries_; }

    // Written forms are matched on text already normalised for reading; the
    // forms themselves are normalised the same way when the entry is added.
    std::vector<DictionaryPiece> Split(std::u32string_view text) const;

private:
    void Index();

    std::vector<DictionaryEntry> entries_;
    // Normalised written form -> normalised reading; a later entry of the
    // same form replaces the earlier one.
    std::unordered_map<std::u32string, std::u32string> readings_;
    // First character -> the lengths of the forms beginning with it, longest
    // first: a match costs one look-up per distinct length, however many
    // forms share the character.
    std::unordered_map<char32_t, std::vector<size_t>> lengthsByFirst_;
};

}  // namespace vclib
