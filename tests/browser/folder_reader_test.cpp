/*
 * Checks ReadFolder against one tree built in SetUp: sub-folders, hidden entries, a folder name
 * whose bytes are not valid UTF-8, files, a link to a folder and a link to nothing. Each test
 * reads "f" or a path that is no folder, in one of the two modes, and checks the listing's ok
 * flag, its order and each entry's flags, size and time. The last test passes a cancel callback
 * that answers yes at once.
 */
#include "browser/folder_reader.h"

#include "browser_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fif {
namespace {

using testing_support::TBrowserFixture;

// Keeps the raw byte names in listing order, so a whole order is compared in one expectation.
QList<QByteArray> Names(const TFolderListing& listing) {
    QList<QByteArray> names;
    for (const TFolderEntry& entry : listing.entries) names.append(entry.name);
    return names;
}

class FolderReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture_.Folder("f/Beta");
        fixture_.Folder("f/alpha/inner");
        fixture_.Folder("f/.hidden");
        fixture_.Folder("f/bad\xff");
        fixture_.File("f/zeta.txt", "12345");
        fixture_.File("f/Apple.c");
        fixture_.File("f/.dotfile");
        // The targets are relative to f: link-to-alpha reaches alpha, while dangling points at
        // nothing; if either link cannot be made, SetUp stops.
        ASSERT_EQ(::symlink("alpha", fixture_.Path("f/link-to-alpha").constData()), 0);
        ASSERT_EQ(::symlink("nowhere", fixture_.Path("f/dangling").constData()), 0);
    }
    TBrowserFixture fixture_;
};

TEST_F(FolderReaderTest, FoldersOnlyWithHiddenOnesSortedAndProbed) {
    const TFolderListing listing = ReadFolder(fixture_.Path("f"), TFolderReadMode::FoldersWithProbe);
    ASSERT_TRUE(listing.ok);
    // Case is ignored in the order; the link to a folder counts as a folder.
    EXPECT_EQ(Names(listing), (QList<QByteArray>{".hidden", "alpha", "bad\xff", "Beta", "link-to-alpha"}));
    for (const TFolderEntry& entry : listing.entries) {
        EXPECT_TRUE(entry.isFolder);
        // Only alpha holds a sub-folder (inner), so the probe is true for it and for the link that
        // reaches it, and false for .hidden, bad\xff and Beta.
        EXPECT_EQ(entry.hasSubfolders, entry.name == "alpha" || entry.name == "link-to-alpha")
            << entry.name.constData();
    }
    // Entry 2 is bad\xff by the order checked above; its display name is decoded, not left empty.
    EXPECT_EQ(listing.entries[2].displayName, QString::fromUtf8("bad\xff"));  // readable, with U+FFFD
}

TEST_F(FolderReaderTest, EverythingPutsFoldersFirstWithSizes) {
    const TFolderListing listing = ReadFolder(fixture_.Path("f"), TFolderReadMode::Everything);
    ASSERT_TRUE(listing.ok);
    // Files follow all folders in the same case-blind order; dangling is listed with the files
    // because its target does not exist.
    EXPECT_EQ(Names(listing), (QList<QByteArray>{".hidden", "alpha", "bad\xff", "Beta", "link-to-alpha", ".dotfile",
                                                 "Apple.c", "dangling", "zeta.txt"}));
    const TFolderEntry& zeta = listing.entries.back();
    EXPECT_FALSE(zeta.isFolder);
    // zeta.txt was written as "12345", five bytes.
    EXPECT_EQ(zeta.size, 5);
    EXPECT_GT(zeta.modified, 0);
}

TEST_F(FolderReaderTest, MissingFolderIsNotOk) {
    EXPECT_FALSE(ReadFolder(fixture_.Path("nothing"), TFolderReadMode::Everything).ok);
    // A path that names a file is not read as a folder, so it fails like a missing one.
    EXPECT_FALSE(ReadFolder(fixture_.Path("f/zeta.txt"), TFolderReadMode::FoldersWithProbe).ok);
}

TEST_F(FolderReaderTest, CanceledReadStopsEarly) {
    // The cancel callback returns true from the start, so no entry is kept.
    const TFolderListing listing = ReadFolder(fixture_.Path("f"), TFolderReadMode::Everything, [] { return true; });
    EXPECT_TRUE(listing.entries.empty());
}

}  // namespace
}  // namespace fif
