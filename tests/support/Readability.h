#pragma once

#include <QColor>
#include <QPalette>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Whether text can be made out against what is drawn behind it, judged on a rendering.
namespace Readability {

struct Fault {
    QString widget;
    QString text;
    double contrast;
};

// Enabled text must stand out from its ground by at least this contrast ratio (the faintest
// text style, tertiary, on white is 1.9); disabled text, and text in a row drawn at reduced
// opacity, is faint on purpose, but not invisible.
constexpr double enabledMinimum = 1.7;
constexpr double disabledMinimum = 1.3;

// Renders `root` at twice its size (so that text stems cover whole pixels) and returns every
// visible text widget (labels, buttons, radio buttons, pickers, fields, one-line texts) whose
// strongest pixel does not stand out from the most common colour of its area.
std::vector<Fault> faults(QWidget* root);
// The colour a widget draws its text in, as its palette and foreground role give it in its
// current (enabled or disabled) state.
QColor textColour(const QWidget* widget);
// The faults as one line each, for a test's failure message.
QString describe(const std::vector<Fault>& faults);

// Runs `check` once in the desktop's light palette and once in a dark one. `check` builds its view
// afresh (a view takes its colours when it is built) and returns the faults of its rendering;
// the result lists them under "light" and "dark", and is empty when there are none.
QString inBothAppearances(const std::function<std::vector<Fault>()>& check);
// The same for a view that `make` builds (afresh for each appearance), shown at `size`.
QString shownInBothAppearances(const std::function<std::unique_ptr<QWidget>()>& make, const QSize& size);

// A dark desktop palette for the application while it lives; the previous one afterwards.
class DarkDesktop {
public:
    DarkDesktop();
    ~DarkDesktop();
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    QPalette previous_;
};

} // namespace Readability
