#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running Velmora per user. The claim is a lock file beside the socket, held for the whole
// run: taking it is atomic, so of two launches at the same moment exactly one wins, and the kernel
// lets go of it when the process ends however it ends. The winner listens on the local socket; a
// later launch asks it there to reopen and exits. A socket left by a crashed run is replaced;
// anything else at the socket's path is never removed. Failures go to the log.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `winnerWaitMs`: how long a launch that lost the claim keeps trying to reach the winner,
    // which may still be between taking the lock and listening.
    explicit SingleInstance(QString socketPath, int winnerWaitMs = 5000, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket in the user's runtime folder ($XDG_RUNTIME_DIR), named after the bundle identifier.
    static QString defaultSocketPath(const QString& bundleID);
    // The lock file of a socket: beside it, its name and ".lock".
    static QString lockPath(const QString& socketPath);

    // True when this process is now the running instance (also when the claim could not be made
    // at all: running beats not running); false when another instance holds the claim (it has
    // been asked to reopen) — then this process should exit.
    bool claim();

signals:
    // Another launch asked the running instance to show itself.
    void reopenRequested();

private:
    enum class Lock { taken, heldByAnother, failed };
    Lock takeLock();
    // Asks whoever listens on the socket to reopen; retries for `waitMs` (0: one attempt).
    bool askRunningInstance(int waitMs) const;
    void listen();

    QString path_;
    int winnerWaitMs_;
    int lockFd_ = -1;
    QLocalServer* server_ = nullptr;
};
