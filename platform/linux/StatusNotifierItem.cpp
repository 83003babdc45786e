/*
 * Publishes one tray item over D-Bus and turns the host's clicks into a callback. The item holds
 * the state; an adaptor, created as its child, exposes that state as properties, passes method
 * calls to `activate` and relays the item's change signals. The constructor connects, exports the
 * name and object, and only then announces the item to the watcher, so a host that hears of it
 * finds something to read. The setters store a changed value before they signal it, because hosts
 * answer a signal by reading the property.
 */
#include "platform/linux/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QtEndian>

#include <atomic>
#include <mutex>

namespace {

// Numbers the items of this process. Qt finds connections by name, so two items with one name
// would share a connection, and the first one destroyed would disconnect it for both.
std::atomic<int> nextInstance{1};

void registerTypes() {
    // QtDBus can only send these types once they are registered. The pixmap comes first, as the
    // list and the tooltip are built from it.
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<SniPixmap>();
        qDBusRegisterMetaType<SniPixmaps>();
        qDBusRegisterMetaType<SniToolTip>();
    });
}

} // namespace

SniPixmap SniPixmap::fromImage(const QImage& image) {
    // Brings any source format to 32 bits a pixel, which the copy below relies on. A null image
    // gives 0x0 and no bytes.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    SniPixmap pixmap{argb.width(), argb.height(), QByteArray()};
    // Four bytes a pixel, so 22x22 takes 1936 bytes; the cast makes the product 64-bit on 64-bit
    // systems before it can overflow an int.
    pixmap.argb.resize(qsizetype(argb.width()) * argb.height() * 4);
    auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        // The pixel 0x80FF0000 is sent as the bytes 80 FF 00 00 on any machine: alpha, red, green,
        // blue.
        for (int x = 0; x < argb.width(); ++x)
            *out++ = qToBigEndian(row[x]);
    }
    return pixmap;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap) {
    argument.beginStructure();
    // The order of the fields is the wire format (iiay), and the reading operator must follow the
    // same order.
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip) {
    argument.beginStructure();
    // Gives (sa(iiay)ss); the pixmap list goes through the SniPixmap operator above.
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip) {
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.text;
    argument.endStructure();
    return argument;
}

