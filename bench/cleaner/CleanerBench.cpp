#include "bench/support/Du.h"
#include "modules/cleaner/Cleaner.h"
#include "platform/linux/PosixFileSystem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// `Cleaner::size(of:)` over a generated tree of 102,050 entries (50 × 20 folders of 100 files
// each, plus one link per folder, one of them to "/"), against `du -s --block-size=1` of the same
// tree in the same run. Warm: the tree is in the page cache. Cold: the kernel's caches are
// dropped before every pass (needs root; the cold cases report an error otherwise).
//
// The tree is made once in $VELMORA_BENCH_TREE (default: the temporary folder) and kept for
// later runs.
namespace {

constexpr int topFolders = 50;
constexpr int subFolders = 20;
constexpr int filesPerFolder = 100;

QByteArray treePath() {
    const QByteArray chosen = qgetenv("VELMORA_BENCH_TREE");
    return chosen.isEmpty()
               ? QFile::encodeName(QDir::tempPath() + QStringLiteral("/velmora-cleaner-bench-tree"))
               : chosen;
}

bool makeTree(const QByteArray& root) {
    const QByteArray marker = root + "/.complete";
    if (access(marker.constData(), F_OK) == 0)
        return true;
    std::fprintf(stderr, "making the tree in %s …\n", root.constData());
    const std::string payload(6000, 'x');
    for (int top = 0; top < topFolders; ++top) {
        for (int sub = 0; sub < subFolders; ++sub) {
            const QByteArray folder = root + "/t" + QByteArray::number(top) + "/s" + QByteArray::number(sub);
            if (!QDir().mkpath(QFile::decodeName(folder)))
                return false;
            for (int file = 0; file < filesPerFolder; ++file) {
                const QByteArray path = folder + "/f" + QByteArray::number(file);
                const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0)
                    return false;
                // 100 to 6000 bytes: one or two 4 KiB blocks.
                const auto size = static_cast<size_t>(100 + (file * 61) % 5900);
                const bool written = ::write(fd, payload.data(), size) == static_cast<ssize_t>(size);
                ::close(fd);
                if (!written)
                    return false;
            }
            const QByteArray link = folder + "/link";
            const char* target = sub == 0 && top == 0 ? "/" : "..";
            if (access(link.constData(), F_OK) != 0 && ::symlink(target, link.constData()) != 0)
                return false;
        }
    }
    const int fd = ::open(marker.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

const QByteArray& tree() {
    static const QByteArray root = [] {
        const QByteArray path = treePath();
        if (!makeTree(path)) {
            std::fprintf(stderr, "could not make the tree in %s\n", path.constData());
            std::exit(1);
        }
        return path;
    }();
    return root;
}

bool dropCaches() {
    ::sync();
    FILE* control = std::fopen("/proc/sys/vm/drop_caches", "w");
    if (control == nullptr)
        return false;
    const bool written = std::fputs("3", control) >= 0;
    return std::fclose(control) == 0 && written;
}

template <class Pass> void measure(benchmark::State& state, Pass pass) {
    const bool cold = state.range(0) != 0;
    long long figure = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            if (!dropCaches()) {
                state.SkipWithError("the kernel's caches could not be dropped (needs root)");
                break;
            }
            state.ResumeTiming();
        }
        figure = pass();
        benchmark::DoNotOptimize(figure);
    }
    state.counters["bytes"] = static_cast<double>(figure);
}

void BM_SizeOf(benchmark::State& state) {
    const PosixFileSystem files(QDir::homePath());
    const QString root = QFile::decodeName(tree());
    measure(state, [&] { return static_cast<long long>(Cleaner::size(files, root)); });
}

void BM_Du(benchmark::State& state) {
    const QByteArray& root = tree();
    measure(state, [&] { return bench::du({root}); });
}

// Warm first (the setup pass reads the tree into the cache), then cold.
BENCHMARK(BM_SizeOf)->ArgName("cold")->Arg(0)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Du)->ArgName("cold")->Arg(0)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizeOf)->ArgName("cold")->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Du)->ArgName("cold")->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
