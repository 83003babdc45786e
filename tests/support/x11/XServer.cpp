/*
 * Starts Xvfb and, when asked, openbox as child processes, and learns that each is ready from what
 * it publishes: a display number written to a pipe, then a property on the root window. Nothing is
 * thrown on failure; the constructor stores a message in error_, so ok() has to be checked before
 * the display is used. The destructor ends both children. waitFor stands apart and lets tests wait
 * on a condition while Qt keeps handling events.
 */
#include "tests/support/x11/XServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef VELMORA_OPENBOX_CONFIG
#error "VELMORA_OPENBOX_CONFIG names the openbox configuration of the tests"
#endif

namespace {

XServer* running = nullptr;

// Starts a program that dies with the test program; `keepFd` stays open in the child.
pid_t spawn(const std::vector<std::string>& argv, const QByteArray& display, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The setting survives execvp, so the program gets SIGTERM even when the test program crashes
    // and no destructor runs.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!display.isEmpty())
        setenv("DISPLAY", display.constData(), 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    if (std::getenv("VELMORA_X11_VERBOSE") == nullptr)
        dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent, which must not run
    // or be flushed twice.
    _exit(127);
}

void stop(pid_t& pid) {
    // -1 means not started or already stopped. Passing it to kill would signal every process the
    // user may signal.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // 200 tries of 10 ms give the program about two seconds to end by itself before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

XServer::XServer(Manager manager, int width, int height) : manager_(manager), width_(width), height_(height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error_ = QStringLiteral("no pipe");
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten",
                     "tcp", "-noreset", "-ac"},
                    {}, pipeFds[1]);
    // With the parent's copy closed, read returns 0 as soon as Xvfb dies, and the loop below ends
    // at once instead of after 20 seconds.
    close(pipeFds[1]);
    // The server writes its display number once it accepts connections.
    QByteArray number;
    pollfd fd{pipeFds[0], POLLIN, 0};
    QElapsedTimer clock;
    clock.start();
    while (!number.endsWith('\n') && clock.elapsed() < 20000) {
        if (poll(&fd, 1, 200) > 0) {
            char c = 0;
            if (read(pipeFds[0], &c, 1) != 1)
                break;
            number.append(c);
        }
    }
    close(pipeFds[0]);
    if (!number.endsWith('\n')) {
        error_ = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        return;
    }
    // A number read as "99" and a newline becomes ":99".
    display_ = ":" + number.trimmed();
    running = this;
    if (manager_ == Manager::openbox) {
        openbox_ = spawn({"openbox", "--config-file", VELMORA_OPENBOX_CONFIG, "--sm-disable"}, display_);
        if (!waitForManager())
            error_ = QStringLiteral("openbox did not manage the screen (is the openbox package installed?)");
    }
}

XServer::~XServer() {
    // openbox is a client of the server, so it goes first.
    stop(openbox_);
    stop(server_);
    if (running == this)
        running = nullptr;
}

XServer* XServer::current() {
    return running;
}

xcb_connection_t* XServer::connect() const {
    return xcb_connect(display_.constData(), nullptr);
}

bool XServer::waitForManager() {
    xcb_connection_t* c = connect();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    // only_if_exists is 0, so the atom is created when openbox has not done so yet and stays valid
    // for every try below.
    auto* atomReply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t check = atomReply ? atomReply->atom : 0;
    std::free(atomReply);
    bool managed = false;
    for (int i = 0; i < 500 && !managed; ++i) {
        auto* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        // A window id is 4 bytes; an absent property has length 0.
        managed = reply != nullptr && xcb_get_property_value_length(reply) == 4;
        std::free(reply);
        if (!managed)
            usleep(20000);
    }
    xcb_disconnect(c);
    return managed;
}

bool waitFor(const std::function<bool()>& done, double seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000)
            return false;
        // A real event loop that sleeps, as the application's does: readers that drain before
        // sleeping (aboutToBlock) run as they would there.
        QEventLoop loop;
        QTimer::singleShot(3, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}
