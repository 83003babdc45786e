#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

// An image as the StatusNotifierItem protocol carries it: (iiay), ARGB32 in network byte order.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;

    static SniPixmap fromImage(const QImage& image);
    bool operator==(const SniPixmap&) const = default;
};
using SniPixmaps = QList<SniPixmap>;

// The ToolTip property: (sa(iiay)ss), icon name, icon, title and text.
struct SniToolTip {
    QString iconName;
    SniPixmaps pixmaps;
    QString title;
    QString text;
};

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip);
Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)

// One item of the freedesktop StatusNotifierItem protocol, published by us over D-Bus on a bus
// connection of its own as "org.kde.StatusNotifierItem-PID-N" and registered with the session's
// StatusNotifierWatcher (again whenever a watcher appears). It has no menu: a click on it (the
// host's Activate, or ContextMenu on hosts that send that for any click) calls `onActivate`.
// Besides the icon it carries a text label (XAyatanaLabel) that indicator hosts show next to it.
// Every setter publishes only a change, so an unchanged readout costs no bus traffic.
class StatusNotifierItem final : public QObject {
    Q_OBJECT
public:
    static inline const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
    static inline const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
    static inline const QString itemPath = QStringLiteral("/StatusNotifierItem");

    // `busAddress` empty: the session bus.
    StatusNotifierItem(const QString& busAddress, QString id, QString title, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether the item's name and object could be published on the bus.
    QString serviceName() const { return serviceName_; }

    // The icon at several sizes; the host picks the one that fits its slot.
    void setIcon(const SniPixmaps& pixmaps);
    void setToolTip(const QString& title, const QString& text);
    // The label and the text whose width the host should reserve for it (the longest label).
    void setLabel(const QString& label, const QString& guide);

    std::function<void(QPoint at)> onActivate;
    // Where the host said the last activation happened (global, pixels); nothing before one, or
    // when the host sent no position.
    std::optional<QPoint> activatedAt() const { return activatedAt_; }

    // What the adaptor reads.
    const QString& id() const { return id_; }
    const QString& title() const { return title_; }
    const SniPixmaps& icon() const { return icon_; }
    const SniToolTip& toolTip() const { return toolTip_; }
    const QString& label() const { return label_; }
    const QString& labelGuide() const { return guide_; }
    void activate(int x, int y);

signals:
    void NewIcon();
    void NewToolTip();
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    void registerWithWatcher();

    QString connectionName_;
    QDBusConnection bus_;
    QString serviceName_;
    bool published_ = false;
    QString id_;
    QString title_;
    SniPixmaps icon_;
    SniToolTip toolTip_;
    QString label_;
    QString guide_;
    std::optional<QPoint> activatedAt_;
};
