#include "modules/cleaner/Cleaner.h"
#include "platform/linux/PosixFileSystem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

// Runs `du -s --block-size=1 TREE` and returns its figure (-1 on failure).
long long du(const QByteArray& root) {
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string rootText = root.toStdString();
    std::string program = "du";
    std::string summary = "-s";
    std::string blocks = "--block-size=1";
    char* argv[] = {program.data(), summary.data(), blocks.data(), rootText.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "du", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::atoll(text.c_str());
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
    measure(state, [&] { return du(root); });
}

// Warm first (the setup pass reads the tree into the cache), then cold.
BENCHMARK(BM_SizeOf)->ArgName("cold")->Arg(0)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Du)->ArgName("cold")->Arg(0)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizeOf)->ArgName("cold")->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Du)->ArgName("cold")->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
