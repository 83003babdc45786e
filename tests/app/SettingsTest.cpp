/*
 * Checks the modules' settings against a real UserDefaults store: their keys, their defaults and
 * how they read values of a wrong type or range. The settings objects register defaults when they
 * are constructed and keep no value of their own that the tests rely on; each test writes to the
 * store and reads back through the setting, or the other way round. The last two tests cover the
 * hot key and screenshot mode values that the screenshot settings store and fall back to.
 */
#include "modules/autoquit/AutoQuitSettings.h"
#include "modules/dock/DockSettings.h"
#include "modules/monitor/MonitorSettings.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/scroll/ScrollSettings.h"
#include "modules/windows/WindowSettings.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestHost.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

using Mode = ScreenshotMode;

// Every module's settings over one fresh store, as the modules declare them.
class SettingsTest : public ::testing::Test {
protected:
    UserDefaults& store() { return *host.defaults; }

    // Must stay the first member: members are built in the order of declaration, and the settings
    // below take the store from this host in their initializers.
    TestHost host;
    DockSettings dock{store()};
    WindowSettings windows{store()};
    ScrollSettings scroll{store()};
    AutoQuitSettings autoQuit{store()};
    MonitorSettings monitor{store()};
    ScreenshotSettings shots{store(), host.home()};
};

struct SwitchRow {
    const char* key;
    // Refers to a member of the fixture, so a row is usable only within the running test.
    const BoolSetting& setting;
    bool fresh;
};

TEST_F(SettingsTest, FreshInstallationReadsEveryDefault) {
    const SwitchRow rows[] = {
        {"dock.enabled", dock.enabled, true},
        {"snap.drag", windows.dragSnap, true},
        {"window.greenButton", windows.greenButton, true},
        {"window.animation", windows.animation, true},
        {"snap.enabled", windows.shortcuts, false},
        {"scroll.enabled", scroll.enabled, true},
        {"scroll.smooth", scroll.smooth, true},
        {"scroll.reverse", scroll.reverse, true},
        {"scroll.reverseZoom", scroll.reverseZoom, true},
        {"autoquit.enabled", autoQuit.enabled, true},
        {"monitor.enabled", monitor.enabled, true},
        {"monitor.cpu", monitor.showCPU, true},
        {"monitor.ram", monitor.showRAM, true},
        {"monitor.net", monitor.showNet, true},
        {"monitor.battery", monitor.showBattery, false},
        {"shot.enabled", shots.enabled, true},
    };
    for (const auto& row : rows) {
        // Stored files name these keys: they never change.
        EXPECT_EQ(row.setting.key(), QString::fromLatin1(row.key));
        EXPECT_EQ(row.setting(), row.fresh) << row.key;
        // A default has to come from registration alone; were it written, a stored copy would
        // outlive a later change of the default.
        EXPECT_FALSE(store().hasStoredValue(QString::fromLatin1(row.key)))
            << row.key << " must not be written";
    }
    // These settings hold different types, so the table goes through their common base and
    // compares only keys; the values follow one by one.
    const std::pair<const Setting&, const char*> others[] = {
        {dock.mode, "dock.mode"},
        {scroll.speed, "scroll.speed"},
        {scroll.smoothness, "scroll.smoothness"},
        {monitor.interval, "monitor.interval"},
        {autoQuit.exclusions, "autoquit.exclusions"},
        {shots.folder, "shot.folder"},
    };
    for (const auto& [setting, key] : others)
        EXPECT_EQ(setting.key(), QString::fromLatin1(key));
    EXPECT_EQ(dock.mode(), "minimize");
    EXPECT_DOUBLE_EQ(scroll.speed(), 1.0);
    EXPECT_DOUBLE_EQ(scroll.smoothness(), 0.5);
    EXPECT_DOUBLE_EQ(monitor.effectiveInterval(), 2.0);
    EXPECT_TRUE(autoQuit.exclusions().isEmpty());
    EXPECT_EQ(shots.folder(), host.home() + "/Desktop");
    EXPECT_EQ(shots.key(Mode::area), Mode(Mode::area).defaultKey());
}

// A value of the wrong type does not bring back the registered default for switches and numbers: 1
// makes scroll.enabled read false although its default is true, and "fast" makes scroll.speed read
// 0.0, not 1.0. The dock mode and the folder do return to their usual values.
TEST_F(SettingsTest, StoredValueWinsOverDefaultAndFallbackCoversWrongTypes) {
    store().setValue("dock.enabled", false);
    EXPECT_FALSE(dock.enabled());
    store().setValue("scroll.enabled", 1); // a number is not a boolean
    EXPECT_FALSE(scroll.enabled());
    store().setValue("dock.mode", 5);
    EXPECT_EQ(dock.mode(), "minimize");
    store().setValue("scroll.speed", QStringLiteral("fast"));
    EXPECT_DOUBLE_EQ(scroll.speed(), 0.0);
    store().setValue("shot.folder", true);
    EXPECT_EQ(shots.folder(), host.home() + "/Desktop");
    store().removeValue("dock.enabled");
    EXPECT_TRUE(dock.enabled()) << "removing the stored value brings the registered default back";
}

