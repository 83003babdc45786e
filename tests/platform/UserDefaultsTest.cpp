#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Keeps what was saved, and can hand a prepared load result to the store.
class MemoryPersistence final : public DefaultsPersistence {
public:
    explicit MemoryPersistence(LoadResult initial, QVariantHash* saved)
        : initial_(std::move(initial))
        , saved_(saved) {}
    LoadResult load() override { return initial_; }
    // Replaces the whole recorded hash, so it shows exactly what the latest save contained,
    // including which keys were left out.
    SaveResult save(const QVariantHash& values) override {
        *saved_ = values;
        // A default-constructed result means success; the failed-save test relies on the same when
        // it resets its answer.
        return {};
    }

private:
    LoadResult initial_;
    QVariantHash* saved_;
};

// Answers every save with the result the test chose.
class FailingPersistence final : public DefaultsPersistence {
public:
    explicit FailingPersistence(SaveResult* next) : next_(next) {}
    LoadResult load() override { return {}; }
    SaveResult save(const QVariantHash&) override { return *next_; }

private:
    // Points at the test's variable, so assigning to that variable changes the answer to the next
    // save.
    SaveResult* next_;
};

TEST(UserDefaultsTest, RegisteredDefaultsAreNeverSaved) {
    QVariantHash saved;
    UserDefaults store(std::make_unique<MemoryPersistence>(DefaultsPersistence::LoadResult{}, &saved));
    store.registerDefaults({{"a", true}, {"b", 2.0}});
    store.setValue("c", QStringLiteral("x"));
    // Comparing the whole hash shows that "a" and "b" were left out of the save, though "a" can
    // still be read from the registered defaults.
    EXPECT_EQ(saved, (QVariantHash{{"c", QStringLiteral("x")}}));
    EXPECT_EQ(store.boolValue("a"), true);
}

TEST(UserDefaultsTest, KeysTheBuildDoesNotKnowSurviveARewrite) {
    QVariantHash saved;
    DefaultsPersistence::LoadResult loaded;
    loaded.values = {{"future.key", QVariantList{1, 2}}, {"dock.enabled", false}};
    UserDefaults store(std::make_unique<MemoryPersistence>(loaded, &saved));
    // Changing one key saves the full set of values, so a loaded key that nobody touched or
    // registered must be in it too.
    store.setValue("dock.enabled", true);
    EXPECT_EQ(saved.value("future.key"), (QVariantList{1, 2}));
    EXPECT_EQ(saved.value("dock.enabled"), true);
}

TEST(UserDefaultsTest, AFailedLoadStartsEmptyAndKeepsTheProblem) {
    QVariantHash saved;
    DefaultsPersistence::LoadResult loaded;
    // A failed load does not stop the store from working: reads fall back to the registered
    // defaults and the problem text stays available.
    loaded.ok = false;
    loaded.problem = "broken";
    UserDefaults store(std::make_unique<MemoryPersistence>(loaded, &saved));
    store.registerDefaults({{"dock.enabled", true}});
    EXPECT_EQ(store.loadProblem(), "broken");
    EXPECT_EQ(store.boolValue("dock.enabled"), true);
}

TEST(UserDefaultsTest, AFailedSaveIsKnownReportedOncePerCauseAndClearedByTheNextGoodOne) {
    DefaultsPersistence::SaveResult next{false, "disk full"};
    UserDefaults store(std::make_unique<FailingPersistence>(&next));
    QSignalSpy changed(&store, &UserDefaults::saveProblemChanged);
    QSignalSpy failed(&store, &UserDefaults::saveFailed);
    EXPECT_TRUE(store.saveProblem().isEmpty());

    // The two signals follow different rules. saveProblemChanged fires whenever the current
    // problem differs from the one before, so the second "disk full" in a row is silent.
    // saveFailed fires once per distinct cause, so the "disk full" that returns after "read-only
    // folder" changes the problem but is not reported again.
    store.setValue("a", true);
    store.setValue("b", true);
    EXPECT_EQ(store.saveProblem(), "disk full");
    EXPECT_EQ(store.boolValue("b"), true) << "the change holds for this run";
    next = {false, "read-only folder"};
    store.removeValue("a");
    next = {false, "disk full"};
    store.setValue("c", true);
    // The next good save clears the problem, which counts as one more change but not as a failure.
    next = {};
    store.setValue("d", true);
    EXPECT_TRUE(store.saveProblem().isEmpty());

    QStringList failures;
    for (const auto& call : failed)
        failures.append(call.at(0).toString());
    EXPECT_EQ(failures, (QStringList{"disk full", "read-only folder"})) << "each cause once";
    QStringList changes;
    for (const auto& call : changed)
        changes.append(call.at(0).toString());
    EXPECT_EQ(changes, (QStringList{"disk full", "read-only folder", "disk full", ""}));
}

// QVariant would convert freely between these types, so the store has to check the stored kind. An
// integer 3 reads as the double 3.0, but not as a bool, and a bool does not read as a number.
TEST(UserDefaultsTest, TypedReadsAnswerOnlyForTheirKind) {
    UserDefaults store;
    store.setValue("b", true);
    store.setValue("n", 3);
    store.setValue("d", 0.5);
    store.setValue("s", QStringLiteral("t"));
    EXPECT_EQ(store.boolValue("b"), true);
    EXPECT_FALSE(store.boolValue("n").has_value());
    EXPECT_EQ(store.doubleValue("n"), 3.0);
    EXPECT_EQ(store.doubleValue("d"), 0.5);
    EXPECT_FALSE(store.doubleValue("b").has_value());
    EXPECT_FALSE(store.doubleValue("s").has_value());
    EXPECT_EQ(store.stringValue("s"), "t");
    EXPECT_FALSE(store.stringValue("missing").has_value());
}

TEST(UserDefaultsTest, WritesFromAnotherThreadNotifyOnTheOwningThread) {
    UserDefaults store;
    Qt::HANDLE notifiedOn = nullptr;
    // A lambda connected without a context object runs on the emitting thread, so the recorded id
    // shows where the store emits the signal.
    QObject::connect(&store, &UserDefaults::didChange, [&] { notifiedOn = QThread::currentThreadId(); });
    std::thread writer([&] { store.setValue("k", true); });
    // Joining first means the write is complete and the variable can be read without a race.
    writer.join();
    EXPECT_EQ(notifiedOn, nullptr) << "delivered later, on the store's thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(notifiedOn, QThread::currentThreadId());
}

TEST(UserDefaultsTest, ConcurrentReadsAndWritesStayConsistent) {
    UserDefaults store;
    // Gives readers a bool to find before the first write lands, so an empty answer at any point
    // counts as an error.
    store.registerDefaults({{"flag", false}});
    std::vector<std::thread> threads;
    std::atomic<int> wrongKind{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                if (!store.boolValue("flag").has_value())
                    ++wrongKind;
        });
    // Writes alternate true and false here while four threads read; either value is accepted, only
    // a missing or wrongly typed one is counted.
    for (int i = 0; i < 2000; ++i)
        store.setValue("flag", i % 2 == 0);
    // Every reader must finish before the counter is read and the store is destroyed.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrongKind.load(), 0);
}

} // namespace
