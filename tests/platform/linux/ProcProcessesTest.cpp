/*
 * Starts real child processes and checks that they are found by their program file, asked to end
 * and seen to have ended. The fixture copies sleep into a temporary folder, start runs that copy
 * and waits until it can be found, and the destructor kills whatever is still in children. The
 * test is the parent of these processes, so it decides when one is reaped and can look at it
 * before and after.
 */
#include "platform/linux/ProcProcesses.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Real child processes running a copy of sleep(1), so that no other process runs the same file.
class ProcProcessesTest : public ::testing::Test {
protected:
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    ProcProcessesTest() {
        EXPECT_TRUE(QFile::copy("/bin/sleep", program));
        EXPECT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
    }
    ~ProcProcessesTest() override {
        // SIGKILL, since a child may ignore SIGTERM, and then a wait so that no zombie is left. A
        // pid already reaped must be out of the list, as the system may give it to another
        // process.
        for (const pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    pid_t start(bool ignoreTerm) {
        // Made before the fork, so that the child allocates nothing between fork and exec, where a
        // lock held by another thread could block it.
        const QByteArray path = QFile::encodeName(program);
        const pid_t child = fork();
        if (child == 0) {
            // An ignored signal stays ignored across exec, whereas a handler would be reset.
            if (ignoreTerm)
                ::signal(SIGTERM, SIG_IGN);
            // Thirty seconds outlasts the waits in these tests. The array is writable because
            // execv takes pointers to non-const characters.
            char seconds[] = "30";
            char* argv[] = {const_cast<char*>(path.constData()), seconds, nullptr};
            ::execv(path.constData(), argv);
            ::_exit(127);
        }
        children.push_back(child);
        // The child runs the program once exec has happened.
        QElapsedTimer waited;
        waited.start();
        // Until exec the child is still a copy of the test program and does not match. After five
        // seconds the pid is returned anyway, and the test's own checks fail.
        while (processes.running(program).empty() && waited.elapsed() < 5000)
            QThread::msleep(5);
        return child;
    }

    QTemporaryDir dir;
    // Built from dir, so it has to be declared after it.
    const QString program = dir.path() + "/sleeper";
    ProcProcesses processes;
    std::vector<pid_t> children;
};

TEST_F(ProcProcessesTest, FindsTheProcessesOfAProgramAndEndsThemPolitely) {
    const pid_t child = start(false);
    const auto found = processes.running(program);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->processIdentifier(), child);
    EXPECT_EQ(found[0]->localizedName(), "sleeper");
    EXPECT_FALSE(found[0]->isTerminated());

    EXPECT_TRUE(found[0]->terminate());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child was reaped just above, so the destructor must not signal its pid.
    children.clear();
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(found[0]->isTerminated());
    // The pid is gone: nothing can be asked of it any more.
    EXPECT_FALSE(found[0]->terminate());
    EXPECT_TRUE(processes.running(program).empty());
}

TEST_F(ProcProcessesTest, AProcessThatIgnoresTheRequestKeepsRunning) {
    start(true);
    const auto found = processes.running(program);
    ASSERT_EQ(found.size(), 1u);
    // True means that the request was sent, not that the process ended.
    EXPECT_TRUE(found[0]->terminate());
    QThread::msleep(100);
    EXPECT_FALSE(found[0]->isTerminated());
}

TEST_F(ProcProcessesTest, AnEndedButUnreapedProcessCountsAsEnded) {
    const pid_t child = start(false);
    const auto found = processes.running(program);
    ASSERT_EQ(found.size(), 1u);
    ::kill(child, SIGKILL);
    // Not reaped: the kernel keeps it as a zombie until its parent waits.
    QElapsedTimer waited;
    waited.start();
    // The signal takes effect a little later, so the state is polled.
    while (!found[0]->isTerminated() && waited.elapsed() < 5000)
        QThread::msleep(5);
    EXPECT_TRUE(found[0]->isTerminated());
    EXPECT_TRUE(processes.running(program).empty());
}

TEST_F(ProcProcessesTest, MatchesThroughLinksAndNothingElse) {
    start(false);
    const QString link = dir.path() + "/link-to-sleeper";
    // The link leads to the same file, so asking by either path finds the child.
    ASSERT_TRUE(QFile::link(program, link));
    EXPECT_EQ(processes.running(link).size(), 1u);
    // The same bytes in another file are another program.
    const QString copy = dir.path() + "/other-sleeper";
    ASSERT_TRUE(QFile::copy(program, copy));
    EXPECT_TRUE(processes.running(copy).empty());
    EXPECT_TRUE(processes.running(dir.path() + "/missing").empty());
    EXPECT_TRUE(processes.running(QString()).empty());
}

} // namespace
