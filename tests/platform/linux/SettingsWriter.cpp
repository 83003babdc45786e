#include "platform/UserDefaults.h"
#include "platform/linux/JsonDefaultsFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

// The settings store of a running application that keeps changing a setting, for the durability
// test that kills it at random moments:
//   settings_writer FILE
// loads FILE as the application's start does, prints "ready", then stores "counter" one higher
// than the file held, again and again, printing each value once its save has returned.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    UserDefaults store(std::make_unique<JsonDefaultsFile>(QString::fromLocal8Bit(argv[1])));
    if (!store.loadProblem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(store.loadProblem()));
        return 1;
    }
    auto counter = static_cast<long long>(store.doubleValue(QStringLiteral("counter")).value_or(0));
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        store.setValue(QStringLiteral("counter"), ++counter);
        if (!store.saveProblem().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(store.saveProblem()));
            return 1;
        }
        // One write(2) per line, so the parent never reads half a number.
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n", counter);
        if (::write(STDOUT_FILENO, line, size_t(length)) != length)
            return 1;
    }
}
