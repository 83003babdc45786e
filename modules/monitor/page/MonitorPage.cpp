#include "modules/monitor/page/MonitorPage.h"

#include "core/Localization.h"
#include "core/Settings.h"
#include "modules/monitor/panel/MonitorDetails.h"
#include "platform/UserDefaults.h"
#include "ui/Dimmed.h"
#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/Labels.h"
#include "ui/Page.h"
#include "ui/PageHeader.h"
#include "ui/SettingBinding.h"
#include "ui/Toggle.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A switch row bound to `key`.
Toggle* boundRow(FormSection* section, const QString& title, const QString& key) {
    Toggle* toggle = SettingBinding::boundToggle(title, key);
    section->addLabeledRow(title, toggle);
    return toggle;
}

// The picker shows the stored interval when it is one of its choices, and no choice otherwise.
void showInterval(QComboBox* picker) {
    const std::optional<double> stored = UserDefaults::standard().doubleValue(Settings::Key::monitorInterval);
    const int index = stored ? picker->findData(*stored) : -1;
    if (index != picker->currentIndex()) {
        const QSignalBlocker quiet(picker);
        picker->setCurrentIndex(index);
    }
}

} // namespace

MonitorPage::MonitorPage(MonitorModel* model, QWidget* parent) : GroupedForm(parent) {
    addSection()->addRow(new PageHeader(Page::stats));

    FormSection* module = addSection();
    enabled_ = boundRow(module, L(u"Показывать в строке меню"), Settings::Key::monitorEnabled);
    module->setFooter(L(u"Нажмите на показатели в строке меню, чтобы открыть подробности."));

    display_ = addSection(L(u"Что показывать в строке меню"));
    boundRow(display_, L(u"Процессор"), Settings::Key::monitorCPU);
    boundRow(display_, L(u"Память"), Settings::Key::monitorRAM);
    boundRow(display_, L(u"Сеть (скорость загрузки и отдачи)"), Settings::Key::monitorNet);
    boundRow(display_, L(u"Батарея"), Settings::Key::monitorBattery);
    interval_ = new QComboBox;
    interval_->setFont(Fonts::body());
    interval_->setAccessibleName(L(u"Обновлять каждые"));
    interval_->addItem(L(u"1 секунду"), 1.0);
    interval_->addItem(L(u"2 секунды"), 2.0);
    interval_->addItem(L(u"5 секунд"), 5.0);
    interval_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    showInterval(interval_);
    connect(interval_, &QComboBox::activated, this, [this](int index) {
        UserDefaults::standard().setValue(Settings::Key::monitorInterval,
                                          interval_->itemData(index).toDouble());
    });
    display_->addLabeledRow(L(u"Обновлять каждые"), interval_);

    FormSection* now = addSection(L(u"Сейчас"));
    if (model) {
        auto* padded = new QWidget;
        auto* column = new QVBoxLayout(padded);
        column->setContentsMargins(0, 6, 0, 6);
        details_ = new MonitorDetails(*model, false);
        column->addWidget(details_);
        liveRow_ = now->addRow(padded);
    }
    hint_ = Labels::wrapping(L(u"Включите модуль, чтобы видеть показатели."), Fonts::body(),
                             SystemColor::secondaryLabel());
    hintRow_ = now->addRow(hint_);

    refresh();
    connect(&UserDefaults::standard(), &UserDefaults::didChange, this, &MonitorPage::refresh);
}

void MonitorPage::refresh() {
    const bool on = Settings::monitorEnabled();
    // Greyed but kept: the choices stay as they are while the module is off.
    Dimmed::setEnabled(display_, on);
    showInterval(interval_);
    if (liveRow_)
        liveRow_->setVisible(on);
    hintRow_->setVisible(!on || !liveRow_);
}
