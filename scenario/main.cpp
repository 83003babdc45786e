#include "scenario/Runner.h"

#include <QGuiApplication>
#include <QTextStream>

// velmora-scenario FILE.scn …: runs each scenario and exits non-zero at the first failed line.
int main(int argc, char** argv) {
    scenario::useUtcTimeZone();
    // Painting, fonts and the clipboard need a GUI application; nothing is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return scenario::runCommandLine(app.arguments().mid(1), out, err);
}
