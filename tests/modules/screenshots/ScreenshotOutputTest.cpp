/*
 * Checks what becomes of a finished screenshot: its localized file name, the PNG written to the
 * chosen folder and the copy on the clipboard. Saving hands its work to a scheduler and reports
 * through a callback, so a file appears only after the virtual clock is advanced, or when a test
 * runs the held work itself. The clock stands at a fixed local time, which makes the file name
 * predictable. Failure cases look at the returned path, the log and what is left on disk.
 */
#include "core/Localization.h"
#include "modules/screenshots/Screenshot.h"
#include "tests/modules/screenshots/ScreenshotFixture.h"
#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct NameRow {
    const char* language;
    const char* name;
};

class ScreenshotFileName : public ::testing::TestWithParam<NameRow> {
protected:
    TestHost host;
};

TEST_P(ScreenshotFileName, isLocalizedAroundTheFixedDatePattern) {
    host.defaults->setValue(Lang::key, QString::fromUtf8(GetParam().language));
    const QDateTime local(QDate(2025, 1, 31), QTime(14, 5, 9));
    EXPECT_EQ(Screenshot::fileName(local), QString::fromUtf8(GetParam().name));
}

// Only the leading words are translated; the "в" between date and time belongs to the fixed
// pattern in every language. The time is written with dots, so 14:05:09 becomes 14.05.09.
INSTANTIATE_TEST_SUITE_P(Rows, ScreenshotFileName,
                         ::testing::Values(NameRow{"ru", "Скриншот 2025-01-31 в 14.05.09.png"},
                                           NameRow{"en", "Screenshot 2025-01-31 в 14.05.09.png"},
                                           NameRow{"pl", "Zrzut ekranu 2025-01-31 в 14.05.09.png"}),
                         [](const auto& row) { return std::string(row.param.language); });

// A 2× screenshot of 100 × 50 points on the simulated desktop, whose wall clock stands at
// 2025-01-31 14:05:09 local time.
class ScreenshotOutput : public ::testing::Test {
protected:
    ScreenshotOutput() {
        Log::setObserver([this](const QString& line) { log.append(line); });
    }
    ~ScreenshotOutput() override { Log::setObserver({}); }

    static Screenshot shot(QRgb fill) {
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(fill);
        // 200 × 100 pixels for 100 × 50 points is what makes this a 2× shot.
        return {image, {100, 50}};
    }

    // Saves, then copies, as the editor does; returns what `save` handed back.
    std::optional<QString> saveAndCopy(const Screenshot& screenshot) {
        std::optional<QString> written;
        bool finished = false;
        screenshot.save(clock, settings.folder(), [&](std::optional<QString> path) {
            written = std::move(path);
            finished = true;
        });
        // Copied before the clock moves, so the clipboard cannot depend on how the save turns out.
        screenshot.copyToClipboard(desktop.platform(host.services()).pasteboard);
        // The callback refers to the locals above and therefore has to run before this function
        // returns.
        clock.advance(0);
        EXPECT_TRUE(finished);
        return written;
    }

    const QString expectedName = QStringLiteral("Скриншот 2025-01-31 в 14.05.09.png");
    TestHost host;
    ScreenshotSettings settings{*host.defaults, host.home()};
    VirtualScheduler clock{QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9))};
    sim::Desktop desktop{clock};
    QStringList log;
};

