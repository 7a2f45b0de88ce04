// The kana-kanji converter for one test: a fresh home folder for an
// unprivileged user (the tests run as root, which the converter's server
// refuses, and its learning must never change a result), a helper program
// that runs mozc_emacs_helper as that user there, and the end of the server
// it starts. Also a stand-in helper that answers with recorded replies.
#pragma once

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace testsupport {

class ScopedMozc
{
public:
    ScopedMozc();
    // Ends the server the helper started for this home, by its id.
    ~ScopedMozc();
    ScopedMozc(const ScopedMozc&) = delete;
    ScopedMozc& operator=(const ScopedMozc&) = delete;

    // Whether the converter and setpriv are installed.
    static bool Installed();

    // The program to give the editor as its helper.
    const std::string& Helper() const { return helper_; }
    // The id of the helper it last started, 0 before it started one.
    int HelperPid() const;

private:
    QTemporaryDir home_;
    QTemporaryDir tools_;
    std::string helper_;
};

// A helper at `path` that greets, creates a session and then answers each
// request with the next of `replies` (one line each), and ends after them.
void WriteRecordedHelper(const std::string& path, const std::vector<std::string>& replies);

// The ids of the processes that hold `path` open.
std::vector<int> ProcessesHolding(const std::string& path);

}  // namespace testsupport
