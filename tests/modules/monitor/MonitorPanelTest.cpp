/*
 * Exercises the monitor's views and its popup panel over a simulated desktop with recorded figures
 * and a virtual clock. Tests change the simulated statistics, ask the model to sample or to
 * refresh its processes, let queued work and Qt events run, and then read texts, icons and colours
 * from the views. The panel tests add a status item with a fixed frame and check where the panel
 * is placed, which presses close it and when it may be shown again. A few tests inspect painted
 * pixels for the outline, the shadow and the legend dots.
 */
#include "modules/monitor/panel/MonitorPanel.h"

#include "core/Localization.h"
#include "modules/monitor/MonitorDisplay.h"
#include "modules/monitor/MonitorModel.h"
#include "modules/monitor/panel/MonitorDetails.h"
#include "modules/monitor/panel/MonitorPopover.h"
#include "modules/monitor/panel/MonitorViews.h"
#include "modules/monitor/panel/SystemMonitorApp.h"
#include "platform/ScreenSpaceQt.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "sim/SimHostStatistics.h"
#include "sim/SimStatusBar.h"
#include "tests/support/Readability.h"
#include "tests/support/TestHost.h"
#include "ui/MonoDigits.h"
#include "ui/SystemColors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// With a maximum of 100 the current capacity is the level in percent. The numbers are wrapped as
// qint64 because the battery reader rejects capacities of another type, such as a double.
PowerSourceDescription internalBattery(qint64 level, bool charging) {
    return {{QStringLiteral("Type"), QStringLiteral("InternalBattery")},
            {QStringLiteral("Current Capacity"), level},
            {QStringLiteral("Max Capacity"), qint64(100)},
            {QStringLiteral("Is Charging"), charging},
            {QStringLiteral("Time to Empty"), qint64(135)}};
}

// A model over recorded figures, the views that show it, and a desktop with one screen.
class MonitorViewsTest : public ::testing::Test {
protected:
    MonitorViewsTest() : desktop(clock) {
        // The second rectangle leaves out a strip of 25 at the top of the screen, with y counted
        // upwards. The status item of the panel tests, from 878 to 900, lies in that strip.
        desktop.addScreen({Rect{0, 0, 1440, 900}, Rect{0, 0, 1440, 875}, 1.0, 0});
        stats().memory = 8ULL << 30;
        stats().page = 4096;
        // Memory is counted in pages: 2 GiB / 4096 is 524288 pages and 1 GiB is 262144, together
        // the 3 of 8 GB that the memory block is expected to show.
        stats().vm = VmStatistics64{(2ULL << 30) / 4096, 0, (1ULL << 30) / 4096, 0};
        stats().volume = VolumeCapacities{1000LL << 30, 250LL << 30};
    }

    sim::SimHostStatistics& stats() { return desktop.hostStatistics(); }
    // Runs the work queued on the virtual clock first and Qt's events second, so that events
    // posted by that work are handled in the same call.
    void settle() {
        clock.runPending();
        QCoreApplication::processEvents();
    }

    // desktop is built on clock, and model on both, so this order of declaration has to stay.
    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop;
    MonitorModel model{desktop.hostStatistics(), clock};
};

TEST_F(MonitorViewsTest, DetailsShowTheFiguresThroughTheFormatters) {
    model.sample();
    MonitorDetails details(model, false);
    // Needed because these details are never shown, and hidden details do not redraw themselves
    // after a sample.
    details.refresh();
    EXPECT_EQ(details.cpuBlock()->value(), QStringLiteral("0%"));
    EXPECT_EQ(details.memoryBlock()->value(), QStringLiteral("3 ГБ из 8 ГБ"));
    EXPECT_EQ(details.diskBlock()->value(), QStringLiteral("свободно 250 ГБ"));
    EXPECT_EQ(details.cpuBlock()->icon(), QStringLiteral("cpu"));
    EXPECT_EQ(details.memoryBlock()->icon(), QStringLiteral("memorychip"));
    EXPECT_EQ(details.networkBlock()->icon(), QStringLiteral("network"));
    EXPECT_EQ(details.diskBlock()->icon(), QStringLiteral("internaldrive"));
    EXPECT_EQ(details.networkBlock()->value(), QString());
}

