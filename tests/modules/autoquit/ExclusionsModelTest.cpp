/*
 * Tests the model behind the exclusions page: it loads the stored identifiers, refuses duplicates
 * and fixed entries, writes accepted changes back to the store and announces additions with
 * idsChanged. Seeded lists are stored before the model is constructed, and results are read from
 * the model, from the store or from both. Names and icons come from static lookups that need just
 * a workspace and an identifier. The last test repeats the main paths on a Linux workspace, where
 * desktop entries take the place of bundles.
 */
#include "modules/autoquit/page/ExclusionsModel.h"

#include "tests/modules/autoquit/ExclusionsFixture.h"
#include "tests/modules/autoquit/LinuxWorkspace.h"
#include "ui/Symbols.h"
#include "ui/SystemColors.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>

namespace {

using ExclusionsModelTest = ExclusionsFixture;

// Reduces the applications to their titles, so that order can be compared as a plain list; entries
// with equal titles need their pids checked separately.
QStringList titles(const std::vector<ExclusionsModel::RunningApp>& apps) {
    QStringList result;
    for (const auto& app : apps)
        result.append(app.title);
    return result;
}

TEST_F(ExclusionsModelTest, StartsFromTheStoredList) {
    // Stored out of alphabetical order on purpose: a model that sorted its list would fail the
    // comparison.
    settings.exclusions.set({"com.example.b", "com.example.a"});
    ExclusionsModel model(platform.workspace, *host.defaults);
    EXPECT_EQ(model.ids(), (QStringList{"com.example.b", "com.example.a"}));
}

TEST_F(ExclusionsModelTest, AddAppendsAndStoresTheWholeList) {
    ExclusionsModel model(platform.workspace, *host.defaults);
    QSignalSpy changed(&model, &ExclusionsModel::idsChanged);
    model.add("com.example.b");
    model.add("com.example.a");
    EXPECT_EQ(model.ids(), (QStringList{"com.example.b", "com.example.a"}));
    EXPECT_EQ(storedList(), model.ids());
    // Two additions give two signals, one for each accepted identifier.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ExclusionsModelTest, AddingTwiceKeepsOneEntry) {
    ExclusionsModel model(platform.workspace, *host.defaults);
    model.add("com.example.a");
    // The repeated identifier is ignored, so both the model and the store keep a single entry.
    model.add("com.example.a");
    EXPECT_EQ(model.ids(), QStringList{"com.example.a"});
    EXPECT_EQ(storedList(), QStringList{"com.example.a"});
}

TEST_F(ExclusionsModelTest, TheFileManagerAndThisApplicationCannotBeAdded) {
    ExclusionsModel model(platform.workspace, *host.defaults);
    QSignalSpy changed(&model, &ExclusionsModel::idsChanged);
    model.add("com.apple.finder");
    model.add("app.velmora");
    EXPECT_TRUE(model.ids().isEmpty());
    // A refused identifier must leave no trace: no stored value, not even an empty list, and no
    // signal.
    EXPECT_FALSE(host.defaults->hasStoredValue("autoquit.exclusions"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ExclusionsModelTest, RemoveDropsEveryEqualEntryAndKeepsTheOrder) {
    // The duplicate is written straight to the settings because add() would refuse it. Removing
    // "a" from a, b, a, c has to drop both copies and leave b, c in that order.
    settings.exclusions.set({"a", "b", "a", "c"});
    ExclusionsModel model(platform.workspace, *host.defaults);
    model.remove("a");
    EXPECT_EQ(model.ids(), (QStringList{"b", "c"}));
    EXPECT_EQ(storedList(), (QStringList{"b", "c"}));
    // Removing an identifier that is not listed leaves the list as it was.
    model.remove("missing");
    EXPECT_EQ(model.ids(), (QStringList{"b", "c"}));
}

// One case of the name lookup: `name` labels the case in the test output, `id` is looked up and
// `shown` is the expected result.
struct NameRow {
    const char* name;
    QString id;
    QString shown;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of NameRow. Without it a failure would print the raw bytes of the struct.
void PrintTo(const NameRow& row, std::ostream* out) {
    *out << row.name;
}

class Names : public ExclusionsFixture, public ::testing::WithParamInterface<NameRow> {};

TEST_P(Names, ComeFromTheBundleOrAreTheIdentifier) {
    EXPECT_EQ(ExclusionsModel::name(platform.workspace, GetParam().id), GetParam().shown);
}

// The fixture's Tools application lives at "/Applications/My.app Tools.app". Its shown name comes
// from that path, not from "Tools", and both ".app" parts are dropped, giving "My Tools". Viewer's
// path ends in a slash, so taking the text after the last slash would give an empty name.
INSTANTIATE_TEST_SUITE_P(ExclusionsModelTest, Names,
                         ::testing::Values(NameRow{"bundleName", "com.example.editor", "Editor"},
                                           NameRow{"everyAppSuffixRemoved", "com.example.tools", "My Tools"},
                                           NameRow{"pathEndingInASlash", "com.example.viewer", "Viewer"},
                                           NameRow{"deletedApplication", "com.gone.app", "com.gone.app"}),
                         [](const ::testing::TestParamInfo<NameRow>& row) {
                             // GoogleTest accepts just letters, digits and underscores here and
                             // needs unique names, so the labels in the rows have to follow that.
                             return std::string(row.param.name);
                         });

TEST_F(ExclusionsModelTest, AnUnknownApplicationGetsTheGenericSymbol) {
    const QImage icon = ExclusionsModel::icon(platform.workspace, "com.gone.app", 44);
    // The generic symbol is delivered at the requested size of 44 by 44 pixels.
    EXPECT_EQ(icon.size(), QSize(44, 44));
    EXPECT_EQ(
        icon.convertToFormat(QImage::Format_ARGB32),
        Symbols::image(u"app", 44, SystemColor::secondaryLabel()).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(ExclusionsModelTest, AKnownApplicationGetsAnIcon) {
    EXPECT_FALSE(ExclusionsModel::icon(platform.workspace, "com.example.editor", 44).isNull());
}

TEST_F(ExclusionsModelTest, RunningAppsAreRegularIdentifiedUnlistedAndSortedByCharacters) {
    // The names are picked so that character order differs from dictionary order: Z is U+005A, b
    // is U+0062 and Ä is U+00C4, hence Zeta, beta, Ärger.
    desktop.addApp(
        {.pid = 510, .bundleIdentifier = QStringLiteral("z.beta"), .name = QStringLiteral("beta")});
    desktop.addApp(
        {.pid = 511, .bundleIdentifier = QStringLiteral("z.zeta"), .name = QStringLiteral("Zeta")});
    desktop.addApp(
        {.pid = 512, .bundleIdentifier = QStringLiteral("z.umlaut"), .name = QStringLiteral("Ärger")});
    desktop.addApp({.pid = 513, .bundleIdentifier = QStringLiteral("z.nameless")});
    desktop.addApp(
        {.pid = 514, .bundleIdentifier = QStringLiteral("z.same1"), .name = QStringLiteral("Same")});
    desktop.addApp(
        {.pid = 515, .bundleIdentifier = QStringLiteral("z.same2"), .name = QStringLiteral("Same")});
    addAppsWithoutDockIcon();
    // Without an identifier there is nothing to put on the list, so this application must not be
    // offered.
    desktop.addApp({.pid = 522, .name = QStringLiteral("NoIdentifier")});
    settings.exclusions.set({"com.example.tools"});
    ExclusionsModel model(platform.workspace, *host.defaults);

    const auto apps = model.runningApps();
    // A missing name sorts as empty text and shows the identifier; capitals come before small letters.
    EXPECT_EQ(titles(apps),
              (QStringList{"z.nameless", "Editor", "Same", "Same", "Viewer", "Zeta", "beta", "Ärger"}));
    std::vector<Pid> same;
    for (const auto& app : apps) {
        if (app.title == "Same")
            same.push_back(app.pid);
    }
    // Both entries titled Same are kept, and 514 comes before 515, which is also the order in
    // which they were added.
    EXPECT_EQ(same, (std::vector<Pid>{514, 515}));
}

TEST_F(ExclusionsModelTest, BundlesAddTheirIdentifiersAndSkipTheRest) {
    ExclusionsModel model(platform.workspace, *host.defaults);
    // {"CFBundleIdentifier": "com.bin.a"} in the binary encoding.
    const QByteArray binary = QByteArray::fromHex(
        "62706c6973743030d101025f1012434642756e646c654964656e74696669657259636f6d2e62696e2e61080b2000000000"
        "0000010100000000000000030000000000000000000000000000002a");
    // Six paths give two entries. Xml and Binary are added, NoId has no identifier, Missing does
    // not exist, Finder is the file manager, and Again repeats com.xml.a. A path that gives
    // nothing does not stop the ones after it.
    model.addBundles({bundle("Xml.app", xmlInfo("com.xml.a")), bundle("Binary.app", binary),
                      bundle("NoId.app", "<plist><dict/></plist>"), bundles.path() + "/Missing.app",
                      bundle("Finder.app", xmlInfo("com.apple.finder")),
                      bundle("Again.app", xmlInfo("com.xml.a"))});
    EXPECT_EQ(model.ids(), (QStringList{"com.xml.a", "com.bin.a"}));
}

// On Linux applications are desktop entries: the desktop gives their names and icons, the chooser
// hands over entry files, and the file manager is whatever the desktop opens folders with.
TEST_F(ExclusionsModelTest, LinuxApplicationsAreDesktopEntriesNamedAndDrawnByTheDesktop) {
    LinuxWorkspace onLinux(platform.workspace);
    // A plain red picture makes the icon recognisable: if the pixel in the middle is red, the file
    // named by the label was really drawn.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString iconFile = bundles.filePath(QStringLiteral("editor.png"));
    ASSERT_TRUE(picture.save(iconFile));
    onLinux.labels[QStringLiteral("org.example.Editor.desktop")] = {QStringLiteral("Text Editor"), iconFile};

    EXPECT_EQ(ExclusionsModel::name(onLinux, QStringLiteral("org.example.Editor.desktop")),
              QStringLiteral("Text Editor"));
    EXPECT_EQ(
        ExclusionsModel::icon(onLinux, QStringLiteral("org.example.Editor.desktop"), 16).pixelColor(8, 8),
        QColor(Qt::red));
    EXPECT_EQ(ExclusionsModel::name(onLinux, QStringLiteral("com.example.editor")), QStringLiteral("Editor"))
        << "an identifier stored as a bundle identifier keeps its name";
    // With neither a label nor a bundle to ask, the identifier itself is shown.
    EXPECT_EQ(ExclusionsModel::name(onLinux, QStringLiteral("gone.desktop")), QStringLiteral("gone.desktop"));

    ExclusionsModel model(onLinux, *host.defaults);
    // Writes a small entry file whose file name becomes the identifier. It checks with EXPECT
    // because ASSERT returns without a value and cannot be used in a lambda that returns one. The
    // file closes when the lambda ends, so its content is on disk before the model reads it.
    const auto entry = [&](const QString& name) {
        QFile file(bundles.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=X\n");
        return file.fileName();
    };
    // Mail is taken by its file name, Files is refused as the file manager, and the missing file
    // gives no identifier. Xml.app is a folder, not an entry file, so its identifier still comes
    // from its Info.plist.
    model.addBundles({entry(QStringLiteral("org.example.Mail.desktop")),
                      entry(QStringLiteral("org.example.Files.desktop")),
                      bundles.filePath(QStringLiteral("missing.desktop")),
                      bundle("Xml.app", xmlInfo("com.xml.a"))});
    EXPECT_EQ(model.ids(), (QStringList{"org.example.Mail.desktop", "com.xml.a"}))
        << "the desktop's file manager is never added";
    EXPECT_TRUE(model.alwaysExcluded().contains(QStringLiteral("org.example.Files.desktop")));
}

} // namespace
