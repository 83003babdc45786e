/*
 * Keeps a constant colour table and looks colours up in it by name.
 */
#include "modules/screenshots/MarkupPalette.h"

#include <QLatin1String>

namespace MarkupPalette {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<Preset>& presets() {
    // The system's standard colours of the light appearance, plus white and black.
    static const std::vector<Preset> colors{
        {"red", QColor(255, 59, 48)},     {"orange", QColor(255, 149, 0)}, {"yellow", QColor(255, 204, 0)},
        {"green", QColor(40, 205, 65)},   {"blue", QColor(0, 122, 255)},   {"purple", QColor(175, 82, 222)},
        {"white", QColor(255, 255, 255)}, {"black", QColor(0, 0, 0)},
    };
    return colors;
}

std::optional<QColor> named(QStringView name) {
    for (const Preset& preset : presets()) {
        // The comparison is case-sensitive: "Red" finds nothing.
        if (name == QLatin1String(preset.name))
            return preset.color;
    }
    return std::nullopt;
}

} // namespace MarkupPalette
