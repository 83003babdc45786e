#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

constexpr int suffixLength = 6;
constexpr int namingAttempts = 100;

QByteArray randomSuffix() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(suffixLength + 1, '.');
    for (int i = 1; i <= suffixLength; ++i)
        suffix[i] = alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)];
    return suffix;
}

QString failure(int error) {
    return qt_error_string(error);
}

bool isAlphanumeric(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Where the bytes go: with `follow`, the end of a chain of links (or the file a dangling link
// names); otherwise the path itself.
QString destination(const QString& path, Links links) {
    const QFileInfo info(path);
    if (links == Links::replace || !info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool writeAll(int fd, const QByteArray& bytes, int& error) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (written == 0) {
            error = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// An open temporary file in the target's folder. Where the system allows it, the file has no name
// until its content is complete, so a process killed while writing leaves nothing behind.
class Temporary {
public:
    Temporary(const QByteArray& target, const QByteArray& folder) : target_(target) {
#ifdef O_TMPFILE
        fd_ = ::open(folder.constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            return;
#endif
        for (int attempt = 0; attempt < namingAttempts && fd_ < 0; ++attempt) {
            name_ = target_ + randomSuffix();
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0) {
            error_ = errno;
            name_.clear();
        }
    }

    ~Temporary() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }

    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int fd() const {
        return fd_;
    }
    int error() const {
        return error_;
    }

    // Gives the complete file its name and moves it over the target.
    bool replaceTarget() {
        if (name_.isEmpty() && !link())
            return false;
        if (::rename(name_.constData(), target_.constData()) != 0) {
            error_ = errno;
            return false;
        }
        name_.clear();
        return true;
    }

private:
    bool link() {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int attempt = 0; attempt < namingAttempts; ++attempt) {
            const QByteArray name = target_ + randomSuffix();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        error_ = errno;
        return false;
    }

    QByteArray target_;
    QByteArray name_;
    int fd_ = -1;
    int error_ = 0;
};

// The rename is on disk only once the folder is; a failure here cannot undo it and is not one.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<QString> write(const QString& path, const QByteArray& bytes, Links links) {
    const QString target = destination(path, links);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    Temporary temporary(targetName, folder);
    if (temporary.fd() < 0)
        return failure(temporary.error());

    // A file that is replaced keeps its permissions.
    struct stat existing {};
    if (::stat(targetName.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(temporary.fd(), existing.st_mode & 07777);

    int error = 0;
    if (!writeAll(temporary.fd(), bytes, error))
        return failure(error);
    if (::fsync(temporary.fd()) != 0)
        return failure(errno);
    if (!temporary.replaceTarget())
        return failure(temporary.error());
    syncFolder(folder);
    return std::nullopt;
}

bool isTemporaryName(const QString& name, const QString& targetName) {
    if (name.size() != targetName.size() + 1 + suffixLength || !name.startsWith(targetName) ||
        name[targetName.size()] != u'.')
        return false;
    for (qsizetype i = targetName.size() + 1; i < name.size(); ++i)
        if (!isAlphanumeric(name[i]))
            return false;
    return true;
}

} // namespace AtomicFile
