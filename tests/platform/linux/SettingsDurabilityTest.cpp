#include "platform/AtomicFile.h"
#include "platform/linux/JsonDefaultsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

namespace {

// The last number the writer reported in `output`, or `before` when it reported none.
long long lastReported(const QByteArray& output, long long before) {
    long long last = before;
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        const long long value = line.toLongLong(&ok);
        if (ok)
            last = value;
    }
    return last;
}

QStringList entriesBeside(const QString& path) {
    return QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// A process keeps saving the settings, beside a large payload, and is killed with SIGKILL at a
// random moment, round after round. After every kill the file parses and holds the value the
// writer last reported or the one it was saving, the payload is whole, and the next start leaves
// no temporary file behind. The test command runs 50 rounds (under a minute on an idle machine);
// VELMORA_DURABILITY_ROUNDS=100 is the longer check.
TEST(SettingsDurability, EveryKillLeavesTheLastSavedValueOrTheNextAndNothingElse) {
    const int rounds = qEnvironmentVariableIsSet("VELMORA_DURABILITY_ROUNDS")
                           ? qEnvironmentVariableIntValue("VELMORA_DURABILITY_ROUNDS")
                           : 50;
    QTemporaryDir dir;
    const QString path = dir.path() + "/app.velmora.json";
    const QString payload(1 << 20, u'p');
    ASSERT_TRUE(JsonDefaultsFile(path).save({{"payload", payload}, {"counter", 0}}).ok);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    long long saved = 0;
    long long saves = 0;
    int leftoversSeen = 0;
    int landedUnreported = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess writer;
        writer.start(QStringLiteral(SETTINGS_WRITER), {path});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        while (!output.contains("ready\n") && writer.state() == QProcess::Running &&
               waited.elapsed() < 20000) {
            writer.waitForReadyRead(50);
            output += writer.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("ready\n")) << writer.readAllStandardError().toStdString();
        // The kill lands anywhere in the save after the first one, however long a save takes on
        // this machine: the first one measures it.
        waited.restart();
        while (lastReported(output, -1) < 0 && writer.state() == QProcess::Running &&
               waited.elapsed() < 20000) {
            writer.waitForReadyRead(20);
            output += writer.readAllStandardOutput();
        }
        ASSERT_GE(lastReported(output, -1), 0) << writer.readAllStandardError().toStdString();
        const int delay = std::uniform_int_distribution<int>(0, int(waited.elapsed()))(random);
        waited.restart();
        while (waited.elapsed() < delay && writer.state() == QProcess::Running)
            writer.waitForReadyRead(int(delay - waited.elapsed()) + 1);
        ASSERT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().toStdString();
        ::kill(pid_t(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(10000));
        output += writer.readAllStandardOutput();
        const long long reported = lastReported(output, saved);
        ASSERT_GT(reported, saved) << "the writer saved before it was killed";

        for (const QString& entry : entriesBeside(path))
            leftoversSeen += AtomicFile::isTemporaryName(entry, "app.velmora.json") ? 1 : 0;
        // The next start.
        const auto loaded = JsonDefaultsFile(path).load();
        ASSERT_TRUE(loaded.ok) << loaded.problem.toStdString();
        const long long counter = loaded.values.value("counter").toLongLong();
        ASSERT_TRUE(counter == reported || counter == reported + 1)
            << "file holds " << counter << ", the writer last reported " << reported;
        // The save in flight at the kill had reached the disk, only its report had not.
        landedUnreported += counter == reported + 1 ? 1 : 0;
        ASSERT_EQ(loaded.values.value("payload").toString().size(), payload.size());
        ASSERT_EQ(entriesBeside(path), QStringList{"app.velmora.json"}) << "nothing left beside the file";
        saves += counter - saved;
        saved = counter;
    }
    std::printf("%d rounds, %lld saves, %d saved but unreported at the kill, %d temporary files left by a "
                "kill and removed at the next start\n",
                rounds, saves, landedUnreported, leftoversSeen);
}

} // namespace
