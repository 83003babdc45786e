/*
 * Checks the way from raw Linux /proc text and interface entries to the monitor's figures, first
 * as plain parsing and then through LinuxHostStatistics. The parser tests feed recorded or inline
 * text to ProcFormats and compare the resulting fields. The listing tests make a round trip:
 * ProcFormats::listing turns two snapshots into text, which ProcessListing::parse reads back. The
 * ProcTree fixture writes stat files into a temporary folder and supplies a clock and a wait that
 * share one counter, so processes and the pause hook must be in place before processListing is
 * called. The final test queries the running machine and therefore checks presence rather than
 * fixed values.
 */
#include "platform/linux/ProcFormats.h"
#include "modules/monitor/ProcessListing.h"
#include "platform/linux/LinuxHostStatistics.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <linux/if_link.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// A file that can't be opened is a non-fatal failure here, since a function returning a value
// can't use ASSERT. The caller then goes on with empty bytes.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(MONITOR_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The result borrows the bytes, so the array must outlive it. That is why the tests keep each
// fixture in a named local instead of passing a temporary whose view is used later.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

TEST(ProcStat, IowaitAndStealAreIdleAndInterruptsAreSystem) {
    const QByteArray text = fixture("proc/stat");
    const auto info = ProcFormats::parseStat(view(text));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->user, 607110u);
    EXPECT_EQ(info->nice, 120u);
    // The two interrupt columns are added to the plain system ticks: 179787 + 15 + 352 = 180154.
    EXPECT_EQ(info->system, 179787u + 15 + 352);
    // Idle, iowait and steal together: 148120 + 641 + 40 = 148801. Counting either of the last two
    // as work would raise the CPU share while nothing runs.
    EXPECT_EQ(info->idle, 148120u + 641 + 40);
}

TEST(ProcStat, OlderKernelsWithFourColumnsAndBrokenText) {
    const QByteArray old = fixture("proc/stat-old-kernel");
    // The fields stand in the order user, system, idle, nice, which differs from the kernel's
    // column order of user, nice, system, idle.
    EXPECT_EQ(ProcFormats::parseStat(view(old)), (CpuLoadInfo{1000, 300, 5000, 20}));
    // Two columns are too few for a result. The next text opens with a different line and is
    // refused although a cpu line with four columns follows.
    EXPECT_FALSE(ProcFormats::parseStat("cpu  12 13\n"));
    EXPECT_FALSE(ProcFormats::parseStat("intr 1 2 3 4\ncpu 1 2 3 4\n"));
    EXPECT_FALSE(ProcFormats::parseStat(""));
}

TEST(ProcMeminfo, MapsToApplicationWiredAndCompressedPages) {
    const QByteArray text = fixture("proc/meminfo");
    const auto stats = ProcFormats::parseMeminfo(view(text), 4096);
    ASSERT_TRUE(stats);
    // The file counts in kB and the result in pages, so with 4096-byte pages each figure is
    // divided by 4: 2650112 kB become 662528 pages.
    EXPECT_EQ(stats->internalPages, 2650112u / 4);
    EXPECT_EQ(stats->purgeablePages, 0u);
    // Four separate kernel figures make up the wired memory: 181736 kB in total, or 45434 pages.
    EXPECT_EQ(stats->wiredPages, (18432u + 40960 + 116200 + 6144) / 4);
    // No zswap: no compressed memory.
    EXPECT_EQ(stats->compressorPages, 0u);
    // Unlike the page counts above, the total comes back in bytes and needs no page size.
    EXPECT_EQ(ProcFormats::memTotal(view(text)), 16303412ull * 1024);
}

TEST(ProcMeminfo, ZswapPoolIsTheCompressedMemory) {
    const QByteArray text = fixture("proc/meminfo-zswap");
    const auto stats = ProcFormats::parseMeminfo(view(text), 4096);
    ASSERT_TRUE(stats);
    // The pool's 512000 kB give 128000 pages. They are reported apart from the wired sum below,
    // which comes to 82000 kB or 20500 pages.
    EXPECT_EQ(stats->compressorPages, 512000u / 4);
    EXPECT_EQ(stats->wiredPages, (16000u + 20000 + 4000 + 40000 + 2000) / 4);
}

