/*
 * Drives a MonitorPage against the test host's defaults store and checks both directions: clicks
 * and picker choices must land under the monitor keys, and values written to the store must show
 * up in the controls. The fixture adds a model sampled once from simulated statistics and a
 * settings object over the same store, so a test can compare page, setting and stored value. Other
 * tests cover what the page shows when the module is off or no model is given, its titles, and the
 * readability of its text in both appearances.
 */
#include "modules/monitor/page/MonitorPage.h"
#include "modules/monitor/MonitorSettings.h"

#include "modules/monitor/MonitorModel.h"
#include "modules/monitor/panel/MonitorDetails.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimHostStatistics.h"
#include "tests/support/Readability.h"
#include "tests/support/TestHost.h"
#include "ui/Dimmed.h"
#include "ui/FormSection.h"
#include "ui/Toggle.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class MonitorPageTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the model already exists and each page
    // starts with one sample in it.
    MonitorPageTest() { model.sample(); }

    std::optional<double> storedInterval() {
        return host.defaults->doubleValue(QStringLiteral("monitor.interval"));
    }
    // Looks a switch up by its accessible name, compared exactly, and returns null when none
    // matches, so the titles in the tests have to follow the page's wording.
    Toggle* toggleNamed(MonitorPage& page, const QString& name) {
        for (Toggle* toggle : page.findChildren<Toggle*>())
            if (toggle->accessibleName() == name)
                return toggle;
        return nullptr;
    }

    // The order of declaration matters: settings is built from the host's defaults and model from
    // stats and clock, so those come first and are destroyed last.
    TestHost host;
    MonitorSettings settings{*host.defaults};
    VirtualScheduler clock;
    sim::SimHostStatistics stats;
    MonitorModel model{stats, clock};
};

TEST_F(MonitorPageTest, SwitchesAreBoundToTheirKeys) {
    MonitorPage page(*host.defaults, &model);
    struct Row {
        const char* title;
        QString key;
        // The state expected before the click. One click must store the opposite, so the battery
        // row ends with true and the others with false.
        bool initially;
    };
    // The module switch comes last: switching it off greys the others.
    const Row rows[] = {{"Процессор", QStringLiteral("monitor.cpu"), true},
                        {"Память", QStringLiteral("monitor.ram"), true},
                        {"Сеть (скорость загрузки и отдачи)", QStringLiteral("monitor.net"), true},
                        {"Батарея", QStringLiteral("monitor.battery"), false},
                        {"Показывать в строке меню", QStringLiteral("monitor.enabled"), true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Toggle* toggle = toggleNamed(page, QString::fromUtf8(row.title));
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->isChecked(), row.initially);
        toggle->click();
        EXPECT_EQ(host.defaults->boolValue(row.key).value_or(false), !row.initially);
    }
}

TEST_F(MonitorPageTest, TheIntervalPickerOffersOneTwoAndFiveSeconds) {
    MonitorPage page(*host.defaults, &model);
    QComboBox* picker = page.intervalPicker();
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("1 секунду"));
    EXPECT_EQ(picker->itemText(1), QStringLiteral("2 секунды"));
    EXPECT_EQ(picker->itemText(2), QStringLiteral("5 секунд"));
    EXPECT_EQ(picker->currentIndex(), 1);
    picker->setCurrentIndex(2);
    // In Qt setCurrentIndex does not emit activated, which is kept for a choice made by the user,
    // so the test emits it by hand.
    emit picker->activated(2);
    EXPECT_EQ(storedInterval(), 5.0);
    picker->setCurrentIndex(0);
    emit picker->activated(0);
    EXPECT_EQ(storedInterval(), 1.0);
}

TEST_F(MonitorPageTest, AnIntervalFromOutsideThePageSelectsNoChoiceAndIsKept) {
    MonitorPage page(*host.defaults, &model);
    // 3.0 is none of the offered 1, 2 and 5, so the picker falls back to -1, Qt's index for no
    // selection, and the stored value must survive. The page already exists when the value is
    // written, so it has to follow the store.
    host.defaults->setValue(QStringLiteral("monitor.interval"), 3.0);
    EXPECT_EQ(page.intervalPicker()->currentIndex(), -1);
    EXPECT_EQ(storedInterval(), 3.0);
    host.defaults->setValue(QStringLiteral("monitor.interval"), 5.0);
    EXPECT_EQ(page.intervalPicker()->currentIndex(), 2);
}

