#include "app/core/Localization.h"
#include "app/core/Log.h"
#include "app/core/Settings.h"
#include "platform/HostServices.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class BenchBundle final : public BundleInfo {
public:
    std::optional<QString> infoString(const QString& key) const override {
        if (key == u"CFBundleName")
            return QStringLiteral("Velmora");
        return std::nullopt;
    }
    std::optional<QString> bundleIdentifier() const override { return QStringLiteral("app.velmora"); }
    QString bundlePath() const override { return QString(); }
};

class BenchLanguages final : public PreferredLanguages {
public:
    QStringList preferredLanguages() const override { return {QStringLiteral("en-US")}; }
};

// Discards the mirror so that the figures measure our work, not a terminal.
class SilentSystemLog final : public SystemLog {
public:
    void write(const QString&) override {}
};

class TempFolders final : public UserFolders {
public:
    explicit TempFolders(QString home) : home_(std::move(home)) {}
    QString homeFolder() const override { return home_; }
    QString logFolder() const override { return home_ + QStringLiteral("/Logs"); }

private:
    QString home_;
};

// One host for the whole run, installed before the first use fixes the identity and log path.
struct BenchHost {
    QTemporaryDir home;
    BenchBundle bundle;
    BenchLanguages languages;
    SilentSystemLog systemLog;
    TempFolders folders{home.path()};
    UserDefaults defaults;

    BenchHost() {
        Host::install({&bundle, &languages, &systemLog, &folders});
        UserDefaults::setStandard(&defaults);
        Settings::registerDefaults();
        defaults.setValue(Lang::key, QStringLiteral("en"));
    }
};

BenchHost& host() {
    static BenchHost instance;
    return instance;
}

void BM_LocalizeOneArgument(benchmark::State& state) {
    host();
    const QString count = QStringLiteral("42");
    for (auto _ : state)
        benchmark::DoNotOptimize(L(u"Клавиша %@", count));
}
BENCHMARK(BM_LocalizeOneArgument);

void BM_LogWriteLine(benchmark::State& state) {
    host();
    const QString message = QStringLiteral("Окна: левая половина для «Терминал» 1440×900");
    for (auto _ : state)
        Log::write(message);
}
BENCHMARK(BM_LogWriteLine);

void BM_SettingsDockEnabled(benchmark::State& state) {
    host();
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::dockEnabled());
}
BENCHMARK(BM_SettingsDockEnabled);

} // namespace

BENCHMARK_MAIN();
