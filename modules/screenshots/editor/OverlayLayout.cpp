/*
 * Computes positions for the bars and the size label by trying the preferred side of the selection
 * first and falling back when it does not fit.
 */
#include "modules/screenshots/editor/OverlayLayout.h"

#include "modules/screenshots/MarkupTool.h"

#include <algorithm>

namespace OverlayLayout {
namespace {
constexpr double gap = 8;
constexpr double margin = 4;
// The tools bar's padding on both sides.
constexpr double toolsPadding = 12;
} // namespace

Size toolsSize() {
    return {44, double(MarkupTool::allCases.size()) * 34 + 50};
}

Point toolsBarOrigin(const Rect& s, Size view) {
    const double tw = toolsSize().width + toolsPadding;
    double x = s.maxX() + gap;
    // The bar takes 44 + 12 = 56 points. In a 1000-point view, a selection from 500 to 960 would
    // need 1024 on its right, so the bar moves left to 500 - 56 - 8 = 436.
    if (x + tw > view.width)
        x = s.minX() - tw - gap;
    if (x < margin)
        x = s.maxX() - tw - gap;
    const double y = std::min(view.height - toolsSize().height - 16, std::max(margin, s.minY()));
    return {x, y};
}

Point actionsBarOrigin(const Rect& s, Size view) {
    const double h = actionsSize.height;
    double y = s.maxY() + gap;
    if (y + h > view.height - margin)
        y = s.minY() - h - gap;
    if (y < margin)
        y = s.maxY() - h - gap;
    const double x =
        std::min(view.width - actionsSize.width - margin, std::max(margin, s.maxX() - actionsSize.width));
    return {x, y};
}

Point sizeLabelOrigin(const Rect& s) {
    return {s.minX(), s.minY() > 26 ? s.minY() - 24 : s.minY() + 4};
}

QString sizeLabelText(const Rect& s, double scale) {
    // The casts drop fractions: a width of 100.7 at scale 2 shows as 201.
    return QString::number(static_cast<long long>(s.width * scale)) + QStringLiteral(" × ") +
           QString::number(static_cast<long long>(s.height * scale));
}

} // namespace OverlayLayout
