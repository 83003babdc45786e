/*
 * Drives a real scroll settings page built over a private defaults store and checks what it shows,
 * enables and writes. A fixture holds the store and a second settings object on it, so a test can
 * change a value behind the page's back or read what a click stored. Most checks follow one chain:
 * a stored value sets a switch or slider, a switch decides which rows are live, and a greyed row
 * keeps its value. Slider behaviour at and beyond the ends of the range is covered by a
 * parameterised suite, and desktops where parts of scrolling cannot work by passing the page an
 * availability description.
 */
#include "modules/scroll/page/ScrollPage.h"

#include "core/Localization.h"
#include "modules/scroll/page/SettingSlider.h"
#include "tests/support/PlatformVariants.h"
#include "tests/support/Readability.h"
#include "tests/support/TestHost.h"
#include "ui/AvailabilityBanner.h"
#include "ui/Dimmed.h"
#include "ui/FormSection.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ScrollPageTest : public ::testing::Test {
protected:
    // Reads the store directly and not through the page, so a test sees what was really written
    // and not just what a control displays.
    QVariant stored(const QString& key) const { return host.defaults->value(key); }
    void set(const QString& key, const QVariant& value) { host.defaults->setValue(key, value); }
    // Whether a row takes input and is drawn as such.
    static bool isLive(const QWidget* row) { return row->isEnabled() && !Dimmed::isDimmed(row); }

    // Must stay declared before settings, which is initialised from *host.defaults; members are
    // built in declaration order.
    TestHost host;
    // Works on the same store as the page under test but is a separate object, so a write through
    // it stands for a change made outside the page.
    ScrollSettings settings{*host.defaults};
};

