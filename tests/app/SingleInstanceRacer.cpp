#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <ctime>
#include <unistd.h>

// One launch of the application as far as the single-instance claim goes, for the racing test:
//   single_instance_racer SOCKET START_MS
// waits until the monotonic clock reads START_MS (so that two launches claim at the same moment),
// claims SOCKET as the application's start does and prints "running" or "deferred". The running
// one prints "reopen" for every request and stays until its standard input closes.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const long long start = std::atoll(argv[2]);
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ms = now.tv_sec * 1000LL + now.tv_nsec / 1000000;
        if (ms >= start)
            break;
        usleep(static_cast<useconds_t>((start - ms) * 1000 > 200 ? 200 : (start - ms) * 1000));
    }
    SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    if (!instance.claim()) {
        std::puts("deferred");
        return 0;
    }
    std::puts("running");
    std::fflush(stdout);
    QObject::connect(&instance, &SingleInstance::reopenRequested, [] {
        std::puts("reopen");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}
