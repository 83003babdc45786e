/*
 * Checks that logStoreProblems passes a store's load problem and save failures to the log, using a
 * persistence whose load and save both fail.
 */
#include "core/StoreLog.h"

#include "core/Log.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace {

class UnsavablePersistence final : public DefaultsPersistence {
public:
    LoadResult load() override { return {false, {}, QStringLiteral("файл повреждён")}; }
    SaveResult save(const QVariantHash&) override { return {false, QStringLiteral("нет места")}; }
};

TEST(StoreLogTest, TheLoadProblemAndEachNewSaveFailureAreLoggedOnce) {
    TestHost host;
    QStringList lines;
    Log::setObserver([&lines](const QString& message) { lines.append(message); });
    UserDefaults store(std::make_unique<UnsavablePersistence>());
    logStoreProblems(store);
    // Three writes fail with the same reason, yet one line is expected, because a repeated failure
    // is not new.
    for (int i = 0; i < 3; ++i)
        store.setValue(QStringLiteral("dock.enabled"), i % 2 == 0);
    Log::setObserver({});
    EXPECT_EQ(lines, (QStringList{"Настройки: файл повреждён", "Настройки: нет места"}));
}

} // namespace
