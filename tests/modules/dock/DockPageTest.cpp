/*
 * Checks the Dock settings page against the settings store behind it: which mode choice is
 * selected, what a click writes, and how the controls react when the module is switched off. The
 * fixture builds the page lazily on the first page() call, so a test can put values into the store
 * first and then see how a new page reads them. The store is also read and changed directly, past
 * the page, which shows that the two stay in step. The remaining tests look at texts, colours, the
 * numbered step badges and a desktop that has no Dock.
 */
#include "modules/dock/page/DockPage.h"
#include "modules/dock/page/StepBadge.h"

#include "core/Localization.h"
#include "tests/support/Readability.h"
#include "tests/support/TestHost.h"
#include "ui/AvailabilityBanner.h"
#include "ui/SystemColors.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

class DockPageTest : public ::testing::Test {
protected:
    // The first call builds the page and later calls return the same one, so values that the page
    // should find at start must be stored before it.
    DockPage& page() {
        if (!page_)
            page_ = std::make_unique<DockPage>(*host.defaults);
        return *page_;
    }
    // Reads the store itself, not the page's widgets, so a choice that only looks selected does
    // not pass as saved.
    std::optional<QString> storedMode() const {
        return host.defaults->stringValue(QStringLiteral("dock.mode"));
    }

    // Declared first because the settings and the page both use its store; members are destroyed
    // in reverse order, so the store outlives them.
    TestHost host;
    // A second view of the page's store, used to change the module switch without touching the
    // page's own widgets.
    DockSettings settings{*host.defaults};
    std::unique_ptr<DockPage> page_;
};

// One stored mode with the expected checked state of both choices, so a row can also demand that
// neither is selected.
struct ModeRow {
    const char* name;
    QString stored;
    bool minimize;
    bool hide;
};

class DockPageMode : public DockPageTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(DockPageMode, StoredModeSelectsItsChoice) {
    host.defaults->setValue(QStringLiteral("dock.mode"), GetParam().stored);
    EXPECT_EQ(page().minimizeChoice()->isChecked(), GetParam().minimize);
    EXPECT_EQ(page().hideChoice()->isChecked(), GetParam().hide);
}

// An unknown mode and a null string must select neither choice rather than fall back to the
// default. The row names become parts of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Rows, DockPageMode,
                         ::testing::Values(ModeRow{"minimize", QStringLiteral("minimize"), true, false},
                                           ModeRow{"hide", QStringLiteral("hide"), false, true},
                                           ModeRow{"unknownSelectsNeither", QStringLiteral("bounce"), false,
                                                   false},
                                           ModeRow{"emptySelectsNeither", QString(), false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DockPageTest, DefaultIsMinimize) {
    EXPECT_TRUE(page().minimizeChoice()->isChecked());
    EXPECT_FALSE(page().hideChoice()->isChecked());
}

TEST_F(DockPageTest, ChoosingWritesTheModeAndKeepsOneChoice) {
    page().hideChoice()->click();
    EXPECT_EQ(storedMode(), QStringLiteral("hide"));
    EXPECT_TRUE(page().hideChoice()->isChecked());
    EXPECT_FALSE(page().minimizeChoice()->isChecked());
    // A second click must not clear the choice, which would leave the picker with nothing
    // selected.
    page().hideChoice()->click();
    EXPECT_TRUE(page().hideChoice()->isChecked()) << "clicking the chosen one keeps it chosen";
    page().minimizeChoice()->click();
    EXPECT_EQ(storedMode(), QStringLiteral("minimize"));
    EXPECT_FALSE(page().hideChoice()->isChecked());
}

TEST_F(DockPageTest, UnknownModeIsKeptUntilTheUserChooses) {
    host.defaults->setValue(QStringLiteral("dock.mode"), QStringLiteral("bounce"));
    // Called only to build the page: opening it must not replace a stored value that it does not
    // know.
    page();
    EXPECT_EQ(storedMode(), QStringLiteral("bounce"));
    page().minimizeChoice()->click();
    EXPECT_EQ(storedMode(), QStringLiteral("minimize"));
}

TEST_F(DockPageTest, PickerIsShownButFixedWhileTheModuleIsOff) {
    host.defaults->setValue(QStringLiteral("dock.mode"), QStringLiteral("hide"));
    page().enabledSwitch()->click();
    EXPECT_EQ(host.defaults->boolValue(QStringLiteral("dock.enabled")), false);
    EXPECT_FALSE(page().modePicker()->isEnabled());
    // isHidden() is asked instead of isVisible(), because the page is never shown here and
    // isVisible() would be false in either case.
    EXPECT_FALSE(page().modePicker()->isHidden());
    // Qt ignores click() on a disabled button, and disabling the picker disables the choices
    // inside it.
    page().minimizeChoice()->click();
    EXPECT_EQ(storedMode(), QStringLiteral("hide")) << "a disabled choice cannot be taken";
    // The change goes through the settings object, so this passes only if the page follows the
    // store while it is open.
    settings.enabled.set(true);
    EXPECT_TRUE(page().modePicker()->isEnabled());
}

TEST_F(DockPageTest, ThePickerLabelGreysOutWhileTheModuleIsOff) {
    // The label is found by type, so the text check below also confirms that it is the caption and
    // not another label in the picker.
    QLabel* label = page().modePicker()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("При первом клике"));
    EXPECT_EQ(Readability::textColour(label), SystemColor::label());
    settings.enabled.set(false);
    EXPECT_EQ(Readability::textColour(label), SystemColor::disabled(SystemColor::label()));
}

