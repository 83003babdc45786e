/*
 * Turns the reason stored with a candidate into one localized sentence. The rule picks the
 * sentence, and for names found in XDG folders the source of the name picks it in a second step.
 * The folder is inserted where the sentence has a place for it.
 */
#include "modules/cleaner/CleanupItem.h"

#include "core/Localization.h"

namespace {

// Used for the xdgName rule alone, where the folder does not tell which of the application's names
// matched.
QString xdgNameText(const CleanupReason& reason) {
    switch (reason.source) {
    case NameSource::entryId:
        return L(u"Имя совпадает с идентификатором приложения, в «%@»", reason.folder);
    case NameSource::idLastPart:
        return L(u"Имя совпадает с последней частью идентификатора приложения, в «%@»", reason.folder);
    case NameSource::windowClass:
        return L(u"Имя совпадает с классом окон приложения (StartupWMClass), в «%@»", reason.folder);
    // These sources leave the switch and share the program-name sentence below.
    case NameSource::program:
    case NameSource::icon:
    case NameSource::none:
        break;
    }
    return L(u"Имя совпадает с именем программы приложения, в «%@»", reason.folder);
}

} // namespace

QString reasonText(const CleanupReason& reason) {
    switch (reason.rule) {
    case FoundBy::application:
        return L(u"Само приложение");
    case FoundBy::identifierFolder:
        return L(u"Папка с идентификатором приложения в «%@»", reason.folder);
    case FoundBy::savedState:
        return L(u"Сохранённое состояние окон приложения");
    // Names the folder because this rule looks in two, "Cookies" and "HTTPStorages"; the
    // preferences rules each look in one and leave it out.
    case FoundBy::cookies:
        return L(u"Файл cookie с идентификатором приложения в «%@»", reason.folder);
    case FoundBy::preferences:
        return L(u"Файл настроек с идентификатором приложения");
    case FoundBy::preferencesWithPrefix:
        return L(u"Файл настроек, имя которого начинается с идентификатора и точки");
    case FoundBy::byHost:
        return L(u"Настройки этого компьютера (ByHost), имя начинается с идентификатора и точки");
    case FoundBy::launchAgent:
        return L(u"Агент запуска, имя которого начинается с идентификатора");
    case FoundBy::groupContainer:
        return L(u"Общий контейнер группы, имя которого оканчивается идентификатором");
    case FoundBy::nameFolder:
        return L(u"Папка с именем приложения в «%@»", reason.folder);
    case FoundBy::xdgName:
        return xdgNameText(reason);
    case FoundBy::flatpakData:
        return L(u"Данные приложения Flatpak в «%@»", reason.folder);
    case FoundBy::autostartEntry:
        return L(u"Автозапуск приложения при входе в систему");
    case FoundBy::userEntry:
        return L(u"Ваш собственный ярлык приложения в меню");
    case FoundBy::userIcon:
        return L(u"Значок приложения в «%@»", reason.folder);
    }
    // Reached only by a value outside the enumeration; a new rule needs its own case above, or its
    // hover help stays empty.
    return {};
}
