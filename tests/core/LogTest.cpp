/*
 * Tests the log at two levels: LogFile objects built on an explicit path, and the static Log
 * functions, which work through whichever TestHost is open. Lines are written, then read back from
 * disk through contents() or messages(), while host.systemLog shows the mirrored copy with its
 * "Velmora: " prefix. Each test opens its own TestHost, so the files land in that host's home. The
 * observer set on Log outlives a single call and must be cleared before the variables it captures
 * go out of scope.
 */
#include "core/Log.h"

#include "core/AppInfo.h"
#include "tests/core/QStringPrinting.h"
#include "tests/support/TestHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

namespace {

// Twelve characters of time, two spaces, then the message as capture 1. For "12:00:00.000  earlier
// run" the capture is "earlier run"; an empty message still matches, with an empty capture.
const QRegularExpression linePattern(QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d{3}  (.*)$)"));

// A file that cannot be opened reads as empty, the same as an empty file. Callers notice either
// one because they expect a final line feed or a minimum size.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The messages of the file's lines; a line that does not have the log's format fails the test.
QStringList messages(const QString& path) {
    const QByteArray bytes = contents(path);
    EXPECT_TRUE(bytes.endsWith('\n'));
    // Splitting "a\nb\n" gives "a", "b" and an empty string after the last line feed. That third
    // element is no line, so it is dropped before matching; without this, every file would fail on
    // its end.
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    lines.removeLast();
    QStringList result;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = linePattern.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        // A line that fails to match still adds an entry, an empty one, so the count stays equal
        // to the number of lines in the file.
        result.append(match.captured(1));
    }
    return result;
}

class LogFileTest : public ::testing::Test {
protected:
    // Members are initialized in the order they are declared: folder needs host.home(), path needs
    // folder, and log needs path and host.systemLog. Reordering them would read members that are
    // not built yet.
    TestHost host;
    QString folder = host.home() + QStringLiteral("/Library/Logs");
    QString path = folder + QStringLiteral("/Velmora.log");
    LogFile log{path, &host.systemLog};
};

TEST_F(LogFileTest, FirstWriteCreatesTheFolderAndStartsTheFile) {
    // Guards the premise: if the host had already made the folder, the write below would prove
    // nothing about creating it.
    ASSERT_FALSE(QFileInfo::exists(host.home() + QStringLiteral("/Library")));
    log.write(QStringLiteral("Док: перехват кликов запущен"));
    EXPECT_EQ(messages(path), QStringList{"Док: перехват кликов запущен"});
}

TEST_F(LogFileTest, AppendsLinesInOrderAfterEarlierContent) {
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // Has the same format as the log's own lines, because messages() checks the earlier line
    // against linePattern too.
    earlier.write("12:00:00.000  earlier run\n");
    earlier.close();

    log.write(QStringLiteral("first"));
    log.write(QStringLiteral("second"));
    EXPECT_EQ(messages(path), (QStringList{"earlier run", "first", "second"}));
}

TEST_F(LogFileTest, FileDeletedWhileRunningIsRecreatedWithTheNextLine) {
    log.write(QStringLiteral("before"));
    // On Unix a handle kept open would go on writing to the removed file without an error, so the
    // next line shows up only if the write goes to the path afresh.
    ASSERT_TRUE(QFile::remove(path));
    log.write(QStringLiteral("after"));
    EXPECT_EQ(messages(path), QStringList{"after"});
}

TEST_F(LogFileTest, FolderDeletedWhileRunningIsRecreated) {
    log.write(QStringLiteral("before"));
    // Takes away two levels at once, Library and Logs inside it, so the next write has to make the
    // whole path again.
    ASSERT_TRUE(QDir(host.home() + QStringLiteral("/Library")).removeRecursively());
    log.write(QStringLiteral("after"));
    EXPECT_EQ(messages(path), QStringList{"after"});
}

