#pragma once

#include <QColor>
#include <QStringView>

#include <optional>
#include <vector>

// The editor's eight preset colours, in the order of its colour buttons.
namespace MarkupPalette {
struct Preset {
    const char* name; // red, orange, yellow, green, blue, purple, white, black
    QColor color;
};
const std::vector<Preset>& presets();
// The preset of that name; nothing for another name.
std::optional<QColor> named(QStringView name);
} // namespace MarkupPalette