TEST(ProcMeminfo, TextWithoutTotalsFails) {
    const QByteArray text = fixture("proc/meminfo-broken");
    EXPECT_FALSE(ProcFormats::parseMeminfo(view(text), 4096));
    // A total alone is not enough for a result. The text after it has an application figure too,
    // but a page size of 0 must also be refused, because the kB figures are divided into pages.
    EXPECT_FALSE(ProcFormats::parseMeminfo("MemTotal: 100 kB\n", 4096));
    EXPECT_FALSE(ProcFormats::parseMeminfo("MemTotal: 100 kB\nAnonPages: 8 kB\n", 0));
}

TEST(InterfaceEntries, PacketEntriesBecomeLinkLevelWithTheirCounters) {
    sockaddr packet{};
    packet.sa_family = AF_PACKET;
    sockaddr inet{};
    inet.sa_family = AF_INET;
    rtnl_link_stats stats{};
    stats.rx_bytes = 123456;
    stats.tx_bytes = 654321;
    char eth0[] = "eth0";
    char lo[] = "lo";
    // The entries form a linked list through their first field, so they are built from the last to
    // the first. This one has a null address, which the conversion must get past without reading a
    // family from it.
    ifaddrs third{nullptr, lo, IFF_UP | IFF_LOOPBACK, nullptr, nullptr, nullptr, nullptr};
    ifaddrs second{&third, eth0, IFF_UP, &inet, nullptr, nullptr, nullptr};
    // Only the packet entry carries counters. The same interface appears again with its inet
    // address, so taking counters from both would count the traffic twice.
    ifaddrs first{&second, eth0, IFF_UP, &packet, nullptr, nullptr, &stats};

    const auto entries = ProcFormats::interfaceEntries(&first);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (InterfaceEntry{"eth0", IFF_UP, InterfaceEntry::linkLevelFamily,
                                          InterfaceEntry::Data{123456, 654321}}));
    // Other families keep their own number and get no counters.
    EXPECT_EQ(entries[1], (InterfaceEntry{"eth0", IFF_UP, AF_INET, std::nullopt}));
    EXPECT_EQ(entries[2].name, "lo");
    EXPECT_FALSE(entries[2].family);
}

TEST(PidStat, ReadsNameTicksStartAndResidentPages) {
    // The numbers after the two tick counts, 364361 and 107947, belong to waited-for children and
    // must stay out of cpuTicks, which is 1214 + 2318 = 3532.
    const auto sample = ProcFormats::parsePidStat(
        "1 (process_api) S 0 0 0 0 -1 4194560 65777 83759392 0 1821 1214 2318 364361 107947 10 -10 44 0 19 "
        "66633728 4280 18446744073709551615 1 1 0 0 0 0 0 4096 1256 0 0 0 17 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->pid, 1);
    EXPECT_EQ(sample->name, "process_api");
    EXPECT_EQ(sample->cpuTicks, 1214u + 2318);
    EXPECT_EQ(sample->startTime, 19u);
    EXPECT_EQ(sample->residentPages, 4280u);
}

TEST(PidStat, NamesWithSpacesParenthesesAndControlCharacters) {
    // The name may itself hold spaces and parentheses, so it has to run to the last closing
    // parenthesis. Stopping at the first one would cut the name and shift every later column.
    const auto sample = ProcFormats::parsePidStat(
        "42 (Web Content (x)) R 1 1 1 0 -1 0 0 0 0 0 7 3 0 0 20 0 1 0 500 1000 25 0\n");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->name, "Web Content (x)");
    EXPECT_EQ(sample->cpuTicks, 10u);
    const auto odd =
        ProcFormats::parsePidStat("43 (a\nb) R 1 1 1 0 -1 0 0 0 0 0 7 3 0 0 20 0 1 0 500 1000 25 0\n");
    ASSERT_TRUE(odd);
    // A line break inside a name is replaced, since the listing has one process per line and a raw
    // break would split the entry in two.
    EXPECT_EQ(odd->name, "a?b");
    // A closed name is not enough: the columns up to the resident pages must be there as well.
    EXPECT_FALSE(ProcFormats::parsePidStat("44 (short) R 1 2 3\n"));
    EXPECT_FALSE(ProcFormats::parsePidStat("garbage"));
}

