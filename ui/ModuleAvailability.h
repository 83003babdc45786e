#pragma once

#include "platform/DesktopAvailability.h"
#include "ui/Page.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class QWidget;

// What the desktop's availability means for each module page: which of its features work, why the
// others do not and what the user can do, in the interface language for the pages and in the
// log's own language for the start lines.
namespace ModuleAvailability {

// Every feature of the module behind `page`, its main ones first; none for pages without a module
// that acts on the desktop (the monitor, the uninstaller, the overview, the general page).
std::span<const DesktopFeature> featuresOf(Page page);
// The features the module's own switch governs (the overview row's and the page's first switch).
std::span<const DesktopFeature> switchFeaturesOf(Page page);

enum class State { available, partly, unavailable };
State stateOf(Page page, const DesktopAvailability& availability);
// Whether the module's switch can do anything here; off, it still shows its stored value.
bool switchWorks(Page page, const DesktopAvailability& availability);
// Greys the module's switch where it can do nothing, not turning it off: the stored value waits
// for a desktop where the module works.
void holdSwitch(QWidget* toggle, Page page, const DesktopAvailability& availability);

// The overview row's line: nothing when the module works; "Недоступно — …" when none of it does;
// "Частично: …" naming the parts that do not.
QString rowLine(Page page, const DesktopAvailability& availability);
// One reason on the module page: the parts it concerns (none when it is the whole module) and
// why they do not work with what the user can do.
struct Paragraph {
    QString heading;
    QString text;
};
std::vector<Paragraph> pageParagraphs(Page page, const DesktopAvailability& availability);
// The title above them: "Не работает на этом рабочем столе" or "Работает не всё".
QString pageTitle(Page page, const DesktopAvailability& availability);

// The log lines written at start, one per module that does not fully work, in the log's language.
QStringList logLines(const DesktopAvailability& availability);

} // namespace ModuleAvailability
