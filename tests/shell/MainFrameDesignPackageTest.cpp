/*
 * Exercises two folder helpers of the main frame's commands on a temporary folder: copying a
 * design package's model folder into the program's model library, and finding the first design
 * file in a folder. The copy tests write package files under dsgtmp and library files under
 * program. They then read back what CopyPackageFolder left in the library, mostly in its Der6Era
 * folder.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/mainframe/MainFrameCommands.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class CopyPackageFolderTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder, so the folder exists when these paths are built from it; members
    // initialise in declaration order.
    const fs::path source = folder.Path() / "dsgtmp" / "SModel";
    const fs::path library = folder.Path() / "program" / "SModel";
};

TEST_F(CopyPackageFolderTest, OnlyFilesTheLibraryLacksGoFlatIntoItsNewFilesFolder) {
    folder.Write("program/SModel/Chairs/chair.qvx", "library chair");
    folder.Write("dsgtmp/SModel/Chairs/chair.qvx", "package chair");
    folder.Write("dsgtmp/SModel/Tables/Round/table.qvx", "package table");
    folder.Write("dsgtmp/SModel/lamp.qvx", "package lamp");
    // A second file of one name: the first copy is then in the library.
    folder.Write("dsgtmp/SModel/Tables/lamp.qvx", "second lamp");

    // chair.qvx is already in the library under Chairs, so it is skipped; the others land directly
    // in Der6Era with no Tables or Round subfolders, and of the two lamp.qvx files the test
    // expects the top-level one to be kept.
    EXPECT_TRUE(CMainFrameCommands::CopyPackageFolder(source.string(), library.string()));

    EXPECT_EQ(folder.Read("program/SModel/Chairs/chair.qvx"), "library chair");
    EXPECT_FALSE(fs::exists(library / "Der6Era" / "chair.qvx"));
    EXPECT_EQ(folder.Read("program/SModel/Der6Era/table.qvx"), "package table");
    EXPECT_EQ(folder.Read("program/SModel/Der6Era/lamp.qvx"), "package lamp");
    EXPECT_FALSE(fs::exists(library / "Der6Era" / "Tables"));
    EXPECT_FALSE(fs::exists(library / "Der6Era" / "Round"));
}

// The search is by exact name, but the new-files folder is written as a
// case-insensitive file system would: a file there whose name differs only
// in case is the one replaced, read-only or not.
TEST_F(CopyPackageFolderTest, AFileOfThatNameInTheNewFilesFolderIsReplaced) {
    const fs::path kept = folder.Write("program/SModel/der6era/OAK.QVX", "old oak");
    // Read-only, so the copy has to lift the protection to write over it, as the permission check
    // below shows.
    ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    folder.Write("dsgtmp/SModel/oak.qvx", "new oak");

    EXPECT_TRUE(CMainFrameCommands::CopyPackageFolder(source.string(), library.string()));

    EXPECT_EQ(folder.Read("program/SModel/der6era/OAK.QVX"), "new oak");
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::owner_write, fs::perms::owner_write);
    // The existing lower-case der6era folder took the file, so no second folder was made beside
    // it.
    EXPECT_FALSE(fs::exists(library / "Der6Era"));
}

TEST_F(CopyPackageFolderTest, AFolderCopiedOntoItselfStaysAsItIs) {
    folder.Write("program/SModel/chair.qvx", "chair");
    // The trailing slash makes the source string differ from the library's while naming the same
    // folder.
    EXPECT_TRUE(CMainFrameCommands::CopyPackageFolder(library.string() + "/", library.string()));
    EXPECT_FALSE(fs::exists(library / "Der6Era"));
}

TEST(FindFirstDesign, TakesTheFirstDesignInListingOrderAndNoFolder) {
    TempFolder folder;
    // An empty folder gives an empty string.
    EXPECT_EQ(CMainFrameCommands::FindFirstDesign(folder.Path().string()), "");
    fs::create_directories(folder.Path() / "a.dg6");
    folder.Write("b.txt", "");
    folder.Write("c.DG6", "");
    folder.Write("d.dg6", "");
    // The a.dg6 folder and b.txt are passed over, and the upper-case extension still counts as a
    // design.
    EXPECT_EQ(CMainFrameCommands::FindFirstDesign(folder.Path().string()),
              (folder.Path() / "c.DG6").string());
}

}  // namespace
