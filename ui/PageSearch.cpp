/*
 * Decides whether a page matches the sidebar's search text.
 */
#include "ui/PageSearch.h"

bool PageSearch::matches(const QString& search, const QString& title, const QString& summary,
                         const QLocale& locale) {
    const QString needle = locale.toLower(search.trimmed());
    if (needle.isEmpty())
        return true;
    // Title and summary are searched separately, so text spanning both does not match.
    return locale.toLower(title).contains(needle) || locale.toLower(summary).contains(needle);
}

bool PageSearch::matches(const QString& search, Page page, const QLocale& locale) {
    return matches(search, page.title(), page.summary(), locale);
}