TEST(Listing, SharesSinceThePreviousSnapshotBusiestFirst) {
    using Sample = ProcFormats::ProcessSample;
    // Each sample holds pid, name, CPU ticks, start time and resident pages. Pid 12 has the same
    // pid in both snapshots but start times 60 and 900, which marks it as a different process.
    const std::vector<Sample> before{
        {10, "old busy", 100000, 5, 100}, {11, "steady", 500, 50, 300}, {12, "reused", 9000, 60, 10}};
    // Over 2 s at 100 ticks a second: "old busy" idled, "steady" used 100 ticks (50 %), pid 12 is
    // a new process (another start time) with 30 ticks (15 %), pid 13 started in between (4 %).
    const std::vector<Sample> now{{10, "old busy", 100000, 5, 100},
                                  {11, "steady", 600, 50, 300},
                                  {12, "new", 30, 900, 10},
                                  {13, "fresh", 8, 950, 2}};
    // A share is the tick difference over the ticks available: 100 / (2.0 * 100) gives 50 %. The
    // size column is in kB, so 300 pages of 4096 bytes become 1200. A process without a matching
    // baseline counts all its ticks, as "new" does with 30.
    const QByteArray text = ProcFormats::listing(before, now, 2.0, 100, 4096);
    EXPECT_EQ(text.toStdString(), " 50.0    1200 steady\n"
                                  " 15.0      40 new\n"
                                  "  4.0       8 fresh\n"
                                  "  0.0     400 old busy\n");
    const auto top = ProcessListing::parse(text);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].name, QStringLiteral("steady"));
    EXPECT_DOUBLE_EQ(top[0].cpu, 50.0);
    // The parser turns the listed kB into MB by dividing by 1024.
    EXPECT_DOUBLE_EQ(top[3].memMB, 400.0 / 1024);
}

TEST(Listing, AbsurdSharesKeepEveryLineWhole) {
    using Sample = ProcFormats::ProcessSample;
    // With an empty earlier snapshot the whole tick count is the difference. Half the 64-bit range
    // divided by a tiny time gives an enormous or infinite share, while "idle" at zero ticks would
    // become 0 / 0 when no time has passed.
    const std::vector<Sample> now{{7, "spinner", ~std::uint64_t(0) / 2, 1, 5}, {8, "idle", 0, 1, 1}};
    struct Row {
        const char* name;
        double elapsed;
    };
    // A clock that barely moved between two listings, or not at all.
    for (const Row& row : {Row{"tiny span", 1e-40}, Row{"denormal span", 1e-310}, Row{"no span", 0.0}}) {
        SCOPED_TRACE(row.name);
        const QByteArray text = ProcFormats::listing({}, now, row.elapsed, 100, 4096);
        const auto top = ProcessListing::parse(text);
        ASSERT_EQ(top.size(), 2u) << text.toStdString();
        EXPECT_EQ(top[0].name, QStringLiteral("spinner"));
        // The share is capped, so the percent column stays a plain number that the parser can
        // read.
        EXPECT_LE(top[0].cpu, 99999.9);
        EXPECT_EQ(top[1].name, QStringLiteral("idle"));
        EXPECT_DOUBLE_EQ(top[1].cpu, 0.0);
    }
}

// A recorded /proc tree that a test can change between listings.
class ProcTree : public ::testing::Test {
protected:
    // Writes or replaces one process's stat file. Calling it again with the same pid and start
    // time but more ticks makes the process look busy between two snapshots. The fixed numbers
    // only fill the columns up to those that are read.
    void process(int pid, const char* name, int utime, int stime, int start, int rss) {
        QDir(dir.path()).mkpath(QString::number(pid));
        QFile file(dir.path() + QStringLiteral("/%1/stat").arg(pid));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each arg call fills the lowest marker left in the text, so a name containing a percent
        // sign and a digit would disturb the later columns.
        file.write(QStringLiteral("%1 (%2) S 1 1 1 0 -1 0 0 0 0 0 %3 %4 0 0 20 0 1 0 %5 1000 %6 0\n")
                       .arg(pid)
                       .arg(QString::fromUtf8(name))
                       .arg(utime)
                       .arg(stime)
                       .arg(start)
                       .arg(rss)
                       .toUtf8());
    }