TEST_F(MonitorViewsTest, WithoutABatteryOrProcessesThoseBlocksAreAbsent) {
    model.sample();
    // The second argument decides whether there is a process list at all. With false the accessor
    // returns null; with true the widget exists but stays hidden while it has no rows.
    MonitorDetails page(model, false);
    EXPECT_TRUE(page.batteryBlock()->isHidden());
    EXPECT_EQ(page.processList(), nullptr);

    MonitorDetails panel(model, true);
    ASSERT_NE(panel.processList(), nullptr);
    // Asked for, but the list is still empty.
    EXPECT_TRUE(panel.processList()->isHidden());
}

TEST_F(MonitorViewsTest, TheBatteryBlockAppearsWithItsSymbolAndColour) {
    MonitorDetails details(model, false);
    // Shown before the sample is taken, since the battery block only follows the model while the
    // details are visible.
    details.show();
    stats().sources = std::vector<std::optional<PowerSourceDescription>>{internalBattery(20, false)};
    model.sample();
    settle();
    ASSERT_FALSE(details.batteryBlock()->isHidden());
    EXPECT_EQ(details.batteryBlock()->value(), QStringLiteral("20%"));
    EXPECT_EQ(details.batteryBlock()->icon(), QStringLiteral("battery.25"));
    auto* bar = details.batteryBlock()->findChild<BarView*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->color(), SystemColor::red());

    stats().sources = std::vector<std::optional<PowerSourceDescription>>{internalBattery(21, true)};
    model.sample();
    settle();
    EXPECT_EQ(details.batteryBlock()->icon(), QStringLiteral("battery.100.bolt"));
    // The bar is still the widget found after the first sample, so the block has to recolour it
    // and not replace it.
    EXPECT_EQ(bar->color(), SystemColor::green());
}

TEST_F(MonitorViewsTest, TheProcessListShowsTheBusiestWithTheirColumns) {
    MonitorDetails details(model, true);
    details.show();
    // A row holds the processor share in percent, the memory in KiB and a name that may contain
    // spaces. 12.4 is shown as 12%, and 153600 / 1024 gives 150 МБ.
    stats().listing = QByteArray(" 12.4 153600 Web Content\n 3.0 2048 sh\n");
    model.refreshProcesses();
    settle();
    ASSERT_FALSE(details.processList()->isHidden());
    QStringList shown;
    // Labels whose row is hidden are left out, so a row kept without content does not count as
    // shown. The remaining texts come as name, share and memory for each process.
    for (const TextLine* label : details.processList()->findChildren<TextLine*>())
        if (!label->parentWidget()->isHidden())
            shown << label->text();
    EXPECT_EQ(shown, (QStringList{"Web Content", "12%", "150 МБ", "sh", "3%", "2 МБ"}));
}

TEST_F(MonitorViewsTest, TheFooterGivesOurOwnShareAndMemoryFromTheListing) {
    MonitorPopover popover(model, {});
    popover.show();
    // Until a listing has given our own figures, the line holds nothing but the name.
    EXPECT_EQ(popover.ownCost()->text(), QStringLiteral("Velmora"));
    stats().listing = QByteArray(" 12.4 153600 Web Content\n 0.6 38912 velmora\n");
    // Our own figures come from a separate listing, not from the row in the general one. 0.6
    // rounds to 1%, and 38912 / 1024 is 38 МБ.
    stats().ownListing = QByteArray(" 0.6 38912 velmora\n");
    model.refreshProcesses();
    settle();
    EXPECT_EQ(popover.ownCost()->text(), QStringLiteral("Velmora · 1% · 38 МБ"));
    // A listing without our own line keeps the last figures.
    stats().ownListing.reset();
    model.refreshProcesses();
    settle();
    EXPECT_EQ(popover.ownCost()->text(), QStringLiteral("Velmora · 1% · 38 МБ"));
}

TEST_F(MonitorViewsTest, HiddenDetailsCatchUpWhenShown) {
    MonitorDetails details(model, false);
    stats().sources = std::vector<std::optional<PowerSourceDescription>>{internalBattery(50, false)};
    model.sample();
    settle();
    // Nothing is redrawn while hidden.
    EXPECT_TRUE(details.batteryBlock()->isHidden());
    // There is no settle() between this call and the checks, so showing the details has to bring
    // them up to date by itself.
    details.show();
    EXPECT_FALSE(details.batteryBlock()->isHidden());
    EXPECT_EQ(details.batteryBlock()->value(), QStringLiteral("50%"));
}

