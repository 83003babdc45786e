#include "modules/monitor/DetailsPanel.h"
#include "modules/monitor/MonitorModule.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "platform/linux/LinuxStatusBar.h"
#include "sim/Desktop.h"
#include "sim/SimHostStatistics.h"
#include "tests/platform/linux/TrayHostProcesses.h"
#include "tests/support/TestHost.h"
#include "tests/support/x11/X11Driver.h"
#include "tests/support/x11/XServer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTest>

#include <optional>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int slotSide = 24;
bool trayRunning = false;
// Why the tray is not running, for the tests to report.
QString trayProblem;

// A details panel that records what the module asks of it.
class RecordingPanel final : public DetailsPanel {
public:
    bool isShown() const override { return shown; }
    void show(const StatusItem&) override {
        shown = true;
        ++shows;
    }
    void hide() override { shown = false; }
    void relayout() override {}

    bool shown = false;
    int shows = 0;
};

// The pixels the X server shows in `rect` of the root window.
QImage grabScreen(const QRect& rect) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QImage image;
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const auto cookie =
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(rect.x()), int16_t(rect.y()),
                          uint16_t(rect.width()), uint16_t(rect.height()), ~0u);
        if (auto* reply = xcb_get_image_reply(connection, cookie, nullptr)) {
            const QImage view(xcb_get_image_data(reply), rect.width(), rect.height(), rect.width() * 4,
                              QImage::Format_RGB32);
            image = view.copy();
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return image;
}

// A real click of the first button at `point` through XTest.
void click(QPoint point) {
    xcb_connection_t* connection = XServer::current()->connect();
    XTestInput input(connection);
    input.moveTo({static_cast<double>(point.x()), static_cast<double>(point.y())});
    input.button(1, true);
    input.button(1, false);
    // Before closing: the server drops what a closed connection left unread, which on a busy
    // machine would be the click itself.
    input.sync();
    xcb_disconnect(connection);
}

// The rows of `image` that hold the digits: dark, colourless pixels (the marks are coloured and
// the tray is light).
std::pair<int, int> digitRows(const QImage& image) {
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.value() < 110 && c.saturation() < 60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {top, bottom};
}

// The monitor module with its readout in a real XEmbed tray (trayer on an X server of the test's
// own); figures come from recorded host statistics.
class XEmbedTrayTest : public ::testing::Test {
protected:
    XEmbedTrayTest() : desktop(clock) {
        if (!trayRunning)
            return;
        sim::SimHostStatistics& stats = desktop.hostStatistics();
        stats.memory = 8ULL << 30;
        stats.page = 4096;
        stats.vm = VmStatistics64{(3ULL << 30) / 4096, 0, 0, 0};
        bar = trayTestStatusBar(LinuxStatusBar::Tray::Kind::xembed, false, {});
        platform = std::make_unique<Platform>(withStatusBar(desktop.platform(host.services()), *bar));
        module = std::make_unique<MonitorModule>(*platform, [this](MonitorModel&) {
            auto made = std::make_unique<RecordingPanel>();
            panel = made.get();
            return made;
        });
    }

    void SetUp() override { ASSERT_TRUE(trayRunning) << trayProblem.toStdString(); }

    const LinuxStatusItem& item() const { return *static_cast<const LinuxStatusItem*>(module->item()); }
    QSystemTrayIcon& icon(std::size_t index) const {
        return static_cast<QtTraySlot&>(*item().traySlots().at(index)).icon();
    }

    // Waits until each slot is docked in the tray and the tray has stopped moving them (it makes
    // room for each new one); returns their geometries.
    std::vector<QRect> dockedSlots() {
        const auto current = [&] {
            std::vector<QRect> result;
            for (std::size_t i = 0; i < item().traySlots().size(); ++i) {
                const QRect geometry = icon(i).geometry();
                if (geometry.isEmpty() || geometry.y() > slotSide)
                    return std::vector<QRect>();
                result.push_back(geometry);
            }
            return result;
        };
        std::vector<QRect> last;
        (void)QTest::qWaitFor(
            [&] {
                QTest::qWait(150);
                std::vector<QRect> now = current();
                const bool settled = !now.empty() && now == last;
                last = std::move(now);
                return settled;
            },
            5000);
        // The tray paints a slot's background before the icon paints itself into it.
        QTest::qWait(200);
        return current();
    }

