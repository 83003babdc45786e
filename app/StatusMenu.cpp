/*
 * Describes the status menu as plain rows and carries out a click on a toggle row. build() fills
 * the list in display order from the settings store and the two flags passed in; applyToggle()
 * flips one setting in that store. Both find the setting through toggled(), so a row's check mark
 * and its click cannot come to mean different settings. Rows are snapshots: a change shows only in
 * a newly built list.
 */
#include "app/StatusMenu.h"

#include "core/AppInfo.h"
#include "core/Localization.h"
#include "modules/autoquit/AutoQuitSettings.h"
#include "modules/dock/DockSettings.h"
#include "modules/monitor/MonitorSettings.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/scroll/ScrollSettings.h"
#include "modules/windows/WindowSettings.h"
#include "platform/Platform.h"

#include <optional>

namespace StatusMenu {
namespace {
Row separator() {
    return Row{.separator = true};
}

Row toggle(QStringView title, Action action, bool on) {
    return Row{.title = L(title), .action = action, .checkable = true, .checked = on};
}

// Empty for actions without a setting in the store. That includes toggleLogin: its row is
// checkable, but its state is passed to build() from outside.
std::optional<BoolSetting> toggled(UserDefaults& store, Action action) {
    switch (action) {
    case Action::toggleDock:
        return DockSettings(store).enabled;
    case Action::toggleSnap:
        return WindowSettings(store).dragSnap;
    case Action::toggleScroll:
        return ScrollSettings(store).enabled;
    case Action::toggleAutoQuit:
        return AutoQuitSettings(store).enabled;
    case Action::toggleMonitor:
        return MonitorSettings(store).enabled;
    default:
        return std::nullopt;
    }
}
} // namespace

std::vector<Row> build(const Platform& platform, bool trusted, bool loginEnabled) {
    using Mode = ScreenshotMode;
    UserDefaults& store = platform.settings;
    const ScreenshotSettings shots(store, platform.folders.homeFolder());
    std::vector<Row> rows;
    // A heading: disabled and without an action.
    rows.push_back(Row{.title = AppInfo::name(), .enabled = false});
    // This row shifts those after it: the Dock toggle has index 2 with trust and 3 without, so
    // rows are to be told apart by action, not by position.
    if (!trusted)
        rows.push_back(
            Row{.title = L(u"⚠️ Дать доступ «Универсальный доступ»…"),
                .action = Action::openAccess});
    rows.push_back(separator());
    // Dereferences without a check, so an action passed here must have its case in toggled().
    const auto on = [&store](Action action) { return (*toggled(store, action))(); };
    rows.push_back(toggle(u"Клик по Доку сворачивает окна", Action::toggleDock, on(Action::toggleDock)));
    rows.push_back(toggle(u"Окна прилипают к краям экрана", Action::toggleSnap, on(Action::toggleSnap)));
    rows.push_back(toggle(u"Плавная прокрутка мыши", Action::toggleScroll, on(Action::toggleScroll)));
    rows.push_back(
        toggle(u"Автозакрытие по красной кнопке", Action::toggleAutoQuit, on(Action::toggleAutoQuit)));
    rows.push_back(toggle(u"Мониторинг в строке меню", Action::toggleMonitor, on(Action::toggleMonitor)));
    rows.push_back(separator());
    for (Mode mode : Mode::allCases) {
        // The capture rows share one action, and representedObject tells which mode was chosen.
        // The shortcut is written into the title, two spaces after the name, and keyEquivalent
        // stays empty.
        rows.push_back(Row{.title = mode.title() + QStringLiteral("  ") + shots.key(mode).keyboardText(),
                           .action = Action::takeShot,
                           .representedObject = mode.rawValue(),
                           .symbol = mode.symbol()});
    }
    rows.push_back(separator());
    rows.push_back(
        Row{.title = L(u"Открыть Velmora…"), .action = Action::openSettings, .keyEquivalent = ","});
    rows.push_back(toggle(u"Запускать при входе", Action::toggleLogin, loginEnabled));
    rows.push_back(separator());
    rows.push_back(Row{.title = L(u"Выйти из Velmora"), .action = Action::quit, .keyEquivalent = "q"});
    return rows;
}

bool applyToggle(const Platform& platform, Action action) {
    // The value is read at the click, not taken from the row. If the row was drawn checked and the
    // setting has since been turned off, the click turns it on.
    const std::optional<BoolSetting> setting = toggled(platform.settings, action);
    if (!setting)
        return false;
    setting->set(!(*setting)());
    return true;
}

} // namespace StatusMenu
