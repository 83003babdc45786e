/*
 * Tests the path from a stored setting to a displayed text, and the translation tables behind it.
 * Lang::current picks a language code from the stored value or, failing that, from the system's
 * list. Localization::translate looks the Russian source text up for that code, puts in the
 * bundle's name and fills the placeholders; L does both steps in one call. Later tests walk the
 * whole table to keep its rows consistent with what translate relies on, such as equal placeholder
 * counts and unique keys.
 */
#include "core/Localization.h"

#include "resources/Translations.h"
#include "tests/core/QStringPrinting.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// Copies the characters, so the result does not depend on the view's storage and can be compared
// or printed as a QString.
QString text(std::u16string_view view) {
    return QStringView(view).toString();
}

// An empty stored value means that the key is absent from the store, which differs from holding
// the text "auto", although both follow the system.
struct LanguageRow {
    const char* name;
    std::optional<QString> stored;
    QStringList preferred;
    QString expected;
};

class LangCurrentTest : public ::testing::TestWithParam<LanguageRow> {
protected:
    TestHost host;
};

// The key is removed explicitly when a row stores nothing, so the outcome does not depend on what
// a new TestHost holds.
TEST_P(LangCurrentTest, ResolvesStoredValueAndSystemLanguages) {
    const LanguageRow& row = GetParam();
    if (row.stored)
        host.defaults->setValue(Lang::key, *row.stored);
    else
        host.defaults->removeValue(Lang::key);
    host.languages.languages = row.preferred;
    EXPECT_EQ(Lang::current(), row.expected);
}

// Ukrainian, Belarusian and Russian systems get Russian, Polish gets Polish, and the rest get
// English. Only the first preferred language decides: {"pt-BR", "pl-PL"} gives "en" although
// Polish comes second. Region and letter case are ignored, so "PL-pl" gives "pl". A stored code
// wins over the system and is returned as it stands, even "de", which has no table.
INSTANTIATE_TEST_SUITE_P(
    Rows, LangCurrentTest,
    ::testing::Values(LanguageRow{"UkrainianSystem", std::nullopt, {"uk-UA", "pl-PL"}, "ru"},
                      LanguageRow{"BelarusianSystem", std::nullopt, {"be"}, "ru"},
                      LanguageRow{"RussianSystem", std::nullopt, {"ru-RU"}, "ru"},
                      LanguageRow{"PortugueseSystem", std::nullopt, {"pt-BR", "pl-PL"}, "en"},
                      LanguageRow{"PolishSystem", std::nullopt, {"pl-PL"}, "pl"},
                      LanguageRow{"UpperCaseSystemCode", std::nullopt, {"PL-pl"}, "pl"},
                      LanguageRow{"EmptyLanguageList", std::nullopt, {}, "en"},
                      LanguageRow{"StoredAutoFollowsSystem", "auto", {"uk"}, "ru"},
                      LanguageRow{"StoredEnglishBeatsSystem", "en", {"pl-PL"}, "en"},
                      LanguageRow{"StoredRussianBeatsSystem", "ru", {"pl-PL"}, "ru"},
                      LanguageRow{"StoredOtherCodeKept", "de", {"pl-PL"}, "de"}),
    [](const auto& row) { return std::string(row.param.name); });

// Outside every process scope there is neither a store nor a language service.
TEST(LangCurrent, WithoutLanguageServiceFollowsAnEmptyList) {
    // Must run with no TestHost alive, since an open scope would supply a store and a language
    // list. The lookup has to cope with both being absent.
    EXPECT_EQ(Lang::current(), "en");
}

TEST(LangCurrent, FollowsTheInnermostOpenScope) {
    TestHost outer;
    {
        TestHost inner;
        inner.defaults->setValue(Lang::key, QStringLiteral("pl"));
        EXPECT_EQ(Lang::current(), "pl");
    }
    // Closing the inner scope must bring back the outer host, not leave the process without a
    // store or still reading the closed one.
    EXPECT_EQ(Lang::current(), "ru") << "the outer host's store again once the inner one closed";
}

