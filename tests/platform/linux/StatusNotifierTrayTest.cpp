/*
 * Plays the desktop's side of the StatusNotifier protocol on a private D-Bus bus and checks what
 * the monitor's tray items publish there. One bus serves the whole suite, while each test opens
 * its own connection, on which a fake watcher records registrations. A test starts the monitor,
 * waits for its items to register, then reads their properties, calls their methods or counts
 * their signals as a panel would. Watcher and monitor share this process, so waits keep the Qt
 * event loop running instead of blocking. Time for the monitor comes from a virtual clock, so
 * readouts change only when a test advances it.
 */
#include "modules/monitor/MonitorModule.h"
#include "modules/monitor/panel/MonitorPanel.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "platform/linux/LinuxStatusBar.h"
#include "platform/linux/StatusNotifierItem.h"
#include "platform/linux/TraySession.h"
#include "sim/Desktop.h"
#include "sim/SimHostStatistics.h"
#include "tests/modules/monitor/RowName.h"
#include "tests/platform/linux/TrayHostProcesses.h"
#include "tests/support/TestHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

// The session's StatusNotifierWatcher as the test plays it: it records which items register and
// reports a host, as a desktop panel's watcher does.
class TestWatcher final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    // Constantly true, so a session with this watcher on its bus counts as having a tray host.
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

    // Every registration call in order of arrival, repeats included; the restart test depends on
    // seeing the same item twice.
    QStringList registrations;

public slots:
    // Qt exports this slot under its C++ name, so the spelling is part of the D-Bus interface. A
    // repeated call grows registrations but not items_, which backs the published property and
    // holds each service once.
    void RegisterStatusNotifierItem(const QString& service) {
        registrations << service;
        if (!items_.contains(service))
            items_ << service;
        emit StatusNotifierItemRegistered(service);
    }
    // Nothing to record: hostRegistered() gives the same answer whether or not a host calls this.
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QStringList items_;
};

// What a host hears from one item: its change signals.
class HeardSignals final : public QObject {
    Q_OBJECT
public:
    // In order of arrival, so last() is the text a host would be showing now.
    QStringList labels;
    int icons = 0;
    int toolTips = 0;

public slots:
    void label(const QString& text, const QString&) { labels << text; }
    void icon() { ++icons; }
    void toolTip() { ++toolTips; }
};

