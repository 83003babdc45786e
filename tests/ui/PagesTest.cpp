/*
 * Drives the overview, general and cleaner pages as real widgets on top of the harness's host,
 * platform and scheduler. Each test creates an AppStatus and passes it to the widget it checks,
 * declaring the status first so that it is destroyed last. Stored settings show in the widgets at
 * once, but a change of trust or of the login item made outside a page shows only after the test
 * advances the scheduler. Tests that need another settings store or application source build their
 * own HostServices and derive a platform from it.
 */
#include "app/ModulePages.h"
#include "core/Localization.h"
#include "modules/cleaner/page/AppListColumn.h"
#include "modules/cleaner/page/CleanerPage.h"
#include "platform/DesktopEntries.h"
#include "platform/UserDefaults.h"
#include "tests/ui/Printing.h"
#include "tests/ui/UiHarness.h"
#include "ui/AppCardRow.h"
#include "ui/FormSection.h"
#include "ui/GeneralPage.h"
#include "ui/ModuleRow.h"
#include "ui/OverviewPage.h"
#include "ui/PageHeader.h"
#include "ui/PageRegistry.h"
#include "ui/PermissionBanner.h"
#include "ui/SaveProblemLine.h"
#include "ui/SystemColors.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class PagesTest : public UiHarness {
protected:
    std::unique_ptr<AppStatus> makeStatus() { return std::make_unique<AppStatus>(sources()); }
    // The overview with the module pages the application registers.
    std::unique_ptr<OverviewPage> makeOverview(AppStatus& status) {
        // The callback records the requested page in the fixture instead of opening anything, so a
        // test can see whether a click asked to navigate. It captures this, so the overview must
        // not outlive the fixture.
        return std::make_unique<OverviewPage>(
            PageContext{{platform, modules, nullptr}, status, [this](Page page) { selected = page; }});
    }

    // Base-class members are constructed before this initialiser runs, so the harness's platform
    // is ready to be used here.
    PageRegistry modules = modulePages(platform);
    // Stays empty until the overview asks for a page, which lets a test tell "no page was opened"
    // from "the wrong page was opened".
    std::optional<Page> selected;
};

struct SwitchCase {
    Page page;
    const char* key;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const SwitchCase& row, std::ostream* out) {
    *out << row.page.rawValue().toStdString();
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one PagesTest already has.
class OverviewSwitchTest : public PagesTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OverviewSwitchTest, SwitchWritesItsKeyAtOnceAndFollowsTheStore) {
    auto status = makeStatus();
    auto overview = makeOverview(*status);
    const QString key = QString::fromLatin1(GetParam().key);
    ModuleRow* row = overview->row(GetParam().page);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->toggle(), nullptr);
    // Nothing is stored for the key in this test beforehand, so the switch shows the default. It
    // has to start checked, or the click below would turn it on and write true.
    ASSERT_TRUE(row->toggle()->isChecked());

    row->toggle()->click();
    // No scheduler step lies between the click and this read, so the write has to happen within
    // the click itself.
    EXPECT_EQ(host.defaults->boolValue(key), false);
    EXPECT_FALSE(selected.has_value()) << "the switch must not open the page";

    // A change made elsewhere (the status menu) shows in the switch.
    host.defaults->setValue(key, true);
    EXPECT_TRUE(row->toggle()->isChecked());
}

// The cleaner is left out because its overview row has no switch. The windows row is tied to
// "snap.drag" and not to "snap.enabled", which the next test checks from the other side.
INSTANTIATE_TEST_SUITE_P(Modules, OverviewSwitchTest,
                         ::testing::Values(SwitchCase{Page::dock, "dock.enabled"},
                                           SwitchCase{Page::windows, "snap.drag"},
                                           SwitchCase{Page::scroll, "scroll.enabled"},
                                           SwitchCase{Page::autoquit, "autoquit.enabled"},
                                           SwitchCase{Page::stats, "monitor.enabled"},
                                           SwitchCase{Page::screenshots, "shot.enabled"}),
                         [](const auto& row) { return row.param.page.rawValue().toStdString(); });

