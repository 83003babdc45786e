#include "app/StatusMenu.h"

#include "core/AppInfo.h"
#include "core/Localization.h"
#include "core/Settings.h"
#include "modules/screenshots/ScreenshotModule.h"

namespace StatusMenu {
namespace {
Row separator() {
    return Row{.separator = true};
}

Row toggle(QStringView title, Action action, bool on) {
    return Row{.title = L(title), .action = action, .checkable = true, .checked = on};
}

const QString* toggleKey(Action action) {
    switch (action) {
    case Action::toggleDock:
        return &Settings::Key::dockEnabled;
    case Action::toggleSnap:
        return &Settings::Key::dragSnap;
    case Action::toggleScroll:
        return &Settings::Key::scrollEnabled;
    case Action::toggleAutoQuit:
        return &Settings::Key::autoQuitEnabled;
    case Action::toggleMonitor:
        return &Settings::Key::monitorEnabled;
    default:
        return nullptr;
    }
}
} // namespace

std::vector<Row> build(bool trusted, bool loginEnabled) {
    using Mode = ScreenshotModule::Mode;
    std::vector<Row> rows;
    rows.push_back(Row{.title = AppInfo::name(), .enabled = false});
    if (!trusted)
        rows.push_back(
            Row{.title = L(u"⚠️ Дать доступ «Универсальный доступ»…"),
                .action = Action::openAccess});
    rows.push_back(separator());
    rows.push_back(toggle(u"Клик по Доку сворачивает окна", Action::toggleDock, Settings::dockEnabled()));
    rows.push_back(toggle(u"Окна прилипают к краям экрана", Action::toggleSnap, Settings::dragSnapEnabled()));
    rows.push_back(toggle(u"Плавная прокрутка мыши", Action::toggleScroll, Settings::scrollEnabled()));
    rows.push_back(
        toggle(u"Автозакрытие по красной кнопке", Action::toggleAutoQuit, Settings::autoQuitEnabled()));
    rows.push_back(toggle(u"Мониторинг в строке меню", Action::toggleMonitor, Settings::monitorEnabled()));
    rows.push_back(separator());
    for (Mode mode : Mode::allCases) {
        rows.push_back(
            Row{.title = mode.title() + QStringLiteral("  ") + Settings::shotKey(mode).keyboardText(),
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

bool applyToggle(Action action) {
    const QString* key = toggleKey(action);
    if (!key)
        return false;
    Settings::setBool(*key, !Settings::boolValue(*key));
    return true;
}

} // namespace StatusMenu
