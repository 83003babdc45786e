/*
 * Checks how a desktop's availability is put into words for the user: module rows, log lines,
 * translated reasons, the overview and the banners. Each test begins with a DesktopAvailability,
 * either derived from a hand-filled X11Probe or made directly, and passes it to the text functions
 * or, through AppStatus and Platform, to real widgets. Expected texts are mostly Russian, the
 * language of the source strings; tests that need another language store it first.
 */
#include "app/ModulePages.h"
#include "core/AvailabilityText.h"
#include "core/Localization.h"
#include "platform/x11/X11Probe.h"
#include "tests/support/PlatformVariants.h"
#include "tests/ui/UiHarness.h"
#include "ui/AppCardRow.h"
#include "ui/AvailabilityBanner.h"
#include "ui/Dimmed.h"
#include "ui/GroupedForm.h"
#include "ui/ModuleAvailability.h"
#include "ui/ModuleRow.h"
#include "ui/OverviewPage.h"
#include "ui/PermissionBanner.h"
#include "ui/SystemColors.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using State = ModuleAvailability::State;

// The session this machine's X11 tests run: Openbox with every hint, XInput 2.2.
DesktopAvailability x11Session() {
    // The probe is filled by hand instead of being taken from a server, so a test can describe a
    // desktop it does not run on.
    X11Probe probe;
    probe.windowManager = true;
    probe.windowManagerName = QStringLiteral("Openbox");
    probe.xinputMajor = 2;
    probe.xinputMinor = 2;
    return probe.availability();
}

// An X server without a window manager: every hint is missing.
DesktopAvailability bareX11() {
    X11Probe probe;
    probe.missingHints = X11Probe::requiredHints();
    probe.xinputMajor = 2;
    probe.xinputMinor = 2;
    return probe.availability();
}

struct RowCase {
    const char* name;
    // A function, not a value, so the desktop is built inside the test and not while the rows are
    // registered.
    DesktopAvailability (*desktop)();
    Page page;
    State state;
    bool switchWorks;
    const char16_t* line; // in Russian; empty when the module fully works
};

void PrintTo(const RowCase& row, std::ostream* out) {
    *out << row.name;
}

class ModuleRows : public UiHarness, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ModuleRows, SayWhatWorksAndWhyNot) {
    const DesktopAvailability shown = GetParam().desktop();
    EXPECT_EQ(ModuleAvailability::stateOf(GetParam().page, shown), GetParam().state);
    EXPECT_EQ(ModuleAvailability::switchWorks(GetParam().page, shown), GetParam().switchWorks);
    EXPECT_EQ(ModuleAvailability::rowLine(GetParam().page, shown), QString::fromUtf16(GetParam().line));
}

DesktopAvailability simulated() {
    return {};
}
DesktopAvailability wayland() {
    return nothingAvailable(UnavailableReason::waylandSession);
}

