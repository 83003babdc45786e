#pragma once

#include "modules/dock/DockSettings.h"
#include "platform/DesktopAvailability.h"
#include "ui/GroupedForm.h"

#include <QString>

class AvailabilityBanner;
class QAbstractButton;
class QRadioButton;
class QWidget;

// The settings page of the Dock click: the module's switch, minimize or hide, and how it works.
// It only reads and writes the settings of `store`. Where the desktop has no Dock it says so, and
// its controls keep their stored values without being changeable.
class DockPage : public GroupedForm {
    Q_OBJECT
public:
    // Without `availability` the Dock counts as available.
    explicit DockPage(UserDefaults& store,
                      const DesktopAvailability& desktop = DesktopAvailability::everything(),
                      QWidget* parent = nullptr);

    QAbstractButton* enabledSwitch() const { return enabled_; }
    // The mode picker (both choices) and each choice.
    QWidget* modePicker() const { return picker_; }
    QRadioButton* minimizeChoice() const { return minimize_; }
    QRadioButton* hideChoice() const { return hide_; }
    // Why the module cannot work here, or nothing.
    AvailabilityBanner* availabilityBanner() const { return banner_; }

private:
    // A numbered step of the explanation: the badge and the text, on one baseline.
    static QWidget* step(int number, const QString& text);
    QWidget* makePicker();
    void refresh();

    DockSettings settings_;
    QAbstractButton* enabled_ = nullptr;
    QWidget* picker_ = nullptr;
    QRadioButton* minimize_ = nullptr;
    QRadioButton* hide_ = nullptr;
    AvailabilityBanner* banner_ = nullptr;
    bool available_ = true;
};
