#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The sixteen placements of a window. Every case carries what the rest of the system shows or
// needs about it (title, shortcut key, preview rectangle, page group), all read from one table.
class SnapAction {
public:
    enum Value {
        leftHalf,
        rightHalf,
        topHalf,
        bottomHalf,
        topLeft,
        topRight,
        bottomLeft,
        bottomRight,
        leftThird,
        centerThird,
        rightThird,
        leftTwoThirds,
        rightTwoThirds,
        maximize,
        center,
        restore,
    };

    // The shortcut key: the platform's virtual key code (US layout) and its short display text.
    struct Key {
        std::uint32_t code = 0;
        QStringView label;
    };

    // One group of the settings page: its title (in the current language) and its actions.
    struct Group {
        QStringView sourceTitle;
        std::vector<SnapAction> actions;
        QString title() const;
    };

    constexpr SnapAction(Value value) : value_(value) {}

    static constexpr std::array<Value, 16> allCases{
        leftHalf,  rightHalf,   topHalf,    bottomHalf,    topLeft,        topRight, bottomLeft, bottomRight,
        leftThird, centerThird, rightThird, leftTwoThirds, rightTwoThirds, maximize, center,     restore};

    // Halves, quarters, thirds and the rest, in the page's order; built once.
    static const std::vector<Group>& groups();

    constexpr Value value() const { return value_; }
    // The title in the current language.
    QString title() const;
    // The Russian source text of the title.
    QStringView sourceTitle() const;
    Key key() const;
    // "⌃⌥" followed by the key's label.
    QString shortcut() const;
    // The placement in a unit square with its origin at the top-left, for previews.
    Rect unitRect() const;

    friend constexpr bool operator==(SnapAction, SnapAction) = default;

private:
    Value value_;
};

template <> struct std::hash<SnapAction> {
    std::size_t operator()(SnapAction action) const noexcept { return std::size_t(action.value()); }
};
