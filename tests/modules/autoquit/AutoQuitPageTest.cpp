/*
 * Drives the auto-quit settings page through its own widgets (switch, buttons, menu actions) on a
 * simulated desktop, then compares the rows it shows with the exclusion list kept in the store.
 * The starting list is set before the page is built. Where a click adds or removes a row, settle()
 * runs before the rows are read, so that queued slots and deferred deletions are done. A few tests
 * wrap the platform to imitate a Linux desktop or a Wayland session, and two more check the
 * AppChooser path rules on real temporary folders.
 */
#include "modules/autoquit/page/AutoQuitPage.h"

#include "core/Localization.h"
#include "modules/autoquit/page/ExclusionsModel.h"
#include "tests/modules/autoquit/ExclusionsFixture.h"
#include "tests/modules/autoquit/LinuxWorkspace.h"
#include "tests/support/PlatformVariants.h"
#include "tests/support/Readability.h"
#include "ui/AvailabilityBanner.h"
#include "ui/Dimmed.h"
#include "ui/FormSection.h"
#include "ui/Symbols.h"
#include "ui/SystemColors.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Replaces the application chooser with a callback: it counts its calls in `choices` and hands
// back `chosen`, so no dialog opens during a test.
class AutoQuitPageTest : public ExclusionsFixture {
protected:
    // The callback captures the fixture and reads `chosen` when it is called, so a test may fill
    // `chosen` before or after this call, but the page must not outlive the fixture.
    std::unique_ptr<AutoQuitPage> makePage() {
        return std::make_unique<AutoQuitPage>(platform, [this](QWidget*) {
            ++choices;
            return chosen;
        });
    }

    // Identifies rows by the dynamic property "bundleIdentifier" and keeps the order of
    // page.rows(), so comparisons check the order as well as the content. A row without the
    // property would show up as an empty string.
    static QStringList rowIds(const AutoQuitPage& page) {
        QStringList ids;
        for (const QWidget* row : page.rows())
            ids.append(row->property("bundleIdentifier").toString());
        return ids;
    }
    // The label is found by its object name and used unchecked, so the row must contain a label
    // called "name".
    static QString nameShown(const QWidget* row) {
        return row->findChild<QLabel*>(QStringLiteral("name"))->text();
    }
    static QStringList menuTitles(AutoQuitPage& page) {
        // The menu is refilled first, so the titles reflect the applications running and excluded
        // now, not those of an earlier fill.
        page.rebuildRunningAppsMenu();
        QStringList titles;
        for (const QAction* action : page.runningAppsMenu()->actions())
            titles.append(action->text());
        return titles;
    }
    // Returns the first action with this title, or null, which callers must rule out before
    // triggering it. Since menuTitles() also rebuilds the menu, fetch the action anew after
    // calling it.
    static QAction* menuAction(AutoQuitPage& page, const QString& title) {
        page.rebuildRunningAppsMenu();
        for (QAction* action : page.runningAppsMenu()->actions()) {
            if (action->text() == title)
                return action;
        }
        return nullptr;
    }
    // A row counts as live when it both accepts input and is drawn undimmed. isEnabled() is also
    // false when a parent widget is disabled, so greying the whole section is noticed too.
    static bool isLive(const QWidget* row) { return row->isEnabled() && !Dimmed::isDimmed(row); }

    // Empty by default, which is how a cancelled chooser looks to the page.
    QStringList chosen;
    int choices = 0;
};

