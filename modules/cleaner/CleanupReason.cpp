#include "modules/cleaner/CleanupItem.h"

#include "core/Localization.h"

QString reasonText(const CleanupReason& reason) {
    switch (reason.rule) {
    case FoundBy::application:
        return L(u"Само приложение");
    case FoundBy::identifierFolder:
        return L(u"Папка с идентификатором приложения в «%@»", reason.folder);
    case FoundBy::savedState:
        return L(u"Сохранённое состояние окон приложения");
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
    }
    return {};
}