TEST_F(MonitorViewsTest, TheBarEasesToANewFractionInsteadOfJumping) {
    BarView bar(SystemColor::teal());
    bar.setFraction(0.2);
    EXPECT_DOUBLE_EQ(bar.shownFraction(), 0.2);
    // The first fraction was taken over at once. From the second on, fraction() reports the target
    // of 0.8 straight away while shownFraction() starts at the old 0.2; no events run in between,
    // so the animation has not moved yet.
    bar.setFraction(0.8);
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.8);
    EXPECT_DOUBLE_EQ(bar.shownFraction(), 0.2);
}

TEST(MonoDigitsTest, EveryDigitTakesTheSameWidth) {
    const QFont font = MonoDigits::titleFont(StatusTitleFont{});
    // In many proportional fonts 11 is narrower than 88. Equal widths keep a title the same size
    // while its figures change.
    EXPECT_DOUBLE_EQ(MonoDigits::width(QStringLiteral("CPU 11%"), font),
                     MonoDigits::width(QStringLiteral("CPU 88%"), font));
    EXPECT_DOUBLE_EQ(MonoDigits::width(QStringLiteral("1"), font),
                     MonoDigits::width(QStringLiteral("0"), font));
}

TEST(SystemMonitorAppTest, OpensTheFirstInstalledMonitorOrNothing) {
    // The lookup passed in replaces a search for installed programs and returns an empty string
    // for a name it does not find. Two names are found here, so the result also shows that
    // ksysguard is preferred to lxtask.
    EXPECT_EQ(SystemMonitorApp::choose([](const QString& name) {
                  return name == u"ksysguard" || name == u"lxtask" ? QStringLiteral("/usr/bin/") + name
                                                                   : QString();
              }),
              QStringLiteral("/usr/bin/ksysguard"));
    EXPECT_TRUE(SystemMonitorApp::choose([](const QString&) { return QString(); }).isEmpty());
}

// The panel window on the desktop's screens, shown below a simulated status item.
class MonitorPanelTest : public MonitorViewsTest {
protected:
    // The base fixture is complete by now, so its desktop can supply the platform. The item gets a
    // frame here because the panel stays hidden for an item without one.
    MonitorPanelTest() : platform(desktop.platform(host.services())) {
        item = desktop.statusBar().statusItem(StatusBar::variableLength);
        simItem()->frame = Rect{1300, 878, 100, 22};
        model.sample();
    }

    // The same item from the simulation's side, where its frame can be changed. front() relies on
    // the constructor having created it before any other.
    sim::SimStatusItem* simItem() { return desktop.statusBar().items().front(); }
    // Worked out anew on each call from the popover's present fitting height, so it stays right
    // after the content has grown. panelFrame answers in the desktop's coordinates, which toGlobal
    // turns into Qt's. The item must have a frame, as buttonFrame() is dereferenced.
    QRect expectedGeometry() {
        const Rect frame =
            MonitorDisplay::panelFrame(*item->buttonFrame(), {320, double(panel.popover()->fittingHeight())},
                                       desktop.screens(), std::nullopt);
        return ScreenSpaceQt::toGlobal(frame, QGuiApplication::primaryScreen()->geometry());
    }

    // panel is built from platform.screens and its callback writes to monitorsOpened, so both are
    // declared before it and outlive it.
    Platform platform;
    std::unique_ptr<StatusItem> item;
    int monitorsOpened = 0;
    MonitorPanel panel{model, platform.screens, clock, [this] { ++monitorsOpened; }};
};

TEST_F(MonitorPanelTest, ShowsBelowTheItemAndWatchesForPressesOutside) {
    EXPECT_FALSE(panel.isShown());
    panel.show(*item);
    ASSERT_TRUE(panel.isShown());
    EXPECT_TRUE(panel.isWatchingClicks());
    EXPECT_EQ(panel.anchor(), (Rect{1300, 878, 100, 22}));
    EXPECT_EQ(panel.window()->geometry(), expectedGeometry());
    EXPECT_EQ(panel.window()->width(), MonitorPopover::contentWidth);
    panel.hide();
    EXPECT_FALSE(panel.isShown());
    EXPECT_FALSE(panel.isWatchingClicks());
}

