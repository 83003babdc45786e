/*
 * Checks the single-instance claim on a socket path, first within one process and then between
 * separate ones. The fixture tests build two SingleInstance objects on the same path, often after
 * putting an obstacle at the socket or lock path, and expect the first claim to hold and the
 * second to be refused while the first object lives. Log lines are captured on the way, because
 * several cases differ from the plain one only in what is logged. The race tests start two
 * processes at once and judge them by their output, exit codes and process states.
 */
#include "app/SingleInstance.h"

#include "core/Log.h"
#include "tests/support/TestHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Records the log lines written while it lives.
class LogLines {
public:
    LogLines() {
        Log::setObserver([this](const QString& line) { lines.append(line); });
    }
    // The observer holds a pointer to this object, so it has to be cleared here; a line logged
    // later would otherwise be appended to a destroyed list.
    ~LogLines() { Log::setObserver({}); }
    QStringList lines;
};

// A launch that lost the claim waits this long for the winner; the winner here is this process.
constexpr int shortWaitMs = 300;

class SingleInstanceTest : public ::testing::Test {
protected:
    TestHost host;
    QTemporaryDir dir;
    // Members are set up in declaration order, so dir must stay above this line. Each test gets
    // its own folder, and no socket or lock file carries over from one to the next.
    QString path = dir.path() + "/app.velmora.socket";
};

TEST_F(SingleInstanceTest, ASecondLaunchAsksTheFirstToReopenAndStepsBack) {
    SingleInstance first(path);
    ASSERT_TRUE(first.claim());
    // Attached before the second claim, so that a request cannot slip by unrecorded.
    QSignalSpy reopen(&first, &SingleInstance::reopenRequested);

    SingleInstance second(path, shortWaitMs);
    EXPECT_FALSE(second.claim());
    // QSignalSpy::wait succeeds only for a signal that arrives during the wait. The request is
    // therefore expected once the event loop runs again, after second.claim() has already
    // returned.
    EXPECT_TRUE(reopen.wait(2000));
    EXPECT_EQ(reopen.count(), 1);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedRunIsReplaced) {
    {
        // A listener that vanished without cleaning up leaves its socket file behind.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // memcpy adds no terminator; the zeroed address supplies it, which needs a path shorter
        // than sun_path.
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    // Guards the setup: bind() created the file and close() does not unlink it. Without a leftover
    // file the test would only repeat the plain case.
    ASSERT_TRUE(QFileInfo(path).exists());
    LogLines log;
    SingleInstance instance(path);
    EXPECT_TRUE(instance.claim());
    // Replacing a dead socket is ordinary work and leaves no log line, unlike the obstacles in the
    // tests below.
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
    SingleInstance next(path, shortWaitMs);
    EXPECT_FALSE(next.claim()) << "and the new instance answers later launches";
}

// Whatever else is at the socket's path stays, is named in the log, and the claim still holds.
TEST_F(SingleInstanceTest, NothingButOurSocketIsEverRemovedAndTheClaimStillHolds) {
    // One obstacle: how to create it and how to tell that it survived. The lambdas capture
    // nothing, so they convert to plain function pointers and get both paths as arguments. An
    // ASSERT inside make leaves only that lambda, and the row still runs on.
    struct Row {
        const char* name;
        void (*make)(const QString& path, const QString& elsewhere);
        bool (*intact)(const QString& path, const QString& elsewhere);
    };
    const Row rows[] = {
        {"a regular file",
         [](const QString& at, const QString&) {
             QFile file(at);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("notes");
         },
         [](const QString& at, const QString&) {
             QFile file(at);
             // Comparing the content also catches a file that was kept but truncated or
             // overwritten.
             return file.open(QIODevice::ReadOnly) && file.readAll() == "notes";
         }},
        {"a folder", [](const QString& at, const QString&) { ASSERT_TRUE(QDir().mkpath(at + "/inside")); },
         [](const QString& at, const QString&) { return QFileInfo(at + "/inside").isDir(); }},
        {"a link to a file elsewhere",
         [](const QString& at, const QString& elsewhere) {
             QFile file(elsewhere + "/target");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(QFile::link(elsewhere + "/target", at));
         },
         [](const QString& at, const QString& elsewhere) {
             // isSymLink looks at the link itself and exists at its target, so the row fails both
             // when the link is removed and when the file behind it is.
             return QFileInfo(at).isSymLink() && QFileInfo::exists(elsewhere + "/target");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir runtime;
        QTemporaryDir elsewhere;
        const QString socket = runtime.path() + "/app.velmora.socket";
        row.make(socket, elsewhere.path());
        LogLines log;
        {
            // The inner block destroys both instances before the obstacle is checked, so whatever
            // they do on destruction is covered too.
            SingleInstance first(socket);
            EXPECT_TRUE(first.claim());
            SingleInstance second(socket, shortWaitMs);
            EXPECT_FALSE(second.claim()) << "one instance even without a socket";
        }
        EXPECT_TRUE(row.intact(socket, elsewhere.path()));
        // Both instances run while the log is recorded, so more than one line is allowed. The
        // ASSERT also keeps front() from being called on an empty list.
        ASSERT_GE(log.lines.size(), 1);
        EXPECT_TRUE(log.lines.front().startsWith("Запуск: по пути сокета " + socket + " лежит не сокет"))
            << log.lines.front().toStdString();
    }
}

TEST_F(SingleInstanceTest, ASocketPathTooLongForASocketIsLoggedAndTheClaimStillHolds) {
    // A socket's path has room for 107 bytes; a lock file's has far more.
    const QString deep = dir.path() + '/' + QString(120, 'x');
    // The 120-character component alone exceeds the socket limit, however short the temporary
    // folder's path is, yet stays below the usual 255-byte limit for one file name, so the folder
    // can be created.
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString socket = deep + "/app.velmora.socket";
    LogLines log;
    SingleInstance first(socket);
    EXPECT_TRUE(first.claim());
    // Counted before the second instance exists, so the single line belongs to the first claim.
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines.front().startsWith("Запуск: не удалось открыть сокет " + socket))
        << log.lines.front().toStdString();
    SingleInstance second(socket, shortWaitMs);
    EXPECT_FALSE(second.claim());
}

TEST_F(SingleInstanceTest, AClaimThatCannotBeMadeIsLoggedAndTheApplicationRuns) {
    // Root ignores permissions: a folder where the lock file belongs stops everyone.
    ASSERT_TRUE(QDir().mkpath(SingleInstance::lockPath(path)));
    LogLines log;
    SingleInstance first(path);
    // A lock that cannot be taken yields true: the application starts rather than being refused
    // for good.
    EXPECT_TRUE(first.claim());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines.front().startsWith("Запуск: не удалось занять " + SingleInstance::lockPath(path)))
        << log.lines.front().toStdString();
}

// Milliseconds on the clock the racer also reads. It is shared by the processes of one machine, so
// a moment computed here means the same there. For example, 12 s and 345678901 ns give 12345.
long long monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Two launches started at the same moment, many times: exactly one runs, and the other reaches it.
TEST(SingleInstanceRace, OfTwoSimultaneousLaunchesExactlyOneRuns) {
    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QTemporaryDir runtime;
        const QString socket = runtime.path() + "/app.velmora.socket";
        // The 300 ms give both processes time to start and wait for the same moment: at 5000 both
        // are told 5300. A racer that gets there late finds the time passed and claims at once.
        const QString start = QString::number(monotonicMs() + 300);
        QProcess launches[2];
        for (QProcess& launch : launches)
            launch.start(QStringLiteral(SINGLE_INSTANCE_RACER), {socket, start});
        QStringList first;
        for (QProcess& launch : launches) {
            ASSERT_TRUE(launch.waitForStarted(5000));
            QElapsedTimer waited;
            waited.start();
            // Stops early when the process ends, so a crashed racer does not cost the full 15 s.
            // Only one line is read afterwards, which leaves a "reopen" that came early for the
            // check further down.
            while (!launch.canReadLine() && launch.state() == QProcess::Running && waited.elapsed() < 15000)
                launch.waitForReadyRead(100);
            first.append(QString::fromUtf8(launch.readLine()).trimmed());
        }
        QStringList sorted = first;
        sorted.sort();
        // Sorting makes it irrelevant which launch won. The test must stop here on a mismatch,
        // because the two references below rely on there being one of each.
        ASSERT_EQ(sorted, (QStringList{"deferred", "running"}));
        QProcess& running = first[0] == "running" ? launches[0] : launches[1];
        QProcess& deferred = first[0] == "running" ? launches[1] : launches[0];
        EXPECT_TRUE(deferred.waitForFinished(5000));
        EXPECT_EQ(deferred.exitCode(), 0);
        QElapsedTimer waited;
        waited.start();
        while (!running.canReadLine() && waited.elapsed() < 5000)
            running.waitForReadyRead(100);
        EXPECT_EQ(QString::fromUtf8(running.readLine()).trimmed(), "reopen") << "the later launch reached it";
        // The racer reads end of file on its standard input and leaves its event loop, so it ends
        // by itself.
        running.closeWriteChannel();
        EXPECT_TRUE(running.waitForFinished(5000));
    }
}