TEST_F(LogFileTest, UnwritablePlaceStillMirrorsAndReturns) {
    // A regular file where the folder should be: neither the folder nor the log can be created.
    QFile blocker(host.home() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogFile blocked(blocker.fileName() + QStringLiteral("/Logs/Velmora.log"), &host.systemLog);
    blocked.write(QStringLiteral("Скриншоты: не удалось"));
    EXPECT_EQ(host.systemLog.lines(), QStringList{"Velmora: Скриншоты: не удалось"});
    EXPECT_FALSE(QFileInfo::exists(blocked.path()));
}

struct MessageRow {
    const char* name;
    const char* message; // UTF-8
};

class LogMessageTest : public ::testing::TestWithParam<MessageRow> {
protected:
    TestHost host;
};

// Checks raw bytes instead of using messages(), so a change of encoding or an expanded percent
// sequence cannot hide behind the conversion back to QString.
TEST_P(LogMessageTest, FileGetsUtf8AndSystemLogGetsTheMessageUnchanged) {
    const QByteArray utf8 = GetParam().message;
    const QString message = QString::fromUtf8(utf8);
    const QString path = host.home() + QStringLiteral("/Logs/Velmora.log");
    LogFile log(path, &host.systemLog);
    log.write(message);

    const QByteArray bytes = contents(path);
    // The prefix is 14 bytes: 12 of time, such as "12:00:00.000", and two spaces. The size is
    // asserted first so that the slices below are meaningful; the empty message gives 15 bytes
    // with its line feed.
    ASSERT_GE(bytes.size(), 14);
    EXPECT_EQ(bytes.mid(12, 2), "  ");
    EXPECT_EQ(bytes.mid(14), utf8 + '\n');
    EXPECT_EQ(host.systemLog.lines(), QStringList{"Velmora: " + message});
}

INSTANTIATE_TEST_SUITE_P(Rows, LogMessageTest,
                         ::testing::Values(MessageRow{"Russian", "Удаление: перемещено в Корзину 3 объекта"},
                                           MessageRow{"TimesSign", "Окна: 1440×900 → левая половина"},
                                           MessageRow{"Dash", "Мониторинг: — нет данных"},
                                           MessageRow{"Percent", "Прокрутка: 100% %@ %d %s %n %%"},
                                           MessageRow{"Empty", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LogConcurrency, ThreadsNeverInterleaveLines) {
    TestHost host;
    const QString path = host.home() + QStringLiteral("/Logs/Velmora.log");
    LogFile log(path, &host.systemLog);
    constexpr int threads = 8;
    constexpr int linesPerThread = 1000;
    {
        // A jthread joins in its destructor, so the end of this block waits for every writer. The
        // file and the system log are read only after that, when no thread is still writing.
        std::vector<std::jthread> writers;
        for (int t = 0; t < threads; ++t)
            writers.emplace_back([&log, t] {
                for (int i = 0; i < linesPerThread; ++i)
                    log.write(QStringLiteral("Удаление: поток %1 строка %2").arg(t).arg(i));
            });
    }

    const QStringList lines = messages(path);
    ASSERT_EQ(lines.size(), threads * linesPerThread);
    EXPECT_EQ(host.systemLog.lines().size(), threads * linesPerThread);
    // Each thread's lines are whole and appear in the order that thread wrote them.
    const QRegularExpression pattern(QStringLiteral(R"(^Удаление: поток (\d) строка (\d+)$)"));
    // For each thread, the number its next line must carry. A lost, repeated or reordered line
    // breaks the sequence at the point where it happens.
    std::array<int, threads> next{};
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = pattern.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int t = match.captured(1).toInt();
        // The pattern accepts any single digit, 8 and 9 included, so the index is checked before
        // it is used on the array of 8.
        ASSERT_LT(t, threads);
        EXPECT_EQ(match.captured(2).toInt(), next[t]) << line.toStdString();
        // Continues from the number actually read, so one gap is reported once and not again for
        // every later line. After a thread's last line, 999, the entry is 1000, which the final
        // loop compares with linesPerThread.
        next[t] = match.captured(2).toInt() + 1;
    }
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(next[t], linesPerThread) << "thread " << t;
}

TEST(Log, WriteMirrorsAppendsAndNotifies) {
    TestHost host;
    QStringList observed;
    // The lambda holds a reference to the local list, so the observer has to be cleared before
    // this test returns. Clearing it early also lets the second message show that the file and the
    // system log work without an observer.
    Log::setObserver([&observed](const QString& message) { observed.append(message); });
    const QString message = QStringLiteral("Мониторинг: CPU 50% — 2×");
    Log::write(message);
    Log::setObserver(nullptr);
    Log::write(QStringLiteral("not observed"));

    EXPECT_EQ(observed, QStringList{message});
    EXPECT_EQ(host.systemLog.lines(), (QStringList{"Velmora: " + message, "Velmora: not observed"}));
    EXPECT_TRUE(Log::path().endsWith("/Library/Logs/" + AppInfo::name() + ".log"))
        << Log::path().toStdString();
    const QStringList lines = messages(Log::path());
    ASSERT_GE(lines.size(), 2);
    // Only the last two lines are compared, so anything logged earlier through the same file does
    // not matter.
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{message, "not observed"}));
}

// Each host's log goes into that host's own home, never into an earlier one's.
TEST(Log, PathFollowsTheOpenHost) {
    // Kept outside the block so that the path can still be compared once its host is gone.
    QString first;
    {
        TestHost host;
        first = Log::path();
        EXPECT_EQ(first, host.home() + "/Library/Logs/Velmora.log");
    }
    TestHost later;
    EXPECT_EQ(Log::path(), later.home() + "/Library/Logs/Velmora.log");
    EXPECT_NE(Log::path(), first);
    Log::write(QStringLiteral("into the later home"));
    EXPECT_EQ(messages(Log::path()), QStringList{"into the later home"});
}

// A host opened inside another (a scenario inside a test) takes the log while it lives; when it
// closes, lines go to the outer host's home again, never into the closed one's deleted folder.
TEST(Log, ANestedHostHandsTheLogBackWhenItCloses) {
    TestHost outer;
    const QString outerPath = Log::path();
    QString innerPath;
    {
        TestHost inner;
        innerPath = Log::path();
        EXPECT_EQ(innerPath, inner.home() + "/Library/Logs/Velmora.log");
        Log::write(QStringLiteral("inner"));
    }
    EXPECT_EQ(Log::path(), outerPath);
    Log::write(QStringLiteral("outer"));
    EXPECT_EQ(messages(outerPath), QStringList{"outer"});
    // The inner home is gone, and the write of "outer" after it closed must not have brought the
    // file back.
    EXPECT_FALSE(QFileInfo::exists(innerPath));
}

} // namespace
