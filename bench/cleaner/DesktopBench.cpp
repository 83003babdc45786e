#include "bench/support/BenchHost.h"
#include "bench/support/Du.h"
#include "modules/cleaner/Cleaner.h"
#include "modules/cleaner/DesktopApps.h"
#include "modules/cleaner/XdgLeftovers.h"
#include "modules/cleaner/page/FileIcons.h"
#include "platform/linux/DpkgPackageDatabase.h"
#include "platform/linux/GioDesktopEntries.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/ProcProcesses.h"
#include "platform/linux/ThemeIcons.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Two figures of the uninstaller on Linux, release build:
// - listing 300 desktop entries, each with a 48-pixel icon in the hicolor theme and a package
//   that owns it, through GIO and dpkg's lists; warm, with and without resolving every icon to
//   the 22-pixel image the list shows;
// - finding the leftovers of one application, sized, in a home whose XDG folders hold 100,000
//   files, against `du -s` over those four folders;
// - reading this machine's own dpkg lists, which the first listing of a run does once.
//
// The trees are made once in $VELMORA_BENCH_TREE (default: the temporary folder) and kept.
namespace {

constexpr int entryCount = 300;
constexpr int appFolders = 400;     // 100 in each XDG folder
constexpr int filesPerFolder = 250; // 100,000 files in all
constexpr int targetCacheFiles = 5000;

QString base() {
    const QByteArray chosen = qgetenv("VELMORA_BENCH_TREE");
    return chosen.isEmpty() ? QDir::tempPath() + QStringLiteral("/velmora-desktop-bench")
                            : QFile::decodeName(chosen);
}

void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The system: /usr/share/applications with 300 entries, their icons and programs, dpkg's lists.
QString makeSystem() {
    const QString root = base() + QStringLiteral("/system");
    if (QFile::exists(root + "/.complete"))
        return root;
    std::fprintf(stderr, "making %d desktop entries in %s …\n", entryCount, qPrintable(root));
    write(root + "/bin/app", "#!/bin/sh\nexit 0\n");
    ::chmod(QFile::encodeName(root + "/bin/app").constData(), 0755);
    write(root + "/usr/share/icons/hicolor/index.theme",
          "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    const QString icons = root + "/usr/share/icons/hicolor/48x48/apps/";
    QDir().mkpath(icons);
    QImage icon(48, 48, QImage::Format_ARGB32);
    for (int i = 0; i < entryCount; ++i) {
        const QString id = QStringLiteral("org.example.App%1").arg(i);
        const QString entry = root + "/usr/share/applications/" + id + ".desktop";
        write(entry, QStringLiteral("[Desktop Entry]\nType=Application\nName=App %1\nName[pl]=Aplikacja %1\n"
                                    "Name[ru]=Приложение %1\nComment=Does %1 things\nExec=%2 --number %1 %U\n"
                                    "Icon=%3\nStartupWMClass=App%1\nCategories=Utility;\n")
                         .arg(i)
                         .arg(root + "/bin/app", id)
                         .toUtf8());
        icon.fill(QColor::fromHsv(i % 360, 200, 200));
        if (!icon.save(icons + id + ".png")) {
            std::fprintf(stderr, "could not write the icon of %s\n", qPrintable(id));
            std::exit(1);
        }
        QByteArray list = "/.\n/usr\n/usr/bin\n" + QFile::encodeName(entry) + "\n";
        for (int file = 0; file < 40; ++file)
            list += "/usr/share/doc/app" + QByteArray::number(i) + "/file" + QByteArray::number(file) + "\n";
        write(root + "/var/lib/dpkg/info/app" + QString::number(i) + ".list", list);
    }
    write(root + "/.complete", "");
    return root;
}

// A home whose four XDG folders hold 100,000 files; the target application owns a settings
// folder and a cache of 5,000 files among them.
QString makeHome() {
    const QString home = base() + QStringLiteral("/home");
    if (QFile::exists(home + "/.complete"))
        return home;
    std::fprintf(stderr, "making a home of %d files in %s …\n", appFolders * filesPerFolder,
                 qPrintable(home));
    const std::string payload(6000, 'x');
    const QStringList xdg{".config", ".cache", ".local/share", ".local/state"};
    const auto fill = [&payload](const QString& folder, int files) {
        QDir().mkpath(folder);
        for (int file = 0; file < files; ++file) {
            const QByteArray path = QFile::encodeName(folder + "/f" + QString::number(file));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const auto size = static_cast<size_t>(100 + (file * 61) % 5900);
            if (fd < 0 || ::write(fd, payload.data(), size) != static_cast<ssize_t>(size))
                std::exit(1);
            ::close(fd);
        }
    };
    for (int i = 0; i < appFolders; ++i)
        fill(home + '/' + xdg[i % 4] + "/other-app-" + QString::number(i), filesPerFolder);
    fill(home + "/.config/org.example.Target", 20);
    fill(home + "/.cache/target-tool", targetCacheFiles);
    write(home + "/.complete", "");
    return home;
}

struct Desktop {
    QString system = makeSystem();
    QString home = makeHome();
    PosixFileSystem files{home};
    GioDesktopEntries entries;
    DpkgPackageDatabase packages{QFile::encodeName(system + "/var/lib/dpkg/info")};
    ProcProcesses processes;
    DesktopServices services{entries, packages, processes};
};

Desktop& desktop() {
    static Desktop made;
    return made;
}

void BM_ListDesktopEntries(benchmark::State& state) {
    Desktop& d = desktop();
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto apps = Cleaner::installedApps(d.files, d.services);
        listed = apps.size();
        benchmark::DoNotOptimize(apps.data());
    }
    state.counters["apps"] = static_cast<double>(listed);
}

void BM_ListDesktopEntriesWithIcons(benchmark::State& state) {
    Desktop& d = desktop();
    std::size_t fromTheme = 0;
    for (auto _ : state) {
        fromTheme = 0;
        for (const InstalledApp& app : Cleaner::installedApps(d.files, d.services)) {
            const QIcon icon = FileIcons::appIcon(app);
            benchmark::DoNotOptimize(icon.pixmap(QSize(22, 22)).cacheKey());
            // Counts the icons the theme answered, not the generic one.
            fromTheme += icon.name() == app.desktop->icon ? 1 : 0;
        }
    }
    state.counters["themeIcons"] = static_cast<double>(fromTheme);
}

InstalledApp target() {
    DesktopApp app;
    app.id = QStringLiteral("org.example.Target.desktop");
    app.executable = QStringLiteral("/usr/bin/target-tool");
    app.program = app.executable;
    app.startupWMClass = QStringLiteral("TargetWindow");
    app.origin = AppOrigin::package;
    return {QStringLiteral("/usr/share/applications/org.example.Target.desktop"), QStringLiteral("Target"),
            QStringLiteral("org.example.Target"), app};
}

void BM_FindLeftovers(benchmark::State& state) {
    Desktop& d = desktop();
    const XdgBaseFolders folders = XdgBaseFolders::defaultsBelow(d.home);
    const InstalledApp app = target();
    qint64 bytes = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto items = Cleaner::desktopItems(d.files, folders, app);
        found = items.size();
        bytes = 0;
        for (const CleanupItem& item : items)
            bytes += item.size;
    }
    state.counters["items"] = static_cast<double>(found);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DuOverTheXdgFolders(benchmark::State& state) {
    Desktop& d = desktop();
    QList<QByteArray> paths;
    for (const char* folder : {"/.config", "/.cache", "/.local/share", "/.local/state"})
        paths.append(QFile::encodeName(d.home + QString::fromLatin1(folder)));
    long long bytes = 0;
    for (auto _ : state)
        bytes = bench::du(paths);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DuOverTheLeftovers(benchmark::State& state) {
    Desktop& d = desktop();
    const QList<QByteArray> paths{QFile::encodeName(d.home + "/.config/org.example.Target"),
                                  QFile::encodeName(d.home + "/.cache/target-tool")};
    long long bytes = 0;
    for (auto _ : state)
        bytes = bench::du(paths);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The first owner lookup of a run reads every list of this machine's real package database.
void BM_IndexThisMachinesPackages(benchmark::State& state) {
    bool owned = false;
    for (auto _ : state) {
        const DpkgPackageDatabase packages;
        owned = packages.owner(QStringLiteral("/usr/share/applications/vim.desktop")).has_value();
    }
    state.counters["vimOwned"] = owned ? 1 : 0;
}

BENCHMARK(BM_IndexThisMachinesPackages)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListDesktopEntries)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListDesktopEntriesWithIcons)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLeftovers)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuOverTheXdgFolders)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuOverTheLeftovers)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

// GIO reads the XDG folders once per process: they name the generated system before it starts.
int main(int argc, char** argv) {
    const QString system = makeSystem();
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system + "/usr/share"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(makeHome() + "/.local/share"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ThemeIcons::useFreedesktopFolders();
    bench::Environment environment;
    // The first listing also builds GIO's index of the folders and ours of dpkg's lists.
    QElapsedTimer first;
    first.start();
    const std::size_t listed = Cleaner::installedApps(desktop().files, desktop().services).size();
    std::fprintf(stderr, "first listing in this process: %zu applications in %.1f ms\n", listed,
                 static_cast<double>(first.nsecsElapsed()) / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
