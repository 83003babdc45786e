#include "platform/linux/TraySession.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

#include <array>

namespace {

bool asksWatcher(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher")
        << QStringLiteral("IsStatusNotifierHostRegistered");
    get.setAutoStartService(false);
    // A watcher that does not answer within a second is as good as none.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

} // namespace

bool TraySession::hasStatusNotifierHost(const QString& busAddress) {
    // The session bus is the application's shared connection (Qt's tray uses it too); another
    // bus gets a connection of its own for the question.
    if (busAddress.isEmpty())
        return asksWatcher(QDBusConnection::sessionBus());
    const QString name = QStringLiteral("velmora-tray-probe");
    bool hosted = false;
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(busAddress, name);
        hosted = asksWatcher(bus);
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