TEST_F(PagesTest, WindowsSwitchLeavesTheShortcutSwitchAlone) {
    auto status = makeStatus();
    auto overview = makeOverview(*status);
    overview->row(Page::windows)->toggle()->click();
    EXPECT_EQ(host.defaults->boolValue(QStringLiteral("snap.drag")), false);
    // hasStoredValue also catches a write that leaves the value as it was: storing true over a
    // default of true would go unnoticed by a plain read, but fails here.
    EXPECT_FALSE(host.defaults->hasStoredValue(QStringLiteral("snap.enabled")));
}

TEST_F(PagesTest, CleanerRowHasAChevronAndOpensItsPage) {
    auto status = makeStatus();
    auto overview = makeOverview(*status);
    ModuleRow* cleaner = overview->row(Page::cleaner);
    ASSERT_NE(cleaner, nullptr);
    EXPECT_EQ(cleaner->toggle(), nullptr);
    // The chevron is recognised by the "symbol" property on a label and not by its pixels, so the
    // row has to keep setting that property.
    bool hasChevron = false;
    for (const QLabel* label : cleaner->link()->findChildren<QLabel*>())
        hasChevron = hasChevron || label->property("symbol").toString() == QStringLiteral("chevron.right");
    EXPECT_TRUE(hasChevron);
    cleaner->link()->click();
    EXPECT_EQ(selected, Page::cleaner);
}

TEST_F(PagesTest, OverviewShowsTheBannerOnlyWhileUntrusted) {
    trusted = false;
    auto status = makeStatus();
    auto overview = makeOverview(*status);
    // isHidden reports whether the section itself was hidden, so it works although the overview is
    // never shown. isVisible would be false in both states.
    EXPECT_FALSE(overview->bannerSection()->isHidden());
    const auto banners = overview->findChildren<PermissionBanner*>();
    ASSERT_EQ(banners.size(), 1);
    EXPECT_FALSE(banners.first()->showsGranted());

    trusted = true;
    // The status does not hear of the new trust value by itself. Advancing the scheduler lets it
    // check again, and only then can the banner section hide.
    scheduler.advance(1.5);
    EXPECT_TRUE(overview->bannerSection()->isHidden());
}

// Every save fails, as on a full disk or a read-only config folder, until the test says otherwise.
class UnsavablePersistence final : public DefaultsPersistence {
public:
    // Keeps a pointer to the caller's flag, so the test can change the outcome of later saves
    // after the store has taken ownership of this object. The flag must outlive the store.
    explicit UnsavablePersistence(bool* failing) : failing_(failing) {}
    LoadResult load() override { return {}; }
    SaveResult save(const QVariantHash&) override {
        if (*failing_)
            return {false, QStringLiteral("не удалось сохранить: No space left on device")};
        return {};
    }

private:
    bool* failing_;
};

TEST_F(PagesTest, TheOverviewSaysSoWhileSettingsCannotBeSaved) {
    // Declared before the store, which reaches it through the persistence object, so that it is
    // destroyed after the store.
    bool failing = true;
    UserDefaults store(std::make_unique<UnsavablePersistence>(&failing));
    // Takes the other parts from the harness's host and replaces only the settings, which go to
    // the store whose saves can fail.
    const HostServices unsavable{store,          *host.folders, host.bundle, host.languages,
                                 host.systemLog, host.files,    host.trash,  host.fileViewer,
                                 host.desktop,   host.desktop,  host.desktop};
    const Platform platformOfStore = desktop.platform(unsavable);
    const PageRegistry pagesOfStore = modulePages(platformOfStore);
    // The language is set in the host's defaults and not in the failing store, yet the warning
    // below is expected in English: localisation reads the host's defaults.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    // This save fails before the overview exists, so the line has to show the problem from the
    // start and not only on a later change.
    store.setValue(QStringLiteral("dock.enabled"), true);
    auto status = makeStatus();
    OverviewPage overview(PageContext{{platformOfStore, pagesOfStore, nullptr}, *status, [](Page) {}});
    const auto lines = overview.findChildren<SaveProblemLine*>();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.first()->isHidden());
    EXPECT_EQ(lines.first()->text(), "Settings can't be saved: changes last until you quit Velmora.");

    // Changing the flag tells the store nothing. The click on the dock switch causes the next
    // save, and its result is what hides the line, or shows it again when the flag is set back.
    failing = false;
    overview.row(Page::dock)->toggle()->click();
    EXPECT_EQ(store.boolValue(QStringLiteral("dock.enabled")), false);
    EXPECT_TRUE(lines.first()->isHidden()) << "gone once a save works again";
    failing = true;
    overview.row(Page::dock)->toggle()->click();
    EXPECT_FALSE(lines.first()->isHidden());
}

