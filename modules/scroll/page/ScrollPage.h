#pragma once

#include "modules/scroll/ScrollSettings.h"
#include "platform/DesktopAvailability.h"
#include "ui/GroupedForm.h"

class AvailabilityBanner;
class FormSection;
class QAbstractButton;
class QLabel;
class SettingSlider;
class QWidget;

// The settings page of mouse scrolling: the module's switch, the direction switches, smoothing
// with its speed and smoothness sliders, and a note on a mouse vendor's own software. It only
// reads and writes the settings of `store`; disabled controls keep their stored values. What this
// desktop cannot do is explained at the top and greyed below; where the wheel is reversed in the
// mouse's driver, the page says that zoom turns with it.
class ScrollPage : public GroupedForm {
    Q_OBJECT
public:
    // Without `availability` everything counts as available.
    explicit ScrollPage(UserDefaults& store,
                        const DesktopAvailability& desktop = DesktopAvailability::everything(),
                        QWidget* parent = nullptr);

    QAbstractButton* enabledSwitch() const { return enabled_; }
    QAbstractButton* reverseSwitch() const { return reverse_; }
    QAbstractButton* reverseZoomSwitch() const { return reverseZoom_; }
    QAbstractButton* smoothSwitch() const { return smooth_; }
    SettingSlider* speedSlider() const { return speed_; }
    SettingSlider* smoothnessSlider() const { return smoothness_; }
    FormSection* directionSection() const { return direction_; }
    FormSection* smoothnessSection() const { return smoothing_; }
    // The labelled rows of the two sliders (each with its end symbols or texts).
    QWidget* speedRow() const { return speedRow_; }
    QWidget* smoothnessRow() const { return smoothnessRow_; }
    // The row contents that grey out with the section or with their switch.
    QWidget* reverseRow() const { return reverseRow_; }
    QWidget* reverseZoomRow() const { return reverseZoomRow_; }
    QWidget* smoothRow() const { return smoothRow_; }
    AvailabilityBanner* availabilityBanner() const { return banner_; }
    // The mouse-vendor note, in a section of its own.
    QWidget* noteRow() const { return note_; }

private:
    void refresh();

    ScrollSettings settings_;
    QAbstractButton* enabled_ = nullptr;
    QAbstractButton* reverse_ = nullptr;
    QAbstractButton* reverseZoom_ = nullptr;
    QAbstractButton* smooth_ = nullptr;
    SettingSlider* speed_ = nullptr;
    SettingSlider* smoothness_ = nullptr;
    FormSection* direction_ = nullptr;
    FormSection* smoothing_ = nullptr;
    QWidget* reverseRow_ = nullptr;
    QWidget* reverseZoomRow_ = nullptr;
    QWidget* smoothRow_ = nullptr;
    QWidget* speedRow_ = nullptr;
    QWidget* smoothnessRow_ = nullptr;
    AvailabilityBanner* banner_ = nullptr;
    bool reversalWorks_ = true;
    bool smoothingWorks_ = true;
    // The wheel's direction is the device's: zoom cannot keep its own.
    bool reversedByDevice_ = false;
    QWidget* note_ = nullptr;
};