    // Builds the source over the temporary tree. The lambdas keep a pointer to the fixture, so the
    // source must not outlive the test.
    LinuxHostStatistics host() {
        LinuxHostStatistics::Options options;
        options.procRoot = dir.path();
        options.sysRoot = dir.path();
        // At 100 ticks a second, half a second offers 50 ticks, so 25 used ticks read as 50 %.
        options.firstListingPause = 0.5;
        options.clock = [this] { return now; };
        // Moves the shared clock instead of sleeping, then runs the hook, so changes made there
        // land between the two snapshots. The hook is looked up on each wait and can be replaced
        // after host() has returned.
        options.wait = [this](double seconds) {
            waited += seconds;
            now += seconds;
            if (duringFirstPause)
                duringFirstPause();
        };
        return LinuxHostStatistics(options);
    }

    QTemporaryDir dir;
    double now = 100;
    // Total seconds spent in wait. An unchanged value shows that a listing took no pause.
    double waited = 0;
    std::function<void()> duringFirstPause;
};

TEST_F(ProcTree, MeasuresOverAShortPauseFirstAndAfterALongGapElseSinceThePreviousListing) {
    process(1, "init", 10, 10, 1, 100);
    process(200, "Busy Worker", 1000, 0, 50, 2560);
    duringFirstPause = [this] { process(200, "Busy Worker", 1025, 0, 50, 2560); };
    auto source = host();
    const auto first = source.processListing();
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(waited, 0.5);
    const auto ticksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
    auto top = ProcessListing::parse(*first);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, QStringLiteral("Busy Worker"));
    // The machine's real tick rate goes into the expected share, and the tolerance of 0.05 covers
    // the one decimal of the listing.
    EXPECT_NEAR(top[0].cpu, 25 / (0.5 * ticksPerSecond) * 100, 0.05);
    EXPECT_DOUBLE_EQ(top[0].memMB, 2560.0 * ::sysconf(_SC_PAGESIZE) / 1024 / 1024);

    // Next time: the worker went idle and init got busy; no pause this time.
    duringFirstPause = nullptr;
    now += 10;
    // One second's worth of ticks over the 10 s since the previous listing gives 10 %.
    process(1, "init", 10 + int(ticksPerSecond), 10, 1, 100);
    const auto second = source.processListing();
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(waited, 0.5);
    top = ProcessListing::parse(*second);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, QStringLiteral("init"));
    EXPECT_NEAR(top[0].cpu, 10.0, 0.05);
    EXPECT_EQ(top[1].cpu, 0.0);

    // After a long gap (the panel was closed) the hour-old baseline is not used: init's busy hour
    // does not show, only what happens during a new short pause.
    now += 3600;
    // Against the old baseline this would be 999 s of work over 3600 s, nearly 28 %. The expected
    // 0 below proves that a new baseline was taken.
    process(1, "init", 10 + int(ticksPerSecond) * 1000, 10, 1, 100);
    duringFirstPause = [this] { process(200, "Busy Worker", 1050, 0, 50, 2560); };
    const auto third = source.processListing();
    ASSERT_TRUE(third);
    // A second pause of 0.5 s was added to the first one.
    EXPECT_DOUBLE_EQ(waited, 1.0);
    top = ProcessListing::parse(*third);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, QStringLiteral("Busy Worker"));
    EXPECT_NEAR(top[0].cpu, 25 / (0.5 * ticksPerSecond) * 100, 0.05);
    EXPECT_EQ(top[1].cpu, 0.0);
}

