/*
 * Tests the static Settings readers and writers against the UserDefaults store of a TestHost,
 * along with the HotKey and screenshot Mode values they return. Tests put raw values into the
 * store by key and read them through Settings, or write through Settings and inspect what was
 * stored. A reading can come from three places: a stored value, a default registered for the key,
 * or the reader's own fallback when the stored value has the wrong type or nothing is registered.
 * Several tests exist to tell these three apart.
 */
#include "core/Settings.h"

#include "platform/UserDefaults.h"
#include "tests/support/TestHost.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

using Mode = ScreenshotModule::Mode;

class SettingsTest : public ::testing::Test {
protected:
    TestHost host;
    // The same store the Settings functions read, so a raw value set here is seen by the next
    // Settings call without any reload.
    UserDefaults& store() { return *host.defaults; }
};

// Pairs a key with the static reader that should use it, so one loop can check both the default
// and that the key stays unstored.
struct SwitchRow {
    const char* key;
    bool (*read)();
    bool fresh;
};

TEST_F(SettingsTest, FreshInstallationReadsEveryDefault) {
    const SwitchRow rows[] = {
        {"dock.enabled", Settings::dockEnabled, true},
        {"snap.drag", Settings::dragSnapEnabled, true},
        {"window.greenButton", Settings::greenButtonMaximize, true},
        {"window.animation", Settings::windowAnimation, true},
        {"snap.enabled", Settings::snapEnabled, false},
        {"scroll.enabled", Settings::scrollEnabled, true},
        {"scroll.smooth", Settings::scrollSmooth, true},
        {"scroll.reverse", Settings::scrollReverse, true},
        {"scroll.reverseZoom", Settings::scrollReverseZoom, true},
        {"autoquit.enabled", Settings::autoQuitEnabled, true},
        {"monitor.enabled", Settings::monitorEnabled, true},
        {"monitor.cpu", Settings::monitorShowCPU, true},
        {"monitor.ram", Settings::monitorShowRAM, true},
        {"monitor.net", Settings::monitorShowNet, true},
        {"monitor.battery", Settings::monitorShowBattery, false},
        {"shot.enabled", Settings::shotEnabled, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.read(), row.fresh) << row.key;
        // hasStoredValue ignores registered defaults: the reader may return true while nothing is
        // stored. Reading a setting must not turn its default into a stored choice.
        EXPECT_FALSE(store().hasStoredValue(QString::fromLatin1(row.key)))
            << row.key << " must not be written";
    }
    EXPECT_EQ(Settings::dockMode(), "minimize");
    EXPECT_DOUBLE_EQ(Settings::scrollSpeed(), 1.0);
    EXPECT_DOUBLE_EQ(Settings::scrollSmoothness(), 0.5);
    EXPECT_DOUBLE_EQ(Settings::monitorInterval(), 2.0);
    EXPECT_TRUE(Settings::autoQuitExclusions().isEmpty());
    EXPECT_EQ(Settings::shotFolder(), host.home() + "/Desktop");
    EXPECT_EQ(Settings::shotKey(Mode::area), Mode(Mode::area).defaultKey());
}

TEST_F(SettingsTest, StoredValueWinsOverDefaultAndFallbackCoversWrongTypes) {
    store().setValue("dock.enabled", false);
    EXPECT_FALSE(Settings::dockEnabled());
    store().setValue("scroll.enabled", 1); // a number is not a boolean
    // The registered default is true, so false here shows that a stored value of the wrong type
    // hides the default and gives the reader's fallback.
    EXPECT_FALSE(Settings::scrollEnabled());
    store().setValue("dock.mode", 5);
    EXPECT_EQ(Settings::dockMode(), "minimize");
    store().setValue("scroll.speed", QStringLiteral("fast"));
    // Again the fallback, 0.0, and not the registered 1.0. The text settings differ: their
    // fallback equals the default, so "minimize" and the Desktop folder come back either way.
    EXPECT_DOUBLE_EQ(Settings::scrollSpeed(), 0.0);
    store().setValue("shot.folder", true);
    EXPECT_EQ(Settings::shotFolder(), host.home() + "/Desktop");
    store().removeValue("dock.enabled");
    EXPECT_TRUE(Settings::dockEnabled()) << "removing the stored value brings the registered default back";
}