namespace {

// Shared by the suite's tests; the bus daemon runs until this object is deleted.
TrayHostProcesses* processes = nullptr;
// Stays empty when the bus could not be started, and SetUp() then skips each test.
std::optional<QString> busAddress;

class StatusNotifierTrayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        processes = new TrayHostProcesses;
        busAddress = processes->startBus();
    }
    static void TearDownTestSuite() {
        delete processes;
        processes = nullptr;
    }

    // Gives the monitor fixed figures: 3 GiB in pages of 4096 bytes is 786432 pages, and 3 of 8
    // GiB is 37.5%, which the readout rounds to 38%.
    StatusNotifierTrayTest() : desktop(clock) {
        sim::SimHostStatistics& stats = desktop.hostStatistics();
        stats.memory = 8ULL << 30;
        stats.page = 4096;
        stats.vm = VmStatistics64{(3ULL << 30) / 4096, 0, 0, 0};
        stats.ticks = CpuLoadInfo{1000, 1000, 1000, 1000};
    }

    // The module goes first, while the watcher's connection is still open. hostBus is null when
    // SetUp() skipped the test. The connection's name has to be released at the end, because
    // connectToBus() hands back an existing connection of the same name instead of opening a new
    // one.
    ~StatusNotifierTrayTest() override {
        module.reset();
        if (hostBus) {
            hostBus->unregisterObject(StatusNotifierItem::watcherPath);
            hostBus->unregisterService(StatusNotifierItem::watcherService);
            hostBus.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("test-host"));
        }
    }

    // The watcher is on the bus before any test calls startMonitor(), so the first registration
    // has somewhere to go.
    void SetUp() override {
        if (!busAddress)
            GTEST_SKIP() << "dbus-daemon could not be started (scripts/deps.sh installs it)";
        hostBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(*busAddress, QStringLiteral("test-host")));
        ASSERT_TRUE(hostBus->isConnected());
        ASSERT_TRUE(hostBus->registerService(StatusNotifierItem::watcherService));
        // ExportAllContents publishes the slots, signals and properties together; without the
        // properties a client could not ask whether a host is registered.
        ASSERT_TRUE(hostBus->registerObject(StatusNotifierItem::watcherPath, &watcher,
                                            QDBusConnection::ExportAllContents));
    }

    // The monitor with its readout published on the private bus; `labels`: the host shows them.
    void startMonitor(bool labels) {
        // Order matters: the platform is built around *bar, and the module around *platform.
        bar = trayTestStatusBar(LinuxStatusBar::Tray::Kind::statusNotifier, labels, *busAddress);
        platform = std::make_unique<Platform>(withStatusBar(desktop.platform(host.services()), *bar));
        module = std::make_unique<MonitorModule>(*platform, MonitorPanel::factory(*platform));
        module->apply();
    }

    // Valid only after startMonitor(), which creates the module and makes its status bar a
    // LinuxStatusBar; the cast is unchecked.
    const LinuxStatusItem& item() const { return *static_cast<const LinuxStatusItem*>(module->item()); }
    QString service(std::size_t index) const {
        // The cast relies on startMonitor() asking for the statusNotifier kind. An index past the
        // last slot throws from at().
        return static_cast<SniTraySlot&>(*item().traySlots().at(index)).item().serviceName();
    }
    // Joined with two spaces, the form in which the label and the tooltip carry the readout, so
    // tests can compare them directly.
    QString title() const { return module->titleParts().join(QStringLiteral("  ")); }

    // A property of an item, read over the bus as a host reads it.
    QVariant property(const QString& service, const QString& name) {
        // The item lives in this process, so the call is asynchronous and the wait keeps events
        // flowing for it to answer. An error or five seconds without a reply gives an invalid
        // QVariant, which reads as an empty string or false.
        QDBusMessage get = QDBusMessage::createMethodCall(service, StatusNotifierItem::itemPath,
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << StatusNotifierItem::itemInterface << name;
        QDBusPendingCall pending = hostBus->asyncCall(get);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000) || pending.isError())
            return {};
        // Get wraps its result in a D-Bus variant, so the value is unpacked twice: from the
        // reply's argument, then from the QDBusVariant.
        return pending.reply().arguments().value(0).value<QDBusVariant>().variant();
    }

    SniPixmaps icon(const QString& service) {
        // An array of structures arrives as a QDBusArgument still to be decoded, hence the stream
        // operator rather than a plain conversion.
        const QVariant value = property(service, QStringLiteral("IconPixmap"));
        SniPixmaps pixmaps;
        value.value<QDBusArgument>() >> pixmaps;
        return pixmaps;
    }

    // Returns once the item has replied. A failed assertion leaves only this helper, and the
    // calling test goes on with the failure recorded.
    void call(const QString& service, const QString& method, int x, int y) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, StatusNotifierItem::itemPath,
                                                              StatusNotifierItem::itemInterface, method);
        message << x << y;
        QDBusPendingCall pending = hostBus->asyncCall(message);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 5000));
        ASSERT_FALSE(pending.isError()) << pending.error().message().toStdString();
    }

    void listen(const QString& service, HeardSignals& heard) {
        const QString path = StatusNotifierItem::itemPath;
        const QString interface = StatusNotifierItem::itemInterface;
        // The slots are matched by their signature text, so it has to agree with HeardSignals;
        // label() takes two strings because the signal carries two.
        ASSERT_TRUE(hostBus->connect(service, path, interface, QStringLiteral("XAyatanaNewLabel"), &heard,
                                     SLOT(label(QString, QString))));
        ASSERT_TRUE(
            hostBus->connect(service, path, interface, QStringLiteral("NewIcon"), &heard, SLOT(icon())));
        ASSERT_TRUE(hostBus->connect(service, path, interface, QStringLiteral("NewToolTip"), &heard,
                                     SLOT(toolTip())));
        // The match rules reach the bus before anything is sent.
        QTest::qWait(100);
    }

    // With VELMORA_TRAY_SNAPSHOTS set: the 22-pixel images the host received, side by side, on a
    // light panel colour, enlarged four times (to look at, not to compare).
    static void saveReceived(const QString& name, const QList<SniPixmaps>& items) {
        const QString folder = qEnvironmentVariable("VELMORA_TRAY_SNAPSHOTS");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        // Each image takes 26 pixels, 22 for itself and 4 of gap, after a margin of 2. Four items
        // give a strip of 106 by 26, with the last image starting at x = 80, and the saved picture
        // is 424 by 104.
        QImage strip(26 * int(items.size()) + 2, 26, QImage::Format_ARGB32);
        strip.fill(QColor(0xd6, 0xd6, 0xd6));
        QPainter painter(&strip);
        for (qsizetype i = 0; i < items.size(); ++i) {
            for (const SniPixmap& pixmap : items[i]) {
                if (pixmap.width != 22)
                    continue;
                QImage image(pixmap.width, pixmap.height, QImage::Format_ARGB32);
                const auto* argb = reinterpret_cast<const quint32*>(pixmap.argb.constData());
                // The protocol sends ARGB pixels in network byte order, so each one is converted
                // before it can serve as a QRgb on a little-endian machine.
                for (int y = 0; y < pixmap.height; ++y)
                    for (int x = 0; x < pixmap.width; ++x)
                        image.setPixel(x, y, qFromBigEndian(argb[y * pixmap.width + x]));
                painter.drawImage(QPoint(2 + 26 * int(i), 2), image);
            }
        }
        painter.end();
        strip.scaled(strip.size() * 4).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Counts calls rather than distinct items, so registered(2) is also met by one item that
    // registers twice.
    bool registered(int count) {
        return QTest::qWaitFor([&] { return watcher.registrations.size() >= count; }, 5000);
    }

    // Members are destroyed from the last to the first, so this order keeps each object alive
    // longer than those built on it: clock before desktop, bar before platform, platform before
    // module.
    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop;
    TestWatcher watcher;
    std::unique_ptr<QDBusConnection> hostBus;
    std::unique_ptr<LinuxStatusBar> bar;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<MonitorModule> module;
};

