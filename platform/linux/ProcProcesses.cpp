/*
 * Finds the processes of the current effective user that run a given program, and wraps each in an
 * object that can be queried or asked to end. running() resolves the program's path, walks the
 * numbered folders under the proc folder and filters them by owner, executable and state. Each
 * object remembers the pid with its start time, and isTerminated and terminate read the stat file
 * again to compare both. A pid reused by another process is thereby not mistaken for the one
 * found.
 */
#include "platform/linux/ProcProcesses.h"

#include "platform/linux/ProcFormats.h"

#include <QFile>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QByteArray readSmallFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray content(4096, Qt::Uninitialized);
    // One read of at most 4096 bytes; anything longer is cut. An unreadable file and an empty one
    // both come back empty, which parsePidStat refuses.
    const ssize_t n = ::read(fd, content.data(), static_cast<size_t>(content.size()));
    ::close(fd);
    // The buffer starts uninitialized, so it must be cut to the bytes actually read.
    content.truncate(n < 0 ? 0 : n);
    return content;
}

struct Stat {
    std::uint64_t startTime = 0;
    std::string name;
    bool ended = false; // a zombie or a dead task: it has finished, only its parent has not reaped it
};

// Gives nothing once the process is gone, since its stat file can no longer be read.
std::optional<Stat> readStat(const QByteArray& proc, Pid pid) {
    const QByteArray text = readSmallFile(proc + '/' + QByteArray::number(pid) + "/stat");
    const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
    const auto sample = ProcFormats::parsePidStat(view);
    if (!sample)
        return std::nullopt;
    const size_t close = view.rfind(')');
    // The sample carries no state, so the letter is taken from the text, two places after the last
    // ')': in "42 (cat) Z 1" that is index 9. Successful parsing guarantees that the ')' exists.
    const char state = close + 2 < view.size() ? view[close + 2] : '?';
    return Stat{sample->startTime, sample->name, state == 'Z' || state == 'X'};
}

// Where the process's executable is; " (deleted)" marks a program replaced while it runs (an
// upgrade), which is still the same application.
QByteArray executableOf(const QByteArray& proc, Pid pid) {
    const QByteArray link = proc + '/' + QByteArray::number(pid) + "/exe";
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(link.constData(), target.data(), static_cast<size_t>(target.size()));
    // readlink does not report a cut-off path, so a completely filled buffer is treated as
    // failure. The empty result matches no program, as running() compares it with a resolved,
    // non-empty path.
    if (n <= 0 || n == target.size())
        return {};
    target.truncate(n);
    const QByteArray deleted = " (deleted)";
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

// One process as found at a moment: name and executable stay as they were then, while whether it
// still runs is read afresh on each call.
class ProcessApplication final : public RunningApplication {
public:
    ProcessApplication(QByteArray proc, Pid pid, Stat stat, QByteArray executable)
        : proc_(std::move(proc))
        , pid_(pid)
        , startTime_(stat.startTime)
        , name_(QString::fromStdString(stat.name))
        , executable_(std::move(executable)) {}

    Pid processIdentifier() const override { return pid_; }
    std::optional<QString> localizedName() const override { return name_; }
    std::optional<QString> bundleIdentifier() const override { return std::nullopt; }
    std::optional<QUrl> bundleURL() const override {
        return QUrl::fromLocalFile(QFile::decodeName(executable_));
    }
    // Without a window it is not an application the user switches to.
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::prohibited; }
    bool isActive() const override { return false; }
    bool isHidden() const override { return false; }
    bool isTerminated() const override {
        const auto now = readStat(proc_, pid_);
        // Three ways to have ended: the stat file is gone, the pid belongs to a later process, or
        // the process awaits reaping.
        return !now || now->startTime != startTime_ || now->ended;
    }
    bool activate(unsigned) override { return false; }
    bool hide() override { return false; }
    bool unhide() override { return false; }
    bool terminate() override {
        // Through syscall(): glibc 2.36 declares the pidfd wrappers without C linkage for C++.
        const auto fd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        if (fd < 0)
            return false;
        // The descriptor holds this pid's process from now on; checked to be the one found.
        bool sent = false;
        // The check must come after opening the descriptor. The other way round, the process could
        // end and its pid be reused in between, and the signal would reach a stranger.
        if (const auto now = readStat(proc_, pid_); now && now->startTime == startTime_ && !now->ended)
            sent = syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) == 0;
        ::close(fd);
        // True means the signal was sent, not that the process has ended: SIGTERM can be handled
        // or ignored, so isTerminated has to tell.
        return sent;
    }

private:
    QByteArray proc_;
    Pid pid_;
    std::uint64_t startTime_;
    QString name_;
    QByteArray executable_;
};

} // namespace

ProcProcesses::ProcProcesses(QByteArray procFolder) : proc_(std::move(procFolder)) {}

std::vector<RunningApplicationRef> ProcProcesses::running(const QString& program) {
    std::vector<RunningApplicationRef> found;
    // The exe links hold resolved paths, so a program given through a symbolic link would match
    // nothing without this. A program that does not exist yields an empty list.
    char* resolved = realpath(QFile::encodeName(program).constData(), nullptr);
    if (resolved == nullptr)
        return found;
    const QByteArray wanted(resolved);
    std::free(resolved);
    DIR* dir = opendir(proc_.constData());
    if (dir == nullptr)
        return found;
    const uid_t user = geteuid();
    const Pid self = getpid();
    while (const dirent* item = readdir(dir)) {
        char* end = nullptr;
        const long pid = std::strtol(item->d_name, &end, 10);
        // The whole name must be a positive number, which drops entries such as "self" or
        // "meminfo"; this process itself is left out too.
        if (end == item->d_name || *end != '\0' || pid <= 0 || pid == self)
            continue;
        struct stat owner {};
        // The owner of the numbered folder stands for the process's user. The call also fails for
        // a process that ended since readdir, which is then skipped.
        if (fstatat(dirfd(dir), item->d_name, &owner, 0) != 0 || owner.st_uid != user)
            continue;
        const auto processPid = static_cast<Pid>(pid);
        if (executableOf(proc_, processPid) != wanted)
            continue;
        // Read last, because the process may have ended during the steps above; this read also
        // supplies the start time the object keeps.
        if (auto stat = readStat(proc_, processPid); stat && !stat->ended)
            found.push_back(
                std::make_shared<ProcessApplication>(proc_, processPid, std::move(*stat), wanted));
    }
    closedir(dir);
    return found;
}