TEST_F(ProcTree, AProcessEndingMidReadCostsOnlyItsOwnLine) {
    process(1, "init", 10, 10, 1, 100);
    process(300, "short lived", 10, 10, 60, 100);
    process(301, "survivor", 10, 10, 61, 100);
    // The process folder stays listed but its stat can no longer be read.
    duringFirstPause = [this] { QFile::remove(dir.path() + QStringLiteral("/300/stat")); };
    auto source = host();
    const auto listing = source.processListing();
    ASSERT_TRUE(listing);
    QStringList names;
    for (const ProcInfo& info : ProcessListing::parse(*listing))
        names << info.name;
    // Both remaining processes used no ticks, so their order is not what is being tested.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("init"), QStringLiteral("survivor")}));
}

TEST_F(ProcTree, OurOwnLineIsMeasuredFromTheSameSnapshotsAsTheList) {
    const int self = int(::getpid());
    process(1, "init", 10, 10, 1, 100);
    process(self, "velmora", 100, 20, 70, 9000);
    auto source = host();
    // Before the first full listing there are no snapshots to measure from, so there is no line of
    // our own either.
    EXPECT_FALSE(source.ownProcessListing());
    duringFirstPause = [&] { process(self, "velmora", 110, 20, 70, 9000); };
    ASSERT_TRUE(source.processListing());
    const auto ticksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const auto own = source.ownProcessListing();
    ASSERT_TRUE(own);
    const std::vector<ProcInfo> mine = ProcessListing::parse(*own);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].name, QStringLiteral("velmora"));
    // Ten more ticks within the pause of 0.5 s, which is 20 % at 100 ticks a second.
    EXPECT_NEAR(mine[0].cpu, 10 / (0.5 * ticksPerSecond) * 100, 0.05);
    EXPECT_DOUBLE_EQ(mine[0].memMB, 9000.0 * ::sysconf(_SC_PAGESIZE) / 1024 / 1024);
    // The same figures as our line in the full list.
    bool listed = false;
    for (const ProcInfo& info : ProcessListing::parse(*source.processListing()))
        listed = listed || info.name == u"velmora";
    EXPECT_TRUE(listed);
}

TEST_F(ProcTree, AMissingProcFolderIsAFailure) {
    LinuxHostStatistics::Options options;
    options.procRoot = dir.path() + QStringLiteral("/absent");
    // The empty wait keeps the test from really sleeping, whether or not a pause is asked for.
    options.wait = [](double) {};
    LinuxHostStatistics source(options);
    EXPECT_FALSE(source.processListing());
    EXPECT_FALSE(source.cpuLoadInfo());
    EXPECT_FALSE(source.vmStatistics64());
    // Physical memory has no empty state and reports failure as 0, while the other queries return
    // nothing.
    EXPECT_EQ(source.physicalMemory(), 0u);
}

TEST(LinuxHostStatisticsFixtures, ReadsTheRecordedProcFiles) {
    LinuxHostStatistics::Options options;
    options.procRoot = QStringLiteral(MONITOR_FIXTURES "/proc");
    LinuxHostStatistics source(options);
    EXPECT_EQ(source.physicalMemory(), 16303412ull * 1024);
    ASSERT_TRUE(source.cpuLoadInfo());
    EXPECT_EQ(source.cpuLoadInfo()->user, 607110u);
    ASSERT_TRUE(source.vmStatistics64());
    // Multiplying by the page size undoes the division, so the test does not depend on this
    // machine's page size: 2650112 kB divide evenly into pages of 4, 16 or 64 kB.
    EXPECT_EQ(source.vmStatistics64()->internalPages * source.pageSize(), 2650112ull * 1024);
}

TEST(LinuxHostStatisticsLive, ThisMachineAnswersEveryQuery) {
    LinuxHostStatistics source;
    EXPECT_GT(source.physicalMemory(), 0u);
    EXPECT_TRUE(source.cpuLoadInfo());
    EXPECT_TRUE(source.vmStatistics64());
    EXPECT_TRUE(source.interfaceAddresses());
    const auto volume = source.volumeCapacities(QStringLiteral("/"));
    ASSERT_TRUE(volume);
    EXPECT_GT(volume->total.value_or(0), 0);
    // Only the answer itself is required, not what it contains, so the test does not demand a
    // battery.
    EXPECT_TRUE(source.powerSources());
    EXPECT_FALSE(source.volumeCapacities(QStringLiteral("/no/such/volume")));
}

} // namespace
