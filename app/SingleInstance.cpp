/*
 * Decides whether this launch becomes the running instance and lets later launches reach it.
 * claim() first tries the lock; the result sets how long the socket is asked and whether a stale
 * one may be replaced. A launch that goes on then listens, and a message from a later one becomes
 * reopenRequested(). lockFd_ links the steps: 0 or more means this process holds the lock.
 */
#include "app/SingleInstance.h"

#include "core/Log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Applied to connecting and to writing in turn, so one attempt can block for about a second.
constexpr int answerTimeoutMs = 500;
const QByteArray reopenMessage = QByteArrayLiteral("reopen\n");

void logFailure(const QString& what) {
    Log::write(QStringLiteral("Запуск: ") + what);
}
} // namespace

SingleInstance::SingleInstance(QString socketPath, int winnerWaitMs, QObject* parent)
    : QObject(parent)
    , path_(std::move(socketPath))
    , winnerWaitMs_(winnerWaitMs) {}

SingleInstance::~SingleInstance() {
    // The server closes before the lock is released; the other way round, a new launch could take
    // the lock and still find this socket answering.
    if (server_)
        server_->close();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString SingleInstance::defaultSocketPath(const QString& bundleID) {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder + QLatin1Char('/') + bundleID + QStringLiteral(".socket");
}

QString SingleInstance::lockPath(const QString& socketPath) {
    return socketPath + QStringLiteral(".lock");
}

bool SingleInstance::claim() {
    switch (takeLock()) {
    // This launch ends whether or not the winner answers, because the held lock already shows that
    // another process is running.
    case Lock::heldByAnother:
        if (!askRunningInstance(winnerWaitMs_))
            logFailure(QStringLiteral("Velmora уже запущена, но не отвечает на %1; этот запуск завершается")
                           .arg(path_));
        return false;
    case Lock::failed:
        // Without the lock a socket at the path may be another launch's: it is only asked, never replaced.
        if (askRunningInstance(0))
            return false;
        // Nobody answered, so the application runs without the lock; listen() then leaves anything
        // already at the path in place.
        break;
    case Lock::taken:
        // A Velmora of a version without the lock may still listen there.
        if (askRunningInstance(0)) {
            ::close(lockFd_);
            // Reset so the destructor does not close the same number again, which might by then
            // belong to another file.
            lockFd_ = -1;
            return false;
        }
        break;
    }
    listen();
    return true;
}

SingleInstance::Lock SingleInstance::takeLock() {
    const QString lock = lockPath(path_);
    QDir().mkpath(QFileInfo(lock).absolutePath());
    // O_CLOEXEC matters for the lock itself: a started program that inherited the descriptor would
    // keep the lock after this process ended. O_NOFOLLOW makes the open fail if the path is a
    // symbolic link.
    lockFd_ = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0)
        return Lock::taken;
    // Saved at once, because close() may change errno. It holds the error of open() or of flock(),
    // whichever failed.
    const int error = errno;
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    if (error == EWOULDBLOCK)
        return Lock::heldByAnother;
    logFailure(QStringLiteral("не удалось занять %1: %2; второй запуск не будет замечен")
                   .arg(lock, qt_error_string(error)));
    return Lock::failed;
}

bool SingleInstance::askRunningInstance(int waitMs) const {
    // With 0 the deadline has already passed, so the loop body runs once and does not sleep. With
    // 5000, failed attempts follow each other with 50 ms pauses until five seconds are over.
    const QDeadlineTimer deadline(waitMs);
    do {
        QLocalSocket probe;
        probe.connectToServer(path_);
        if (probe.waitForConnected(answerTimeoutMs)) {
            probe.write(reopenMessage);
            probe.waitForBytesWritten(answerTimeoutMs);
            probe.disconnectFromServer();
            // A connection counts as the answer; no reply is awaited.
            return true;
        }
        if (!deadline.hasExpired())
            QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

// Each failure here is only logged, and claim() still returns true: the application runs, but
// later launches cannot reach it.
void SingleInstance::listen() {
    const QByteArray socket = QFile::encodeName(path_);
    struct stat item {};
    // lstat() looks at the item itself, so a symbolic link counts as something other than a socket
    // and stays, even if it points to one.
    if (::lstat(socket.constData(), &item) == 0) {
        if (!S_ISSOCK(item.st_mode)) {
            logFailure(QStringLiteral("по пути сокета %1 лежит не сокет, он не удаляется; "
                                      "повторный запуск не сможет открыть окно")
                           .arg(path_));
            return;
        }
        if (lockFd_ < 0) {
            logFailure(QStringLiteral("сокет %1 не отвечает, но без блокировки не заменяется; "
                                      "повторный запуск не сможет открыть окно")
                           .arg(path_));
            return;
        }
        // A socket nobody answers on, while this process holds the lock: left by a run that crashed.
        ::unlink(socket.constData());
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        logFailure(QStringLiteral("не удалось открыть сокет %1: %2; повторный запуск не сможет открыть окно")
                       .arg(path_, server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting clients, so the queue is emptied. Each client
        // belongs to the server and would stay until the server goes, hence the deletion on
        // disconnect.
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->readAll().contains("reopen"))
                    emit reopenRequested();
            });
        }
    });
}
