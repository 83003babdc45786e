/*
 * Starts the helper programs the tray tests need, a tray and a D-Bus daemon, and builds the status
 * bar and platform those tests use. Both programs go through one fork-and-exec routine that
 * records the child, so the destructor can end and reap it. Starting returns only when the program
 * is usable: the tray is polled for its X selection, and the daemon reports its address through a
 * pipe. Failures come back as false or an empty optional, for the caller to report or skip.
 */
#include "tests/platform/linux/TrayHostProcesses.h"

#include "modules/monitor/panel/FigureIcon.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads one line from `fd` within `timeoutMs`.
std::optional<QByteArray> readLine(int fd, int timeoutMs) {
    // Reads a byte at a time so that nothing after the newline is consumed. Only polls without
    // data count towards the limit, 100 ms each, so 10000 allows a hundred of them. A closed pipe
    // makes read() return 0 and ends the wait at once; the newline is not part of the result.
    QByteArray line;
    for (int waited = 0; waited < timeoutMs;) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            waited += 100;
            continue;
        }
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
    return std::nullopt;
}

// A tray announces itself by owning a selection, so an owner means it is ready to dock icons. Any
// X error counts as no owner, which lets the caller simply try again.
bool hasSelectionOwner(const QString& display, const char* selection) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), &screen);
    bool owned = false;
    if (xcb_connection_has_error(connection) == 0) {
        // The 0 asks the server to create the atom if it is missing, so this works even before the
        // tray has used the name.
        const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(selection)), selection);
        if (auto* atom = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            if (auto* owner = xcb_get_selection_owner_reply(
                    connection, xcb_get_selection_owner(connection, atom->atom), nullptr)) {
                owned = owner->owner != XCB_NONE;
                std::free(owner);
            }
            std::free(atom);
        }
    }
    // Needed after a failed connect too, since xcb_connect() returns an object to release in
    // either case.
    xcb_disconnect(connection);
    return owned;
}

} // namespace

TrayHostProcesses::~TrayHostProcesses() {
    // Stops the newest child first and waits for each. A child that ended earlier stays a zombie
    // until its waitpid(), so its id cannot have passed to another process that the signal would
    // hit.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        ::kill(*it, SIGTERM);
        ::waitpid(*it, nullptr, 0);
    }
    // Comes after the loop, when the daemon that uses the socket in this folder has gone.
    if (!busFolder_.isEmpty())
        QDir(busFolder_).removeRecursively();
}

// Starts a program found through PATH with its standard streams on /dev/null. keepFd is the one
// other descriptor it inherits; the default of -1 matches none. Returns the child's id, or -1 if
// the fork failed.
pid_t TrayHostProcesses::spawn(const QStringList& command, int keepFd) {
    // argv only points into these byte arrays, so they must live until the exec. Everything that
    // allocates is done before the fork, leaving plain system calls for the child.
    std::vector<QByteArray> storage;
    for (const QString& part : command)
        storage.push_back(part.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& part : storage)
        argv.push_back(part.data());
    // execvp() finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Ends with the test program, even one that crashed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // Closes what the test program had open, such as bus sockets and the pipe's reading end,
        // so the child cannot hold them open. If the exec fails, the exit with 127 closes keepFd
        // as well, and a reader of that pipe sees its end at once.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd)
                ::close(fd);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // A failed fork must not be recorded: kill() with -1 would signal every process the user may
    // signal.
    if (pid > 0)
        children_.push_back(pid);
    return pid;
}

bool TrayHostProcesses::startXEmbedTray(const QString& display, int slot) {
    // Without this check a missing program would show only after the full wait below.
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        return false;
    ::setenv("DISPLAY", display.toLocal8Bit().constData(), 1);
    // The child inherits DISPLAY from this process, which is why it was set just before.
    spawn({QStringLiteral("trayer"), QStringLiteral("--edge"), QStringLiteral("top"),
           QStringLiteral("--align"), QStringLiteral("left"), QStringLiteral("--widthtype"),
           QStringLiteral("request"), QStringLiteral("--height"), QString::number(slot),
           QStringLiteral("--iconspacing"), QStringLiteral("2"), QStringLiteral("--transparent"),
           QStringLiteral("false"), QStringLiteral("--tint"), QStringLiteral("0xffffff"),
           QStringLiteral("--SetDockType"), QStringLiteral("true")});
    // Generous: on a loaded machine a GTK program takes seconds to start.
    for (int i = 0; i < 300; ++i) {
        // The suffix S0 means screen 0 of the display. With 300 tries 100 ms apart, the wait is
        // about 30 seconds plus the time of the checks.
        if (hasSelectionOwner(display, "_NET_SYSTEM_TRAY_S0"))
            return true;
        QThread::msleep(100);
    }
    return false;
}

std::optional<QString> TrayHostProcesses::startBus() {
    QTemporaryDir folder;
    // The folder has to outlive this function, because the daemon's socket is in it; the
    // destructor removes it instead.
    folder.setAutoRemove(false);
    if (!folder.isValid())
        return std::nullopt;
    // Stored before the steps that can fail, so the folder is removed even when no bus comes up.
    busFolder_ = folder.path();
    const QString socket = busFolder_ + QStringLiteral("/bus");
    QFile config(busFolder_ + QStringLiteral("/session.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return std::nullopt;
    // A session bus of the test's own: a socket in its folder, only this user, no activation.
    config.write(
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>unix:path=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
            .arg(socket)
            .toUtf8());
    // Flushes the text to disk before the daemon starts and reads it.
    config.close();
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    // The daemon is told the number of the pipe's writing end, which spawn() must therefore leave
    // open under the same number.
    spawn({QStringLiteral("dbus-daemon"), QStringLiteral("--nofork"),
           QStringLiteral("--config-file=") + config.fileName(),
           QStringLiteral("--print-address=") + QString::number(pipe[1])},
          pipe[1]);
    ::close(pipe[1]);
    // The parent has closed its own writing end by now; otherwise a daemon that died would not end
    // the pipe, and this would wait the full ten seconds.
    const std::optional<QByteArray> address = readLine(pipe[0], 10000);
    ::close(pipe[0]);
    if (!address || address->isEmpty())
        return std::nullopt;
    return QString::fromLatin1(address->trimmed());
}

std::unique_ptr<LinuxStatusBar> trayTestStatusBar(LinuxStatusBar::Tray::Kind kind, bool labels,
                                                  const QString& busAddress) {
    // Two drawing functions: one for figures, and one for the symbol, for which a solid black
    // square is enough here whatever name is asked for.
    LinuxStatusBar::Artist artist{
        [](const StatusFigure& figure, int pixels) { return FigureIcon::image(figure, pixels, Qt::black); },
        [](const QString&, int pixels) {
            QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            return image;
        }};
    return std::make_unique<LinuxStatusBar>(
        std::move(artist),
        LinuxStatusBar::Tray{kind, labels, busAddress, QStringLiteral("gauge"),
                             QStringLiteral("app.velmora.monitor"), QStringLiteral("Velmora")});
}

Platform withStatusBar(const Platform& simulated, StatusBar& bar) {
    // The values are matched by position, so they must keep the order Platform expects; bar takes
    // the place between the scheduler and the host statistics.
    return {simulated,
            simulated.accessibility,
            simulated.eventTaps,
            simulated.workspace,
            simulated.application,
            simulated.screens,
            simulated.sounds,
            simulated.screenCapture,
            simulated.windowList,
            simulated.displayCapture,
            simulated.pasteboard,
            simulated.scheduler,
            bar,
            simulated.hostStatistics,
            simulated.availability};
}
