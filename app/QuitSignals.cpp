/*
 * Carries a signal into the Qt event loop, where ordinary code may run: the handler writes to one
 * end of a socket pair, and a notifier on the other end calls `quit`. The application object must
 * exist before install(), since it owns the notifier.
 */
#include "app/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Global because a signal handler gets no context; set before the handlers are installed.
int writeEnd = -1;

void onSignal(int) {
    // Only async-signal-safe calls here.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
}

} // namespace

bool QuitSignals::install(std::function<void()> quit) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return false;
    writeEnd = fds[0];
    auto* notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd = fds[1], quit = std::move(quit)] {
        char bytes[16];
        // Emptied so the notifier does not fire again; the non-blocking end makes the loop stop.
        while (::read(fd, bytes, sizeof bytes) > 0) {
        }
        quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // A second signal finds the default action again and ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    bool ok = true;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}
