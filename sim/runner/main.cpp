#include "sim/runner/Runner.h"

#include <QCoreApplication>
#include <QTextStream>

// velmora-scenario FILE.scn …: runs each scenario and exits non-zero at the first failed line.
int main(int argc, char** argv) {
    scenario::useUtcTimeZone();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return scenario::runCommandLine(app.arguments().mid(1), out, err);
}
