/*
 * Tests for the document's file services, run against real files written into temporary folders.
 * They cover backup rotation beside a saved design, spotting other files a save would overwrite,
 * searching folder trees containing symlinks, loading title frames, showing the background picture
 * when a design opens, shifting a whole design, and starting background music. The title-frame,
 * picture and shift tests build on the DesignFileTest fixture to write a design and read it back.
 * The music test builds its document on a fake main window so that starting and stopping its timer
 * can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignFileFixture.h"
#include "document/DesignBackups.h"
#include "document/DesignCompanionFiles.h"
#include "document/DesignScene.h"
#include "document/DocumentFileSearch.h"
#include "document/MusicPlayerLink.h"
#include "document/ViewPointTable.h"
#include "foundation/Segment2F.h"
#include "objects/2DChainShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first so cases can name nested paths directly; binary mode keeps the
// text byte for byte.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Backups

TEST(DesignBackupsTest, RotationKeepsTheLastVersionsBesideTheDesign) {
    // Each case lists the design's name, the number of backup copies kept, and the folder's
    // contents before and after a save, keyed by file name.
    struct Case {
        const char* what;
        const char* design;
        int copies;
        std::map<std::string, std::string> before;
        std::map<std::string, std::string> after;
    };
    // The fourth case shows the naming rule: "house.dg" is 8 characters, so dropping four leaves
    // "hous", and its backup is "hous.bak".
    const std::vector<Case> cases = {
        {"one copy: the old backup gives way to the version replaced",
         "house.dg6",
         1,
         {{"house.dg6", "v2"}, {"house.bak", "v1"}},
         {{"house.dg6", "v3"}, {"house.bak", "v2"}}},
        {"two copies: the backups move on by one",
         "house.dg6",
         2,
         {{"house.dg6", "v3"}, {"house.bak", "v2"}, {"house.bak1", "v1"}},
         {{"house.dg6", "v4"}, {"house.bak", "v3"}, {"house.bak1", "v2"}}},
        {"no copies: nothing is written or removed",
         "house.dg6",
         0,
         {{"house.dg6", "v1"}, {"house.bak", "v0"}},
         {{"house.dg6", "v2"}, {"house.bak", "v0"}}},
        {"the base drops four characters whatever the extension",
         "house.dg",
         1,
         {{"house.dg", "v1"}},
         {{"house.dg", "v2"}, {"hous.bak", "v1"}}},
        {"a design new on disk has no version to keep", "house.dg6", 2, {}, {{"house.dg6", "v1"}}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const auto& [name, text] : c.before) {
            WriteText(folder.Path() / name, text);
        }
        const fs::path design = folder.Path() / c.design;
        // The backups object is made before the save replaces the design, and Rotate runs after
        // the replacement.
        CDesignBackups backups(design.string(), c.copies);
        // The save replaces the design as the atomic writer does: a new file
        // renamed over the old one.
        WriteText(folder.Path() / "new.tmp", c.after.at(c.design));
        fs::rename(folder.Path() / "new.tmp", design);
        // Rotate reports success in each case, including when no copies are kept and when there
        // was no earlier design.
        EXPECT_TRUE(backups.Rotate()) << c.what;

        std::map<std::string, std::string> after;
        // The whole folder is compared, so a leftover temp file, a missing backup or an extra one
        // all fail the case.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            after[entry.path().filename().string()] = ReadText(entry.path());
        }
        EXPECT_EQ(after, c.after) << c.what;
    }
}

// ---- Files beside a design

// What a save would replace beside the chosen design though the chooser
// asked only about the design file: another design's picture, recording and
// backups (named alike whatever the case of ".dg6"), or files of no design;
// never the chosen design's own.
TEST(DesignCompanionFilesTest, ASaveFindsTheFilesItWouldReplaceUnasked) {
    // Each case lists the files already in the folder and the number of backup copies kept, with
    // the chosen design always "Kit.dg6".
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int copies;
        // "" when nothing is found; else the other design, then the files.
        std::string found;
    };
    // With one copy kept, "Kit.DG6" claims Kit.bmp, Kit.rcd and Kit.bak. With none kept Kit.bak
    // drops out, and with two kept, Kit.bak1 joins the files of no design.
    const std::vector<Case> cases = {
        {"a design whose extension differs only in case",
         {"Kit.DG6", "Kit.bmp", "Kit.rcd", "Kit.bak"},
         1,
         "Kit.DG6: Kit.bmp Kit.rcd Kit.bak"},
        {"backups not kept are not touched",
         {"Kit.DG6", "Kit.bmp", "Kit.bak"},
         0,
         "Kit.DG6: Kit.bmp"},
        {"the chosen design's own files", {"Kit.dg6", "Kit.bmp", "Kit.rcd", "Kit.bak"}, 1, ""},
        {"the chosen design's files that another shares",
         {"Kit.dg6", "Kit.DG6", "Kit.rcd"},
         1,
         "Kit.DG6: Kit.rcd"},
        {"a design whose name differs in case elsewhere keeps its own",
         {"KIT.dg6", "KIT.bmp"},
         1,
         ""},
        {"files of no design", {"Kit.bmp", "Kit.bak1", "Kit.txt"}, 2, ": Kit.bmp Kit.bak1"},
        {"nothing there yet", {}, 1, ""},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const std::string& name : c.before) {
            WriteText(folder.Path() / name, name);
        }
        const std::optional<UnaskedCompanionFiles> unasked =
            FindUnaskedCompanionFiles((folder.Path() / "Kit.dg6").string(), c.copies);
        std::string found;
        // The result is rendered as the other design, a colon, then the bare names of the files.
        // Files of no design give an empty name before the colon.
        if (unasked) {
            found = unasked->otherDesign + ":";
            for (const std::string& file : unasked->files) {
                found += " " + fs::path(file).filename().string();
            }
        }
        EXPECT_EQ(found, c.found) << c.what;
    }
}

// ---- Tree searches

class TreeSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // root/a/loop leads back to root; root/a/b holds the file, and so do
        // a dot folder and a folder reached only through a symlink.
        WriteText(Root() / "a" / "b" / "lamp.dxf", "found");
        WriteText(Root() / ".cache" / "lamp.dxf", "hidden");
        WriteText(m_outside.Path() / "only.dxf", "outside");
        WriteText(Root() / "a" / "b" / "Case.dxf", "upper");
        // This loop makes root/a/loop point back at root, so a search that followed links would
        // never end.
        fs::create_directory_symlink(Root(), Root() / "a" / "loop");
        // The only copy of only.dxf is reachable only through this link.
        fs::create_directory_symlink(m_outside.Path(), Root() / "0linked");
    }
    fs::path Root() const { return m_root.Path(); }

private:
    TempFolder m_root;
    TempFolder m_outside;
};

TEST_F(TreeSearchTest, SearchesEndThroughASymlinkCycleAndNeverEnterLinkedOrDotFolders) {
    const std::string root = Root().string();
    const std::string expected = (Root() / "a" / "b" / "lamp.dxf").string();
    // The dot folder also holds lamp.dxf, but only the copy under a/b is returned, and only.dxf
    // behind the link is not found at all.
    EXPECT_EQ(FindFileInTree(root, "lamp.dxf"), expected);
    EXPECT_EQ(FindFileInTree(root, "only.dxf"), "");

    // Only the file name after the last backslash is searched for; on success the path is
    // rewritten to the file found.
    std::string path = "C:\\old\\lamp.dxf";
    EXPECT_TRUE(SearchFileInTree(root, path));
    EXPECT_EQ(path, expected);

    std::string outside = "C:\\old\\only.dxf";
    EXPECT_FALSE(SearchFileInTree(root, outside));
    // A failed search leaves the caller's path unchanged.
    EXPECT_EQ(outside, "C:\\old\\only.dxf");
}

TEST_F(TreeSearchTest, SearchComparesNamesByteForByteAndLeavesAnExistingPath) {
    const std::string root = Root().string();
    std::string lower = "/gone/case.dxf";
    // The tree holds "Case.dxf", so the lower-case name does not match.
    EXPECT_FALSE(SearchFileInTree(root, lower));
    EXPECT_EQ(lower, "/gone/case.dxf");

    const std::string existing = (Root() / ".cache" / "lamp.dxf").string();
    std::string path = existing;
    // The path already names a file, which lies in the dot folder, so no search is made and the
    // call reports false.
    EXPECT_FALSE(SearchFileInTree(root, path)) << "an existing path is not searched";
    EXPECT_EQ(path, existing);
}

// ---- Title frames

class FileServicesTest : public DesignFileTest {
protected:
    // Adds a 100-unit horizontal line starting at (x, 0) to the scene and returns it.
    C2DLineShape* AddLine(int x) {
        auto line = std::make_unique<C2DLineShape>();
        line->SetPoints({x, 0}, {x + 100, 0});
        return Add(std::move(line));
    }
    // A frame of a line and a rectangle, written by the design writer into
    // a sub-folder of the program's title-frame folder; the scene is empty
    // of plan shapes again afterwards.
    fs::path WriteFrameFile() {
        AddLine(0);
        auto rect = std::make_unique<C2DRectShape>();
        rect->SetRect({0, 0, 2970, 2100});
        Add(std::move(rect));
        // The frame is stored under an A4 sub-folder, so finding it requires searching below the
        // title-frame folder.
        const fs::path path = PathOf("2D圖框") / "A4" / "frame.dg6";
        WriteText(path, WriteDesignBytes());
        scene->DeletePlanShapes();
        return path;
    }
};

TEST_F(FileServicesTest, AFrameFoundInTheProgramFolderFillsTheTitleFrameListsOnly) {
    WriteFrameFile();
    C2DLineShape* own = AddLine(500);
    view.storedIdCounter = 42.0;

    // The Z: folder does not exist; the frame is found by its file name in the program's
    // title-frame folder.
    doc->Load2DTitleFrame("Z:\\frames\\frame.dg6");

    EXPECT_EQ(scene->TitleFrame(kLineShapeType).size(), 1u);
    EXPECT_EQ(scene->TitleFrame(kRectShapeType).size(), 1u);
    // The frame's line and rectangle go only into the title-frame lists; the scene's own line
    // stays the only line shape and no rectangle is added.
    EXPECT_EQ(scene->Objects(kLineShapeType), std::vector<CDesignObject*>{own});
    EXPECT_TRUE(scene->Objects(kRectShapeType).empty());
    EXPECT_EQ(planView.redraws, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileServicesTest, AMissingFrameLeavesThePlanAsItWasWithoutAMessage) {
    WriteFrameFile();
    doc->Load2DTitleFrame("Z:\\frames\\frame.dg6");
    const std::vector<CDesignObject*> frame = scene->TitleFrame(kLineShapeType);
    const int redraws = planView.redraws;

    // No frame of this name exists anywhere, so the earlier frame, the redraw count and the
    // message list must all be untouched.
    doc->Load2DTitleFrame("Z:\\frames\\none.dg6");

    EXPECT_EQ(scene->TitleFrame(kLineShapeType), frame);
    EXPECT_EQ(planView.redraws, redraws);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileServicesTest, ADesignNamingAFrameOpensWithItAndKeepsItsOwnFront) {
    const fs::path frame = WriteFrameFile();
    AddLine(500);
    doc->SetTitleFrameFile(frame.string());
    view.storedIdCounter = 7.0;
    // View and scene both hold 7 when the design is written, so a 7 after reading can only come
    // from the design.
    scene->SetObjectIdCounter(7.0);
    const std::string design = WriteDesignBytes();
    scene->DeletePlanShapes();
    // The counter is zeroed so the read has to restore it.
    view.storedIdCounter = 0.0;

    // Reading the design also loads the frame file it names.
    ASSERT_TRUE(Read(design));

    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 1u);
    EXPECT_EQ(scene->TitleFrame(kLineShapeType).size(), 1u);
    EXPECT_EQ(scene->TitleFrame(kRectShapeType).size(), 1u);
    EXPECT_EQ(view.storedIdCounter, 7.0) << "the frame's front reaches no view";
    EXPECT_EQ(doc->GetTitleFrameFile(), frame.string());
}

// ---- Background picture

class PictureView : public Fake3DView {
public:
    // Records every picture the document asks for, including an empty name.
    void SetBackgroundPicture(const std::string& file) override { pictures.push_back(file); }
    std::vector<std::string> pictures;
};

TEST_F(FileServicesTest, AnOpenedDesignShowsItsPictureAndDefaultKeepsTheOneThereIs) {
    PictureView pictures;
    pictures.scene = scene.get();
    doc->Attach3DView(&pictures);
    const std::string sky = PathOf("BG/sky.jpg").string();
    WriteText(sky, "picture");
    struct Case {
        std::string stored;
        std::vector<std::string> shown;
    };
    for (const Case& c :
         std::vector<Case>{{sky, {sky}}, {"Default", {}}, {"", {}}, {"/gone/lost.jpg", {}}}) {
        doc->Settings().bgFileName3D = c.stored;
        const std::string design = WriteDesignBytes();
        pictures.pictures.clear();
        ASSERT_TRUE(Read(design)) << c.stored;
        EXPECT_EQ(pictures.pictures, c.shown) << c.stored;
    }

    pictures.pictures.clear();
    // "Default" makes no call, while the empty name that follows makes one call with "".
    doc->Set3DBackgroundImage("Default");
    doc->Set3DBackgroundImage("");
    EXPECT_EQ(pictures.pictures, std::vector<std::string>{""}) << "an empty name removes it";
    // The local view dies at the end of the test, so the fixture's view is attached again.
    doc->Attach3DView(&view3D);
}

// ---- Shifting the design

class OutlinedModel : public CTest3DObject {
public:
    OutlinedModel() : CTest3DObject(kModelObjectType) {}
    // Sets the protected plan outline directly so the shift can be checked on it.
    void SetOutline(std::vector<CSegment2F> outline) { m_planOutline = std::move(outline); }
};

TEST_F(FileServicesTest, ShiftMovesEveryObjectOnceAndOnlyAMoveModifies) {
    struct Case {
        float dx;
        float dy;
        int modified;
    };
    // The case with a zero shift must leave the design unmodified; the case shifting by (100, 50)
    // must mark it modified.
    for (const Case c : {Case{0.0f, 0.0f, 0}, Case{100.0f, 50.0f, 1}}) {
        // Each case empties the scene and clears the modified flag first, so both cases start from
        // the same state.
        scene->DeletePlanShapes();
        scene->ClearScene();
        doc->SetDesignModified(0);
        C2DLineShape* line = AddLine(10);
        // A chain is drawn from its members: the line moves once.
        auto chain = std::make_unique<C2DChainShape>();
        // The line sits both in the scene and in the chain, yet must be shifted only once.
        chain->AddLast(line);
        Add(std::move(chain));
        auto model = std::make_unique<OutlinedModel>();
        model->SetPosition(200.0f, 0.0f, -300.0f);
        model->SetOutline({CSegment2F({1, 2}, {3, 4}), CSegment2F()});
        OutlinedModel* placed = model.get();
        scene->AddObjectIfAbsent(kModelObjectType, model.release());
        auto point = std::make_shared<ViewPointRecord>();
        point->x = 5.0f;
        point->z = -5.0f;
        doc->ViewPoints() = {point};

        doc->ShiftDesign(c.dx, c.dy);

        const auto* moved = static_cast<C2DLineShape*>(scene->Objects(kLineShapeType)[0]);
        // For (100, 50) the line's start goes from (10, 0) to (110, 50); a double move would give
        // 210.
        EXPECT_EQ(moved->GetStartPoint().x, 10 + static_cast<int>(c.dx));
        EXPECT_EQ(moved->GetStartPoint().y, static_cast<int>(c.dy));
        EXPECT_EQ(placed->GetPosition().x, 200.0f + c.dx);
        // Plan y maps to negative z, so the model's z goes from -300 to -350 for a dy of 50.
        EXPECT_EQ(placed->GetPosition().z, -300.0f - c.dy);
        ASSERT_EQ(placed->GetPlanOutline().size(), 2u);
        // The first outline segment's start goes from (1, 2) to (101, 52).
        EXPECT_EQ(placed->GetPlanOutline()[0].start, CVector2F(1 + c.dx, 2 + c.dy));
        EXPECT_TRUE(placed->GetPlanOutline()[1].IsZero()) << "separators stay where they are";
        EXPECT_EQ(point->x, 5.0f + c.dx);
        // The view point moves like the model: x 5 becomes 105 and z -5 becomes -55.
        EXPECT_EQ(point->z, -5.0f - c.dy);
        EXPECT_EQ(doc->GetDesignModified(), c.modified);
    }
}

// ---- Music

class FakeMusicPlayer : public IMusicPlayer {
public:
    // Records each path; whether the open succeeds is set through opens.
    bool Open(const std::string& path) override {
        opened.push_back(path);
        return opens;
    }
    bool Play() override {
        ++plays;
        return true;
    }
    // The calls these tests do not use answer with failure values.
    bool Close() override { return false; }
    bool Stop() override { return false; }
    bool GetLength(int&, int&) override { return false; }
    int GetPositionMinutes() override { return -1; }
    int GetPositionSeconds() override { return -1; }
    bool SeekTo(int, int) override { return false; }
    bool opens = true;
    std::vector<std::string> opened;
    int plays = 0;
};

class MusicTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The document is built on the fake window so its timers can be watched.
        doc = std::make_unique<CHousDoc>(&window);
        doc->Settings().music = "/music/song.mid";
        // Timer 3 is started beforehand so that it can be seen being stopped.
        window.timers[3] = 2000;
    }
    FakeMainWindow window;
    std::unique_ptr<CHousDoc> doc;
};

TEST_F(MusicTest, MusicPlaysWithItsTimerOnlyWhenThePlayerOpensTheFile) {
    doc->PlayBackgroundMusic();
    // Without a player, timer 3 is stopped and nothing plays.
    EXPECT_EQ(window.timers.count(3), 0u) << "no player: no music and no timer";

    auto player = std::make_shared<FakeMusicPlayer>();
    doc->MusicPlayer() = player;
    doc->PlayBackgroundMusic();
    EXPECT_EQ(player->opened, std::vector<std::string>{"/music/song.mid"});
    EXPECT_EQ(player->plays, 1);
    // After a successful open and play, timer 3 runs at 2000 ms.
    EXPECT_EQ(window.timers.at(3), 2000);

    player->opens = false;
    // When the player cannot open the file, play is not called and timer 3 is stopped.
    doc->PlayBackgroundMusic();
    EXPECT_EQ(player->plays, 1);
    EXPECT_EQ(window.timers.count(3), 0u);
}

}  // namespace