TEST_F(AutoQuitPageTest, TheFileManagerComesFirstAsAFixedRow) {
    settings.exclusions.set({"com.example.editor"});
    auto page = makePage();
    // One identifier is stored but two rows appear: the file manager's row does not come from the
    // stored list.
    EXPECT_EQ(rowIds(*page), (QStringList{"com.apple.finder", "com.example.editor"}));
    const QWidget* fixed = page->rows().front();
    EXPECT_EQ(fixed->findChild<QToolButton*>(QStringLiteral("remove")), nullptr);
    QStringList texts;
    // All labels inside the row are searched, so the test does not depend on which of them carries
    // the word.
    for (const QLabel* label : fixed->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("всегда"));
    const QWidget* editor = page->rows().back();
    EXPECT_EQ(nameShown(editor), "Editor");
    const auto* remove = editor->findChild<QToolButton*>(QStringLiteral("remove"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->toolTip(), "Убрать из исключений");
}

TEST_F(AutoQuitPageTest, SectionTextsAreThePagesOwn) {
    auto page = makePage();
    EXPECT_EQ(page->exclusionsSection()->header()->text(), "Исключения — эти приложения не закрываются");
    EXPECT_EQ(page->runningAppsButton()->text(), "Из запущенных");
    EXPECT_EQ(page->chooseButton()->text(), "Выбрать приложение…");
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("Включить модуль"));
    EXPECT_TRUE(
        texts.contains("Срабатывает, когда вы закрываете красной кнопкой последнее окно приложения. Если у "
                       "приложения остались свёрнутые окна, оно не закроется."));
}