TEST_F(MonitorPageTest, SwitchingOffGreysTheDisplaySectionAndShowsTheHint) {
    MonitorPage page(*host.defaults, &model);
    ASSERT_NE(page.liveRow(), nullptr);
    // The page itself is never shown, so isVisible would be false for its rows; isHidden tells
    // whether the row itself was hidden.
    EXPECT_FALSE(page.liveRow()->isHidden());
    EXPECT_TRUE(page.hintRow()->isHidden());
    EXPECT_FALSE(Dimmed::isDimmed(page.displaySection()));
    // Turned off first, so that the later checks can tell a kept choice from a return to the
    // initial state.
    Toggle* cpu = toggleNamed(page, QStringLiteral("Процессор"));
    cpu->click();

    page.enabledToggle()->click();
    EXPECT_FALSE(settings.enabled());
    EXPECT_TRUE(Dimmed::isDimmed(page.displaySection()));
    EXPECT_FALSE(page.displaySection()->isEnabled());
    EXPECT_TRUE(page.liveRow()->isHidden());
    EXPECT_FALSE(page.hintRow()->isHidden());
    EXPECT_EQ(page.hint()->text(), QStringLiteral("Включите модуль, чтобы видеть показатели."));
    // The choices made are kept.
    EXPECT_FALSE(settings.showCPU());
    EXPECT_FALSE(cpu->isChecked());

    page.enabledToggle()->click();
    EXPECT_FALSE(page.liveRow()->isHidden());
    EXPECT_FALSE(Dimmed::isDimmed(page.displaySection()));
}

TEST_F(MonitorPageTest, TheLiveFiguresShowNoProcessList) {
    stats.listing = QByteArray("5 1024 busy\n");
    model.refreshProcesses();
    clock.runPending();
    // Makes sure the model does have processes, so that a missing list below is the page's doing
    // and not the result of an empty model.
    ASSERT_FALSE(model.topProcesses().empty());
    MonitorPage page(*host.defaults, &model);
    ASSERT_NE(page.details(), nullptr);
    EXPECT_EQ(page.details()->processList(), nullptr);
}

TEST_F(MonitorPageTest, WithoutAMonitorOnlyTheHintShows) {
    MonitorPage page(*host.defaults, nullptr);
    EXPECT_EQ(page.details(), nullptr);
    EXPECT_FALSE(page.hintRow()->isHidden());
}

TEST_F(MonitorPageTest, TheFooterAndSectionTitles) {
    MonitorPage page(*host.defaults, &model);
    QStringList headers;
    for (FormSection* section : page.findChildren<FormSection*>()) {
        // Either label may be null. Headers are collected in the order findChildren returns them,
        // so the comparison at the end also fixes the order of the sections.
        if (section->header())
            headers << section->header()->text();
        if (section->footer()) {
            EXPECT_EQ(section->footer()->text(),
                      QStringLiteral("Нажмите на показатели в строке меню, чтобы открыть подробности."));
        }
    }
    EXPECT_EQ(headers, (QStringList{"Что показывать в строке меню", "Сейчас"}));
}

TEST_F(MonitorPageTest, EveryTextStandsOutInTheLightAndTheDarkAppearance) {
    const QString faults = Readability::inBothAppearances([this] {
        std::vector<Readability::Fault> found;
        // Switched off, the other rows show their disabled form.
        for (const bool on : {true, false}) {
            // Set before the page is built, so each pass judges a fresh page in its state, and the
            // faults of both passes are gathered.
            settings.enabled.set(on);
            MonitorPage page(*host.defaults, &model);
            page.resize(700, 1200);
            page.show();
            const auto more = Readability::faults(&page);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

} // namespace
