/*
 * Builds the monitor's settings form and keeps it in step with the store. The controls write to
 * the settings, and the store's change signal leads back to `refresh()`, which updates the enabled
 * state, the interval picker and the visibility of the live rows. Changes made elsewhere therefore
 * reach the page by the same path as its own.
 */
#include "modules/monitor/page/MonitorPage.h"

#include "core/Localization.h"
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

// A switch row bound to `setting`.
Toggle* boundRow(FormSection* section, const QString& title, const BoolSetting& setting) {
    Toggle* toggle = SettingBinding::boundToggle(title, setting);
    section->addLabeledRow(title, toggle);
    return toggle;
}

} // namespace

MonitorPage::MonitorPage(UserDefaults& store, MonitorModel* model, QWidget* parent)
    : GroupedForm(parent)
    , settings_(store) {
    addSection()->addRow(new PageHeader(Page::stats));

    FormSection* module = addSection();
    enabled_ = boundRow(module, L(u"Показывать в строке меню"), settings_.enabled);
    module->setFooter(L(u"Нажмите на показатели в строке меню, чтобы открыть подробности."));

    display_ = addSection(L(u"Что показывать в строке меню"));
    boundRow(display_, L(u"Процессор"), settings_.showCPU);
    boundRow(display_, L(u"Память"), settings_.showRAM);
    boundRow(display_, L(u"Сеть (скорость загрузки и отдачи)"), settings_.showNet);
    boundRow(display_, L(u"Батарея"), settings_.showBattery);
    interval_ = new QComboBox;
    interval_->setFont(Fonts::body());
    interval_->setAccessibleName(L(u"Обновлять каждые"));
    // Each item carries its period in seconds as a double; `showInterval()` looks the stored value
    // up by this data, so the types must agree.
    interval_->addItem(L(u"1 секунду"), 1.0);
    interval_->addItem(L(u"2 секунды"), 2.0);
    interval_->addItem(L(u"5 секунд"), 5.0);
    interval_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    showInterval();
    // `activated` fires for a choice made by the user, not for `setCurrentIndex()`, so showing a
    // stored value never writes it back.
    connect(interval_, &QComboBox::activated, this,
            [this](int index) { settings_.interval.set(interval_->itemData(index).toDouble()); });
    display_->addLabeledRow(L(u"Обновлять каждые"), interval_);

    FormSection* now = addSection(L(u"Сейчас"));
    // Without a model, `details_` and `liveRow_` stay null, and `refresh()` relies on that to keep
    // the hint visible.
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

    // The first call sets the initial state, since the signal reports later changes alone.
    refresh();
    connect(&store, &UserDefaults::didChange, this, &MonitorPage::refresh);
}

void MonitorPage::showInterval() {
    const std::optional<double> stored = settings_.interval.value();
    // A stored 2.0 finds index 1. A period that is not offered, such as 3.0, gives -1, which
    // clears the selection and leaves the stored value untouched.
    const int index = stored ? interval_->findData(*stored) : -1;
    if (index != interval_->currentIndex()) {
        // The blocker keeps the combo box's own signals silent while it is brought in line with
        // the store.
        const QSignalBlocker quiet(interval_);
        interval_->setCurrentIndex(index);
    }
}

void MonitorPage::refresh() {
    const bool on = settings_.enabled();
    // Greyed but kept: the choices stay as they are while the module is off.
    Dimmed::setEnabled(display_, on);
    showInterval();
    if (liveRow_)
        liveRow_->setVisible(on);
    // With a live row, exactly one of the two rows shows; without one, the hint shows whether the
    // module is on or off.
    hintRow_->setVisible(!on || !liveRow_);
}