TEST(LangCurrent, NonTextStoredValueMeansAuto) {
    TestHost host;
    // A boolean has no language code in it. If it were converted to text, the result would be
    // "true" and would be returned like a stored code; instead it is dropped and the system list
    // decides.
    host.defaults->setValue(Lang::key, true);
    host.languages.languages = {"pl"};
    EXPECT_EQ(Lang::current(), "pl");
}

// The russian text is the lookup key as well as the text shown for "ru". The args are kept in a
// vector because rows differ in how many they pass.
struct TranslateRow {
    const char* name;
    std::u16string_view russian;
    QString language;
    QString bundleName;
    std::vector<QString> args;
    QString expected;
};

// A braced argument list has its length fixed in the source, so a vector has to be spread out by
// size. The last case covers three or more and passes only the first three; a row with four would
// need its own case.
QString translateRow(const TranslateRow& row) {
    const auto& a = row.args;
    switch (a.size()) {
    case 0:
        return Localization::translate(row.russian, row.language, row.bundleName, {});
    case 1:
        return Localization::translate(row.russian, row.language, row.bundleName, {a[0]});
    case 2:
        return Localization::translate(row.russian, row.language, row.bundleName, {a[0], a[1]});
    default:
        return Localization::translate(row.russian, row.language, row.bundleName, {a[0], a[1], a[2]});
    }
}

class TranslateTest : public ::testing::TestWithParam<TranslateRow> {};

TEST_P(TranslateTest, LooksUpRenamesAndFills) {
    EXPECT_EQ(translateRow(GetParam()), GetParam().expected);
}

// The order is lookup, then renaming, then filling. Renaming first keeps an argument "Velmora"
// intact beside a renamed product: "Drossin: Velmora". Each argument replaces the first %@ left in
// the text so far, so "a%@" followed by "b" turns "%@ из %@" into "a%@ из %@" and then "ab из %@".
// Spare arguments are dropped, spare placeholders stay, and directives such as %.0f are left
// alone. Renaming is case-sensitive, and a code without a table shows the Russian text.
INSTANTIATE_TEST_SUITE_P(
    Rows, TranslateTest,
    ::testing::Values(
        TranslateRow{"EnglishTwoArguments", u"%@ из %@", "en", "Velmora", {"3", "8"}, "3 of 8"},
        TranslateRow{
            "EnglishOneArgumentLeavesSecondPlaceholder", u"%@ из %@", "en", "Velmora", {"3"}, "3 of %@"},
        TranslateRow{"EnglishThirdArgumentIgnored", u"%@ из %@", "en", "Velmora", {"3", "8", "9"}, "3 of 8"},
        TranslateRow{"PolishTwoArguments", u"%@ из %@", "pl", "Velmora", {"3", "8"}, "3 z 8"},
        TranslateRow{
            "ArgumentHoldingPlaceholderReceivesNext", u"%@ из %@", "ru", "Velmora", {"a%@", "b"}, "ab из %@"},
        TranslateRow{"NoArgumentsKeepPlaceholders", u"%@ из %@", "en", "Velmora", {}, "%@ of %@"},
        TranslateRow{"OtherFormatDirectivesUntouched", u"%.0f МБ", "en", "Velmora", {"5"}, "%.0f MB"},
        TranslateRow{"BundleNameInEnglish", u"Открыть Velmora…", "en", "Drossin", {}, "Open Drossin…"},
        TranslateRow{"BundleNameInRussian", u"Выйти из Velmora", "ru", "Drossin", {}, "Выйти из Drossin"},
        TranslateRow{"BundleNameEveryOccurrence",
                     u"Включите Velmora в «Запись экрана и звука», затем перезапустите Velmora.",
                     "pl",
                     "Drossin",
                     {},
                     "Włącz Drossin w „Nagrywanie ekranu i dźwięku systemowego”, a następnie uruchom Drossin "
                     "ponownie."},
        TranslateRow{
            "ProductNameKeptWhenBundleHasIt", u"Открыть Velmora…", "en", "Velmora", {}, "Open Velmora…"},
        TranslateRow{"BundleNameNotAppliedToArguments",
                     u"Velmora: %@",
                     "ru",
                     "Drossin",
                     {"Velmora"},
                     "Drossin: Velmora"},
        TranslateRow{"ReplacementIsCaseSensitive", u"velmora %@", "en", "Drossin", {"x"}, "velmora x"},
        TranslateRow{"OtherStoredCodeShowsRussian", u"Отмена", "de", "Velmora", {}, "Отмена"}),
    [](const auto& row) { return std::string(row.param.name); });

class UnknownKeyTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnknownKeyTest, ComesBackAsGiven) {
    const QString language = QString::fromLatin1(GetParam());
    // Keys match exactly: "Отмена" is in the table, but the same word with a trailing blank is
    // not, and an English text is no key either. A miss returns the key itself, so an untranslated
    // text still shows up instead of vanishing.
    for (std::u16string_view key : {u"Нет такого текста", u"Отмена ", u"", u"cancel"})
        EXPECT_EQ(Localization::translate(key, language, "Velmora", {}), text(key)) << language.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, UnknownKeyTest, ::testing::Values("ru", "en", "pl", "de"),
                         [](const auto& row) { return std::string(row.param); });

// The host stays the same while its settings change between calls, so a language cached by L would
// make a later expectation fail.
TEST(L, UsesTheStoredLanguageAtEachCall) {
    TestHost host;
    const QString three = QStringLiteral("3");
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(L(u"%@ из %@", three, QStringLiteral("8")), "3 of 8");
    host.defaults->setValue(Lang::key, QStringLiteral("pl"));
    EXPECT_EQ(L(u"%@ из %@", three, QStringLiteral("8")), "3 z 8");
    host.defaults->setValue(Lang::key, QStringLiteral("de"));
    EXPECT_EQ(L(u"Отмена"), "Отмена");
    host.defaults->removeValue(Lang::key);
    host.languages.languages = {"uk-UA"};
    // Ukrainian resolves to Russian, so the result equals the one for "de" above, though it is
    // reached through the system list and not through a missing table.
    EXPECT_EQ(L(u"Отмена"), "Отмена");
    host.languages.languages = {"pt-PT"};
    EXPECT_EQ(L(u"Отмена"), "Cancel");
}

TEST(Translations, TablesHoldEveryRowUnderItsKey) {
    // The interface's 195 texts, the ten reasons the cleaner gives for a leftover, the Linux
    // capture failure, the overview's line about settings that cannot be saved, the note on a
    // shortcut another program holds, the desktop applications' reasons and removal notes, and
    // what each module can do on this desktop (its reasons, what the user can do, the key names).
    // The desktop entry's own texts (name, comment) share the lookup.
    const auto rows = Translations::rows();
    // Adding or removing a row means changing this number. The assertion ends the test on a
    // mismatch, before the sizes and rows below are compared.
    ASSERT_EQ(rows.size(), 251u);
    // Both tables also hold the desktop entry's rows. A key repeated within or between the two
    // sets would take one place in the lookup, leaving it smaller than this sum. The cast matches
    // Qt's signed sizes.
    const auto lookedUp = qsizetype(rows.size() + Translations::desktopRows().size());
    ASSERT_EQ(Translations::english().size(), lookedUp);
    ASSERT_EQ(Translations::polish().size(), lookedUp);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + text(row.russian).toStdString());
        EXPECT_EQ(Translations::english().value(row.russian).toString(), text(row.english));
        EXPECT_EQ(Translations::polish().value(row.russian).toString(), text(row.polish));
        // The lookup tables were compared directly above; these calls also pass through renaming
        // and filling. With the product's own name and no arguments, neither may alter the text.
        EXPECT_EQ(Localization::translate(row.russian, "en", "Velmora", {}), text(row.english));
        EXPECT_EQ(Localization::translate(row.russian, "pl", "Velmora", {}), text(row.polish));
        EXPECT_EQ(Localization::translate(row.russian, "ru", "Velmora", {}), text(row.russian));
    }
}

