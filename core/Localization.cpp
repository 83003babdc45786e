#include "core/Localization.h"

#include "core/ProcessState.h"
#include "platform/UserDefaults.h"
#include "resources/Translations.h"

#include <utility>

namespace {

constexpr QStringView productName = u"" VELMORA_PRODUCT_NAME;
constexpr QStringView placeholder = u"%@";

// The table text for `language`; the Russian text itself when that language has no table or row.
QStringView lookup(QStringView russian, const QString& language) {
    const Translations::Map* map = nullptr;
    if (language == u"en")
        map = &Translations::english();
    else if (language == u"pl")
        map = &Translations::polish();
    if (!map)
        return russian;
    const auto it = map->constFind(russian);
    return it == map->cend() ? russian : it.value();
}

} // namespace

QString Lang::resolve(const std::optional<QString>& stored, const QStringList& preferred) {
    if (stored && *stored != u"auto")
        return *stored;
    const QString first = preferred.isEmpty() ? QString() : preferred.first().toLower();
    if (first.startsWith(u"pl"))
        return QStringLiteral("pl");
    if (first.startsWith(u"ru") || first.startsWith(u"uk") || first.startsWith(u"be"))
        return QStringLiteral("ru");
    return QStringLiteral("en");
}

namespace {
QString currentIn(const ProcessScope::State& scope) {
    std::optional<QString> stored = scope.settings ? scope.settings->stringValue(Lang::key) : std::nullopt;
    // An explicit choice needs no system languages, which may be slow to ask for.
    if (stored && *stored != u"auto")
        return std::move(*stored);
    return Lang::resolve(stored, scope.languages ? scope.languages->preferredLanguages() : QStringList());
}
} // namespace

QString Lang::current() {
    return currentIn(*ProcessScopeState::current());
}

QString Localization::translate(QStringView russian, const QString& language, const QString& bundleName,
                                std::initializer_list<QStringView> args) {
    QString result = lookup(russian, language).toString();
    // Before the arguments, so that an argument containing the product name stays as given.
    if (bundleName != productName)
        result.replace(productName.toString(), bundleName);
    for (QStringView arg : args) {
        // From the beginning each time: an argument that itself holds "%@" receives the next one.
        const qsizetype at = result.indexOf(placeholder);
        if (at < 0)
            break;
        result.replace(at, placeholder.size(), arg.data(), arg.size());
    }
    return result;
}

QString localizeNow(QStringView russian, std::initializer_list<QStringView> args) {
    const auto scope = ProcessScopeState::current();
    return Localization::translate(russian, currentIn(*scope), scope->identity.name, args);
}