TEST_F(SettingsTest, AnEmptyOrRelativeShotFolderReadsAsUnset) {
    // The tilde is not expanded, so "~/Shots" counts as relative like the others. Only an absolute
    // path is taken.
    for (const char* folder : {"", ".", "Shots", "~/Shots", "../Shots"}) {
        store().setValue("shot.folder", QString::fromUtf8(folder));
        EXPECT_EQ(shots.folder(), host.home() + "/Desktop") << '"' << folder << '"';
    }
    store().setValue("shot.folder", QStringLiteral("/srv/shots"));
    EXPECT_EQ(shots.folder(), "/srv/shots");
}

TEST_F(SettingsTest, UnregisteredKeysUseTheReadersOwnFallback) {
    // A store whose defaults are missing: each one registered as nothing.
    UserDefaults bare;
    // The constructors register the real defaults, so these objects must exist before the loop
    // below replaces those defaults with invalid values. In the other order the test would read
    // the normal defaults.
    const DockSettings bareDock(bare);
    const ScrollSettings bareScroll(bare);
    const MonitorSettings bareMonitor(bare);
    const ScreenshotSettings bareShots(bare, host.home());
    for (const char* key : {"dock.enabled", "dock.mode", "scroll.speed", "monitor.interval", "shot.folder"})
        bare.registerDefaults({{QString::fromLatin1(key), QVariant()}});
    EXPECT_FALSE(bareDock.enabled());
    EXPECT_EQ(bareDock.mode(), "minimize");
    EXPECT_DOUBLE_EQ(bareScroll.speed(), 0.0);
    // The lower limit of one second, not the registered default of 2.0.
    EXPECT_DOUBLE_EQ(bareMonitor.effectiveInterval(), 1.0);
    EXPECT_EQ(bareShots.folder(), host.home() + "/Desktop");
}

TEST_F(SettingsTest, MonitorIntervalNeverBelowOneSecond) {
    // Pairs of stored and read seconds. The limit itself passes unchanged, and zero and negative
    // numbers are lifted to it.
    const std::pair<double, double> rows[] = {{0.5, 1.0}, {0.0, 1.0}, {-3, 1.0}, {1.0, 1.0}, {5.0, 5.0}};
    for (auto [stored, read] : rows) {
        store().setValue("monitor.interval", stored);
        EXPECT_DOUBLE_EQ(monitor.effectiveInterval(), read) << "stored " << stored;
    }
}

TEST_F(SettingsTest, ExclusionsMustBeAnArrayOfTexts) {
    autoQuit.exclusions.set({"com.a", "com.b"});
    EXPECT_EQ(autoQuit.exclusions(), QStringList({"com.a", "com.b"}));
    // One wrong element spoils the whole list: "com.a" next to the number 3 reads as empty, not as
    // "com.a" alone. A single text is not taken for a list of one either.
    const QVariant bad[] = {QStringLiteral("com.a"), QVariantList{QStringLiteral("com.a"), 3}, 7,
                            QVariantMap{{"a", 1}}};
    for (const QVariant& value : bad) {
        store().setValue("autoquit.exclusions", value);
        EXPECT_TRUE(autoQuit.exclusions().isEmpty()) << value.typeName();
    }
}

TEST_F(SettingsTest, ShotKeyRoundTripsAndClearingRestoresTheDefault) {
    const HotKey custom{1, HotKey::control | HotKey::option, "S"};
    shots.setKey(custom, Mode::screen);
    EXPECT_EQ(shots.key(Mode::screen), custom);
    EXPECT_EQ(shots.key(Mode::area), Mode(Mode::area).defaultKey()) << "modes are stored apart";
    const QVariantMap entry = store().value("shot.key.screen").toMap();
    EXPECT_EQ(entry.size(), 3);
    // The modifier flags are stored combined in one number: 0x40000 for control and 0x80000 for
    // option give 0xC0000.
    EXPECT_EQ(entry.value("mods").toLongLong(), 0xC0000);

    // Clearing removes the entry instead of storing an empty one, which lets the default key show
    // through again.
    shots.setKey(std::nullopt, Mode::screen);
    EXPECT_FALSE(store().hasStoredValue("shot.key.screen"));
    EXPECT_EQ(shots.key(Mode::screen), Mode(Mode::screen).defaultKey());
}

