#include "tests/support/Mozc.h"

#include "tests/support/Scoped.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>

namespace testsupport {

namespace {

// The user the converter runs as: nobody, which every Debian system has.
constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void WriteScript(const std::string& path, const std::string& body)
{
    WriteFileBytes(path, "#!/bin/sh\n" + body);
    if (::chmod(path.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make " + path + " executable");
}

}  // namespace

bool ScopedMozc::Installed()
{
    return !QStandardPaths::findExecutable(QStringLiteral("mozc_emacs_helper")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()
        && QFile::exists(QStringLiteral("/usr/lib/mozc/mozc_server"));
}

ScopedMozc::ScopedMozc()
{
    if (!home_.isValid() || !tools_.isValid())
        throw std::runtime_error("no temporary folder for the converter");
    const std::string home = home_.path().toStdString();
    const std::string config = home + "/.config";
    // The converter's server refuses root: as root, the helper runs as
    // nobody in a home of nobody's; otherwise as this user.
    const bool root = ::geteuid() == 0;
    if (::mkdir(config.c_str(), 0700) != 0
        || (root
            && (::chown(home.c_str(), kUser, kGroup) != 0
                || ::chown(config.c_str(), kUser, kGroup) != 0)))
        throw std::runtime_error("cannot prepare " + home);
    helper_ = tools_.path().toStdString() + "/helper";
    const std::string pidFile = tools_.path().toStdString() + "/helper.pid";
    const std::string asNobody = "setpriv --reuid=" + std::to_string(kUser)
        + " --regid=" + std::to_string(kGroup) + " --clear-groups ";
    WriteScript(helper_,
                "echo $$ > " + ShellQuoted(pidFile) + "\nexec " + (root ? asNobody : "")
                    + "env HOME=" + ShellQuoted(home) + " mozc_emacs_helper\n");
}

ScopedMozc::~ScopedMozc()
{
    const std::string lock = home_.path().toStdString() + "/.config/mozc/.server.lock";
    for (int pid : ProcessesHolding(lock))
        ::kill(pid, SIGKILL);
}

int ScopedMozc::HelperPid() const
{
    QFile file(tools_.path() + QStringLiteral("/helper.pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toInt();
}

void WriteRecordedHelper(const std::string& path, const std::vector<std::string>& replies)
{
    std::string body = "echo '((mozc-emacs-helper . t)(version . \"recorded\"))'\n"
                       "read request || exit 0\n"
                       "echo '((emacs-event-id . 1)(emacs-session-id . 1)(output . ()))'\n";
    for (const std::string& reply : replies)
        body += "read request || exit 0\nprintf '%s\\n' " + ShellQuoted(reply) + "\n";
    WriteScript(path, body);
}

std::vector<int> ProcessesHolding(const std::string& path)
{
    std::vector<int> holders;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return holders;
    while (const dirent* entry = ::readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
        DIR* dir = ::opendir(fds.c_str());
        if (!dir)
            continue;
        while (const dirent* fd = ::readdir(dir)) {
            char target[PATH_MAX];
            const std::string link = fds + "/" + fd->d_name;
            const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
            if (length > 0 && std::string(target, std::size_t(length)) == path) {
                holders.push_back(pid);
                break;
            }
        }
        ::closedir(dir);
    }
    ::closedir(proc);
    return holders;
}

}  // namespace testsupport
