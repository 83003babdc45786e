/*
 * Keeps an integer slider and a number setting in step both ways: valueChanged writes the mapped
 * value, and didChange brings the store's value back to the handle.
 */
#include "modules/scroll/page/SettingSlider.h"

#include "platform/UserDefaults.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

SettingSlider::SettingSlider(NumberSetting setting, double minimum, double maximum, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , setting_(std::move(setting))
    , minimum_(minimum)
    , maximum_(maximum) {
    setRange(0, steps);
    setSingleStep(steps / 100);
    setPageStep(steps / 10);
    // Needs the range set first, or the position would be cut to QSlider's default maximum of 99.
    showStored();
    connect(this, &QSlider::valueChanged, this, [this] { setting_.set(positionValue()); });
    connect(&setting_.store(), &UserDefaults::didChange, this, &SettingSlider::showStored);
}

double SettingSlider::positionValue() const {
    return minimum_ + (maximum_ - minimum_) * double(value()) / steps;
}

void SettingSlider::showStored() {
    const double stored = setting_.value().value_or(minimum_);
    // NaN would pass through the clamp, so it is shown at the minimum. In 0.5 to 3.0, a stored 1.0
    // gives 0.2.
    const double share = std::isnan(stored) ? 0.0 : (stored - minimum_) / (maximum_ - minimum_);
    const int position = int(std::lround(std::clamp(share, 0.0, 1.0) * steps));
    if (position != value()) {
        // Showing the store must not write it back: an out-of-range value stays as it is.
        const QSignalBlocker quiet(this);
        setValue(position);
    }
}