TEST_F(StatusNotifierTrayTest, TheItemRegistersAndCarriesTheReadoutAsItsLabel) {
    startMonitor(true);
    ASSERT_EQ(item().traySlots().size(), 1u);
    ASSERT_TRUE(registered(1));
    EXPECT_EQ(watcher.registrations.first(), service(0));
    // The process id in the name keeps items of different processes apart on one bus.
    EXPECT_TRUE(service(0).startsWith(
        QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid())));
    // Processor load needs two readings to compare, so the first readout shows 0%.
    const QString shown = title();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("CPU 0%  RAM 38%")));
    EXPECT_EQ(property(service(0), QStringLiteral("XAyatanaLabel")).toString(), shown);
    EXPECT_EQ(property(service(0), QStringLiteral("Id")).toString(), QStringLiteral("app.velmora.monitor"));
    EXPECT_FALSE(property(service(0), QStringLiteral("ItemIsMenu")).toBool());
    const SniPixmaps pixmaps = icon(service(0));
    ASSERT_EQ(pixmaps.size(), 4);
    for (const SniPixmap& pixmap : pixmaps) {
        EXPECT_EQ(pixmap.width, pixmap.height);
        // Four bytes per pixel: an image 22 pixels wide has to carry 22 * 22 * 4 = 1936 bytes.
        EXPECT_EQ(pixmap.argb.size(), pixmap.width * pixmap.height * 4);
    }
    SniToolTip toolTip;
    property(service(0), QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
    EXPECT_EQ(toolTip.text, shown);

    HeardSignals heard;
    listen(service(0), heard);
    // A busier processor: the next tick changes the label, and the host hears the new one.
    desktop.hostStatistics().ticks = CpuLoadInfo{1250, 1250, 1500, 1000};
    // The counters grew by 250, 250, 500 and 0. Idle time is the third, so 500 of the 1000 new
    // ticks were busy, which is the 50% expected below.
    clock.advance(2.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.labels.isEmpty(); }, 5000));
    EXPECT_EQ(heard.labels.last(), title());
    EXPECT_TRUE(heard.labels.last().startsWith(QStringLiteral("CPU 50%")));
    EXPECT_EQ(property(service(0), QStringLiteral("XAyatanaLabel")).toString(), title());

    // The same figures on the next tick: nothing is sent at all.
    desktop.hostStatistics().ticks = CpuLoadInfo{1500, 1500, 2000, 1000};
    // The counters have again grown by 250, 250, 500 and 0, so the load is still 50% although the
    // raw numbers differ.
    const QStringList labelsBefore = heard.labels;
    const int iconsBefore = heard.icons;
    const int toolTipsBefore = heard.toolTips;
    clock.advance(2.0);
    // Silence has no condition to wait for, so a fixed pause gives any stray signal time to arrive
    // before the counts are compared.
    QTest::qWait(300);
    EXPECT_EQ(heard.labels, labelsBefore);
    EXPECT_EQ(heard.icons, iconsBefore);
    EXPECT_EQ(heard.toolTips, toolTipsBefore);
}

