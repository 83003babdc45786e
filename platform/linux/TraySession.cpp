#include "platform/linux/TraySession.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

#include <array>

bool TraySession::hasStatusNotifierHost(const QString& busAddress) {
    const QString name = QStringLiteral("velmora-tray-probe");
    bool hosted = false;
    {
        QDBusConnection bus = busAddress.isEmpty()
                                  ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                                  : QDBusConnection::connectToBus(busAddress, name);
        if (bus.isConnected()) {
            QDBusMessage get = QDBusMessage::createMethodCall(
                QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            get << QStringLiteral("org.kde.StatusNotifierWatcher")
                << QStringLiteral("IsStatusNotifierHostRegistered");
            get.setAutoStartService(false);
            // A watcher that does not answer within a second is as good as none.
            const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                hosted = reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return hosted;
}

bool TraySession::showsLabels(QStringView currentDesktop) {
    static constexpr std::array<QStringView, 3> labelled{u"GNOME", u"Unity", u"MATE"};
    for (QStringView desktop : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        for (QStringView known : labelled) {
            if (desktop.compare(known, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}