// The application itself, started twice at once in a fresh home, a few times: one keeps running,
// the other hands over and exits cleanly.
TEST(SingleInstanceRace, OfTwoApplicationsStartedAtOnceOneKeepsRunning) {
    constexpr int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* folder : {"run", "config", "state", "data"})
            ASSERT_TRUE(QDir().mkpath(home.filePath(folder)));
        // Both processes get the same folders, so they compete for one claim, and the folders are
        // new, so neither meets an instance from the user's own session.
        environment.insert("HOME", home.path());
        environment.insert("XDG_RUNTIME_DIR", home.filePath("run"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // In a build with AddressSanitizer a leak report at exit would change the exit code that
        // is checked below.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        QProcess apps[2];
        for (QProcess& app : apps) {
            app.setProcessEnvironment(environment);
            app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            app.start(QStringLiteral(VELMORA_APPLICATION), {});
        }
        for (QProcess& app : apps)
            ASSERT_TRUE(app.waitForStarted(10000));
        // The later launch exits once it has handed over; give it time, then look at both.
        QElapsedTimer waited;
        waited.start();
        while (apps[0].state() == QProcess::Running && apps[1].state() == QProcess::Running &&
               waited.elapsed() < 30000)
            apps[0].waitForFinished(100);
        // The loop above waited on apps[0] only, so apps[1] gets its own chance to be seen as
        // finished. If it is the one that keeps running, this just times out after 2 s.
        apps[1].waitForFinished(2000);
        int running = 0;
        for (QProcess& app : apps) {
            if (app.state() == QProcess::Running)
                ++running;
            else
                EXPECT_EQ(app.exitCode(), 0) << "the later launch steps back cleanly";
        }
        // Fails for 2, when both kept running, and for 0, when both stepped back.
        EXPECT_EQ(running, 1);
        for (QProcess& app : apps) {
            // Has no effect on the process that has already ended. The survivor has to go before
            // its home folder is deleted at the end of the round.
            app.terminate();
            app.waitForFinished(10000);
        }
    }
}

} // namespace
