#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SingleInstanceTest, ASecondLaunchAsksTheFirstToReopenAndStepsBack) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/app.velmora.socket";
    SingleInstance first(path);
    ASSERT_TRUE(first.claim());
    QSignalSpy reopen(&first, &SingleInstance::reopenRequested);

    SingleInstance second(path);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(reopen.wait(2000));
    EXPECT_EQ(reopen.count(), 1);
}

TEST(SingleInstanceTest, ASocketLeftByACrashedRunDoesNotBlockTheStart) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/app.velmora.socket";
    {
        // A listener that vanished without cleaning up leaves its socket file behind.
        QLocalServer crashed;
        crashed.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(crashed.listen(path));
        crashed.close();
        QFile leftover(path);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::exists(path));
    SingleInstance instance(path);
    EXPECT_TRUE(instance.claim());
    SingleInstance next(path);
    EXPECT_FALSE(next.claim()) << "and the new instance answers later launches";
}

} // namespace
