/*
 * Finds the desktop entry of a running window by trying exact StartupWMClass matches first and ids
 * second, taking the first hit in list order.
 */
#include "platform/x11/WindowClassMatch.h"

QString applicationId(const DesktopEntry& entry) {
    const QString suffix = QStringLiteral(".desktop");
    return entry.id.endsWith(suffix) ? entry.id.chopped(suffix.size()) : entry.id;
}

std::optional<DesktopEntry> entryForWindowClass(const std::vector<DesktopEntry>& entries,
                                                const QString& instance, const QString& className) {
    for (const DesktopEntry& entry : entries) {
        const QString& wmClass = entry.startupWMClass;
        // An empty StartupWMClass would otherwise equal an empty class or instance.
        if (!wmClass.isEmpty() && (wmClass == className || wmClass == instance))
            return entry;
    }
    // The class names the program better than the instance (which the user may set), so it goes first.
    for (const QString& name : {className, instance}) {
        if (name.isEmpty())
            continue;
        for (const DesktopEntry& entry : entries) {
            // An id without dots is its own last section, so firefox.desktop matches the class
            // Firefox by either comparison.
            const QString id = applicationId(entry);
            if (id.compare(name, Qt::CaseInsensitive) == 0 ||
                id.section(QLatin1Char('.'), -1).compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
    }
    return std::nullopt;
}
