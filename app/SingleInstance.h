#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running Velmora per user: the first process listens on a local socket; a later one tells it
// to reopen and exits. A socket left behind by a crashed run is replaced, never obeyed.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket in the user's runtime folder ($XDG_RUNTIME_DIR), named after the bundle identifier.
    static QString defaultSocketPath(const QString& bundleID);

    // True when this process is now the running instance; false when another one answered (it
    // has been asked to reopen) — then this process should exit.
    bool claim();

signals:
    // Another launch asked the running instance to show itself.
    void reopenRequested();

private:
    QString path_;
    QLocalServer* server_ = nullptr;
};
