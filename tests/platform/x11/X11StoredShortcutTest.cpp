#include "modules/screenshots/ScreenshotSettings.h"
#include "platform/KeyTable.h"
#include "platform/x11/X11Keyboard.h"
#include "tests/support/TestHost.h"
#include "tests/support/x11/XServer.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The key press the X server delivers for `evdev` with the X modifiers `state`, as the event taps make it.
Event delivered(const X11ModifierMap& map, int evdev, std::uint16_t state) {
    Event press(EventType::keyDown, {0, 0}, map.flagsOf(state));
    press.setIntegerValueField(EventField::keyboardEventKeycode, *KeyTable::keyCodeFromEvdev(evdev));
    return press;
}

// Labels follow the keyboard now; what is stored, and what it matches, stays as it was.
TEST(X11StoredShortcut, aShortcutRecordedBeforeStillMatchesWhatTheKeyboardSends) {
    TestHost host;
    // The settings file of an earlier version: ⌥⌘S, recorded from Ctrl+Alt+S.
    const QJsonDocument file =
        QJsonDocument::fromJson(R"({"shot.key.area": {"code": 1, "mods": 1572864, "label": "S"}})");
    host.defaults->setValue(QStringLiteral("shot.key.area"),
                            file.object().value(QStringLiteral("shot.key.area")).toVariant());
    X11Connection x(XServer::current()->connect(), true);
    const X11ModifierMap map = X11ModifierMap::read(x);
    constexpr int s = 31;

    const HotKey stored = ScreenshotSettings(*host.defaults, host.home()).key(ScreenshotMode::area);
    EXPECT_EQ(stored, (HotKey{1, HotKey::command | HotKey::option, QStringLiteral("S")}));
    EXPECT_EQ(stored.keyboardText(), QStringLiteral("Ctrl+Alt+S"));
    EXPECT_TRUE(stored.matches(delivered(map, s, XCB_MOD_MASK_CONTROL | map.alt)));
    EXPECT_TRUE(stored.matches(delivered(map, s, XCB_MOD_MASK_CONTROL | map.alt | XCB_MOD_MASK_LOCK)))
        << "Caps Lock is no modifier of a shortcut";
    EXPECT_FALSE(stored.matches(delivered(map, s, map.super | map.alt))) << "Super+Alt is another shortcut";
    EXPECT_FALSE(stored.matches(delivered(map, s, XCB_MOD_MASK_CONTROL | map.alt | XCB_MOD_MASK_SHIFT)));
}

} // namespace
