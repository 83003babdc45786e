#pragma once

#include "modules/monitor/MonitorSettings.h"
#include "ui/GroupedForm.h"

class FormSection;
class MonitorDetails;
class MonitorModel;
class QComboBox;
class QLabel;
class Toggle;

// The settings page of the system monitor: its switch, what the status item shows and how often,
// and the live figures (without the process list). It only changes the settings of `store`; the
// module applies them when the store reports the change.
class MonitorPage : public GroupedForm {
    Q_OBJECT
public:
    // `model` is the running monitor's; without one the live section shows the hint alone.
    MonitorPage(UserDefaults& store, MonitorModel* model, QWidget* parent = nullptr);

    Toggle* enabledToggle() const { return enabled_; }
    FormSection* displaySection() const { return display_; }
    QComboBox* intervalPicker() const { return interval_; }
    MonitorDetails* details() const { return details_; }
    QLabel* hint() const { return hint_; }
    // The rows of the live section: the figures, and the hint shown instead while the module is off.
    QWidget* liveRow() const { return liveRow_; }
    QWidget* hintRow() const { return hintRow_; }

private:
    void refresh();
    // The picker shows the stored interval when it is one of its choices, and no choice otherwise.
    void showInterval();

    MonitorSettings settings_;
    Toggle* enabled_;
    FormSection* display_;
    QComboBox* interval_;
    MonitorDetails* details_ = nullptr;
    QLabel* hint_;
    QWidget* liveRow_ = nullptr;
    QWidget* hintRow_;
};