TEST_F(SettingsTest, AnEmptyOrRelativeShotFolderReadsAsUnset) {
    // Only an absolute path counts. "~/Shots" is relative too, since the tilde is not expanded.
    for (const char* folder : {"", ".", "Shots", "~/Shots", "../Shots"}) {
        store().setValue("shot.folder", QString::fromUtf8(folder));
        EXPECT_EQ(Settings::shotFolder(), host.home() + "/Desktop") << '"' << folder << '"';
    }
    store().setValue("shot.folder", QStringLiteral("/srv/shots"));
    EXPECT_EQ(Settings::shotFolder(), "/srv/shots");
}

TEST_F(SettingsTest, UnregisteredKeysUseTheReadersOwnFallback) {
    UserDefaults bare;
    // A store with no registered defaults replaces the host's, which leaves only the readers'
    // fallbacks. It is a local object, so the host's store is put back before the test ends;
    // otherwise the standard store would point at a destroyed one.
    UserDefaults::setStandard(&bare);
    EXPECT_FALSE(Settings::dockEnabled());
    EXPECT_EQ(Settings::dockMode(), "minimize");
    EXPECT_DOUBLE_EQ(Settings::scrollSpeed(), 0.0);
    // Missing numbers read as 0.0 for the scroll speed, but the interval has a floor of one
    // second, so it reads 1.0.
    EXPECT_DOUBLE_EQ(Settings::monitorInterval(), 1.0);
    EXPECT_EQ(Settings::shotFolder(), host.home() + "/Desktop");
    UserDefaults::setStandard(host.defaults.get());
}

TEST_F(SettingsTest, MonitorIntervalNeverBelowOneSecond) {
    // Zero and negative values are raised to 1.0 like 0.5 is; 1.0 itself and anything above pass
    // unchanged.
    const std::pair<double, double> rows[] = {{0.5, 1.0}, {0.0, 1.0}, {-3, 1.0}, {1.0, 1.0}, {5.0, 5.0}};
    for (auto [stored, read] : rows) {
        store().setValue("monitor.interval", stored);
        EXPECT_DOUBLE_EQ(Settings::monitorInterval(), read) << "stored " << stored;
    }
}

TEST_F(SettingsTest, ExclusionsMustBeAnArrayOfTexts) {
    Settings::setAutoQuitExclusions({"com.a", "com.b"});
    EXPECT_EQ(Settings::autoQuitExclusions(), QStringList({"com.a", "com.b"}));
    // One element of the wrong type spoils the whole list: "com.a" next to the number 3 reads as
    // no exclusions, not as "com.a" alone.
    const QVariant bad[] = {QStringLiteral("com.a"), QVariantList{QStringLiteral("com.a"), 3}, 7,
                            QVariantMap{{"a", 1}}};
    for (const QVariant& value : bad) {
        store().setValue("autoquit.exclusions", value);
        EXPECT_TRUE(Settings::autoQuitExclusions().isEmpty()) << value.typeName();
    }
}

TEST_F(SettingsTest, ShotKeyRoundTripsAndClearingRestoresTheDefault) {
    const HotKey custom{1, HotKey::control | HotKey::option, "S"};
    Settings::setShotKey(custom, Mode::screen);
    EXPECT_EQ(Settings::shotKey(Mode::screen), custom);
    EXPECT_EQ(Settings::shotKey(Mode::area), Mode(Mode::area).defaultKey()) << "modes are stored apart";
    const QVariantMap entry = store().value("shot.key.screen").toMap();
    // The entry holds exactly code, mods and label. The modifiers are stored as one number:
    // control 0x40000 plus option 0x80000 makes 0xC0000.
    EXPECT_EQ(entry.size(), 3);
    EXPECT_EQ(entry.value("mods").toLongLong(), 0xC0000);

    // An empty optional removes the key instead of storing an empty entry, so the mode goes back
    // to its default.
    Settings::setShotKey(std::nullopt, Mode::screen);
    EXPECT_FALSE(store().hasStoredValue("shot.key.screen"));
    EXPECT_EQ(Settings::shotKey(Mode::screen), Mode(Mode::screen).defaultKey());
}

