#include "foundation/PackageUnpacker.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "PackageWriter.h"
#include "foundation/Prompt.h"
#include "support/RecordingProgress.h"
#include "support/ResourceUse.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every file and folder under root, relative to it, with a file's bytes (a
// folder maps to "/").
std::map<std::string, std::string> TreeOf(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            tree[relative] = "/";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            tree[relative] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return tree;
}

std::string Bytes(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131 + static_cast<std::size_t>(seed) * 7 + i / 97) % 251);
    }
    return bytes;
}

class PackageUnpackerTest : public ::testing::Test {
protected:
    // The package, written with the method, unpacked into a fresh folder.
    int Unpack(int method, const std::string& content, const PackageUnpackMonitor& monitor = {}) {
        const fs::path package = folder.Path() / "in.sca6";
        EXPECT_TRUE(WritePackageBytes(package, method, content));
        return UnpackPackageFile(destination.string(), package.string(), monitor);
    }

    TempFolder folder;
    const fs::path destination = folder.Path() / "out" / "tmp";
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    }};
};

TEST_F(PackageUnpackerTest, WellFormedPackagesUnpackAlikeInEveryMethod) {
    const std::string dxf = Bytes(5000, 1);
    const std::string block = Bytes(4096, 2);
    const std::string big = Bytes(2'500'000, 3);
    struct Case {
        const char* name;
        std::vector<PackageEntry> entries;
        std::map<std::string, std::string> tree;
    };
    const std::vector<Case> cases = {
        {"end marker only", {}, {}},
        {"a folder, then a file right after its header",
         {PackageFolder("STexture"), PackageFile("STexture\\wood.bmp", "BMwood")},
         {{"STexture", "/"}, {"STexture/wood.bmp", "BMwood"}}},
        {"a file one block and a remainder long, in a folder of its own",
         {PackageFile("2DMap\\a.dxf", dxf)},
         {{"2DMap", "/"}, {"2DMap/a.dxf", dxf}}},
        // Large files are written in pieces of a megabyte.
        {"a file of several pieces and a remainder",
         {PackageFile("STexture\\big.bmp", big)},
         {{"STexture", "/"}, {"STexture/big.bmp", big}}},
        {"an empty file and one of exactly one block",
         {PackageFile("empty.txt", ""), PackageFile("SModel\\block.qvx", block)},
         {{"empty.txt", ""}, {"SModel", "/"}, {"SModel/block.qvx", block}}},
        // 許 is B3 5C in CP950: its trail byte is no level separator.
        {"a name whose CP950 bytes hold a backslash",
         {PackageFile("STexture\\許功蓋.bmp", "x")},
         {{"STexture", "/"}, {"STexture/許功蓋.bmp", "x"}}},
        // "~~ALL" beside "~~FN" in the window is an entry, not the end.
        {"a name holding the end marker",
         {PackageFile("~~ALL.txt", "abc")},
         {{"~~ALL.txt", "abc"}}},
        // Levels differing only in case are one folder, as where packages
        // are made.
        {"levels in two cases",
         {PackageFile("SModel\\a.qvx", "a"), PackageFile("smodel\\Der\\b.qvx", "b"),
          PackageFile("SMODEL\\der\\c.qvx", "c")},
         {{"SModel", "/"},
          {"SModel/a.qvx", "a"},
          {"SModel/Der", "/"},
          {"SModel/Der/b.qvx", "b"},
          {"SModel/Der/c.qvx", "c"}}},
    };
    for (int method : {-1, 0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(method));
            fs::remove_all(folder.Path() / "out");
            EXPECT_EQ(Unpack(method, EncodePackageContent(c.entries)), 1);
            EXPECT_EQ(TreeOf(destination), c.tree);
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PackageUnpackerTest, ExistingFilesAreOverwrittenAndATrailingSlashChangesNothing) {
    // Stored packages are copied from their file, coded ones from memory.
    for (int method : {-1, 1}) {
        SCOPED_TRACE(method);
        folder.Write("out/tmp/a.txt", "an older and longer file");
        const fs::path package = folder.Path() / "in.sca6";
        ASSERT_TRUE(WritePackage(package, method, {PackageFile("a.txt", "new")}));
        EXPECT_EQ(UnpackPackageFile(destination.string() + "/", package.string()), 1);
        EXPECT_EQ(TreeOf(destination), (std::map<std::string, std::string>{{"a.txt", "new"}}));
    }
}

// A stored package's files are copied file to file, inside the kernel where
// both files are on one file system and through memory across two.
TEST_F(PackageUnpackerTest, AStoredPackageUnpacksOntoAnotherFileSystem) {
    struct stat temp {};
    struct stat shared {};
    if (::stat(folder.Path().c_str(), &temp) != 0 || ::stat("/dev/shm", &shared) != 0 ||
        temp.st_dev == shared.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    std::string other = "/dev/shm/velmora-test-XXXXXX";
    ASSERT_NE(mkdtemp(other.data()), nullptr);
    const std::string big = Bytes(2'500'000, 9);
    const fs::path package = folder.Path() / "in.sca6";
    ASSERT_TRUE(WritePackageBytes(
        package, -1,
        EncodePackageContent({PackageFolder("STexture"), PackageFile("STexture\\big.bmp", big),
                              PackageFile("a.txt", "abc")})));
    EXPECT_EQ(UnpackPackageFile(other, package.string()), 1);
    const std::map<std::string, std::string> tree = TreeOf(other);
    fs::remove_all(other);
    EXPECT_EQ(tree, (std::map<std::string, std::string>{
                        {"STexture", "/"}, {"STexture/big.bmp", big}, {"a.txt", "abc"}}));
}

TEST_F(PackageUnpackerTest, AMissingPackageCreatesNothing) {
    EXPECT_EQ(UnpackPackageFile(destination.string(), (folder.Path() / "none.sca6").string()), 0);
    EXPECT_FALSE(fs::exists(folder.Path() / "out"));
}

// The unpacker writes whatever a package names: a name that would leave the
// destination, or take the place of the file the content once went through,
// ends the unpack before anything is written for it.
TEST_F(PackageUnpackerTest, NamesLeadingOutOfTheDestinationEndTheUnpack) {
    const char* const names[] = {"..\\..\\x",    "/x",           "\\x",     "C:x",
                                 "C:\\x",        "a\\..\\..\\x", "a\\.\\x", "a/../../x",
                                 "~tmpfile.tmp", "~TmpFile.TMP", ""};
    for (const char* name : names) {
        for (bool folderEntry : {false, true}) {
            SCOPED_TRACE(std::string(name) + (folderEntry ? " (folder)" : " (file)"));
            fs::remove_all(folder.Path() / "out");
            const PackageEntry entry =
                folderEntry ? PackageFolder(name) : PackageFile(name, "planted");
            EXPECT_EQ(Unpack(1, EncodePackageContent({entry})), 0);
            // Only the package and the empty destination are there.
            std::vector<std::string> names;
            for (const auto& [name, bytes] : TreeOf(folder.Path())) {
                names.push_back(name);
            }
            EXPECT_EQ(names, (std::vector<std::string>{"in.sca6", "out", "out/tmp"}));
        }
    }
}

TEST_F(PackageUnpackerTest, DamagedContentIsRefused) {
    const std::string good = EncodePackageContent({PackageFile("a.txt", "abc")});
    const char* const contents[] = {
        "a.txt~~FN3abc~~ALL",           // no size marker
        "a.txt~~FN~~FSabc~~ALL",        // an empty size
        "a.txt~~FS3~~FNabc~~ALL",       // the markers the wrong way round
        "a.txt~~FN10~~FSabc~~ALL",      // a file longer than what follows
        "a.txt~~FN99999999999~~FSabc",  // a size beyond 32 bits
        "a.txt~~FN3~~FSabc",            // no end marker
        "\xB3~~FN3~~FSabc~~ALL",        // a name with no CP950 reading
        "",
    };
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        fs::remove_all(folder.Path() / "out");
        EXPECT_EQ(Unpack(-1, content), 0);
    }
    // A coded stream cut short is refused, whatever it still decodes to.
    const std::string long_content =
        EncodePackageContent({PackageFile("a.bin", Bytes(20000, 3)), PackageFile("b.txt", "b")});
    for (int method : {0, 1, 2}) {
        SCOPED_TRACE(method);
        const fs::path whole = folder.Path() / "whole.sca6";
        ASSERT_TRUE(WritePackageBytes(whole, method, long_content));
        const std::string bytes = folder.Read("whole.sca6");
        const fs::path cut = folder.Write("cut.sca6", bytes.substr(0, bytes.size() - 8));
        EXPECT_EQ(UnpackPackageFile(destination.string(), cut.string()), 0);
    }
    EXPECT_TRUE(messages.empty());
}

// The length in a container's header is only a bound: a small file claiming
// 4 GB delivers what its stream holds, without that much memory.
TEST_F(PackageUnpackerTest, AHeaderClaimingGigabytesCostsOnlyWhatTheStreamHolds) {
    const fs::path package = folder.Path() / "in.sca6";
    ASSERT_TRUE(WritePackage(package, 1, {PackageFile("a.txt", "abc")}));
    std::string bytes = folder.Read("in.sca6");
    bytes.replace(8, 4, "\xFF\xFF\xFF\xFF");
    folder.Write("in.sca6", bytes);
    int result = -1;
    const ResourceUse use = MeasureResourceUse(
        [&] { result = UnpackPackageFile(destination.string(), package.string()); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(folder.Read("out/tmp/a.txt"), "abc");
    EXPECT_LT(use.peakGrowthBytes, std::int64_t{64} << 20);
}

TEST_F(PackageUnpackerTest, ProgressStepsThroughTheUnpackAndACancelEndsIt) {
    const std::string content = EncodePackageContent(
        {PackageFile("a.bin", Bytes(3'000'000, 4)), PackageFile("b.bin", Bytes(3'000'000, 5))});
    RecordingProgress recording;
    {
        std::unique_ptr<IOperationProgress> window = OpenProgressWindow({"unpacking", 100});
        int polls = 0;
        EXPECT_EQ(Unpack(-1, content, {window.get(), [&] { return ++polls < 0; }}), 1);
        EXPECT_GT(polls, 2);
    }
    ASSERT_EQ(recording.windows.size(), 1u);
    EXPECT_EQ(recording.windows[0].steps, kPackageUnpackSteps);

    // A stored package has nothing to decode: it is polled between the
    // megabytes of each file. A coded one is polled while it is decoded,
    // then likewise.
    const struct {
        int method;
        int cancelAt;
    } cancels[] = {{-1, 1}, {-1, 3}, {1, 1}, {1, 6}, {1, 7}};
    for (const auto& cancel : cancels) {
        SCOPED_TRACE(std::to_string(cancel.method) + " at " + std::to_string(cancel.cancelAt));
        fs::remove_all(folder.Path() / "out");
        int polls = 0;
        EXPECT_EQ(
            Unpack(cancel.method, content, {nullptr, [&] { return ++polls >= cancel.cancelAt; }}),
            0);
        EXPECT_EQ(polls, cancel.cancelAt);
        EXPECT_FALSE(fs::exists(destination / "b.bin"));
    }
}

// A package cut anywhere short of its end marker is refused before a byte
// is written: no file stands half there for the caller to install.
TEST_F(PackageUnpackerTest, APackageCutShortWritesNothing) {
    const std::string whole =
        EncodePackageContent({PackageFile("a.txt", "abc"), PackageFolder("STexture"),
                              PackageFile("STexture\\b.bin", Bytes(9000, 7))});
    const std::string bBytes = "STexture\\b.bin~~FN9000~~FS";
    const std::size_t bContents = whole.find(bBytes) + bBytes.size();
    const std::size_t cuts[] = {bContents + 1, bContents + 4096, bContents + 8999, whole.size() - 1,
                                whole.find("STexture~~FN") + 3};
    for (std::size_t cut : cuts) {
        for (int method : {-1, 1}) {
            SCOPED_TRACE(std::to_string(cut) + ", method " + std::to_string(method));
            fs::remove_all(folder.Path() / "out");
            EXPECT_EQ(Unpack(method, whole.substr(0, cut)), 0);
            EXPECT_TRUE(fs::is_empty(destination));
        }
    }
    // A size running past the end marker is cut short too.
    fs::remove_all(folder.Path() / "out");
    EXPECT_EQ(Unpack(-1, "a.txt~~FN10~~FSabc~~ALL"), 0);
    EXPECT_TRUE(fs::is_empty(destination));
    EXPECT_TRUE(messages.empty());
}

// Folder entries cost a dozen bytes each: each one moves the bar and may be
// aborted, as file entries do.
TEST_F(PackageUnpackerTest, EveryFolderEntryStepsTheProgressAndMayBeCancelled) {
    constexpr int kFolders = 2000;
    std::vector<PackageEntry> entries;
    for (int i = 0; i < kFolders; ++i) {
        entries.push_back(PackageFolder("d" + std::to_string(10000 + i)));
    }
    const std::string content = EncodePackageContent(entries);
    RecordingProgress recording;
    std::unique_ptr<IOperationProgress> window = OpenProgressWindow({"unpacking", 100});
    int polls = 0;
    int stepsAtCancel = -1;
    const int cancelAt = kFolders / 2;
    EXPECT_EQ(Unpack(-1, content,
                     {window.get(),
                      [&] {
                          if (++polls < cancelAt) {
                              return false;
                          }
                          stepsAtCancel = recording.windows[0].steps;
                          return true;
                      }}),
              0);
    EXPECT_EQ(polls, cancelAt);
    // Half the folders, past the decoding's half of the bar.
    EXPECT_GT(stepsAtCancel, kPackageUnpackSteps / 2 + 15);
    EXPECT_LT(stepsAtCancel, kPackageUnpackSteps / 2 + 35);
    const std::size_t made = TreeOf(destination).size();
    EXPECT_GT(made, kFolders / 2 - 5u);
    EXPECT_LT(made, kFolders / 2 + 5u);
}

TEST_F(PackageUnpackerTest, MoreEntriesThanAPackageHoldsAreRefusedWithAMessage) {
    const std::string entry = EncodePackageContent({PackageFolder("a")});
    const std::string oneFolder = entry.substr(0, entry.size() - 5);  // without "~~ALL"
    std::string atLimit;
    for (std::uint64_t i = 0; i < kPackageEntryLimit; ++i) {
        atLimit += oneFolder;
    }
    EXPECT_EQ(Unpack(1, atLimit + "~~ALL"), 1);
    EXPECT_TRUE(messages.empty());

    fs::remove_all(folder.Path() / "out");
    EXPECT_EQ(Unpack(1, atLimit + oneFolder + "~~ALL"), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("超過 65536 個"), std::string::npos) << messages[0];
    EXPECT_TRUE(fs::is_empty(destination));
}

// A path of the given folder levels under the first one, each level a
// short name.
std::string NestedPath(const std::string& first, std::size_t levels) {
    std::string path = first;
    for (std::size_t level = 1; level < levels; ++level) {
        path += "\\l" + std::to_string(level % 10);
    }
    return path;
}

// One entry may name a path of thousands of levels: each level is a folder
// to make and, later, to empty. A package that would go past the depth limit
// is refused before anything is written.
TEST_F(PackageUnpackerTest, DeeplyNestedEntriesAreRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* what;
        PackageEntry deep;
    } cases[] = {
        {"a file", PackageFile(NestedPath("a", kPackageFolderDepthLimit + 1) + "\\f.txt", "x")},
        {"a folder", PackageFolder(NestedPath("a", kPackageFolderDepthLimit + 1))},
        {"a thousand levels", PackageFolder(NestedPath("a", 1000))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.Path() / "out");
        messages.clear();
        std::vector<PackageEntry> entries = {PackageFile("a.txt", "abc"),
                                             PackageFolder("STexture")};
        entries.push_back(c.deep);
        EXPECT_EQ(Unpack(1, EncodePackageContent(entries)), 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("資料夾超過 32 層"), std::string::npos) << messages[0];
        EXPECT_TRUE(fs::is_empty(destination));
    }
    // At the limit it unpacks.
    fs::remove_all(folder.Path() / "out");
    messages.clear();
    const std::string deepest = NestedPath("a", kPackageFolderDepthLimit);
    EXPECT_EQ(Unpack(1, EncodePackageContent({PackageFile(deepest + "\\f.txt", "x")})), 1);
    EXPECT_TRUE(messages.empty());
    std::string local = deepest + "/f.txt";
    std::replace(local.begin(), local.end(), '\\', '/');
    EXPECT_EQ(folder.Read("out/tmp/" + local), "x");
}

// Every folder a package makes counts toward its limit, not only the ones
// its entries name: a small package of few entries cannot make folders by
// the tens of thousands.
TEST_F(PackageUnpackerTest, FoldersOnTheWayToEachFileCountTowardTheLimit) {
    const std::size_t levels = kPackageFolderDepthLimit;
    const std::size_t files = kPackageEntryLimit / levels + 1;
    std::vector<PackageEntry> entries;
    for (std::size_t i = 0; i < files; ++i) {
        entries.push_back(PackageFile(NestedPath("d" + std::to_string(i), levels) + "\\f.txt", ""));
    }
    const std::string content = EncodePackageContent(entries);
    ASSERT_LT(content.size(), 256u * 1024u);
    EXPECT_EQ(Unpack(1, content), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("超過 65536 個"), std::string::npos) << messages[0];
    EXPECT_TRUE(fs::is_empty(destination));

    // Folders named again count once: the same tree under one top folder.
    fs::remove_all(folder.Path() / "out");
    messages.clear();
    std::vector<PackageEntry> shared;
    for (int i = 0; i < 2000; ++i) {
        shared.push_back(PackageFile(NestedPath("d", levels) + "\\f" + std::to_string(i), ""));
    }
    EXPECT_EQ(Unpack(1, EncodePackageContent(shared)), 1);
    EXPECT_TRUE(messages.empty());
}

// Folders are told apart by their names, not by a hash of them: two names
// crafted to share the standard library's string hash, nested level after
// level, would count as one folder each level and make tens of thousands.
TEST_F(PackageUnpackerTest, FolderNamesSharingAHashStillCountApart) {
    const std::string names[2] = {"=-{c\u0392\u00b1YGfF\u00d7\u03b9zzzzzzz",
                                  "=-8}ixj@YG#`^}vHzzzzzzz"};
    const auto hash = [](const std::string& path) { return std::hash<std::string_view>{}(path); };
    ASSERT_EQ(hash(names[0]), hash(names[1]));
    ASSERT_EQ(hash(names[1] + "/" + names[0]), hash(names[1] + "/" + names[1]))
        << "the names no longer collide: the test would not show the fault";
    // 4,096 paths of 32 levels, the first 12 levels picked by the bits of
    // the entry's number: 90,110 folders in all.
    std::vector<PackageEntry> entries;
    for (std::size_t i = 0; i < 4096; ++i) {
        std::string path;
        for (std::size_t level = 0; level < kPackageFolderDepthLimit; ++level) {
            path += (level == 0 ? "" : "\\") + names[level < 12 ? (i >> level) & 1 : 0];
        }
        entries.push_back(PackageFolder(path));
    }
    EXPECT_EQ(Unpack(1, EncodePackageContent(entries)), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("超過 65536 個"), std::string::npos) << messages[0];
    EXPECT_TRUE(fs::is_empty(destination));
}

}  // namespace

namespace {

// The fuzz seeds of the unpacker are what the package writer writes now.
// VELMORA_WRITE_FUZZ_SEEDS=1 writes them afresh.
TEST(PackageUnpacker, FuzzSeedsAreWhatTheWriterWrites) {
    TempFolder folder;
    const fs::path corpus = fs::path(VELMORA_FUZZ_CORPUS_DIR) / "PackageUnpacker";
    const bool rewrite = std::getenv("VELMORA_WRITE_FUZZ_SEEDS") != nullptr;
    const std::vector<PackageEntry> entries = {
        PackageFolder("STexture"), PackageFile("STexture\\許功蓋.bmp", Bytes(300, 6)),
        PackageFile("2DMap\\a.dxf", "0\r\nEOF\r\n"), PackageFile("empty.txt", "")};
    const std::pair<int, const char*> methods[] = {
        {-1, "stored"}, {0, "huffman"}, {1, "lzss"}, {2, "lzw"}};
    for (const auto& [method, name] : methods) {
        const fs::path written = folder.Path() / name;
        ASSERT_TRUE(WritePackage(written, method, entries));
        const std::string bytes = folder.Read(name);
        const fs::path path = corpus / (std::string(name) + "-tree.sca6");
        if (rewrite) {
            fs::create_directories(corpus);
            std::ofstream(path, std::ios::binary) << bytes;
        }
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << path;
    }
}

}  // namespace
