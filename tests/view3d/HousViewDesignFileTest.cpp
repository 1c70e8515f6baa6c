/*
 * Tests saving and opening design files through CHousViewDesignFile over the frame fixture's
 * document and renderer. MakeDesign builds a design with known values and SaveAs writes it;
 * MakeOtherDesign then replaces the view's state. LoadDesign is expected either to bring the saved
 * values back or, when the file is refused, to leave the other design untouched. Save failures,
 * backups, the object id counter on merging, the orthographic preset and the plan's line network
 * are checked the same way. The checks read the messages, fileRequests and chosenFile that the
 * fixture records.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FrameFixture.h"
#include "document/ViewPointTable.h"
#include "objects/2DImageShape.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "platform/image/Image.h"
#include "support/RecordingProgress.h"
#include "view3d/HousViewDesignFile.h"

namespace {

// A 3D view renderer with its design files, a picture to place in the plan
// and a design path in the program folder.
class HousViewDesignFileTest : public SceneFrameTest {
protected:
    // The ground size and grid gap are set within what the settings allow. OnSize runs first so
    // that the device exists before any wall builds a mesh on it.
    void SetUp() override {
        SceneFrameTest::SetUp();
        // A ground the settings allow, so that opening keeps it as it is.
        doc->Settings().length = 3000;
        doc->Settings().width = 2000;
        doc->Settings().gridGap = 50;
        renderer->OnSize(kWindowWidth, kWindowHeight);
        designFile = std::make_unique<CHousViewDesignFile>(*doc, *renderer);
        image::CImage picture;
        ASSERT_TRUE(picture.Create(3, 2));
        // A 3 by 2 image encoded as BMP is the file that each AddPicture loads.
        const std::vector<uint8_t> bmp = picture.Encode(image::ImageFormat::Bmp).value();
        picturePath = PathOf("plan.bmp").string();
        WriteBytes(picturePath, std::string(bmp.begin(), bmp.end()));
        designPath = PathOf("house.dg6").string();
    }
    // The design file goes first, while the document and renderer it was made from still exist.
    void TearDown() override {
        designFile.reset();
        SceneFrameTest::TearDown();
    }

    CDesignScene& Scene() { return renderer->GetScene(); }
    CHousViewCamera& Camera() { return renderer->GetCamera(); }

    // The 3 by 2 picture is drawn at 300 by 200; its x alone tells pictures apart when the load
    // checks read them back.
    void AddPicture(int32_t x) {
        auto* shape = new C2DImageShape();
        EXPECT_EQ(shape->LoadImageFile(picturePath), S_OK);
        shape->SetNaturalSize(3, 2);
        shape->SetSize(300, 200);
        shape->SetPosition(x, 70);
        Scene().AddObjectIfAbsent(kImageShapeType, shape);
    }

    // A design with a picture, a wall, a camera of its own, wireframe
    // display, a shadow colour, a view point and numbered objects.
    void MakeDesign() {
        // Each value set here is checked after the reload: picture x -50, wall number 3, the
        // camera at (10, 20, -300) with heading 0.5 and pitch 0.25, wireframe, the shadow colour,
        // one view point and counter 42.
        AddPicture(-50);
        auto* wall = new CWallObject();
        wall->SetNumber(3);
        wall->SetDevice(renderer->GetEngine().GetDevice());
        wall->SetOutline({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
        ASSERT_NE(wall->BuildMesh(1, 250.0f), 0);
        wall->SetUniformScale(1.0f);
        wall->UpdatePlanOutline();
        Scene().AddObjectIfAbsent(kWallObjectType, wall);
        Camera().SetCameraAngles(0.5, 0.25);
        Camera().SetCameraPosition({10.0f, 20.0f, -300.0f});
        Camera().UpdateCamera();
        renderer->SetWireframe(true);
        designFile->GetFileState().SetShadowColor({0.1f, 0.2f, 0.3f, 0.5f});
        std::vector<std::shared_ptr<ViewPointRecord>> points = {
            std::make_shared<ViewPointRecord>(ViewPointRecord{"客廳", 1, 2, 3, 0.5f, 0.25f})};
        designFile->GetFileState().SetViewPointTable(PackViewPoints(points));
        Scene().SetObjectIdCounter(42.0);
        doc->SetDesignModified(1);
    }

    // Another design in the view: nothing of the saved one is left to find.
    void MakeOtherDesign() {
        // Every value differs from MakeDesign: two pictures at x 5 and 6, the camera reset, the
        // initial shadow, no view points, counter 7, and the path other.dg6 marked modified.
        Scene().ClearScene();
        Scene().DeletePlanShapes();
        AddPicture(5);
        AddPicture(6);
        renderer->ResetCamera();
        designFile->GetFileState().SetShadowColor(CHousViewFileState::kInitialShadowColor);
        designFile->GetFileState().SetViewPointTable({});
        Scene().SetObjectIdCounter(7.0);
        doc->SetDesignPath(PathOf("other.dg6").string());
        doc->SetDesignModified(1);
    }

    std::string SaveAs(const std::string& path) {
        // chosenFile is set before SaveDesign(0), which asks for a file, as the first test's
        // fileRequests show.
        chosenFile = path;
        EXPECT_TRUE(designFile->SaveDesign(0));
        return ReadBytes(path);
    }

    std::string Bytes(std::string_view name) const { return ReadBytes(PathOf(std::string(name))); }

    // This is true only when there is exactly one message and it contains the text.
    bool Mentions(std::string_view text) const {
        return messages.size() == 1 && messages[0].find(text) != std::string::npos;
    }

    std::unique_ptr<CHousViewDesignFile> designFile;
    std::string picturePath;
    std::string designPath;
};

TEST_F(HousViewDesignFileTest, SavedDesignOpensAgainAsItWasSavedAndWritesTheSameBytes) {
    MakeDesign();
    const std::string saved = SaveAs(designPath);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].filter, "QVP6 Design File (*.dg6)|*.dg6||");
    EXPECT_EQ(fileRequests[0].defaultName, "default.dg6");
    EXPECT_EQ(doc->GetDesignPath(), designPath);
    EXPECT_EQ(doc->GetDesignModified(), 0);
    EXPECT_EQ(doc->GetSaving(), 0);
    EXPECT_EQ(doc->GetBusy(), 0);
    // The open dialog's preview beside the design.
    image::CImage thumbnail;
    // The thumbnail is house.bmp next to house.dg6, at 256 by 192.
    ASSERT_TRUE(thumbnail.Load(PathOf("house.bmp").string(), image::ImageFormat::Bmp));
    EXPECT_EQ(thumbnail.GetWidth(), 256);
    EXPECT_EQ(thumbnail.GetHeight(), 192);

    MakeOtherDesign();
    ASSERT_TRUE(designFile->LoadDesign(designPath, false));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(Scene().Objects(kImageShapeType).size(), 1u);
    // Only the saved picture at x -50 remains; the two from MakeOtherDesign are gone.
    EXPECT_EQ(static_cast<C2DImageShape*>(Scene().Objects(kImageShapeType)[0])->GetPosition().x,
              -50.0);
    // The wall's mesh is built on the device the view draws with.
    ASSERT_EQ(Scene().Objects(kWallObjectType).size(), 1u);
    const auto* wall = static_cast<const CWallObject*>(Scene().Objects(kWallObjectType)[0]);
    EXPECT_EQ(wall->GetName(), "牆-3");
    EXPECT_EQ(wall->GetDevice(), renderer->GetEngine().GetDevice());
    ASSERT_NE(wall->GetMesh(), nullptr);
    const gfx::Vector3 eye = Camera().GetCameraPosition();
    EXPECT_EQ(eye.x, 10.0f);
    EXPECT_EQ(eye.y, 20.0f);
    EXPECT_EQ(eye.z, -300.0f);
    EXPECT_FLOAT_EQ(Camera().GetCameraHeading(), 0.5f);
    EXPECT_FLOAT_EQ(Camera().GetCameraPitch(), 0.25f);
    EXPECT_TRUE(renderer->IsWireframe());
    const std::vector<std::shared_ptr<ViewPointRecord>> points =
        UnpackViewPoints(designFile->GetFileState().GetViewPointTable());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->name, "客廳");
    EXPECT_EQ(designFile->GetFileState().GetShadowColor(), (ShadowColor{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(Scene().GetObjectIdCounter(), 42.0);
    EXPECT_EQ(doc->GetDesignPath(), designPath);
    EXPECT_EQ(doc->GetDesignModified(), 0);
    EXPECT_EQ(doc->GetBusy(), 0);

    // What was opened is saved again byte for byte.
    ASSERT_TRUE(designFile->SaveDesign(1));
    EXPECT_TRUE(ReadBytes(designPath) == saved);
}

// While a section is read its window names each object as it comes in.
TEST_F(HousViewDesignFileTest, TheReadProgressNamesEachObject) {
    MakeDesign();
    // A second wall, numbered 8, gives the wall section two objects to name.
    auto* second = new CWallObject();
    second->SetNumber(8);
    second->SetDevice(renderer->GetEngine().GetDevice());
    second->SetOutline({{200, 0}, {200, 100}, {300, 100}, {300, 0}});
    ASSERT_NE(second->BuildMesh(1, 250.0f), 0);
    second->SetUniformScale(1.0f);
    Scene().AddObjectIfAbsent(kWallObjectType, second);
    SaveAs(designPath);
    MakeOtherDesign();

    // The recorder is made before LoadDesign so that the windows opened while reading are
    // recorded.
    RecordingProgress progress;
    ASSERT_TRUE(designFile->LoadDesign(designPath, false));
    const auto walls = std::find_if(progress.windows.begin(), progress.windows.end(),
                                    [](const RecordingProgress::Window& window) {
                                        return window.request.text == "讀取牆資料...";
                                    });
    ASSERT_NE(walls, progress.windows.end());
    // Each text is the window's text followed by a wall's name, in file order, and the count of 2
    // is one step per wall.
    EXPECT_EQ(walls->texts, (std::vector<std::string>{"讀取牆資料...牆-3", "讀取牆資料...牆-8"}));
    EXPECT_EQ(walls->steps, 2);
}

TEST_F(HousViewDesignFileTest, EachSaveMovesTheBackupsOnWhenTheSettingsKeepThem) {
    // With saveCopy 2, after three saves house.bak holds the second version and house.bak1 the
    // first. The third is the design itself, and there is no house.bak2.
    doc->Settings().saveCopy = 2;
    std::vector<std::string> versions;
    for (double counter : {1.0, 2.0, 3.0}) {
        Scene().SetObjectIdCounter(counter);
        versions.push_back(SaveAs(designPath));
    }
    EXPECT_EQ(Bytes("house.bak"), versions[1]);
    EXPECT_EQ(Bytes("house.bak1"), versions[0]);
    EXPECT_FALSE(std::filesystem::exists(PathOf("house.bak2")));

    // With autoBack 0 the fourth save replaces the design but leaves both backups as they were.
    doc->Settings().autoBack = 0;
    Scene().SetObjectIdCounter(4.0);
    const std::string fourth = SaveAs(designPath);
    EXPECT_NE(fourth, versions[2]);
    EXPECT_EQ(Bytes("house.bak"), versions[1]);
    EXPECT_EQ(Bytes("house.bak1"), versions[0]);
}

TEST_F(HousViewDesignFileTest, FailedSaveLeavesTheFileItsBackupsAndTheModifiedFlag) {
    // Three saves leave the design and both backups in place for the failures to keep.
    doc->Settings().saveCopy = 2;
    for (double counter : {1.0, 2.0, 3.0}) {
        Scene().SetObjectIdCounter(counter);
        SaveAs(designPath);
    }
    const std::string missingFolder = PathOf("gone/house.dg6").string();
    // A save-as into a missing folder must fail with a message naming the path. Mode 1 on a
    // read-only design, or with files limited to 100 bytes, must fail with its own message.
    const struct {
        const char* what;
        int mode;
        std::string target;
        std::string_view message;
        bool readOnly;
        rlim_t sizeLimit;
    } cases[] = {
        {"save as into a folder that does not exist", 0, missingFolder, missingFolder, false, 0},
        {"read-only design", 1, designPath, "唯讀", true, 0},
        {"disk full", 1, designPath, "無法儲存", false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        Scene().SetObjectIdCounter(99.0);
        doc->SetDesignModified(1);
        const std::string design = Bytes("house.dg6");
        const std::string newest = Bytes("house.bak");
        const std::string older = Bytes("house.bak1");
        // The folder's entry count is taken so the check below can see that a failed save left no
        // file behind.
        const auto entries = std::distance(std::filesystem::directory_iterator(PathOf("")),
                                           std::filesystem::directory_iterator());
        if (c.readOnly) {
            chmod(designPath.c_str(), 0444);
        }
        chosenFile = c.target;
        {
            // The size limit lives only in this block, so it is gone before the checks read the
            // files.
            std::unique_ptr<ScopedFileSizeLimit> limit;
            if (c.sizeLimit > 0) {
                limit = std::make_unique<ScopedFileSizeLimit>(c.sizeLimit);
            }
            EXPECT_FALSE(designFile->SaveDesign(c.mode));
        }
        // Write permission comes back before the checks and the next case.
        chmod(designPath.c_str(), 0644);
        EXPECT_TRUE(Mentions(c.message)) << (messages.empty() ? "" : messages[0]);
        EXPECT_EQ(Bytes("house.dg6"), design);
        EXPECT_EQ(Bytes("house.bak"), newest);
        EXPECT_EQ(Bytes("house.bak1"), older);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathOf("")),
                                std::filesystem::directory_iterator()),
                  entries);
        EXPECT_EQ(doc->GetDesignPath(), designPath);
        EXPECT_EQ(doc->GetDesignModified(), 1);
        EXPECT_EQ(doc->GetSaving(), 0);
        EXPECT_EQ(doc->GetBusy(), 0);
    }
}

TEST_F(HousViewDesignFileTest, RefusedFileLeavesTheOpenDesignItsPathAndItsFlags) {
    MakeDesign();
    const std::string good = SaveAs(designPath);
    std::string newer = good;
    // bit_cast gives the bit pattern of 6.06 as a float; the loop writes it into the first four
    // bytes, low byte first.
    const auto version = std::bit_cast<uint32_t>(6.06f);
    for (int i = 0; i < 4; ++i) {
        newer[i] = static_cast<char>((version >> (8 * i)) & 0xFF);
    }
    WriteBytes(PathOf("newer.dg6"), newer);
    // cut.dg6 is the first half of a good file, and folder.dg6 is a directory with a design name.
    WriteBytes(PathOf("cut.dg6"), good.substr(0, good.size() / 2));
    std::filesystem::create_directory(PathOf("folder.dg6"));
    MakeOtherDesign();

    // A missing file or a directory gets a message naming it, and merging a newer file is refused
    // just as opening it is.
    const struct {
        const char* file;
        bool merge;
        std::string_view message;
    } cases[] = {
        {"newer.dg6", false, "設計案版本比程式版本還新"},
        {"newer.dg6", true, "設計案版本比程式版本還新"},
        {"cut.dg6", false, "設計案檔案已損壞"},
        {"missing.dg6", false, "missing.dg6"},
        {"folder.dg6", false, "folder.dg6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        // What MakeOtherDesign left is taken before each attempt and must still hold after it,
        // along with showMirror at 1.
        const std::vector<CDesignObject*> pictures = Scene().Objects(kImageShapeType);
        const gfx::Vector3 eye = Camera().GetCameraPosition();
        EXPECT_FALSE(designFile->LoadDesign(PathOf(c.file).string(), c.merge));
        EXPECT_TRUE(Mentions(c.message)) << (messages.empty() ? "" : messages[0]);
        EXPECT_EQ(Scene().Objects(kImageShapeType), pictures);
        EXPECT_EQ(Camera().GetCameraPosition().z, eye.z);
        EXPECT_FALSE(renderer->IsWireframe());
        EXPECT_EQ(designFile->GetFileState().GetViewPointTable(), ViewPointTable{});
        EXPECT_EQ(Scene().GetObjectIdCounter(), 7.0);
        EXPECT_EQ(doc->GetDesignPath(), PathOf("other.dg6").string());
        EXPECT_EQ(doc->GetDesignModified(), 1);
        EXPECT_EQ(doc->GetBusy(), 0);
        EXPECT_EQ(doc->Settings().showMirror, 1);
    }
}

TEST_F(HousViewDesignFileTest, AddedDesignNeverTakesTheObjectIdCounterBack) {
    // A merged design keeps the larger of the two counters: the open 500 over the file's 42, and
    // the file's 900 over the open 10.
    const struct {
        double open;
        double file;
        double after;
    } cases[] = {{500.0, 42.0, 500.0}, {10.0, 900.0, 900.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        Scene().ClearScene();
        Scene().DeletePlanShapes();
        // The picture at x 1 is saved with the file and stays in the scene. Merging adds the saved
        // copy to it and to the picture at x 2, which gives three.
        AddPicture(1);
        Scene().SetObjectIdCounter(c.file);
        SaveAs(designPath);

        AddPicture(2);
        Scene().SetObjectIdCounter(c.open);
        doc->SetDesignModified(0);
        ASSERT_TRUE(designFile->LoadDesign(designPath, true));
        EXPECT_EQ(Scene().GetObjectIdCounter(), c.after);
        EXPECT_EQ(Scene().Objects(kImageShapeType).size(), 3u);
        EXPECT_EQ(doc->GetDesignModified(), 1);
    }
    // Opened in place of the design, the file's own counter holds.
    ASSERT_TRUE(designFile->LoadDesign(designPath, false));
    // Opening in place takes the 900 saved in the last round, and only the file's one picture is
    // left.
    EXPECT_EQ(Scene().GetObjectIdCounter(), 900.0);
    EXPECT_EQ(Scene().Objects(kImageShapeType).size(), 1u);
}

TEST_F(HousViewDesignFileTest, OpeningInAnOrthographicPresetReturnsToPerspective) {
    MakeDesign();
    SaveAs(designPath);
    // Preset 5 turns the orthographic view on before the load.
    Camera().SetOrthoView(5);
    ASSERT_EQ(Camera().IsOrthoOn(), 1);
    ASSERT_TRUE(designFile->LoadDesign(designPath, false));
    // Loading turns it off and puts the saved eye back at z -300.
    EXPECT_EQ(Camera().IsOrthoOn(), 0);
    EXPECT_EQ(Camera().GetCameraPosition().z, -300.0f);
}

// The plan's network of lines belongs to the design that was open: an
// opened or added design has it built again from its own lines.
TEST_F(HousViewDesignFileTest, OpeningOrAddingADesignDropsThePlanLineNetwork) {
    AddPicture(1);
    SaveAs(designPath);
    FakePlanView plan;
    doc->Attach2DView(&plan);
    for (const bool merge : {false, true}) {
        // Each load, whether it opens or merges, must invalidate the line shape cache and nothing
        // else.
        plan.invalidatedCaches.clear();
        EXPECT_TRUE(designFile->LoadDesign(designPath, merge));
        EXPECT_EQ(plan.invalidatedCaches, std::vector<int>{kLineShapeType}) << merge;
    }
    // The plan view lives on the stack, so it is detached before the test ends.
    doc->Attach2DView(nullptr);
}

}  // namespace
