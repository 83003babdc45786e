#pragma once

#include "core/Setting.h"

#include <QSlider>

// A continuous horizontal slider bound to a number setting over [minimum, maximum]. Moving it
// writes the value at once, always inside the range; a change of the store made elsewhere moves
// it. A stored value outside the range is shown at the nearest end and kept until the user moves
// the slider.
class SettingSlider : public QSlider {
    Q_OBJECT
public:
    SettingSlider(NumberSetting setting, double minimum, double maximum, QWidget* parent = nullptr);

    // The setting value the slider's position stands for.
    double positionValue() const;
    double minimumValue() const { return minimum_; }
    double maximumValue() const { return maximum_; }

private:
    void showStored();

    static constexpr int steps = 1000;
    NumberSetting setting_;
    double minimum_;
    double maximum_;
};
