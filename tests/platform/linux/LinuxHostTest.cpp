/*
 * Checks how languages, folders and the program's identity are taken from environment values and
 * from what was compiled in.
 */
#include "platform/linux/LinuxHost.h"

#include <gtest/gtest.h>

namespace {

TEST(EnvironmentLanguagesTest, ReadsLanguageThenLocaleVariables) {
    struct Row {
        const char* name;
        QString language, lcAll, lcMessages, lang;
        QStringList expected;
    };
    // LANGUAGE is split at its colons and comes first: "pl:en" with LANG "ru_RU.UTF-8" gives pl,
    // en, ru-RU. Codeset and modifier are cut and the underscore becomes a dash. Duplicates are
    // compared after that cut, so "en_US.UTF-8" and "en_US" count as one.
    const Row rows[] = {
        {"LANGUAGE list first", "pl:en", "", "", "ru_RU.UTF-8", {"pl", "en", "ru-RU"}},
        {"locale with codeset and modifier", "", "", "uk_UA.UTF-8@euro", "", {"uk-UA"}},
        {"C and POSIX name nothing", "", "C", "POSIX", "C.UTF-8", {}},
        {"duplicates once", "", "en_US.UTF-8", "en_US.UTF-8", "en_US", {"en-US"}},
        {"nothing set", "", "", "", "", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EnvironmentLanguages::fromEnvironment(row.language, row.lcAll, row.lcMessages, row.lang),
                  row.expected)
            << row.name;
}

TEST(CompiledBundleInfoTest, DeclaresTheBuildsIdentity) {
    CompiledBundleInfo bundle;
    EXPECT_EQ(bundle.infoString("CFBundleName"), "Velmora");
    EXPECT_EQ(bundle.bundleIdentifier(), "app.velmora");
    EXPECT_TRUE(bundle.infoString("CFBundleShortVersionString").has_value());
    // An unknown key gives no value, which callers can tell from an empty string.
    EXPECT_FALSE(bundle.infoString("NSSomethingElse").has_value());
}

TEST(XdgUserFoldersTest, LogFolderFollowsXdgStateHome) {
    XdgUserFolders folders;
    // The object exists before the variable changes, so the folder has to be looked up at each
    // call and not kept.
    qputenv("XDG_STATE_HOME", "/tmp/state");
    EXPECT_EQ(folders.logFolder(), "/tmp/state");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(folders.logFolder(), folders.homeFolder() + "/.local/state");
}

} // namespace