TEST_F(ScreenshotOutput, withoutAStoredFolderTheFileLandsOnTheDesktop) {
    // Removes the stored value altogether, which differs from storing an empty one as a later test
    // does.
    host.defaults->removeValue(QStringLiteral("shot.folder"));
    const QString path = host.home() + QStringLiteral("/Desktop/") + expectedName;
    EXPECT_EQ(saveAndCopy(shot(0xFF336699)), path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(log, QStringList{QStringLiteral("Скриншоты: сохранено ") + path});
}

TEST_F(ScreenshotOutput, theCallerGoesOnBeforeTheFileIsWritten) {
    const QString path = host.home() + QStringLiteral("/Desktop/") + expectedName;
    shot(0xFF336699).save(clock, settings.folder());
    // The save call has returned, yet neither the file nor a log line exists until the clock runs.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(log.isEmpty());
    clock.advance(0);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ScreenshotOutput, aMissingFolderIsCreatedWithItsParents) {
    const QString folder = host.home() + QStringLiteral("/Shots/2025/January");
    settings.folder.set(folder);
    EXPECT_EQ(saveAndCopy(shot(0xFF336699)), folder + u'/' + expectedName);
    EXPECT_TRUE(QFile::exists(folder + u'/' + expectedName));
}

TEST_F(ScreenshotOutput, twoSavesInOneSecondLeaveOneFileTheLater) {
    saveAndCopy(shot(0xFF000000));
    // Half a second later the clock still reads 14:05:09, so both saves get the same name and the
    // second replaces the first.
    clock.advance(0.5);
    saveAndCopy(shot(0xFFFFFFFF));
    const QDir desktopFolder(host.home() + QStringLiteral("/Desktop"));
    EXPECT_EQ(desktopFolder.entryList(QDir::Files), QStringList{expectedName});
    const QImage saved(desktopFolder.filePath(expectedName));
    EXPECT_EQ(saved.pixel(0, 0), 0xFFFFFFFFu);
}

// Background work that waits until the test runs it, in the order the test chooses, as encoders
// on several threads can finish.
class HeldBackground final : public Scheduler {
public:
    explicit HeldBackground(Scheduler& clock) : clock_(clock) {}
    void async(std::function<void()> work) override { clock_.async(std::move(work)); }
    void asyncAfter(double seconds, std::function<void()> work) override {
        clock_.asyncAfter(seconds, std::move(work));
    }
    std::shared_ptr<RepeatingTimer> scheduleRepeating(double interval, std::function<void()> tick) override {
        return clock_.scheduleRepeating(interval, std::move(tick));
    }
    double now() const override { return clock_.now(); }
    QDateTime wallClock() const override { return clock_.wallClock(); }
    void background(std::function<void()> work, std::function<void()> done) override {
        // Work and completion are kept as one step and run on the caller's thread, so a test
        // decides which save finishes first simply by index.
        held.push_back([work = std::move(work), done = std::move(done)] {
            work();
            done();
        });
    }
    std::vector<std::function<void()>> held;

private:
    Scheduler& clock_;
};

TEST_F(ScreenshotOutput, theLaterSaveWinsEvenWhenTheEarlierFinishesLast) {
    HeldBackground background(clock);
    shot(0xFF000000).save(background, settings.folder());
    shot(0xFFFFFFFF).save(background, settings.folder());
    ASSERT_EQ(background.held.size(), 2u);
    // The later, white shot is written first. When the earlier, black one then finishes under the
    // same name, it must not overwrite it.
    background.held[1]();
    background.held[0]();
    const QImage saved(host.home() + QStringLiteral("/Desktop/") + expectedName);
    EXPECT_EQ(saved.pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(ScreenshotOutput, anUnwritableFolderLogsTheFailureAndTheImageIsStillCopied) {
    // A folder inside a regular file cannot exist, whoever runs the test.
    QFile blocker(host.home() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings.folder.set(blocker.fileName() + QStringLiteral("/Shots"));
    EXPECT_EQ(saveAndCopy(shot(0xFF336699)), std::nullopt);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().startsWith(QStringLiteral("Скриншоты: не удалось сохранить: ")));
    // Some reason has to follow the prefix. Its wording comes from elsewhere, so only its presence
    // is checked.
    EXPECT_GT(log.front().size(), QStringLiteral("Скриншоты: не удалось сохранить: ").size());
    EXPECT_EQ(desktop.pasteboard().image().width(), 200);
}

TEST_F(ScreenshotOutput, aFullDiskIsAFailureAndLeavesNoEmptyPicture) {
    const QString path = host.home() + QStringLiteral("/Desktop/") + expectedName;
    std::optional<QString> written;
    {
        // The inner block ends this object's life before the checks below look at the folder.
        FullDisk disk(64);
        written = saveAndCopy(shot(0xFF336699));
    }
    EXPECT_EQ(written, std::nullopt);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front(), QStringLiteral("Скриншоты: не удалось сохранить: File too large"));
    EXPECT_FALSE(QFile::exists(path));
    // An empty folder also rules out a partly written file under another name.
    EXPECT_TRUE(QDir(host.home() + QStringLiteral("/Desktop")).isEmpty());
}

TEST_F(ScreenshotOutput, aLinkUnderTheNewNameIsReplacedAndItsTargetKept) {
    const QString target = host.home() + QStringLiteral("/precious.txt");
    QFile precious(target);
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("keep me");
    precious.close();
    const QString path = host.home() + QStringLiteral("/Desktop/") + expectedName;
    ASSERT_TRUE(QDir().mkpath(host.home() + QStringLiteral("/Desktop")));
    // The link stands exactly where the screenshot will go and points at the text file. Writing
    // through it would destroy that file's content.
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_EQ(saveAndCopy(shot(0xFF336699)), path);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QImage(path).pixel(0, 0), 0xFF336699u);
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    EXPECT_EQ(precious.readAll(), "keep me");
}

TEST_F(ScreenshotOutput, anEmptyOrRelativeFolderMeansTheDesktop) {
    const QString path = host.home() + QStringLiteral("/Desktop/") + expectedName;
    // The tilde is not expanded, so "~/Shots" counts as relative like the others and falls back to
    // the desktop.
    for (const QString& folder :
         {QString(), QStringLiteral("."), QStringLiteral("Shots"), QStringLiteral("~/Shots")}) {
        SCOPED_TRACE(folder.toStdString());
        settings.folder.set(folder);
        // Without this the file of the previous round would satisfy the existence check.
        QFile::remove(path);
        EXPECT_EQ(saveAndCopy(shot(0xFF336699)), path);
        EXPECT_TRUE(QFile::exists(path));
    }
}

TEST_F(ScreenshotOutput, aRetinaSelectionIsSavedAt144DpiAndPastesAtItsPointSize) {
    const auto path = saveAndCopy(shot(0xFF336699));
    ASSERT_TRUE(path);
    const QImage saved(*path);
    EXPECT_EQ(saved.size(), QSize(200, 100));
    // 200 pixels over 100 points is a scale of 2, and 2 · 72 = 144 dpi. The tolerance covers the
    // whole dots per meter that PNG stores.
    EXPECT_NEAR(saved.dotsPerMeterX() * 0.0254, 144, 0.05);
    EXPECT_NEAR(saved.dotsPerMeterY() * 0.0254, 144, 0.05);
    EXPECT_EQ(saved.pixel(10, 10), 0xFF336699u);
    const auto& pasteboard = desktop.pasteboard();
    EXPECT_EQ(pasteboard.image().width(), 200);
    EXPECT_EQ(pasteboard.image().height(), 100);
    EXPECT_EQ(pasteboard.pointSize(), (Size{100, 50}));
    EXPECT_EQ(pasteboard.image().pixel(10, 10), 0xFF336699u);
}

TEST_F(ScreenshotOutput, copyingReplacesWhatTheClipboardHeld) {
    auto& pasteboard = desktop.pasteboard();
    shot(0xFF000000).copyToClipboard(pasteboard);
    const int before = pasteboard.changeCount();
    // A null image writes nothing, but the clipboard is cleared first, so the old picture must not
    // survive and the change count still grows.
    Screenshot{QImage(), {0, 0}}.copyToClipboard(pasteboard);
    EXPECT_TRUE(pasteboard.image().isNull()) << "cleared even when nothing new is written";
    EXPECT_GT(pasteboard.changeCount(), before);
}

} // namespace