TEST_F(MonitorPanelTest, AnItemWithoutAWindowLeavesThePanelHidden) {
    // Without a frame there is no place to hang the panel from, so show() must neither open it nor
    // start watching for presses.
    simItem()->frame.reset();
    panel.show(*item);
    EXPECT_FALSE(panel.isShown());
    EXPECT_FALSE(panel.isWatchingClicks());
}

TEST_F(MonitorPanelTest, APressInAnotherWindowOfTheApplicationHidesItAndAPressInsideDoesNot) {
    QWidget other;
    other.resize(200, 200);
    other.show();
    panel.show(*item);
    QTest::mousePress(panel.popover(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(panel.isShown());
    // A right press here and a left press in the next test: both buttons have to close the panel.
    QTest::mousePress(&other, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(panel.isShown());
    EXPECT_FALSE(panel.isWatchingClicks());
}

TEST_F(MonitorPanelTest, ThePressOnTheItemThatClosedItDoesNotReopenIt) {
    QWidget other;
    other.show();
    panel.show(*item);
    QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_FALSE(panel.isShown());
    // The same click then reaches the item's toggle, which finds the panel hidden.
    panel.show(*item);
    EXPECT_FALSE(panel.isShown());
    // Until the virtual clock moves on, a request to show counts as part of the press that closed
    // the panel. One step is enough to lift that.
    clock.advance(1);
    panel.show(*item);
    EXPECT_TRUE(panel.isShown());
}

TEST_F(MonitorPanelTest, GrowsWhenTheBatteryAppears) {
    panel.show(*item);
    const int before = panel.window()->height();
    stats().sources = std::vector<std::optional<PowerSourceDescription>>{internalBattery(80, false)};
    model.sample();
    settle();
    EXPECT_GT(panel.window()->height(), before);
    // expectedGeometry() now uses the larger fitting height, so the window must be placed anew
    // below the item and not merely be taller.
    EXPECT_EQ(panel.window()->geometry(), expectedGeometry());
}

TEST_F(MonitorPanelTest, TheSystemMonitorButtonOpensIt) {
    EXPECT_EQ(panel.popover()->systemMonitorButton()->text(), QStringLiteral("Мониторинг активности"));
    panel.popover()->systemMonitorButton()->click();
    // The callback given to the panel only counts, so the test starts no program.
    EXPECT_EQ(monitorsOpened, 1);
}

TEST_F(MonitorPanelTest, EveryTextFollowsALanguageSwitchOnTheNextShowing) {
    stats().listing = QByteArray(" 12.4 153600 Web Content\n");
    model.refreshProcesses();
    settle();
    panel.show(*item);
    panel.hide();
    // Changed while the panel is hidden and its widgets already exist, so the next show() has to
    // replace texts that were set in the earlier language.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    panel.show(*item);
    MonitorDetails* details = panel.popover()->details();
    EXPECT_EQ(details->cpuBlock()->title(), QStringLiteral("CPU"));
    EXPECT_EQ(details->memoryBlock()->title(), QStringLiteral("Memory"));
    EXPECT_EQ(details->networkBlock()->title(), QStringLiteral("Network"));
    EXPECT_EQ(details->diskBlock()->title(), QStringLiteral("Disk"));
    EXPECT_EQ(details->batteryBlock()->title(), QStringLiteral("Battery"));
    EXPECT_EQ(details->processHeading()->text(), QStringLiteral("Top processes"));
    EXPECT_EQ(panel.popover()->systemMonitorButton()->text(), QStringLiteral("Activity Monitor"));
    // Formatted values have to change language along with the titles.
    EXPECT_EQ(details->diskBlock()->value(), QStringLiteral("250 GB free"));
}

TEST_F(MonitorViewsTest, LegendDotsAreCircles) {
    Legend legend(SystemColor::purple(), QStringLiteral("Apps 1 GB"));
    ASSERT_EQ(legend.dot()->size(), QSize(7, 7));
    // What the dot itself paints, on a transparent ground.
    QImage dot(7, 7, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    // The empty flags leave out DrawWindowBackground, which render() would otherwise use; a filled
    // background could make the corners opaque and hide the shape of the dot.
    legend.dot()->render(&dot, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(qAlpha(dot.pixel(0, 0)), 0) << "a corner outside the circle";
    EXPECT_EQ(qAlpha(dot.pixel(6, 6)), 0);
    EXPECT_EQ(QColor(dot.pixel(3, 3)).rgb(), SystemColor::purple().rgb());
}

TEST_F(MonitorPanelTest, WithoutACompositorThePanelHasAnOutlineAndNoShadowRoom) {
    EXPECT_FALSE(panel.castsShadow());
    panel.show(*item);
    EXPECT_EQ(panel.panelGeometry(), panel.window()->geometry());
    const QImage image = panel.window()->grab().toImage();
    // The outline at the middle of the left edge differs from the panel's own ground inside it.
    const QColor edge(image.pixel(0, image.height() / 2));
    const QColor inside(image.pixel(3, image.height() / 2));
    EXPECT_EQ(inside.rgb(), SystemColor::windowBackground().rgb());
    // Lightness runs from 0 to 255 in Qt, so a border that barely differs from the ground does not
    // pass.
    EXPECT_LT(edge.lightness(), inside.lightness() - 30);
}

// Screens as the desktop has them, on a desktop whose windows are composited.
class CompositedScreens final : public Screens {
public:
    explicit CompositedScreens(const Screens& screens) : screens_(screens) {}
    std::vector<Screen> screens() const override { return screens_.screens(); }
    std::optional<Screen> mainScreen() const override { return screens_.mainScreen(); }
    Point mouseLocation() const override { return screens_.mouseLocation(); }
    // The one answer that differs from the wrapped screens; the others are forwarded.
    bool hasCompositor() const override { return true; }

private:
    // Not owned: the wrapped screens must outlive this object.
    const Screens& screens_;
};

TEST_F(MonitorPanelTest, WithACompositorThePanelCastsAShadowAroundItsPlace) {
    CompositedScreens composited(platform.screens);
    // A panel of its own, since the fixture's panel was built on screens without a compositor.
    // composited is declared first because this panel refers to it.
    MonitorPanel shadowed{model, composited, clock, [] {}};
    ASSERT_TRUE(shadowed.castsShadow());
    shadowed.show(*item);
    EXPECT_EQ(shadowed.panelGeometry(), expectedGeometry());
    // The panel keeps the place it would have without a shadow, and the window grows around it by
    // the shadow's margins.
    EXPECT_EQ(shadowed.window()->geometry(),
              expectedGeometry().adjusted(-MonitorPanel::shadowSide, -MonitorPanel::shadowTop,
                                          MonitorPanel::shadowSide, MonitorPanel::shadowBottom));
    const QImage image = shadowed.window()->grab().toImage();
    const int x = image.width() / 2;
    // Below the panel the shadow shows, fading out towards the window's edge.
    const int belowPanel = MonitorPanel::shadowTop + expectedGeometry().height() + 4;
    // In the image the panel starts at shadowTop, so shadowTop plus its height is the first row
    // below it; the sample is taken four rows further down.
    EXPECT_GT(qAlpha(image.pixel(x, belowPanel)), 10);
    EXPECT_LT(qAlpha(image.pixel(x, image.height() - 1)), qAlpha(image.pixel(x, belowPanel)));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // A press on the shadow is a press outside the panel.
    QTest::mousePress(shadowed.window(), Qt::LeftButton, {}, QPoint(x, image.height() - 3));
    // The press lands inside the window but outside panelGeometry(), so the decision to close has
    // to go by the panel's area and not by the window's.
    EXPECT_FALSE(shadowed.isShown());
}

TEST_F(MonitorPanelTest, EveryTextStandsOutInTheLightAndTheDarkAppearance) {
    // A battery and two processes are supplied so that the blocks which are otherwise hidden have
    // their texts judged too.
    stats().sources = std::vector<std::optional<PowerSourceDescription>>{internalBattery(80, true)};
    stats().listing = QByteArray(" 12.4 153600 Web Content\n 3.0 2048 sh\n");
    model.sample();
    model.refreshProcesses();
    settle();
    // The same panel throughout: it rebuilds its content when the desktop turns dark.
    const QString faults = Readability::inBothAppearances([this] {
        // Runs for each appearance. The content has to settle before it is judged, and hiding the
        // panel makes the next round go through show() again.
        panel.show(*item);
        settle();
        auto found = Readability::faults(panel.window());
        panel.hide();
        return found;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

} // namespace