TEST(Translations, EveryTranslationKeepsPlaceholdersBlanksAndProductName) {
    const QString product = QStringLiteral("Velmora");
    const QString placeholder = QStringLiteral("%@");
    for (const auto& row : Translations::rows()) {
        const QString russian = text(row.russian);
        SCOPED_TRACE(russian.toStdString());
        ASSERT_FALSE(russian.trimmed().isEmpty());
        const QString english = text(row.english);
        for (const QString& translation : {english, text(row.polish)}) {
            EXPECT_FALSE(translation.trimmed().isEmpty());
            // Arguments are filled in by position, so a translation with one placeholder fewer
            // would silently lose a value, and one with more would show a bare %@.
            EXPECT_EQ(translation.count(placeholder), russian.count(placeholder))
                << translation.toStdString();
            EXPECT_EQ(translation.startsWith(u' '), russian.startsWith(u' ')) << translation.toStdString();
            // Each translation is compared with the English text, and the English with the Russian
            // after the inner loop, so all three must agree. A missing product name would leave
            // nothing to replace when the bundle has another name.
            EXPECT_EQ(translation.count(product), english.count(product)) << translation.toStdString();
        }
        EXPECT_EQ(english.count(product), russian.count(product));
    }
}

struct BlankRow {
    const char* name;
    std::u16string_view russian;
};

// These texts are suffixes that begin with a blank, which separates them from whatever text they
// are appended to.
class LeadingBlankTest : public ::testing::TestWithParam<BlankRow> {};

TEST_P(LeadingBlankTest, KeepsTheBlankInEveryLanguage) {
    const std::u16string_view russian = GetParam().russian;
    for (const char* language : {"ru", "en", "pl"}) {
        // Two arguments serve every row: the time suffixes use both, and the failure suffix has a
        // single placeholder and ignores the second.
        const QString result = Localization::translate(russian, language, "Velmora", {u"1", u"2"});
        EXPECT_TRUE(result.startsWith(u' ')) << language << ": " << result.toStdString();
        EXPECT_FALSE(result.startsWith(u"  ")) << language << ": " << result.toStdString();
    }
    // Proves that the key is really in the table. An unknown key comes back unchanged with its
    // blank, so the checks above would pass for a mistyped one too.
    EXPECT_NE(Localization::translate(russian, "en", "Velmora", {}), text(russian));
}

INSTANTIATE_TEST_SUITE_P(Rows, LeadingBlankTest,
                         ::testing::Values(BlankRow{"FailedSuffix", u" Не удалось: %@."},
                                           BlankRow{"FullInSuffix", u" · до полной %@ ч %@ мин"},
                                           BlankRow{"TimeLeftSuffix", u" · осталось %@ ч %@ мин"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Translations, ScreenshotsSummaryIsTranslated) {
    EXPECT_EQ(Localization::translate(Translations::screenshotsSummary, "en", "Velmora", {}),
              "Select an area, draw right on it and copy with a single key.");
    // Membership is checked as well because a missing Polish entry would not fail loudly:
    // translate would just return the Russian text.
    EXPECT_TRUE(Translations::polish().contains(Translations::screenshotsSummary));
}

// The first array repeats a key with a different English text, so it is the Russian text alone
// that makes a duplicate. The second differs only in the first letter's case, which makes two
// separate keys.
TEST(Translations, DuplicateKeysAreDetectedAtCompileTime) {
    static constexpr std::array<Translations::Row, 3> repeated{{
        {u"Отмена", u"Cancel", u"Anuluj"},
        {u"Позже", u"Later", u"Później"},
        {u"Отмена", u"Cancel again", u"Anuluj"},
    }};
    static constexpr std::array<Translations::Row, 2> distinct{{
        {u"Отмена", u"Cancel", u"Anuluj"},
        {u"отмена", u"cancel", u"anuluj"},
    }};
    // The static_asserts fail the build, not the test run, and they also require hasUniqueKeys to
    // remain usable in constant expressions. The last line applies it to the real table at run
    // time.
    static_assert(!Translations::hasUniqueKeys(repeated));
    static_assert(Translations::hasUniqueKeys(distinct));
    EXPECT_TRUE(Translations::hasUniqueKeys(Translations::rows()));
}

} // namespace
