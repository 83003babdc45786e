#include "modules/scroll/page/SettingSlider.h"

#include "platform/UserDefaults.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

SettingSlider::SettingSlider(QString key, double minimum, double maximum, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , key_(std::move(key))
    , minimum_(minimum)
    , maximum_(maximum) {
    setRange(0, steps);
    setSingleStep(steps / 100);
    setPageStep(steps / 10);
    showStored();
    connect(this, &QSlider::valueChanged, this,
            [this] { UserDefaults::standard().setValue(key_, positionValue()); });
    connect(&UserDefaults::standard(), &UserDefaults::didChange, this, &SettingSlider::showStored);
}

double SettingSlider::positionValue() const {
    return minimum_ + (maximum_ - minimum_) * double(value()) / steps;
}

void SettingSlider::showStored() {
    const double stored = UserDefaults::standard().doubleValue(key_).value_or(minimum_);
    const double share = std::isnan(stored) ? 0.0 : (stored - minimum_) / (maximum_ - minimum_);
    const int position = int(std::lround(std::clamp(share, 0.0, 1.0) * steps));
    if (position != value()) {
        // Showing the store must not write it back: an out-of-range value stays as it is.
        const QSignalBlocker quiet(this);
        setValue(position);
    }
}
