/*
 * Checks the rule that decides whether a page matches a search text by calling PageSearch::matches
 * directly with literal titles and summaries. A table of cases runs through one parameterised body
 * with a fixed Russian title and summary, so the rows differ only in the search text and the
 * expected answer. A separate test repeats the case folding with Polish letters and a Polish
 * locale.
 */
#include "ui/PageSearch.h"
#include "tests/ui/Printing.h"

#include <gtest/gtest.h>

namespace {

struct SearchCase {
    const char* name;
    const char16_t* search;
    bool matches;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const SearchCase& row, std::ostream* out) {
    *out << row.name;
}

class PageSearchTest : public ::testing::TestWithParam<SearchCase> {};

// Title "Док", summary about windows minimising: the rule sees only these two texts.
TEST_P(PageSearchTest, TrimmedCaseInsensitiveContainsOnTitleOrSummary) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(PageSearch::matches(QString::fromUtf16(GetParam().search), QStringLiteral("Док"),
                                  QStringLiteral("Клик по значку в Доке сворачивает окна."), russian),
              GetParam().matches);
}

// Blanks are trimmed only at the ends: "  док\t" matches as "док", while "поз начку" fails because
// its inner blank stays and the summary has "по значку". A search of blanks alone behaves like an
// empty one and matches.
INSTANTIATE_TEST_SUITE_P(
    Rule, PageSearchTest,
    ::testing::Values(SearchCase{"empty", u"", true}, SearchCase{"blanksOnly", u"   ", true},
                      SearchCase{"titleExact", u"Док", true}, SearchCase{"titleCapitals", u"ДОК", true},
                      SearchCase{"titleLower", u"док", true}, SearchCase{"blanksAround", u"  док\t", true},
                      SearchCase{"summaryWord", u"СВОРАЧИВАЕТ", true},
                      SearchCase{"acrossWords", u"по значку", true},
                      SearchCase{"innerBlankKept", u"поз начку", false},
                      SearchCase{"otherWord", u"Мышь", false}, SearchCase{"latinLookalike", u"Dok", false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PageSearchRuleTest, PolishLettersFoldCase) {
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    EXPECT_TRUE(
        PageSearch::matches(QStringLiteral("ŁĄCZ"), QStringLiteral("Włącz moduł"), QString(), polish));
    EXPECT_TRUE(PageSearch::matches(QStringLiteral("PRZEWIJANIE"), QString(),
                                    QStringLiteral("Płynne przewijanie"), polish));
}

} // namespace
