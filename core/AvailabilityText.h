#pragma once

#include "platform/DesktopAvailability.h"

#include <QString>

// The words for what cannot work on this desktop. Each text has a Russian source: the `…Source`
// forms are that source as the log writes it, the others are looked up in the interface language.
namespace AvailabilityText {

const char16_t* titleSource(DesktopFeature feature);
const char16_t* shortSource(const FeatureAvailability& feature, const DesktopAvailability& availability);

// The feature's name ("Зелёная кнопка").
QString featureTitle(DesktopFeature feature);
// A few words on why the feature does not work ("сеанс Wayland").
QString shortReason(const FeatureAvailability& feature, const DesktopAvailability& availability);
// Why, and what the user can do about it.
QString explanation(const FeatureAvailability& feature, const DesktopAvailability& availability);

} // namespace AvailabilityText
