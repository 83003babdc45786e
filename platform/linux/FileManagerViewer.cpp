/*
 * Shows files in the desktop's file manager with one ShowItems call on the session bus, carrying
 * all paths as file URLs. If there is no bus, no such service or the send fails, QDesktopServices
 * opens a folder instead.
 */
#include "platform/linux/FileManagerViewer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString service = QStringLiteral("org.freedesktop.FileManager1");

bool fileManagerOffered(const QDBusConnection& bus) {
    QDBusConnectionInterface* interface = bus.interface();
    if (interface == nullptr)
        return false;
    if (interface->isServiceRegistered(service).value())
        return true;
    // The service isn't running, but the bus can start it when the call arrives.
    return interface->activatableServiceNames().value().contains(service);
}

} // namespace

void FileManagerViewer::activateFileViewerSelecting(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && fileManagerOffered(bus)) {
        QStringList uris;
        for (const QString& path : paths)
            uris.append(QUrl::fromLocalFile(path).toString());
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/freedesktop/FileManager1"), service, QStringLiteral("ShowItems"));
        call << uris << QString();
        // send doesn't wait for a reply: true means the message was queued, so a later error from
        // the file manager doesn't lead to the fallback.
        if (bus.send(call))
            return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(paths.first()).absolutePath()));
}