TEST_F(StatusNotifierTrayTest, ActivationOpensThePanelAndAgainClosesIt) {
    startMonitor(true);
    ASSERT_TRUE(registered(1));
    ASSERT_NE(module->panel(), nullptr);
    EXPECT_FALSE(module->panel()->isShown());
    // The two numbers are the screen position a host passes along with a click.
    call(service(0), QStringLiteral("Activate"), 900, 12);
    EXPECT_TRUE(QTest::qWaitFor([&] { return module->panel()->isShown(); }, 3000));
    // Hosts that send every click as a context-menu request: the item has no menu, so it toggles.
    clock.advance(1.0);
    // The same panel has to close now, which shows that both methods lead to one toggle.
    call(service(0), QStringLiteral("ContextMenu"), 900, 12);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !module->panel()->isShown(); }, 3000));
}

TEST_F(StatusNotifierTrayTest, WithoutLabelsEachFigureIsAnItemOfItsOwn) {
    startMonitor(false);
    // Processor, memory, download, upload.
    ASSERT_EQ(item().traySlots().size(), 4u);
    ASSERT_TRUE(registered(4));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(watcher.registrations.contains(service(i)));
        // A host without labels would drop the text, so the figure has to be in the image alone.
        EXPECT_TRUE(property(service(i), QStringLiteral("XAyatanaLabel")).toString().isEmpty());
        const SniPixmaps pixmaps = icon(service(i));
        ASSERT_FALSE(pixmaps.isEmpty());
        EXPECT_EQ(pixmaps.first().width, pixmaps.first().height);
    }
    // Processor and memory must give different images, or the user could not tell the items apart.
    EXPECT_NE(icon(service(0)), icon(service(1)));
    saveReceived(QStringLiteral("status-notifier-icons"),
                 {icon(service(0)), icon(service(1)), icon(service(2)), icon(service(3))});
    // The last item is used to show that the panel does not depend on the first one.
    call(service(3), QStringLiteral("Activate"), 0, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return module->panel()->isShown(); }, 3000));

    // One switch governs both download and upload, so four items become two once apply() has read
    // the setting.
    host.defaults->setValue(QStringLiteral("monitor.net"), false);
    module->apply();
    ASSERT_EQ(item().traySlots().size(), 2u);
}

TEST_F(StatusNotifierTrayTest, AWatcherThatStartsAgainLearnsOfTheItemAgain) {
    startMonitor(true);
    ASSERT_TRUE(registered(1));
    // The panel restarts: its watcher leaves the bus and comes back.
    hostBus->unregisterService(StatusNotifierItem::watcherService);
    // Lets the loss of the watcher's name be noticed before it returns. The watcher object stays
    // exported meanwhile; only the name goes away.
    QTest::qWait(100);
    ASSERT_TRUE(hostBus->registerService(StatusNotifierItem::watcherService));
    ASSERT_TRUE(registered(2));
    // The item must announce itself under its old service name, not as a new item.
    EXPECT_EQ(watcher.registrations.at(1), service(0));
}

TEST_F(StatusNotifierTrayTest, TheSessionReportsAHostOnlyWhenAWatcherSaysSo) {
    // The probe blocks, and the watcher answers on this thread: the probe runs on another one.
    const auto probe = [] {
        // The address is read from the suite's global, so the lambda needs no capture.
        auto answer =
            std::async(std::launch::async, [] { return TraySession::hasStatusNotifierHost(*busAddress); });
        // A wait_for() of zero only polls the future, leaving this thread free to serve the
        // watcher's reply between checks.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return answer.get();
    };
    EXPECT_TRUE(probe());
    hostBus->unregisterService(StatusNotifierItem::watcherService);
    // The bus itself still runs here, so a reachable bus without a watcher must also count as no
    // host.
    EXPECT_FALSE(probe());
}

// One desktop and the answer expected for it; desktop may hold several names separated by colons.
struct LabelCase {
    const char* name;
    const char* desktop;
    bool labels;
};

class ShowsLabelsTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ShowsLabelsTest, KnownIndicatorHostsShowLabels) {
    EXPECT_EQ(TraySession::showsLabels(QString::fromUtf8(GetParam().desktop)), GetParam().labels);
}

// In the two rows with a colon, GNOME comes second and labels are still expected, so the whole
// list counts and not just its first name.
INSTANTIATE_TEST_SUITE_P(Desktops, ShowsLabelsTest,
                         ::testing::Values(LabelCase{"gnome", "GNOME", true},
                                           LabelCase{"ubuntu", "ubuntu:GNOME", true},
                                           LabelCase{"unity", "Unity", true}, LabelCase{"mate", "MATE", true},
                                           LabelCase{"plasma", "KDE", false},
                                           LabelCase{"xfce", "XFCE", false}, LabelCase{"lxqt", "LXQt", false},
                                           LabelCase{"none", "", false},
                                           LabelCase{"flashback", "GNOME-Flashback:GNOME", true}),
                         RowName());

} // namespace

#include "StatusNotifierTrayTest.moc"
