/*
 * Checks that Qt's built-in dialog texts follow the application's language setting. The language
 * is written to the host's defaults, a QtTranslations object over the same defaults reacts to it,
 * and a newly built folder chooser shows which texts Qt now uses. That object has to stay alive
 * while the chooser is read.
 */
#include "app/QtTranslations.h"

#include "core/Localization.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestHost.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// What Qt's own folder chooser shows: the "Look in:" label and the cancel button.
struct ChooserTexts {
    QString lookIn;
    QString cancel;
};

// Builds a new dialog on each call, so its texts are looked up under the translation in force at
// that moment. A widget that is not found leaves its text empty, and the comparison in the test
// then fails.
ChooserTexts folderChooserTexts() {
    QFileDialog chooser;
    // A native dialog would have no Qt widgets to search for the label and the button.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::Directory);
    ChooserTexts texts;
    if (auto* label = chooser.findChild<QLabel*>(QStringLiteral("lookInLabel")))
        texts.lookIn = label->text();
    if (auto* buttons = chooser.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            texts.cancel = cancel->text();
    return texts;
}

TEST(QtTranslationsTest, QtsOwnDialogTextsFollowTheInterfaceLanguage) {
    TestHost host;
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    QtTranslations translations(*host.defaults);
    const ChooserTexts english = folderChooserTexts();
    EXPECT_EQ(english.lookIn, QStringLiteral("Look in:"));
    EXPECT_EQ(english.cancel, QStringLiteral("Cancel"));

    // Written after QtTranslations was built: the change in the store alone has to switch the
    // language.
    host.defaults->setValue(Lang::key, QStringLiteral("pl"));
    EXPECT_EQ(translations.language(), QStringLiteral("pl"));
    const ChooserTexts polish = folderChooserTexts();
    EXPECT_EQ(polish.lookIn, QStringLiteral("Szukaj w:"));
    EXPECT_EQ(polish.cancel, QStringLiteral("Anuluj"));

    host.defaults->setValue(Lang::key, QStringLiteral("ru"));
    const ChooserTexts russian = folderChooserTexts();
    EXPECT_EQ(russian.cancel, QStringLiteral("Отмена"));

    // English is the language of Qt's source texts, so the way back must also take the Russian
    // ones out of use.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(folderChooserTexts().cancel, QStringLiteral("Cancel"));
}

TEST(QtTranslationsTest, AFolderWithoutQtsTranslationsLeavesItsTextsEnglish) {
    TestHost host;
    host.defaults->setValue(Lang::key, QStringLiteral("pl"));
    // The second argument is the folder to search for Qt's translations; the test home holds none,
    // so Polish falls back to the source text.
    QtTranslations translations(*host.defaults, host.home());
    EXPECT_EQ(folderChooserTexts().cancel, QStringLiteral("Cancel"));
}

} // namespace