// A module is `partly` when some of its features are out, and its line names those with the
// reason. X11Windows lacks just the green button, so its switch works; BareX11Windows lacks all
// three parts, so the line lists each one and the switch does not work. On Wayland one reason
// covers the whole module and stands alone. The uninstaller and the monitor stay available there.
INSTANTIATE_TEST_SUITE_P(
    Desktops, ModuleRows,
    ::testing::Values(
        RowCase{"SimulatedDock", simulated, Page::dock, State::available, true, u""},
        RowCase{"X11Dock", x11Session, Page::dock, State::unavailable, false,
                u"Недоступно — в системе нет Дока"},
        RowCase{"X11Windows", x11Session, Page::windows, State::partly, true,
                u"Частично: зелёная кнопка — кнопки заголовка рисует диспетчер окон"},
        RowCase{"X11Scroll", x11Session, Page::scroll, State::partly, true,
                u"Частично: плавная прокрутка — нужен доступ к устройствам ввода"},
        RowCase{"X11AutoQuit", x11Session, Page::autoquit, State::available, true, u""},
        RowCase{"X11Screenshots", x11Session, Page::screenshots, State::available, true, u""},
        RowCase{"X11Monitor", x11Session, Page::stats, State::available, true, u""},
        RowCase{"BareX11Windows", bareX11, Page::windows, State::unavailable, false,
                u"Недоступно — прилипание к краям — диспетчер окон не найден; горячие клавиши окон — "
                u"диспетчер окон не найден; зелёная кнопка — кнопки заголовка рисует диспетчер окон"},
        RowCase{"BareX11AutoQuit", bareX11, Page::autoquit, State::unavailable, false,
                u"Недоступно — диспетчер окон не найден"},
        RowCase{"WaylandWindows", wayland, Page::windows, State::unavailable, false,
                u"Недоступно — сеанс Wayland"},
        RowCase{"WaylandScreenshots", wayland, Page::screenshots, State::unavailable, false,
                u"Недоступно — сеанс Wayland"},
        RowCase{"WaylandScroll", wayland, Page::scroll, State::unavailable, false,
                u"Недоступно — сеанс Wayland"},
        RowCase{"WaylandUninstaller", wayland, Page::cleaner, State::available, true, u""},
        RowCase{"WaylandMonitor", wayland, Page::stats, State::available, true, u""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UiHarness, StartLinesNameEachModuleThatDoesNotFullyWorkInTheLogsLanguage) {
    // Log lines stay Russian whatever language the interface uses; English is stored to show that.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_TRUE(ModuleAvailability::logLines(simulated()).isEmpty());
    // Modules that work in full get no line. A module that is out entirely is called unavailable,
    // a partly working one names the feature.
    EXPECT_EQ(ModuleAvailability::logLines(x11Session()),
              (QStringList{
                  QStringLiteral("Док: модуль недоступен — в системе нет Дока"),
                  QStringLiteral("Окна: недоступно: зелёная кнопка — кнопки заголовка рисует диспетчер окон"),
                  QStringLiteral("Прокрутка: недоступно: плавная прокрутка — нужен доступ к устройствам "
                                 "ввода")}));
    // Starts from the working session and takes away one feature, so the hint in parentheses can
    // only come from this call.
    DesktopAvailability missingHint = x11Session();
    missingHint.unavailable(DesktopFeature::autoQuit, UnavailableReason::windowManagerSupport,
                            {QStringLiteral("_NET_FRAME_EXTENTS")});
    EXPECT_TRUE(ModuleAvailability::logLines(missingHint)
                    .contains(QStringLiteral("Автозакрытие: модуль недоступен — диспетчеру окон не хватает "
                                             "поддержки EWMH (_NET_FRAME_EXTENTS)")));
    // The monitor and the uninstaller do not depend on the session and add no line, which leaves
    // five.
    const QStringList waylandLines = ModuleAvailability::logLines(wayland());
    EXPECT_EQ(waylandLines.size(), 5) << "dock, windows, scroll, auto-quit and screenshots";
    EXPECT_EQ(waylandLines.last(), QStringLiteral("Скриншоты: модуль недоступен — сеанс Wayland"));
}

TEST_F(UiHarness, EveryReasonIsExplainedInEveryLanguage) {
    // Two kinds of desktop are tried, one with a named window manager and one without, because the
    // texts can mention the name.
    DesktopAvailability named = x11Session();
    named.windowManager = QStringLiteral("Openbox");
    const std::array reasons{UnavailableReason::noX11Session,
                             UnavailableReason::waylandSession,
                             UnavailableReason::windowManagerSupport,
                             UnavailableReason::noXInput,
                             UnavailableReason::noDock,
                             UnavailableReason::windowManagerButtons,
                             UnavailableReason::inputDevicePermission};
    // Russian is left out: the source strings are Russian, and the checks below take a text equal
    // to its source as untranslated.
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("pl")}) {
        host.defaults->setValue(Lang::key, language);
        for (const DesktopAvailability& shown : {named, bareX11()}) {
            for (UnavailableReason reason : reasons) {
                const FeatureAvailability feature{false, reason, {QStringLiteral("_NET_WM_STATE")}};
                const QString source = QString::fromUtf16(AvailabilityText::shortSource(feature, shown));
                EXPECT_NE(AvailabilityText::shortReason(feature, shown), source) << source.toStdString();
                const QString explained = AvailabilityText::explanation(feature, shown);
                EXPECT_FALSE(explained.isEmpty());
                // A leftover %@ would be a placeholder that no value was put into.
                EXPECT_FALSE(explained.contains(QStringLiteral("%@"))) << explained.toStdString();
            }
        }
        // Casting every index below the count covers each feature, as long as the enumerators run
        // from 0 without gaps.
        for (std::size_t feature = 0; feature < desktopFeatureCount; ++feature) {
            const QString source = QString::fromUtf16(AvailabilityText::titleSource(DesktopFeature(feature)));
            EXPECT_NE(AvailabilityText::featureTitle(DesktopFeature(feature)), source)
                << source.toStdString();
        }
        EXPECT_EQ(ModuleAvailability::rowLine(Page::dock, x11Session()),
                  language == QStringLiteral("en") ? QStringLiteral("Unavailable — there is no Dock")
                                                   : QStringLiteral("Niedostępne — w systemie nie ma Docka"));
    }
}

class AvailabilityViews : public UiHarness {
protected:
    // Only a pointer to desktop_ goes into the sources, hence a member rather than a local, which
    // would be gone on return. Each call overwrites desktop_, so check widgets of an earlier
    // status before asking for the next one.
    std::unique_ptr<AppStatus> status(const DesktopAvailability& shown) {
        desktop_ = shown;
        AppStatus::Sources s = sources();
        s.availability = &desktop_;
        return std::make_unique<AppStatus>(s);
    }

    DesktopAvailability desktop_;
};

