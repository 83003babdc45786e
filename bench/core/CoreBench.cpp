/*
 * Times three calls in tight loops: localizing a string with one argument, writing one log line
 * and reading one dock setting. They share one environment, built on first use and kept until the
 * process exits.
 */
#include "bench/support/BenchHost.h"
#include "core/Localization.h"
#include "core/Log.h"
#include "modules/dock/DockSettings.h"
#include "platform/HostServices.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

bench::Environment& host() {
    static bench::Environment instance;
    return instance;
}

void BM_LocalizeOneArgument(benchmark::State& state) {
    // Builds the environment before the loop, so its one-off cost stays out of the timing.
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
    const DockSettings settings(host().defaults);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.enabled());
}
BENCHMARK(BM_SettingsDockEnabled);

} // namespace

BENCHMARK_MAIN();