TEST_F(SettingsTest, MalformedShotKeyEntriesReadTheDefaultAndStayStored) {
    struct Row {
        const char* name;
        QVariant entry;
    };
    // Each row breaks a single rule, so a failure points at one check. The text "1" is refused
    // although QVariant could convert it, and 1.5 is refused, not rounded. 9.3e18 lies just above
    // the largest 64-bit integer, about 9.22e18; converting such a double, an infinity or a NaN to
    // an integer is undefined in C++, so the range has to be tested before the conversion.
    const Row rows[] = {
        {"no label", QVariantMap{{"code", 1}, {"mods", 0x40000}}},
        {"negative mods", QVariantMap{{"code", 1}, {"mods", -1}, {"label", "S"}}},
        {"text code", QVariantMap{{"code", "1"}, {"mods", 0x40000}, {"label", "S"}}},
        {"fractional code", QVariantMap{{"code", 1.5}, {"mods", 0x40000}, {"label", "S"}}},
        {"label not text", QVariantMap{{"code", 1}, {"mods", 0x40000}, {"label", 5}}},
        {"not a dictionary", QStringLiteral("⌃⇧1")},
        // Numbers far outside a key code's range, or none at all, as a hand-edited file may hold.
        {"huge code", QVariantMap{{"code", 1e300}, {"mods", 0x40000}, {"label", "S"}}},
        {"huge mods", QVariantMap{{"code", 1}, {"mods", -1e300}, {"label", "S"}}},
        {"code just past the range", QVariantMap{{"code", 9.3e18}, {"mods", 0x40000}, {"label", "S"}}},
        {"infinite code", QVariantMap{{"code", qInf()}, {"mods", 0x40000}, {"label", "S"}}},
        {"code not a number", QVariantMap{{"code", qQNaN()}, {"mods", 0x40000}, {"label", "S"}}},
    };
    for (const auto& row : rows) {
        store().setValue("shot.key.area", row.entry);
        EXPECT_EQ(shots.key(Mode::area), Mode(Mode::area).defaultKey()) << row.name;
        // Reading must leave the store alone, so the user's entry survives even when it cannot be
        // used.
        EXPECT_TRUE(store().hasStoredValue("shot.key.area")) << row.name << ": not repaired or removed";
    }
    // A JSON round trip stores whole numbers as doubles; they are still integers.
    store().setValue("shot.key.area",
                     QVariantMap{{"code", 12.0}, {"mods", double(0x100000)}, {"label", "Q"}});
    // 12.0 has no fraction and becomes key code 12, unlike the 1.5 above; 0x100000 is the command
    // flag.
    EXPECT_EQ(shots.key(Mode::area), (HotKey{12, HotKey::command, "Q"}));
}

TEST_F(SettingsTest, EveryWriteNotifies) {
    // Created after the fixture's settings, so whatever they did while being built is not counted.
    QSignalSpy spy(host.defaults.get(), &UserDefaults::didChange);
    dock.enabled.set(false);
    // No key was stored for this mode, and the exclusions below are already empty: writes that
    // change nothing visible still notify, once each.
    shots.setKey(std::nullopt, Mode::area);
    autoQuit.exclusions.set({});
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(SettingsTest, AlwaysExcludedHoldsTheFileManagerAndTheApplication) {
    // Compares the whole set, so adding an identifier to the built-in exclusions also needs a
    // change here.
    EXPECT_EQ(AutoQuitSettings::alwaysExcluded(), (QSet<QString>{"com.apple.finder", "app.velmora"}));
}

TEST(HotKeyTest, DisplayPutsModifierGlyphsInFixedOrder) {
    EXPECT_EQ(Mode(Mode::area).defaultKey().display(), QString::fromUtf8("⌃⇧1"));
    // The relevant mask holds all four modifiers, which shows the full order: control, option,
    // shift, command, then the label.
    const HotKey all{1, HotKey::relevant, "S"};
    EXPECT_EQ(all.display(), QString::fromUtf8("⌃⌥⇧⌘S"));
    EXPECT_EQ((HotKey{53, 0, QString::fromUtf8("⎋")}).display(), QString::fromUtf8("⎋"));
}

TEST(ScreenshotModeTest, RawValuesAndDefaults) {
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(Mode::allCases.size(), 2u);
    // The same words end the stored keys "shot.key.area" and "shot.key.screen", so renaming one
    // would lose the users' saved hot keys.
    EXPECT_EQ(Mode(Mode::allCases[0]).rawValue(), "area");
    EXPECT_EQ(Mode(Mode::allCases[1]).rawValue(), "screen");
    EXPECT_EQ(Mode::fromRawValue(u"screen"), Mode(Mode::screen));
    EXPECT_FALSE(Mode::fromRawValue(u"window").has_value());
    EXPECT_FALSE(Mode::fromRawValue(u"").has_value());
    // 0x60000 is control, 0x40000, together with shift, 0x20000, the pair displayed as "⌃⇧".
    EXPECT_EQ(Mode(Mode::screen).defaultKey(), (HotKey{19, 0x60000, "2"}));
    EXPECT_EQ(Mode(Mode::area).defaultKey(), (HotKey{18, 0x60000, "1"}));
}

} // namespace
