/*
 * Checks that HomePath::abbreviated puts a tilde wherever the home folder occurs in a path as
 * whole folder names, and leaves other paths alone.
 */
#include "ui/HomePath.h"

#include <gtest/gtest.h>

namespace {

struct PathRow {
    const char* name;
    QString path;
    QString home;
    QString shown;
};

void PrintTo(const PathRow& row, std::ostream* out) {
    *out << row.name;
}

class HomePathTest : public ::testing::TestWithParam<PathRow> {};

TEST_P(HomePathTest, WritesEveryOccurrenceOfTheHomeFolderAsTilde) {
    EXPECT_EQ(HomePath::abbreviated(GetParam().path, GetParam().home), GetParam().shown);
}

// A match has to end at a folder boundary, so /Users/meow does not count as /Users/me. The tilde
// replaces the slash before the home folder too: /Volumes/Backup/Users/me/x becomes
// /Volumes/Backup~/x. A home of / or an empty one leaves the path as it is.
INSTANTIATE_TEST_SUITE_P(
    Paths, HomePathTest,
    ::testing::Values(
        PathRow{"insideHome", "/Users/me/Library/Caches/x", "/Users/me", "~/Library/Caches/x"},
        PathRow{"homeItself", "/Users/me", "/Users/me", "~"},
        PathRow{"outsideHome", "/Applications/Editor.app", "/Users/me", "/Applications/Editor.app"},
        PathRow{"homeFurtherIn", "/Volumes/Backup/Users/me/x", "/Users/me", "/Volumes/Backup~/x"},
        PathRow{"twice", "/home/u/x/home/u", "/home/u", "~/x~"},
        PathRow{"similarNameAtTheStart", "/Users/meow/Library/x", "/Users/me", "/Users/meow/Library/x"},
        PathRow{"similarNameFurtherIn", "/Users/me/old/Users/meow", "/Users/me", "~/old/Users/meow"},
        PathRow{"homeWithTrailingSlash", "/Users/me/Desktop", "/Users/me/", "~/Desktop"},
        PathRow{"rootAsHome", "/srv/shots", "/", "/srv/shots"},
        PathRow{"noHome", "/srv/shots", "", "/srv/shots"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
