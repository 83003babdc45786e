#pragma once

#include <QFont>

// The platform's text styles, sized in points of the interface (one point is one
// device-independent pixel), on the application's default font so every script renders.
namespace Fonts {
QFont system(int size, QFont::Weight weight = QFont::Normal);
QFont title();       // 22
QFont title2();      // 17
QFont title3();      // 15
QFont headline();    // 13, semibold
QFont body();        // 13
QFont callout();     // 12
QFont subheadline(); // 11
QFont caption();     // 10
} // namespace Fonts
