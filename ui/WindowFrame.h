#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// A window's frame kept in the settings store under an autosave name, as the text
// "x y width height" (the content rectangle in the desktop's top-left coordinates).
namespace WindowFrame {
// The settings key for an autosave name: "window.frame." + name.
QString key(const QString& autosaveName);
QString encode(const QRect& frame);
// The frame in `text`, or nothing when it is not four integers with a positive size.
std::optional<QRect> decode(const QString& text);
// Where the window goes: the saved frame (grown to `minimum`) when it touches one of the
// screens' available areas, otherwise `size` centred in `primary`.
QRect placement(const std::optional<QRect>& saved, QSize size, QSize minimum, const QList<QRect>& screens,
                const QRect& primary);
} // namespace WindowFrame
