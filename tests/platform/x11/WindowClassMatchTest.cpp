/*
 * Looks up pairs of window instance and class in a small fixed list of desktop entries and
 * compares the id of the entry found. The list is constant and shared by the rows, and some of its
 * entries compete for the same window, so the rows pin down which kind of match wins as well as
 * which strings match. A second test covers how an entry's id becomes an application id.
 */
#include "platform/x11/WindowClassMatch.h"

#include <gtest/gtest.h>

namespace {

DesktopEntry entry(const QString& id, const QString& startupWMClass = {}) {
    DesktopEntry result;
    result.id = id;
    result.name = id;
    result.startupWMClass = startupWMClass;
    return result;
}

// Installed applications whose ids and classes overlap on purpose.
const std::vector<DesktopEntry> installed{
    entry(QStringLiteral("org.gnome.Nautilus.desktop")),
    entry(QStringLiteral("firefox-esr.desktop"), QStringLiteral("firefox-esr")),
    entry(QStringLiteral("code.desktop"), QStringLiteral("Code")),
    entry(QStringLiteral("gimp.desktop")),
    // Named after the class of another program: its StartupWMClass wins over this id.
    entry(QStringLiteral("Code.desktop")),
    entry(QStringLiteral("kde-konsole.desktop")),
};

struct MatchRow {
    const char* name;
    QString instance;
    QString className;
    std::optional<QString> id; // the matched entry's id, nothing for no match
};

class WindowClassMatch : public ::testing::TestWithParam<MatchRow> {};

TEST_P(WindowClassMatch, findsTheEntryOfAWindowClass) {
    const MatchRow& row = GetParam();
    const auto found = entryForWindowClass(installed, row.instance, row.className);
    // Both sides are optionals of the id, so a missing match compares equal to nullopt without
    // being dereferenced.
    EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, row.id);
}

// The class Code fits code.desktop by StartupWMClass and Code.desktop by id, and the former must
// win. The row with two empty strings must not pair with the entries whose startupWMClass is empty
// too.
INSTANTIATE_TEST_SUITE_P(
    Rows, WindowClassMatch,
    ::testing::Values(
        MatchRow{"startupWMClassEqualsTheClass", "code", "Code", QStringLiteral("code.desktop")},
        MatchRow{"startupWMClassEqualsTheInstance", "firefox-esr", "Firefox-esr",
                 QStringLiteral("firefox-esr.desktop")},
        MatchRow{"idEqualsTheClassIgnoringCase", "gimp-2.10", "Gimp", QStringLiteral("gimp.desktop")},
        MatchRow{"reverseDomainIdByItsLastPart", "org.gnome.Nautilus", "Nautilus",
                 QStringLiteral("org.gnome.Nautilus.desktop")},
        MatchRow{"reverseDomainIdWhole", "org.gnome.nautilus", "",
                 QStringLiteral("org.gnome.Nautilus.desktop")},
        MatchRow{"idOfASubfolderEntry", "konsole", "kde-konsole", QStringLiteral("kde-konsole.desktop")},
        MatchRow{"noMatch", "xterm", "XTerm", std::nullopt}, MatchRow{"noClassAtAll", "", "", std::nullopt},
        MatchRow{"aPrefixIsNoMatch", "nautilus-extra", "Nautilus-extra", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ApplicationId, isTheDesktopFileIdWithoutItsEnding) {
    EXPECT_EQ(applicationId(entry(QStringLiteral("org.gnome.Nautilus.desktop"))),
              QStringLiteral("org.gnome.Nautilus"));
    // An id without the .desktop ending comes back unchanged.
    EXPECT_EQ(applicationId(entry(QStringLiteral("odd-id"))), QStringLiteral("odd-id"));
}

} // namespace