TEST_F(PagesTest, TheOverviewHasNoSaveWarningWhileSavingWorks) {
    auto status = makeStatus();
    auto overview = makeOverview(*status);
    const auto lines = overview->findChildren<SaveProblemLine*>();
    // The line is part of the overview even while saving works and is merely hidden, so it can
    // appear later without the page being rebuilt.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first()->isHidden());
}

TEST_F(PagesTest, BannerFormsFollowTheTrust) {
    trusted = false;
    auto status = makeStatus();
    PermissionBanner banner(*status);
    // The same pointer is used again after trust is granted, so the banner has to hide this button
    // and not replace it with a new one.
    auto* button = banner.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Открыть настройки"));
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(banner.tint(), SystemColor::orange());
    button->click();
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(banner.findChildren<QLabel*>().size() >= 2);

    trusted = true;
    scheduler.advance(1.5);
    EXPECT_TRUE(banner.showsGranted());
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(banner.tint(), SystemColor::green());
    // The texts of all labels are gathered first, so the checks do not depend on the order in
    // which the banner creates them.
    QStringList texts;
    for (const QLabel* label : banner.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Всё работает")));
    EXPECT_TRUE(texts.contains(QStringLiteral("У Velmora есть «Универсальный доступ».")));
}

TEST_F(PagesTest, AppCardShowsTheStatusWord) {
    trusted = false;
    auto status = makeStatus();
    AppCardRow card(*status);
    EXPECT_EQ(card.statusText(), QStringLiteral("Нужен доступ"));
    EXPECT_EQ(card.dotColor(), SystemColor::orange());
    trusted = true;
    scheduler.advance(1.5);
    EXPECT_EQ(card.statusText(), QStringLiteral("Всё работает"));
    EXPECT_EQ(card.dotColor(), SystemColor::green());
}

TEST_F(PagesTest, GeneralPageShowsTheVersionAndModuleCount) {
    auto status = makeStatus();
    GeneralPage page(*status, platform);
    EXPECT_EQ(page.versionLabel()->text(), QStringLiteral("0.1.0"));
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        texts.append(label->text());
    // Looks for a label reading exactly "7", the number of entries that PageTest expects in
    // Page::modules. Adding a module changes both tests.
    EXPECT_TRUE(texts.contains(QStringLiteral("7")));
}

TEST_F(PagesTest, BundleWithoutAVersionShowsADash) {
    // The key is removed before the page is built, so the page never sees a version. The last
    // check shows that a null argument gives the same dash.
    host.bundle.info.erase(QStringLiteral("CFBundleShortVersionString"));
    auto status = makeStatus();
    GeneralPage page(*status, platform);
    EXPECT_EQ(page.versionLabel()->text(), QStringLiteral("—"));
    EXPECT_EQ(GeneralPage::versionText(nullptr), QStringLiteral("—"));
}

TEST_F(PagesTest, FailingLoginChangeSnapsTheSwitchBackAndLogs) {
    // Makes the harness's login item refuse the change with this text, which has to reach the log
    // unchanged.
    loginItem.failure = QStringLiteral("The folder cannot be written.");
    auto status = makeStatus();
    GeneralPage page(*status, platform);
    ASSERT_FALSE(page.launchToggle()->isChecked());

    page.launchToggle()->click();

    // The click checks the switch first, so finding it unchecked means the page set it back after
    // the failure, without waiting for a scheduler tick.
    EXPECT_FALSE(page.launchToggle()->isChecked());
    // The whole log is compared, so a second entry, for instance from a further attempt while the
    // switch is being set back, would fail.
    EXPECT_EQ(host.systemLog.lines(),
              QStringList{QStringLiteral("Velmora: автозапуск — The folder cannot be written.")});
}

TEST_F(PagesTest, LoginSwitchRegistersAndFollowsChangesMadeElsewhere) {
    auto status = makeStatus();
    GeneralPage page(*status, platform);
    page.launchToggle()->click();
    EXPECT_EQ(loginItem.current, LoginItem::Status::enabled);
    EXPECT_TRUE(page.launchToggle()->isChecked());

    // The status menu unregisters it; the switch follows at the next tick.
    loginItem.current = LoginItem::Status::notRegistered;
    scheduler.advance(1.5);
    EXPECT_FALSE(page.launchToggle()->isChecked());
}

TEST_F(PagesTest, LanguagePickerOffersFourChoicesBoundToTheSetting) {
    auto status = makeStatus();
    GeneralPage page(*status, platform);
    QComboBox* picker = page.languagePicker();
    ASSERT_EQ(picker->count(), 4);
    QStringList values, names;
    for (int i = 0; i < picker->count(); ++i) {
        // The item data holds the value that is stored and the item text holds the name that is
        // shown. The two lists below therefore have to keep the same order.
        values.append(picker->itemData(i).toString());
        names.append(picker->itemText(i));
    }
    EXPECT_EQ(values, (QStringList{"auto", "pl", "ru", "en"}));
    EXPECT_EQ(names, (QStringList{"Как в системе", "Polski", "Русский", "English"}));
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("ru"));
    // With the key gone, the picker falls back to "auto", so a missing setting and a stored "auto"
    // look alike. The picker follows the removal without being rebuilt.
    host.defaults->removeValue(Lang::key);
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("auto"));
}

