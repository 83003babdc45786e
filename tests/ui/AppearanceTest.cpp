/*
 * Checks that text stays legible in light and dark appearance and in three languages, and that the
 * window and the language picker follow changes made while they exist. The fixtures set the
 * desktop colours and the stored language first and the tests build widgets afterwards, since they
 * look at the colours a widget ends up with. Readability does the judging, and a separate suite
 * feeds it known good and bad colour pairs so that an empty list of faults means something.
 */
#include "core/Localization.h"
#include "tests/support/Readability.h"
#include "tests/ui/UiHarness.h"
#include "ui/AppCardRow.h"
#include "ui/GeneralPage.h"
#include "ui/Labels.h"
#include "ui/MainView.h"
#include "ui/ModuleRow.h"
#include "ui/OverviewPage.h"
#include "ui/SystemColors.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

QColor shownColour(const QLabel* label) {
    return Readability::textColour(label);
}

// Matches the whole text exactly and returns the first hit, or null, so callers assert before
// using it.
QLabel* labelWithText(const QWidget* root, const QString& text) {
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

enum class Appearance { light, dark };

struct AppearanceCase {
    const char* name;
    Appearance appearance;
    const char* language;
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay next to
// the type.
void PrintTo(const AppearanceCase& row, std::ostream* out) {
    *out << row.name;
}

class AppearanceTest : public UiHarness, public ::testing::WithParamInterface<AppearanceCase> {
protected:
    // Runs before the test body, so each widget a test builds starts out with the row's colours
    // and language.
    AppearanceTest() {
        if (GetParam().appearance == Appearance::dark)
            dark.emplace();
        host.defaults->setValue(Lang::key, QString::fromLatin1(GetParam().language));
    }

    // Empty for light rows. As a member it lasts for the whole test and is destroyed before the
    // harness it sits on.
    std::optional<Readability::DarkDesktop> dark;
};

TEST_P(AppearanceTest, SecondaryTextsAreDimmedInsideClickableRowsToo) {
    AppStatus status(sources());
    OverviewPage overview(PageContext{services(), status, [](Page) {}});
    ModuleRow* row = overview.row(Page::dock);
    ASSERT_NE(row, nullptr);
    QLabel* title = labelWithText(row, Page(Page::dock).title());
    QLabel* summary = labelWithText(row, Page(Page::dock).summary());
    ASSERT_NE(title, nullptr);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(shownColour(title), SystemColor::label());
    EXPECT_EQ(shownColour(summary), SystemColor::secondaryLabel());

    AppCardRow card(status);
    QLabel* line = labelWithText(&card, L(u"Всё работает"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(shownColour(line), SystemColor::secondaryLabel());
}

TEST_P(AppearanceTest, DisabledLabelsDim) {
    QLabel* label = Labels::make(QStringLiteral("x"), QFont());
    // The label has no parent to delete it, so the test owns it.
    std::unique_ptr<QLabel> owned(label);
    const QColor enabled = shownColour(label);
    label->setEnabled(false);
    const QColor disabled = shownColour(label);
    // Disabling may change only the opacity: the colour stays the same and alpha falls below half,
    // for example from 0.85 to under 0.425.
    EXPECT_EQ(disabled.rgb(), enabled.rgb());
    EXPECT_LT(disabled.alphaF(), enabled.alphaF() / 2);
}

TEST_P(AppearanceTest, EveryTextOfTheShellStandsOutFromItsGround) {
    for (const char* page : {"overview", "general"}) {
        MainView view(sources(), services(), {"velmora", "--page", page});
        // Tall enough that nothing is scrolled out of sight.
        view.resize(860, 1500);
        view.show();
        // Layout and show events must be handled before the check, which looks at the finished
        // window.
        QApplication::processEvents();
        const auto faults = Readability::faults(&view);
        EXPECT_TRUE(faults.empty()) << page << ":\n" << Readability::describe(faults).toStdString();
    }
}

// Two appearances times three languages. The names become part of the test names, so they must be
// unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Appearances, AppearanceTest,
                         ::testing::Values(AppearanceCase{"lightRussian", Appearance::light, "ru"},
                                           AppearanceCase{"lightEnglish", Appearance::light, "en"},
                                           AppearanceCase{"lightPolish", Appearance::light, "pl"},
                                           AppearanceCase{"darkRussian", Appearance::dark, "ru"},
                                           AppearanceCase{"darkEnglish", Appearance::dark, "en"},
                                           AppearanceCase{"darkPolish", Appearance::dark, "pl"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct GroundCase {
    const char* name;
    QColor ground;
    QColor text;
    bool enabled;
    bool readable;
};

void PrintTo(const GroundCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadabilityCheckTest : public ::testing::TestWithParam<GroundCase> {};

// The check the appearance tests rely on tells legible text from text lost in its ground.
TEST_P(ReadabilityCheckTest, JudgesTextAgainstItsGround) {
    QWidget ground;
    ground.setAutoFillBackground(true);
    QPalette palette = ground.palette();
    palette.setColor(QPalette::Window, GetParam().ground);
    ground.setPalette(palette);
    ground.resize(240, 40);
    QLabel* label = Labels::make(QStringLiteral("Everything works"), QFont(), GetParam().text, &ground);
    label->setGeometry(10, 10, 200, 20);
    label->setEnabled(GetParam().enabled);
    ground.show();
    // An empty list of faults is the verdict "readable", so both kinds of row go through one
    // comparison.
    EXPECT_EQ(Readability::faults(&ground).empty(), GetParam().readable);
}

// The alpha of 217 is about 85 % of 255. blackOnDark and greyOnGrey have to be reported, the
// latter with only 12 steps between text and ground in each channel; the disabled white text is
// dimmed but must still pass.
INSTANTIATE_TEST_SUITE_P(
    Grounds, ReadabilityCheckTest,
    ::testing::Values(GroundCase{"blackOnWhite", Qt::white, QColor(0, 0, 0, 217), true, true},
                      GroundCase{"whiteOnDark", QColor(30, 30, 32), QColor(255, 255, 255, 217), true, true},
                      GroundCase{"blackOnDark", QColor(30, 30, 32), QColor(0, 0, 0, 217), true, false},
                      GroundCase{"greyOnGrey", QColor(128, 128, 128), QColor(140, 140, 140), true, false},
                      GroundCase{"disabledWhiteOnDark", QColor(30, 30, 32), QColor(255, 255, 255, 217), false,
                                 true}),
    [](const auto& row) { return std::string(row.param.name); });

class AppearanceChangeTest : public UiHarness {};

TEST_F(AppearanceChangeTest, ADesktopTurningDarkRebuildsTheWindowInDarkColours) {
    MainView view(sources(), services(), {"velmora"});
    view.resize(860, 1500);
    view.show();
    // Taken before the desktop turns dark, to prove below that the colour really changed.
    const QColor light = SystemColor::label();
    Readability::DarkDesktop dark;
    // Replaced widgets are deleted later; flushing now keeps the searches below from finding
    // labels of the light window.
    flushDeletes();
    QLabel* title = labelWithText(view.detailPage(), Page(Page::dock).title());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(shownColour(title), SystemColor::label());
    EXPECT_NE(SystemColor::label(), light);
    const auto faults = Readability::faults(&view);
    EXPECT_TRUE(faults.empty()) << Readability::describe(faults).toStdString();
}

struct LanguageCase {
    const char* name;
    // No value means the key is removed, which differs from storing an unknown or empty code.
    std::optional<QString> stored;
    int expectedIndex; // -1: no selection
};

void PrintTo(const LanguageCase& row, std::ostream* out) {
    *out << row.name;
}

class LanguagePickerTest : public UiHarness, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguagePickerTest, ShowsTheStoredChoiceAndNothingForAnUnknownCode) {
    AppStatus status(sources());
    if (GetParam().stored)
        host.defaults->setValue(Lang::key, *GetParam().stored);
    else
        host.defaults->removeValue(Lang::key);
    GeneralPage page(status, platform);
    EXPECT_EQ(page.languagePicker()->currentIndex(), GetParam().expectedIndex);
    // Nothing chosen is nothing written.
    EXPECT_EQ(host.defaults->stringValue(Lang::key), GetParam().stored);

    // A known code stored elsewhere afterwards selects its choice again.
    host.defaults->setValue(Lang::key, QStringLiteral("pl"));
    EXPECT_EQ(page.languagePicker()->currentData().toString(), QStringLiteral("pl"));
}

// An absent key and "auto" both select the first entry, while "de" is no known code and selects
// none.
INSTANTIATE_TEST_SUITE_P(Codes, LanguagePickerTest,
                         ::testing::Values(LanguageCase{"absent", std::nullopt, 0},
                                           LanguageCase{"automatic", QStringLiteral("auto"), 0},
                                           LanguageCase{"english", QStringLiteral("en"), 3},
                                           LanguageCase{"unknownGerman", QStringLiteral("de"), -1},
                                           LanguageCase{"empty", QString(), -1}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