TEST_F(AvailabilityViews, OverviewRowsShowTheReasonAndGreyASwitchThatCannotWorkKeepingItsValue) {
    // Turned on before the overview exists, to show that an unavailable module keeps the user's
    // choice.
    host.defaults->setValue(QStringLiteral("dock.enabled"), true);
    auto x11 = status(x11Session());
    const DesktopAvailability x11Desktop = x11Session();
    // The overview gets availability in two ways, from the platform with its module pages and from
    // the status, and both must describe the same desktop. Declared before the overview, these
    // objects are destroyed after it.
    const Platform onX11 = withAvailability(platform, x11Desktop);
    const PageRegistry modules = modulePages(onX11);
    OverviewPage overview(PageContext{{onX11, modules, nullptr}, *x11, {}});

    ModuleRow* dock = overview.row(Page::dock);
    ASSERT_NE(dock->availabilityLine(), nullptr);
    EXPECT_EQ(dock->availabilityLine()->text(), QStringLiteral("Недоступно — в системе нет Дока"));
    // Greyed and locked, yet still checked: availability changes how the switch looks, not the
    // stored setting.
    EXPECT_TRUE(Dimmed::isDimmed(dock->toggle()));
    EXPECT_FALSE(dock->toggle()->isEnabled());
    EXPECT_TRUE(dock->toggle()->isChecked()) << "the stored value is shown, not turned off";
    EXPECT_TRUE(host.defaults->boolValue(QStringLiteral("dock.enabled")));

    ModuleRow* windows = overview.row(Page::windows);
    ASSERT_NE(windows->availabilityLine(), nullptr);
    EXPECT_TRUE(windows->toggle()->isEnabled()) << "drag snapping works; only the green button does not";

    // No line object at all means the module works in full.
    EXPECT_EQ(overview.row(Page::autoquit)->availabilityLine(), nullptr);
    EXPECT_EQ(overview.row(Page::stats)->availabilityLine(), nullptr);
    EXPECT_EQ(overview.row(Page::cleaner)->availabilityLine(), nullptr);
}

TEST_F(AvailabilityViews, EverythingWorksOnlyWhenItDoes) {
    auto sim = status(simulated());
    AppCardRow simCard(*sim);
    EXPECT_EQ(simCard.statusText(), QStringLiteral("Всё работает"));
    EXPECT_EQ(simCard.dotColor(), SystemColor::green());

    auto x11 = status(x11Session());
    AppCardRow card(*x11);
    EXPECT_EQ(card.statusText(), QStringLiteral("Работает не всё"));
    EXPECT_EQ(card.dotColor(), SystemColor::yellow());
    PermissionBanner banner(*x11);
    QStringList texts;
    for (const QLabel* label : banner.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_FALSE(texts.contains(QStringLiteral("Всё работает")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Работает не всё")));

    // Missing access comes first: it stops every module.
    trusted = false;
    // The change of `trusted` is noticed when the status refreshes, so time has to move on first.
    // The access message then replaces the one about partial availability.
    scheduler.advance(1.5);
    EXPECT_EQ(card.statusText(), QStringLiteral("Нужен доступ"));
    EXPECT_EQ(card.dotColor(), SystemColor::orange());
}

TEST_F(AvailabilityViews, ModulePagesExplainWhyAndWhatToDoOnlyWhereSomethingIsOut) {
    GroupedForm form;
    // Null means no banner was needed, on a simulated desktop and for a module that fully works on
    // X11.
    EXPECT_EQ(AvailabilityBanner::addTo(form, Page::dock, simulated()), nullptr);
    EXPECT_EQ(AvailabilityBanner::addTo(form, Page::autoquit, x11Session()), nullptr);

    AvailabilityBanner* dock = AvailabilityBanner::addTo(form, Page::dock, x11Session());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->title(), QStringLiteral("Не работает на этом рабочем столе"));
    EXPECT_EQ(dock->texts(),
              QStringList{QStringLiteral("На этом рабочем столе нет Дока. Сворачивать окна щелчком по "
                                         "значку умеет панель задач вашего рабочего стола.")});

    AvailabilityBanner* windows = AvailabilityBanner::addTo(form, Page::windows, x11Session());
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->title(), QStringLiteral("Работает не всё"));
    // A partly working module lists each missing feature followed by its explanation, so one
    // feature makes two texts; a module that is out entirely, like the Dock above, gives the
    // explanation alone.
    ASSERT_EQ(windows->texts().size(), 2) << "the part, then why";
    EXPECT_EQ(windows->texts().first(), QStringLiteral("Зелёная кнопка"));

    DesktopAvailability openboxWithoutHints = bareX11();
    // With a window manager named, the text speaks of hints that Openbox lacks. Only the first
    // hint is compared, as the list goes on after the comma.
    openboxWithoutHints.windowManager = QStringLiteral("Openbox");
    AvailabilityBanner* hints = AvailabilityBanner::addTo(form, Page::autoquit, openboxWithoutHints);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->texts().first().startsWith(QStringLiteral(
        "Диспетчер окон Openbox не поддерживает нужные подсказки EWMH: _NET_CLIENT_LIST_STACKING, ")));
}

} // namespace