// The org.kde.StatusNotifierItem interface of one item; it reads everything from the item and
// relays the item's change signals.
class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ empty)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(SniPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(SniPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(SniPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ labelGuide)
    Q_PROPERTY(uint XAyatanaOrderingIndex READ orderingIndex)

public:
    // ExportAdaptors looks for adaptors among the direct children of the registered object, so the
    // item must be the parent; it also deletes the adaptor.
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item) : QDBusAbstractAdaptor(item), item_(item) {
        // Qt relays a signal of the item only to one here with the same name and parameters, so
        // the two declarations must change together.
        setAutoRelaySignals(true);
    }

    QString category() const { return QStringLiteral("SystemServices"); }
    QString id() const { return item_->id(); }
    QString title() const { return item_->title(); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    // Stands for the icon names the item does not have; the icon travels as pixels in IconPixmap.
    QString empty() const { return {}; }
    SniPixmaps iconPixmap() const { return item_->icon(); }
    SniPixmaps noPixmaps() const { return {}; }
    SniToolTip toolTip() const { return item_->toolTip(); }
    // Tells the host to call Activate on a click instead of opening a menu.
    bool itemIsMenu() const { return false; }
    // The path hosts recognise as "this item has no menu".
    QDBusObjectPath menu() const { return QDBusObjectPath(QStringLiteral("/NO_DBUSMENU")); }
    QString label() const { return item_->label(); }
    QString labelGuide() const { return item_->labelGuide(); }
    uint orderingIndex() const { return 0; }

public slots:
    // Slot names are the method names on the bus, so their spelling and parameter types are fixed
    // by the protocol.
    void Activate(int x, int y) { item_->activate(x, y); }
    void SecondaryActivate(int x, int y) { item_->activate(x, y); }
    // The item has no menu to show, so a secondary click opens what a primary one does.
    void ContextMenu(int x, int y) { item_->activate(x, y); }
    // Accepted and ignored, so a host that sends it gets a normal reply instead of an
    // unknown-method error.
    void Scroll(int, const QString&) {}
    void ProvideXdgActivationToken(const QString&) {}

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    StatusNotifierItem* item_;
};

// `bus_` is opened under `connectionName_`, which therefore has to stay declared before it in the
// class.
StatusNotifierItem::StatusNotifierItem(const QString& busAddress, QString id, QString title, QObject* parent)
    : QObject(parent)
    , connectionName_(QStringLiteral("velmora-status-notifier-%1").arg(nextInstance.fetch_add(1)))
    , bus_(busAddress.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_)
                                : QDBusConnection::connectToBus(busAddress, connectionName_))
    , id_(std::move(id))
    , title_(std::move(title)) {
    registerTypes();
    toolTip_.title = title_;
    // Without a bus the item still works as an object: the setters store their values, but nothing
    // is published.
    if (!bus_.isConnected())
        return;
    new StatusNotifierItemAdaptor(this);
    // The last part of the connection name is the instance number: process 4242 with
    // "velmora-status-notifier-3" becomes "org.kde.StatusNotifierItem-4242-3".
    serviceName_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(connectionName_.section(u'-', -1));
    published_ = bus_.registerService(serviceName_) &&
                 bus_.registerObject(itemPath, this, QDBusConnection::ExportAdaptors);
    if (!published_)
        return;
    // A watcher that starts (or restarts with the panel) learns of the item again.
    auto* watcher =
        new QDBusServiceWatcher(watcherService, bus_, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { registerWithWatcher(); });
    // The signal above reports only watchers that appear from now on; this call reaches one that
    // is already running.
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    if (published_) {
        bus_.unregisterObject(itemPath);
        bus_.unregisterService(serviceName_);
    }
    // Done even for an item that was not published, since Qt keeps the connection under its name
    // until told to drop it.
    QDBusConnection::disconnectFromBus(connectionName_);
}

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call = QDBusMessage::createMethodCall(watcherService, watcherPath, watcherService,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    // Given a bare service name, the watcher looks for the object at the protocol's standard path,
    // which is why `itemPath` must not change.
    call << serviceName_;
    // Nobody waits for the answer: without a watcher the call fails and the item waits for one.
    call.setAutoStartService(false);
    bus_.asyncCall(call);
}

void StatusNotifierItem::setIcon(const SniPixmaps& pixmaps) {
    // Compares sizes and pixel bytes, so an icon repainted with the same result sends no signal.
    if (pixmaps == icon_)
        return;
    icon_ = pixmaps;
    emit NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& title, const QString& text) {
    if (title == toolTip_.title && text == toolTip_.text)
        return;
    toolTip_.title = title;
    toolTip_.text = text;
    emit NewToolTip();
}

void StatusNotifierItem::setLabel(const QString& label, const QString& guide) {
    if (label == label_ && guide == guide_)
        return;
    label_ = label;
    guide_ = guide;
    // This signal carries the new values itself, unlike NewIcon and NewToolTip, which only say
    // that something changed.
    emit XAyatanaNewLabel(label_, guide_);
}

void StatusNotifierItem::activate(int x, int y) {
    // Hosts that do not know where the item is send (0, 0).
    activatedAt_ = (x != 0 || y != 0) ? std::optional<QPoint>(QPoint(x, y)) : std::nullopt;
    // The position is stored first so that the callback can ask `activatedAt()`. Its own argument
    // is (0, 0) when the host sent none, which only `activatedAt()` tells apart.
    if (onActivate)
        onActivate(activatedAt_.value_or(QPoint()));
}

#include "StatusNotifierItem.moc"