    void saveSnapshot(const QString& name) {
        const QString folder = qEnvironmentVariable("VELMORA_TRAY_SNAPSHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            grabScreen(QRect(0, 0, 8 * slotSide, slotSide))
                .scaled(8 * slotSide * 4, slotSide * 4)
                .save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop;
    std::unique_ptr<LinuxStatusBar> bar;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<MonitorModule> module;
    RecordingPanel* panel = nullptr;
};

TEST_F(XEmbedTrayTest, EachFigureDocksAsASquareSlotWhoseDigitsFillHalfItsHeight) {
    host.defaults->setValue(QStringLiteral("monitor.interval"), 2.0);
    module->apply();
    // Processor, memory, download and upload.
    ASSERT_EQ(item().traySlots().size(), 4u);
    const std::vector<QRect> docked = dockedSlots();
    ASSERT_EQ(docked.size(), 4u);
    saveSnapshot(QStringLiteral("xembed-cpu-ram-net"));
    for (std::size_t i = 0; i < docked.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect slot = docked[i];
        EXPECT_EQ(slot.width(), slot.height());
        EXPECT_GE(slot.height(), 16);
        const QImage shown = grabScreen(slot);
        const auto [top, bottom] = digitRows(shown);
        ASSERT_GE(bottom, top) << "no digits were drawn";
        EXPECT_GE(bottom - top + 1, slot.height() / 2);
        EXPECT_EQ(icon(i).toolTip(), module->titleParts().join(QStringLiteral("  ")));
    }
}

TEST_F(XEmbedTrayTest, EverySlotOpensThePanelAndTheSlotsFollowTheSwitches) {
    module->apply();
    const std::vector<QRect> docked = dockedSlots();
    ASSERT_EQ(docked.size(), 4u);
    for (std::size_t i = 0; i < docked.size(); ++i) {
        SCOPED_TRACE(i);
        const int before = panel->shows;
        panel->shown = false;
        // Apart in time, so that no two clicks make a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        click(docked[i].center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->shows == before + 1; }, 3000));
    }

    host.defaults->setValue(QStringLiteral("monitor.net"), false);
    module->apply();
    EXPECT_EQ(item().traySlots().size(), 2u);
    host.defaults->setValue(QStringLiteral("monitor.cpu"), false);
    host.defaults->setValue(QStringLiteral("monitor.ram"), false);
    module->apply();
    // Nothing to show but the monitor's symbol, in one slot.
    ASSERT_EQ(item().traySlots().size(), 1u);
    ASSERT_EQ(dockedSlots().size(), 1u);
    EXPECT_EQ(icon(0).toolTip(), QStringLiteral("Мониторинг"));
}

TEST_F(XEmbedTrayTest, AnUnchangedReadoutIsNotRepainted) {
    module->apply();
    ASSERT_EQ(dockedSlots().size(), 4u);
    const int painted = item().imageChanges();
    // The same figures again: a tick on a quiet machine.
    clock.advance(2.0);
    clock.advance(2.0);
    EXPECT_EQ(module->ticks(), 3);
    EXPECT_EQ(item().imageChanges(), painted);
}

} // namespace

// The tests need an X server with a tray before Qt connects to one, so this program starts both
// (unless it is only asked for its list of tests) and then runs the tests on the xcb platform.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    std::optional<XServer> server;
    TrayHostProcesses started;
    if (!listing) {
        server.emplace(XServer::Manager::none, 640, 240);
        const QString display = QString::fromLatin1(server->display());
        if (!server->ok())
            trayProblem = server->error();
        else if (!started.startXEmbedTray(display, slotSide))
            trayProblem = QStringLiteral("trayer did not start on ") + display +
                          QStringLiteral(" (scripts/deps.sh installs it)");
        else
            trayRunning = true;
        if (trayRunning) {
            qputenv("DISPLAY", server->display());
            qputenv("QT_QPA_PLATFORM", "xcb");
            // No StatusNotifier watcher: Qt docks its tray icons through XEmbed.
            qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        }
    }
    if (!trayRunning)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
