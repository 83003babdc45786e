#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
constexpr int answerTimeoutMs = 500;
const QByteArray reopenMessage = QByteArrayLiteral("reopen\n");
} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , path_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath(const QString& bundleID) {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder + QLatin1Char('/') + bundleID + QStringLiteral(".socket");
}

bool SingleInstance::claim() {
    {
        QLocalSocket probe;
        probe.connectToServer(path_);
        if (probe.waitForConnected(answerTimeoutMs)) {
            probe.write(reopenMessage);
            probe.waitForBytesWritten(answerTimeoutMs);
            probe.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: whatever is at the path is a leftover of a run that ended without cleanup.
    QLocalServer::removeServer(path_);
    QDir().mkpath(QFileInfo(path_).absolutePath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_))
        return true; // running without the socket beats not running at all
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->readAll().contains("reopen"))
                    emit reopenRequested();
            });
        }
    });
    return true;
}
