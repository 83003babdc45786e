#pragma once

#include <QSize>
#include <Qt>

class QWidget;

// Small pieces the cleaner page's parts share.
namespace PageParts {
// A one-point hairline in the separator colour, across (horizontal) or down (vertical).
QWidget* divider(Qt::Orientation orientation, QWidget* parent);
// An indeterminate progress indicator of the given size.
QWidget* busyIndicator(QSize size, QWidget* parent);
} // namespace PageParts