TEST_F(SettingsTest, MalformedShotKeyEntriesReadTheDefaultAndStayStored) {
    struct Row {
        const char* name;
        QVariant entry;
    };
    // Each row breaks one thing and keeps the rest valid, so a failure names the check that is
    // missing. 9.3e18 lies just above the largest signed 64-bit integer, about 9.22e18; converting
    // such a double, an infinity or a NaN to an integer is undefined in C++, so the range has to
    // be tested before the conversion.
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
        EXPECT_EQ(Settings::shotKey(Mode::area), Mode(Mode::area).defaultKey()) << row.name;
        EXPECT_TRUE(store().hasStoredValue("shot.key.area")) << row.name << ": not repaired or removed";
    }
    // A JSON round trip stores whole numbers as doubles; they are still integers.
    store().setValue("shot.key.area",
                     QVariantMap{{"code", 12.0}, {"mods", double(0x100000)}, {"label", "Q"}});
    EXPECT_EQ(Settings::shotKey(Mode::area), (HotKey{12, HotKey::command, "Q"}));
}

TEST_F(SettingsTest, EveryWriteNotifies) {
    // The spy counts signals, not changes: clearing a key that was never stored and writing an
    // empty exclusion list still count, which gives three.
    QSignalSpy spy(host.defaults.get(), &UserDefaults::didChange);
    Settings::setDockEnabled(false);
    Settings::setShotKey(std::nullopt, Mode::area);
    Settings::setAutoQuitExclusions({});
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(SettingsTest, AlwaysExcludedHoldsTheFileManagerAndTheApplication) {
    EXPECT_EQ(Settings::alwaysExcluded(), (QSet<QString>{"com.apple.finder", "app.velmora"}));
}

TEST(HotKeyTest, DisplayPutsModifierGlyphsInFixedOrder) {
    EXPECT_EQ(Mode(Mode::area).defaultKey().display(), QString::fromUtf8("⌃⇧1"));
    // HotKey::relevant serves as a mask with all four modifiers set, so the text shows their full
    // order: control, option, shift, command, then the label.
    const HotKey all{1, HotKey::relevant, "S"};
    EXPECT_EQ(all.display(), QString::fromUtf8("⌃⌥⇧⌘S"));
    EXPECT_EQ((HotKey{53, 0, QString::fromUtf8("⎋")}).display(), QString::fromUtf8("⎋"));
}

TEST(ScreenshotModeTest, RawValuesAndDefaults) {
    // Asserted before indexing, since the lines below read elements 0 and 1. The order of the
    // cases is part of what is checked.
    ASSERT_EQ(Mode::allCases.size(), 2u);
    EXPECT_EQ(Mode(Mode::allCases[0]).rawValue(), "area");
    EXPECT_EQ(Mode(Mode::allCases[1]).rawValue(), "screen");
    EXPECT_EQ(Mode::fromRawValue(u"screen"), Mode(Mode::screen));
    EXPECT_FALSE(Mode::fromRawValue(u"window").has_value());
    EXPECT_FALSE(Mode::fromRawValue(u"").has_value());
    // 0x60000 is control 0x40000 plus shift 0x20000. The raw values checked above are also the
    // last part of the stored keys, as in "shot.key.screen", so changing one would orphan saved
    // shortcuts.
    EXPECT_EQ(Mode(Mode::screen).defaultKey(), (HotKey{19, 0x60000, "2"}));
    EXPECT_EQ(Mode(Mode::area).defaultKey(), (HotKey{18, 0x60000, "1"}));
}

} // namespace