TEST_F(AutoQuitPageTest, AGoneApplicationShowsItsIdentifierAndTheGenericSymbolAndCanBeRemoved) {
    // com.gone.app is not among the fixture's applications, so neither a name nor an icon can be
    // found for it.
    settings.exclusions.set({"com.gone.app", "com.example.editor"});
    auto page = makePage();
    QWidget* gone = page->row("com.gone.app");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(nameShown(gone), "com.gone.app");
    const QLabel* icon = gone->findChild<QLabel*>(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    // The expected symbol is drawn at the width the label really holds, so the comparison does not
    // assume a screen scale. Both images are converted to one format because QImage treats
    // differing formats as unequal.
    const int pixels = icon->pixmap().width();
    EXPECT_EQ(
        icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
        Symbols::image(u"app", pixels, SystemColor::secondaryLabel()).convertToFormat(QImage::Format_ARGB32));

    gone->findChild<QToolButton*>(QStringLiteral("remove"))->click();
    // Lets the queued work of the click finish, so that the rows read next are those left after
    // the removal.
    settle();
    EXPECT_EQ(rowIds(*page), (QStringList{"com.apple.finder", "com.example.editor"}));
    EXPECT_EQ(storedList(), QStringList{"com.example.editor"});
}

TEST_F(AutoQuitPageTest, ModuleOffGreysTheExclusionsAndKeepsTheList) {
    settings.exclusions.set({"com.example.editor"});
    auto page = makePage();
    // Confirms the rows start out live; otherwise the checks after the click could pass without
    // the switch having done anything.
    for (const QWidget* row : page->rows())
        ASSERT_TRUE(isLive(row));
    page->enabledSwitch()->click();
    EXPECT_FALSE(settings.enabled());
    for (const QWidget* row : page->rows())
        EXPECT_FALSE(isLive(row));
    EXPECT_FALSE(isLive(page->addRow()));
    EXPECT_EQ(storedList(), QStringList{"com.example.editor"});
    // Switched on elsewhere (the status menu or the overview), the section comes back.
    settings.enabled.set(true);
    // No settle() comes between the change and this check, so the page has to follow the setting
    // at once.
    EXPECT_TRUE(isLive(page->addRow()));
    EXPECT_TRUE(page->enabledSwitch()->isChecked());
}

TEST_F(AutoQuitPageTest, RunningAppsMenuOffersOnlyRegularUnlistedApplications) {
    addAppsWithoutDockIcon();
    settings.exclusions.set({"com.example.tools"});
    auto page = makePage();
    // Helper and Daemon drop out by their activation policy and Tools because it is excluded,
    // which leaves two of the five applications.
    EXPECT_EQ(menuTitles(*page), (QStringList{"Editor", "Viewer"}));
}

TEST_F(AutoQuitPageTest, ChoosingFromTheMenuAddsARowAndLeavesTheMenu) {
    auto page = makePage();
    QAction* editor = menuAction(*page, "Editor");
    ASSERT_NE(editor, nullptr);
    // The action carries the process identifier, here the 501 that the fixture gave Editor, so
    // applications with equal titles can still be told apart.
    EXPECT_EQ(editor->data().toInt(), 501);
    editor->trigger();
    settle();
    EXPECT_EQ(rowIds(*page), (QStringList{"com.apple.finder", "com.example.editor"}));
    EXPECT_EQ(storedList(), QStringList{"com.example.editor"});
    // menuTitles() rebuilds the menu, and Editor is now left out because it is on the list.
    EXPECT_FALSE(menuTitles(*page).contains("Editor"));
}

TEST_F(AutoQuitPageTest, TheFileManagerAddedFromTheMenuChangesNothing) {
    desktop.addApp({.pid = 530,
                    .bundleIdentifier = QStringLiteral("com.apple.finder"),
                    .name = QStringLiteral("Finder")});
    auto page = makePage();
    QAction* finder = menuAction(*page, "Finder");
    // The menu does offer a running Finder, so the refusal has to happen when it is added, not
    // when the menu is filled.
    ASSERT_NE(finder, nullptr);
    finder->trigger();
    settle();
    EXPECT_EQ(rowIds(*page), QStringList{"com.apple.finder"});
    EXPECT_TRUE(storedList().isEmpty());
}

TEST_F(AutoQuitPageTest, TheChooserAddsEachBundlesIdentifierOnce) {
    // Four bundles give one new entry: Mail is added, Finder is the file manager and is refused,
    // Broken has no readable identifier, and Mail Copy repeats an identifier already listed.
    chosen = {bundle("Mail.app", xmlInfo("com.example.mail")),
              bundle("Finder.app", xmlInfo("com.apple.finder")), bundle("Broken.app", "not a plist"),
              bundle("Mail Copy.app", xmlInfo("com.example.mail"))};
    auto page = makePage();
    page->chooseButton()->click();
    settle();
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(rowIds(*page), (QStringList{"com.apple.finder", "com.example.mail"}));
    EXPECT_EQ(storedList(), QStringList{"com.example.mail"});
}

TEST_F(AutoQuitPageTest, ACancelledChooserChangesNothing) {
    auto page = makePage();
    // `chosen` is still empty here, so the callback runs once and returns nothing to add.
    page->pickApp();
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(rowIds(*page), QStringList{"com.apple.finder"});
    // Stricter than checking for an empty list: nothing may be written to the store at all.
    EXPECT_FALSE(host.defaults->hasStoredValue("autoquit.exclusions"));
}

TEST_F(AutoQuitPageTest, TextsFollowTheLanguage) {
    // The language is stored before the page is built, so this covers the texts chosen at
    // construction, not a change while the page is open.
    host.defaults->setValue(Lang::key, QStringLiteral("pl"));
    auto page = makePage();
    EXPECT_EQ(page->exclusionsSection()->header()->text(), "Wyjątki — tych aplikacji nigdy nie zamykamy");
    EXPECT_EQ(page->chooseButton()->text(), "Wybierz aplikację…");
}

TEST(AppChooserTest, StartsInApplicationsWhenItExists) {
    TestHost host;
    QTemporaryDir applications;
    // The temporary folder exists and is therefore returned; "/missing" below it does not, so the
    // second call falls back to the home folder.
    EXPECT_EQ(AppChooser::startFolder(host.home(), applications.path()), applications.path());
    EXPECT_EQ(AppChooser::startFolder(host.home(), applications.path() + "/missing"), host.home());
}

TEST(AppChooserTest, AcceptsOnlyFoldersEndingInApp) {
    QTemporaryDir root;
    QDir().mkpath(root.path() + "/Editor.app");
    QDir().mkpath(root.path() + "/Plain");
    // A name that consists of the suffix alone is refused, although it does end in ".app".
    QDir().mkpath(root.path() + "/.app");
    QFile file(root.path() + "/File.app");
    // Opening for writing creates the file, so the File.app check meets a regular file with the
    // right suffix and not a missing path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(AppChooser::isApplicationBundle(root.path() + "/Editor.app"));
    EXPECT_FALSE(AppChooser::isApplicationBundle(root.path() + "/Plain"));
    EXPECT_FALSE(AppChooser::isApplicationBundle(root.path() + "/.app"));
    EXPECT_FALSE(AppChooser::isApplicationBundle(root.path() + "/File.app"));
    EXPECT_FALSE(AppChooser::isApplicationBundle(root.path() + "/Missing.app"));
}

// On Linux the fixed row is the desktop's file manager, shown by the name its desktop entry gives;
// a desktop without one shows no fixed row. Bundle identifiers stored before keep their rows.
TEST_F(AutoQuitPageTest, OnLinuxTheFixedRowIsTheDesktopsFileManager) {
    settings.exclusions.set({"com.example.editor", "org.example.Mail.desktop"});
    // The wrapper passes bundle lookups on to the simulated workspace, which is why
    // com.example.editor still shows as Editor without having a label.
    LinuxWorkspace onLinux(platform.workspace);
    onLinux.labels[QStringLiteral("org.example.Mail.desktop")] = {QStringLiteral("Mail"), QString()};
    const Platform linuxDesktop = withWorkspace(platform, onLinux);
    AutoQuitPage page(linuxDesktop, {});
    EXPECT_EQ(rowIds(page),
              (QStringList{"org.example.Files.desktop", "com.example.editor", "org.example.Mail.desktop"}));
    EXPECT_EQ(nameShown(page.rows().at(0)), QStringLiteral("Files"));
    EXPECT_EQ(nameShown(page.rows().at(1)), QStringLiteral("Editor"));
    EXPECT_EQ(nameShown(page.rows().at(2)), QStringLiteral("Mail"));
    EXPECT_EQ(page.rows().at(0)->findChild<QToolButton*>(QStringLiteral("remove")), nullptr);

    // The platform made above still refers to this workspace, so a page built from it afterwards
    // sees the desktop without a file manager.
    onLinux.fileManager.reset();
    AutoQuitPage withoutFileManager(linuxDesktop, {});
    EXPECT_EQ(rowIds(withoutFileManager), (QStringList{"com.example.editor", "org.example.Mail.desktop"}));
}

// Where the module cannot work (a Wayland session) the page says why and keeps the switch's value.
TEST_F(AutoQuitPageTest, AnUnavailableModuleSaysWhyAndKeepsItsSwitch) {
    DesktopAvailability wayland;
    wayland.unavailable(DesktopFeature::autoQuit, UnavailableReason::waylandSession);
    const Platform session = withAvailability(platform, wayland);
    AutoQuitPage page(session, {});
    ASSERT_NE(page.availabilityBanner(), nullptr);
    // Just the beginning of the explanation is compared, so the rest of the sentence can change
    // freely.
    EXPECT_TRUE(page.availabilityBanner()->texts().first().startsWith(QStringLiteral("В сеансе Wayland")));
    EXPECT_FALSE(page.enabledSwitch()->isEnabled());
    // The switch is disabled but still checked: being unavailable must not look like having been
    // turned off.
    EXPECT_TRUE(page.enabledSwitch()->isChecked());
    // The counterpart: on the fixture's ordinary platform there is no banner.
    EXPECT_EQ(makePage()->availabilityBanner(), nullptr);
}

TEST_F(AutoQuitPageTest, EveryTextStandsOutInTheLightAndTheDarkAppearance) {
    // One known and one unknown application, so the rows with a real name and those showing a bare
    // identifier are both examined.
    settings.exclusions.set({"com.example.editor", "com.example.gone"});
    const QString faults = Readability::inBothAppearances([this] {
        std::vector<Readability::Fault> found;
        // Switched off, the exclusions show their disabled form.
        for (const bool on : {true, false}) {
            settings.enabled.set(on);
            // The page is built anew after the setting changes, then shown and settled, so the
            // faults are measured on a finished layout.
            auto page = makePage();
            page->resize(700, 900);
            page->show();
            settle();
            const auto more = Readability::faults(page.get());
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

} // namespace