TEST_F(DockPageTest, EveryTextStandsOutInTheLightAndTheDarkAppearance) {
    settings.enabled.set(false);
    // The helper gets a factory instead of a finished page, and its text names the faults; an
    // empty text is a pass.
    const QString faults = Readability::shownInBothAppearances(
        [this] { return std::make_unique<DockPage>(*host.defaults); }, {700, 900});
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

TEST_F(DockPageTest, ThreeNumberedStepsExplainTheModule) {
    QList<int> numbers;
    for (const StepBadge* badge : page().findChildren<StepBadge*>())
        numbers.append(badge->number());
    // The lists are compared in order, so the badges must be found as 1, 2, 3, with no duplicate
    // or extra badge.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3}));
    QStringList texts;
    for (const QLabel* label : page().findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Нажмите ещё раз: все окна развернутся обратно.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Как это работает")));
}

TEST_F(DockPageTest, TextsFollowTheLanguage) {
    // The language is stored before the first page() call, so the choices are created with it
    // already in place.
    host.defaults->setValue(Lang::key, QStringLiteral("pl"));
    EXPECT_EQ(page().hideChoice()->text(), QStringLiteral("Ukryj aplikację (jak Ctrl+H)"));
    EXPECT_EQ(page().minimizeChoice()->text(), QStringLiteral("Minimalizuj okna do Docka"));
}

TEST(StepBadgeTest, ShowsItsNumberInA20PointCircle) {
    TestHost host;
    StepBadge badge(3);
    EXPECT_EQ(badge.text(), QStringLiteral("3"));
    EXPECT_EQ(badge.size(), QSize(20, 20));
    const QImage image = badge.grab().toImage();
    // The circle has radius 10 around (10, 10). The corner is about 14 away and must stay
    // transparent, while (10, 2) is 8 above the centre and so inside it.
    const QColor corner = image.pixelColor(0, 0);
    const QColor rim = image.pixelColor(10, 2);
    EXPECT_EQ(corner.alpha(), 0) << "outside the circle";
    EXPECT_GT(rim.blue(), rim.red() + 80) << "inside the blue circle";
}

} // namespace

namespace {

// On X11 there is no Dock: the page says so and what to use instead, and its controls show the
// stored values without taking changes.
TEST_F(DockPageTest, WithoutADockThePageSaysWhyAndKeepsTheStoredValues) {
    host.defaults->setValue(QStringLiteral("dock.mode"), QStringLiteral("hide"));
    DesktopAvailability x11;
    x11.unavailable(DesktopFeature::dock, UnavailableReason::noDock);
    // This local page hides the fixture's page() function, which is why the calls at the end need
    // this->.
    DockPage page(*host.defaults, x11);
    ASSERT_NE(page.availabilityBanner(), nullptr);
    EXPECT_EQ(page.availabilityBanner()->title(), QStringLiteral("Не работает на этом рабочем столе"));
    EXPECT_TRUE(page.availabilityBanner()->texts().first().startsWith(
        QStringLiteral("На этом рабочем столе нет Дока.")));
    EXPECT_FALSE(page.enabledSwitch()->isEnabled());
    // The switch is disabled but still checked: it shows the stored state and not whether the
    // feature works here.
    EXPECT_TRUE(page.enabledSwitch()->isChecked());
    EXPECT_FALSE(page.modePicker()->isEnabled());
    EXPECT_TRUE(page.hideChoice()->isChecked());
    // Building a page without a Dock must not switch the module off in the store.
    EXPECT_TRUE(settings.enabled());

    EXPECT_EQ(this->page().availabilityBanner(), nullptr) << "where the Dock works nothing is said";
    EXPECT_TRUE(this->page().enabledSwitch()->isEnabled());
}

} // namespace
