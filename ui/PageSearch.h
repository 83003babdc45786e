#pragma once

#include "ui/Page.h"

#include <QLocale>
#include <QString>

// The sidebar's search rule: the text trimmed at both ends; empty matches everything, otherwise
// a page matches when its title or summary contains it, ignoring case in the user's locale.
namespace PageSearch {
bool matches(const QString& search, const QString& title, const QString& summary,
             const QLocale& locale = QLocale());
// The rule applied to a page's current title and summary.
bool matches(const QString& search, Page page, const QLocale& locale = QLocale());
} // namespace PageSearch