TEST_F(PagesTest, RegisteredFactoryReplacesTheHeaderOnlyPage) {
    auto status = makeStatus();
    const PageContext context{services(), *status, nullptr};
    // This uses the harness's registry and not the fixture's modules, so the scroll page has no
    // factory yet. create still returns a widget, holding just one header, which the test deletes
    // itself.
    QWidget* plain = pages.create(Page::scroll, context);
    ASSERT_EQ(plain->findChildren<PageHeader*>().size(), 1);
    delete plain;

    pages.registerPage(Page::scroll, [](const PageContext&) {
        auto* view = new QLabel(QStringLiteral("scroll page"));
        view->setObjectName(QStringLiteral("registered"));
        return view;
    });
    QWidget* registered = pages.create(Page::scroll, context);
    // Unregistering removes only the factory. The widget it made earlier stays valid, as the next
    // check reads its name, and the test still has to delete it.
    pages.unregisterPage(Page::scroll);
    EXPECT_EQ(registered->objectName(), QStringLiteral("registered"));
    delete registered;
    EXPECT_FALSE(pages.hasFactory(Page::scroll));
}

// One desktop application, known only to the host's desktop-entry source.
class OneDesktopEntry final : public DesktopEntries {
public:
    explicit OneDesktopEntry(QString home) : home_(std::move(home)) {}
    // The argument is ignored: the same single entry is returned for each call.
    std::vector<DesktopEntry> applications(const QString&) const override {
        DesktopEntry entry;
        entry.id = QStringLiteral("org.example.Notes.desktop");
        entry.path = QStringLiteral("/usr/share/applications/org.example.Notes.desktop");
        entry.name = QStringLiteral("Notes");
        return {entry};
    }
    XdgBaseFolders userFolders() const override { return XdgBaseFolders::defaultsBelow(home_); }

private:
    QString home_;
};

TEST_F(PagesTest, CleanerPageListsTheDesktopApplicationsOfThePlatform) {
    OneDesktopEntry entries(host.home());
    // Only the desktop-entry source differs from the harness's host, so the "Notes" item checked
    // below comes from OneDesktopEntry.
    const HostServices withEntries{*host.defaults, *host.folders, host.bundle, host.languages,
                                   host.systemLog, host.files,    host.trash,  host.fileViewer,
                                   entries,        host.desktop,  host.desktop};
    const Platform withApps = desktop.platform(withEntries);
    auto status = makeStatus();
    const std::unique_ptr<QWidget> page(
        modules.create(Page::cleaner, PageContext{{withApps, modules, nullptr}, *status, nullptr}));
    // The cast succeeds only if the registered factory built the page; the header-only page that
    // create returns without a factory would give null.
    auto* cleaner = dynamic_cast<CleanerPage*>(page.get());
    ASSERT_NE(cleaner, nullptr);
    page->show();
    // Runs the work queued on the scheduler once the page is shown, so that the list is read after
    // that work is done.
    scheduler.runPending();
    EXPECT_EQ(cleaner->appList()->list()->findItems(QStringLiteral("Notes"), Qt::MatchExactly).size(), 1);
}

} // namespace