// No language is set here, so the Russian texts are what a fresh host gives. The labels are
// collected from the whole widget tree, which means a text may move to another row without
// breaking the test.
TEST_F(ScrollPageTest, SectionsAndTextsAreThePagesOwn) {
    ScrollPage page(*host.defaults);
    EXPECT_EQ(page.directionSection()->header()->text(), "Направление");
    EXPECT_EQ(page.smoothnessSection()->header()->text(), "Плавность");
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        texts.append(label->text());
    for (const char* text :
         {"Включить модуль", "Работает только для колеса мыши. Трекпад не затрагивается.",
          "Обратное направление для мыши", "Переворачивать и масштаб (Ctrl / Super / Alt + колесо)",
          "Плавная прокрутка", "Скорость", "резко", "мягко"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // filter() matches substrings, so this finds the sentence inside a longer note and also fails
    // if the note appears twice.
    EXPECT_TRUE(texts.filter("Logi Options+ тоже поддерживаются").size() == 1);
}

TEST_F(ScrollPageTest, TheMouseVendorNoteHasASectionOfItsOwn) {
    ScrollPage page(*host.defaults);
    ASSERT_NE(page.noteRow(), nullptr);
    // The row sits in an inner container whose parent is the section, hence two steps up.
    // qobject_cast gives null for another class, so an extra layout level shows up at the next
    // assertion.
    const auto* section = qobject_cast<const FormSection*>(page.noteRow()->parentWidget()->parentWidget());
    ASSERT_NE(section, nullptr);
    EXPECT_NE(section, page.smoothnessSection());
    EXPECT_EQ(section->header(), nullptr);
    QStringList symbols;
    // The icon is a label that carries its symbol name in a dynamic property. Labels without that
    // property add an empty string, which does no harm to the search.
    for (const QLabel* label : page.noteRow()->findChildren<QLabel*>())
        symbols.append(label->property("symbol").toString());
    EXPECT_TRUE(symbols.contains(QStringLiteral("info.circle")));
}

TEST_F(ScrollPageTest, EveryTextStandsOutInTheLightAndTheDarkAppearance) {
    // With the module off every row shows its disabled form too.
    settings.enabled.set(false);
    // Takes a factory and not a finished page, so the helper can build pages itself. It returns a
    // description of the faults, and an empty string means none were found.
    const QString faults = Readability::shownInBothAppearances(
        [this] { return std::make_unique<ScrollPage>(*host.defaults); }, {700, 1100});
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

TEST_F(ScrollPageTest, TextsFollowTheLanguage) {
    set(Lang::key, QStringLiteral("en"));
    // The language is stored before the page is built, so the test covers the texts chosen at
    // construction.
    ScrollPage page(*host.defaults);
    EXPECT_EQ(page.directionSection()->header()->text(), "Direction");
    EXPECT_EQ(page.smoothnessSection()->header()->text(), "Smoothness");
    EXPECT_EQ(page.reverseZoomSwitch()->accessibleName(), "Also reverse zoom (Ctrl / Super / Alt + wheel)");
}

TEST_F(ScrollPageTest, SwitchesShowAndWriteTheirSettings) {
    set(QStringLiteral("scroll.smooth"), false);
    ScrollPage page(*host.defaults);
    // The test stores nothing for the module switch, so being checked is its starting state. The
    // smooth switch was stored as false and has to differ.
    EXPECT_TRUE(page.enabledSwitch()->isChecked());
    EXPECT_FALSE(page.smoothSwitch()->isChecked());
    page.smoothSwitch()->click();
    EXPECT_EQ(stored(QStringLiteral("scroll.smooth")), QVariant(true));
    // Reversal starts switched on, so one click stores false.
    page.reverseSwitch()->click();
    EXPECT_EQ(stored(QStringLiteral("scroll.reverse")), QVariant(false));
    // A change made elsewhere (the status menu) shows at once.
    settings.enabled.set(false);
    // No event loop runs between the write and this check, so the page has to react to the change
    // synchronously.
    EXPECT_FALSE(page.enabledSwitch()->isChecked());
}

TEST_F(ScrollPageTest, ReverseOffGreysReverseZoomAndKeepsItsValue) {
    ScrollPage page(*host.defaults);
    ASSERT_TRUE(isLive(page.reverseZoomRow()));
    page.reverseSwitch()->click();
    EXPECT_FALSE(isLive(page.reverseZoomRow()));
    EXPECT_TRUE(isLive(page.reverseRow()));
    // The row is greyed but its switch stays checked and the stored value stays true. Clearing
    // either would lose the user's choice when reversal is switched on again.
    EXPECT_TRUE(page.reverseZoomSwitch()->isChecked());
    EXPECT_EQ(stored(QStringLiteral("scroll.reverseZoom")), QVariant(true));
    page.reverseSwitch()->click();
    EXPECT_TRUE(isLive(page.reverseZoomRow()));
}

// Both values differ from the starting 1.0 and 0.5, so a page that reset them to defaults on
// disabling would be caught.
TEST_F(ScrollPageTest, SmoothingOffDisablesBothSlidersAndKeepsTheirValues) {
    set(QStringLiteral("scroll.speed"), 2.0);
    set(QStringLiteral("scroll.smoothness"), 0.3);
    ScrollPage page(*host.defaults);
    page.smoothSwitch()->click();
    EXPECT_FALSE(isLive(page.speedRow()));
    EXPECT_FALSE(isLive(page.smoothnessRow()));
    // Checks the slider itself as well as its row: in Qt a child reports disabled when an ancestor
    // is disabled.
    EXPECT_FALSE(page.speedSlider()->isEnabled());
    EXPECT_TRUE(isLive(page.smoothRow()));
    EXPECT_EQ(stored(QStringLiteral("scroll.speed")), QVariant(2.0));
    EXPECT_EQ(stored(QStringLiteral("scroll.smoothness")), QVariant(0.3));
    EXPECT_DOUBLE_EQ(page.speedSlider()->positionValue(), 2.0);
}

// The reverse zoom row depends on two switches, the module and reversal. After the module comes
// back on it can be live only if the reversal setting survived, so the second loop also proves
// that nothing was switched off underneath.
TEST_F(ScrollPageTest, ModuleOffGreysBothSectionsAndKeepsEveryValue) {
    ScrollPage page(*host.defaults);
    page.enabledSwitch()->click();
    for (QWidget* row :
         {page.reverseRow(), page.reverseZoomRow(), page.smoothRow(), page.speedRow(), page.smoothnessRow()})
        EXPECT_FALSE(isLive(row));
    for (const QString& key : {QStringLiteral("scroll.reverse"), QStringLiteral("scroll.reverseZoom"),
                               QStringLiteral("scroll.smooth")})
        EXPECT_EQ(stored(key), QVariant(true)) << key.toStdString();
    page.enabledSwitch()->click();
    for (QWidget* row :
         {page.reverseRow(), page.reverseZoomRow(), page.smoothRow(), page.speedRow(), page.smoothnessRow()})
        EXPECT_TRUE(isLive(row));
}

// minimumValue(), maximumValue() and positionValue() are in the units of the setting, while the
// inherited QSlider value(), minimum() and maximum() are integer positions. Mixing the two scales
// is an easy mistake in these tests.
TEST_F(ScrollPageTest, SlidersCoverTheirRangesAndShowTheStoredValues) {
    ScrollPage page(*host.defaults);
    EXPECT_DOUBLE_EQ(page.speedSlider()->minimumValue(), 0.5);
    EXPECT_DOUBLE_EQ(page.speedSlider()->maximumValue(), 3.0);
    EXPECT_DOUBLE_EQ(page.smoothnessSlider()->minimumValue(), 0.0);
    EXPECT_DOUBLE_EQ(page.smoothnessSlider()->maximumValue(), 1.0);
    EXPECT_DOUBLE_EQ(page.speedSlider()->positionValue(), 1.0);
    EXPECT_DOUBLE_EQ(page.smoothnessSlider()->positionValue(), 0.5);
    set(QStringLiteral("scroll.smoothness"), 0.75);
    // The page is already open here, so the slider must follow a later write to the store.
    EXPECT_DOUBLE_EQ(page.smoothnessSlider()->positionValue(), 0.75);
}

// One way of moving the slider and the setting it must leave behind. The move works on integer
// slider positions, the expected result is in setting units.
struct SliderMove {
    const char* name;
    std::function<void(QSlider&)> move;
    double stored;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SliderMove. Without it a failing row would be printed as raw bytes.
void PrintTo(const SliderMove& row, std::ostream* out) {
    *out << row.name;
}

class SpeedSliderMoves : public ScrollPageTest, public ::testing::WithParamInterface<SliderMove> {};

// Reads the result from the store, so a move that changes the slider but is not saved fails too.
// The two bounds repeat the slider's limits and hold for each row whatever its expected value.
TEST_P(SpeedSliderMoves, StoreOnlyValuesInsideItsRange) {
    ScrollPage page(*host.defaults);
    GetParam().move(*page.speedSlider());
    const QVariant value = stored(QStringLiteral("scroll.speed"));
    EXPECT_DOUBLE_EQ(value.toDouble(), GetParam().stored);
    EXPECT_GE(value.toDouble(), 0.5);
    EXPECT_LE(value.toDouble(), 3.0);
}

// The middle of 0.5 to 3.0 is 0.5 + 2.5 / 2 = 1.75. The row names become part of the test names,
// so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    ScrollPageTest, SpeedSliderMoves,
    ::testing::Values(
        SliderMove{"toMinimum", [](QSlider& s) { s.triggerAction(QAbstractSlider::SliderToMinimum); }, 0.5},
        SliderMove{"toMaximum", [](QSlider& s) { s.triggerAction(QAbstractSlider::SliderToMaximum); }, 3.0},
        SliderMove{"belowTheBottom", [](QSlider& s) { s.setValue(s.minimum() - 500); }, 0.5},
        SliderMove{"pastTheTop", [](QSlider& s) { s.setValue(s.maximum() + 500); }, 3.0},
        SliderMove{"pagesPastTheTop",
                   [](QSlider& s) {
                       // The slider starts at 1.0, so twenty page steps have to cover 2.0 to reach
                       // the top; a page step worth less than 0.1 would stop short.
                       for (int i = 0; i < 20; ++i)
                           s.triggerAction(QAbstractSlider::SliderPageStepAdd);
                   },
                   3.0},
        SliderMove{"middle", [](QSlider& s) { s.setValue((s.minimum() + s.maximum()) / 2); }, 1.75}),
    [](const ::testing::TestParamInfo<SliderMove>& row) { return std::string(row.param.name); });

TEST_F(ScrollPageTest, AStoredValueOutsideTheRangeIsShownAtTheEndAndKept) {
    set(QStringLiteral("scroll.speed"), 10.0);
    ScrollPage page(*host.defaults);
    EXPECT_EQ(page.speedSlider()->value(), page.speedSlider()->maximum());
    // Clamping is for display alone. Writing the clamped position back would replace 10.0 with 3.0
    // merely because the page was opened.
    EXPECT_EQ(stored(QStringLiteral("scroll.speed")), QVariant(10.0));
    set(QStringLiteral("scroll.speed"), 0.1);
    // The second value arrives while the page is open, so clamping without writing back must hold
    // for live updates as well as for construction.
    EXPECT_EQ(page.speedSlider()->value(), page.speedSlider()->minimum());
    EXPECT_EQ(stored(QStringLiteral("scroll.speed")), QVariant(0.1));
}

// On X11 the wheel turns in the mouse's driver: reversal works and turns zoom with it, smoothing
// does not. The page says both, greys what cannot work, and keeps every stored value.
TEST_F(ScrollPageTest, WhereTheDriverReversesTheWheelZoomFollowsAndSmoothingIsOut) {
    DesktopAvailability x11;
    x11.unavailable(DesktopFeature::scrollSmoothing, UnavailableReason::inputDevicePermission);
    // A separate fact from the missing smoothing: this flag is what leads to the footer and the
    // greyed zoom row below.
    x11.wheelReversedByDevice = true;
    ScrollPage page(*host.defaults, x11);
    ASSERT_NE(page.availabilityBanner(), nullptr);
    EXPECT_EQ(page.availabilityBanner()->title(), QStringLiteral("Работает не всё"));
    EXPECT_EQ(
        page.availabilityBanner()->texts(),
        (QStringList{QStringLiteral("Плавная прокрутка"),
                     QStringLiteral("Нужен доступ к устройствам ввода, а его у Velmora пока нет. Обратное "
                                    "направление работает и без него.")}));
    ASSERT_NE(page.directionSection()->footer(), nullptr);
    EXPECT_EQ(page.directionSection()->footer()->text(),
              QStringLiteral("Здесь направление меняется в драйвере мыши, поэтому вместе с прокруткой "
                             "переворачивается и масштаб (Ctrl / Super / Alt + колесо)."));
    // The module switch stays usable because reversal still works; it is greyed only in the second
    // case below, where nothing does.
    EXPECT_TRUE(page.enabledSwitch()->isEnabled());
    EXPECT_TRUE(isLive(page.reverseRow()));
    // Zoom turns along with the wheel in the driver, so it cannot be chosen separately, even
    // though reversal itself is on.
    EXPECT_FALSE(isLive(page.reverseZoomRow()));
    for (QWidget* row : {page.smoothRow(), page.speedRow(), page.smoothnessRow()})
        EXPECT_FALSE(isLive(row));
    EXPECT_TRUE(page.smoothSwitch()->isChecked()) << "the stored value stays";
    EXPECT_EQ(stored(QStringLiteral("scroll.smooth")), QVariant(true));

    // Under Wayland nothing of it works, the module switch included.
    const DesktopAvailability wayland = nothingAvailable(UnavailableReason::waylandSession);
    ScrollPage out(*host.defaults, wayland);
    EXPECT_FALSE(out.enabledSwitch()->isEnabled());
    EXPECT_FALSE(isLive(out.reverseRow()));
    // The footer explains driver reversal, which does not happen here, so the section must not
    // carry it.
    EXPECT_EQ(out.directionSection()->footer(), nullptr);
}

} // namespace
