// A furnished room with a door edited in the running program as a person
// does, the face editor answered through its seam.

#include <array>

#include "RoomProgramFixture.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

// The room with a door put into the wall the camera looks at.
class RoomEditingTest : public RoomProgramTest {
protected:
    // The base SetUp returns early on a failed assertion without stopping this one, so the door is
    // only put in when the program actually started; otherwise it would run on a null frame and
    // view.
    void SetUp() override {
        RoomProgramTest::SetUp();
        if (!HasFatalFailure()) {
            PutDoorIntoTheWall();
        }
    }

    // The face editor as a person uses it: a door from the library in an
    // opening in the middle of the face, standing on the floor.
    FaceEditorAnswer FitDoor(CWallObject& wall, int face) {
        // Stands in for the face editor: the opening is 90 wide, centred on the face and 210 high
        // from the floor, so a face 400 wide gets corners (155, 0) and (245, 210). A door model
        // that cannot be placed gives Cancel, and the wall is left as it was.
        const CVector2F size = wall.GetFaceSize(face);
        auto opening = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kRectangle);
        opening->SetCorners({size.x / 2 - 45.0f, 0.0f}, {size.x / 2 + 45.0f, 210.0f});
        ModelCatalogEntry entry =
            FindModelCatalogueEntry(doc->GetProgramFolder(), doc->GetModelFolder(), "單開門.qvx");
        LibraryPlacingOptions options;
        options.mode = 2;
        const ModelPlacingResult placed = PlaceModelEntry(*doc, entry, {}, options);
        if (placed.placed == nullptr) {
            return FaceEditorAnswer::Cancel;
        }
        // The placed door is held by the opening, which is why deleting the wall is expected to
        // take one model with it.
        opening->model1 = placed.placed;
        // Only the editor callback learns which wall was clicked, so doorWall is set here.
        doorWall = &wall;
        wall.AddFaceItem(std::move(opening));
        return FaceEditorAnswer::Ok;
    }

    void PutDoorIntoTheWall() {
        // The editor callback is in place only while this object lives, that is, for this method's
        // click.
        CScopedFaceEditor editor(
            [this](CWallObject& wall, int face) { return FitDoor(wall, face); });
        const std::optional<wxPoint> wall = FindOnScreen(kWallObjectType);
        ASSERT_TRUE(wall.has_value()) << "no wall in sight";
        // Counted before the click, so that exactly one new model can be checked for.
        const std::size_t models = Count(kModelObjectType);
        Menu('e', 'd');  // 編輯 > 3D-設定門窗/分割/挖洞
        ASSERT_EQ(doc->GetEditMode(), EditMode::kDoorWindow);
        Click(*wall);
        ASSERT_EQ(Count(kModelObjectType), models + 1) << Messages();
        // Relies on the scene appending the new door at the end of its model list.
        door = static_cast<CModelObject*>(Scene().Objects(kModelObjectType).back());
        wallPoint = *wall;
        // After the editor answers Ok, the program is expected to have left door/window mode, so
        // later clicks select instead of opening the editor.
        EXPECT_NE(doc->GetEditMode(), EditMode::kDoorWindow);
        Step("door");
    }

    // Never null in a test body: if FitDoor did not run, the model count assertion in SetUp has
    // already failed fatally, and the body is skipped.
    CWallObject& Wall() { return *doorWall; }

    CModelObject* door = nullptr;
    CWallObject* doorWall = nullptr;
    // The view point where the wall was found, reused by each test to pick the same wall.
    wxPoint wallPoint;
};

TEST_F(RoomEditingTest, DeletingAClickedWallAsksAndOneUndoBringsItBackWithItsDoor) {
    const std::string before = DesignBytes();
    const std::size_t models = Count(kModelObjectType);
    const std::size_t walls = Count(kWallObjectType);
    Click(wallPoint);
    ASSERT_EQ(Scene().Selected(kWallObjectType).size(), 1u);

    // The fixture's prompt handler returns answer, so the question is declined with no dialog;
    // messages is cleared so its front is the delete question.
    answer = PromptAnswer::No;
    messages.clear();
    Key(WXK_DELETE);
    ASSERT_FALSE(messages.empty()) << "Delete asked nothing";
    EXPECT_EQ(messages.front(), "確定刪除牆?");
    EXPECT_EQ(Count(kWallObjectType), walls);
    EXPECT_EQ(DesignBytes(), before);
    Step("kept");

    Click(wallPoint);
    answer = PromptAnswer::Yes;
    Key(WXK_DELETE);
    EXPECT_EQ(Count(kWallObjectType), walls - 1);
    EXPECT_EQ(Count(kModelObjectType), models - 1);
    Step("deleted");

    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kWallObjectType), walls);
    EXPECT_EQ(Count(kModelObjectType), models);
    // Comparing the written design catches any attribute that undo fails to restore, not only the
    // counts.
    EXPECT_TRUE(DesignBytes() == before) << "one undo does not give the design back";
    Step("undone");
}

// Each paste lands 20 further along x and 20 further toward -z than the copied model, so the first
// is at (+20, -20) and the second at (+40, -40); pastes are appended after the existing models, so
// index models + paste - 1 finds them in order. One undo takes only the last paste.
TEST_F(RoomEditingTest, ACopiedModelPastesTwiceFurtherOnAndOneUndoTakesOnePaste) {
    const std::optional<wxPoint> sofa =
        FindOnScreen(kModelObjectType, [this](C3DObject& model) { return &model != door; });
    ASSERT_TRUE(sofa.has_value()) << "no furniture in sight";
    Click(*sofa);
    ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
    auto* copied = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
    const gfx::Vector3 origin = copied->GetPosition();
    const std::size_t models = Count(kModelObjectType);

    Key('c', wxMOD_CONTROL);
    Key('v', wxMOD_CONTROL);
    Key('v', wxMOD_CONTROL);
    ASSERT_EQ(Count(kModelObjectType), models + 2);
    for (int paste = 1; paste <= 2; ++paste) {
        // Labels each failure with the paste it belongs to.
        SCOPED_TRACE(paste);
        const auto* pasted =
            static_cast<C3DObject*>(Scene().Objects(kModelObjectType)[models + paste - 1]);
        const gfx::Vector3 at = pasted->GetPosition();
        EXPECT_FLOAT_EQ(at.x - origin.x, 20.0f * static_cast<float>(paste));
        EXPECT_FLOAT_EQ(at.z - origin.z, -20.0f * static_cast<float>(paste));
    }
    Step("pasted");
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kModelObjectType), models + 1);
    Step("undone");
}

TEST_F(RoomEditingTest, TheWallMenuShowsMirrorImagesAMirrorAndShadowsAndHidesTheWall) {
    Click(wallPoint);
    ASSERT_EQ(Scene().Selected(kWallObjectType).size(), 1u);
    auto& wall = Wall();

    // Each choice must be offered and enabled, or ChooseFromContextMenu returns false and the test
    // stops.
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kShowShadow));
    EXPECT_TRUE(Scene().IsShadowShownOnSelection());
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kShowMirrorImages));
    EXPECT_TRUE(Scene().IsMirrorShownOnSelection());
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kMirrorSurface));
    EXPECT_NE(wall.IsMirror(), 0);
    Step("mirror");

    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kHide));
    EXPECT_NE(wall.IsHidden(), 0);
    Step("hidden");
    // The hidden wall is out of reach: the menu is the one without a
    // selection.
    const std::optional<wxPoint> somewhere = FindOnScreen(kFloorObjectType);
    ASSERT_TRUE(somewhere.has_value());
    // The floor point is clicked first, so the context menu that follows is the one without a
    // selection.
    Click(*somewhere);
    ASSERT_TRUE(ChooseFromContextMenu(*somewhere, context_menu::kShowAll));
    EXPECT_EQ(wall.IsHidden(), 0);
    Step("shown");
}

TEST_F(RoomEditingTest, UndoingAKeyTurnPutsTheModelAndItsSelectionBoxBack) {
    const std::optional<wxPoint> sofa =
        FindOnScreen(kModelObjectType, [this](C3DObject& model) { return &model != door; });
    ASSERT_TRUE(sofa.has_value());
    Click(*sofa);
    ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
    auto* model = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
    // All six placement values are compared, so any change of position or turn counts; the
    // selected view is kept as the picture undo must match.
    const std::array<float, 6> placed = model->GetPlacement();
    const wxImage selected = Step("selected");

    Key(WXK_RIGHT);
    ASSERT_NE(model->GetPlacement(), placed) << "the key did not turn the model";
    EXPECT_FALSE(SamePixels(BackBufferImage(view->GetEngine().GetDevice()), selected))
        << "the turn did not show";
    Step("turned");

    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(model->GetPlacement(), placed);
    ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
    // Matching pixel for pixel checks that the selection box is redrawn where it was, not only
    // that the model is back.
    EXPECT_TRUE(SamePixels(BackBufferImage(view->GetEngine().GetDevice()), selected))
        << "the view does not show the model and its box as they were";
    Step("undone");
}

TEST_F(RoomEditingTest, ADraggedModelMovesAndUndoPutsItBackAndTheMenuAddsALightAndText) {
    const std::optional<wxPoint> sofa =
        FindOnScreen(kModelObjectType, [this](C3DObject& model) { return &model != door; });
    ASSERT_TRUE(sofa.has_value());
    Click(*sofa);
    auto* model = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
    const gfx::Vector3 start = model->GetPosition();
    // The drag covers 60 pixels in ten steps; how far the model moves depends on the camera, so
    // only a lower bound on its combined x and z travel is checked, while undo must restore x and
    // z exactly.
    Drag(*sofa, *sofa + wxPoint(60, 0));
    const gfx::Vector3 moved = model->GetPosition();
    EXPECT_GT(std::abs(moved.x - start.x) + std::abs(moved.z - start.z), 5.0f);
    Step("dragged");
    Key('z', wxMOD_CONTROL);
    EXPECT_FLOAT_EQ(model->GetPosition().x, start.x);
    EXPECT_FLOAT_EQ(model->GetPosition().z, start.z);

    const std::size_t lights = Count(kLightObjectType);
    Menu('e', 'l');  // 編輯 > 3D-新增光源
    EXPECT_EQ(Count(kLightObjectType), lights + 1) << Messages();
    Menu('e', 'r');  // 編輯 > 3D-新增3D文字
    // Expects exactly one text object, so the room starts with none.
    EXPECT_EQ(Count(kText3DObjectType), 1u) << Messages();
    Step("added");
}

TEST_F(RoomEditingTest, AWallFaceIsRefinedAndCutWithAWindowAHoleAndASplitLine) {
    Click(wallPoint);
    const int parts = Wall().GetMaterialCount();
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kRefine));
    bool refined = false;
    // The wall counts as refined when any of its refine records has a nonzero flag.
    for (const RefineRecord& record : Wall().GetRefineRecords()) {
        refined = refined || record.flag != 0;
    }
    EXPECT_TRUE(refined);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "細化處理完成!"), messages.end());
    Step("refined");

    // A window beside the door, a round hole above it and a split line.
    const std::vector<wxPoint> closed = PointsShowing(&Wall());
    // Looking for the wall picked other things: the wall is clicked again.
    Click(wallPoint);
    // Worked through for a face 400 wide: the window spans x 270 to 370 and y 90 to 190, and the
    // split line sits at height 230.
    CScopedFaceEditor editor([](CWallObject& wall, int face) {
        const CVector2F size = wall.GetFaceSize(face);
        auto window = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kRectangle);
        window->SetCorners({size.x / 2 + 70.0f, 90.0f}, {size.x / 2 + 170.0f, 190.0f});
        wall.AddFaceItem(std::move(window));
        auto hole = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kCircle);
        hole->SetCorners({size.x / 2 - 120.0f, 160.0f}, {size.x / 2 - 120.0f, 185.0f});
        wall.AddFaceItem(std::move(hole));
        auto line = std::make_unique<WallFaceItem>(face, 0, WallFaceItem::kHorizontalSplitLine);
        line->SetCorners({0.0f, 230.0f}, {0.0f, 230.0f});
        wall.AddFaceItem(std::move(line));
        return FaceEditorAnswer::Ok;
    });
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kWallItems));
    EXPECT_GT(Wall().GetMaterialCount(), parts);
    Step("window");
    // Through the window and the hole the view sees past the wall.
    const std::vector<wxPoint> open = PointsShowing(&Wall());
    // On the 8-pixel grid, more than 20 points that picked the wall before must now pick something
    // behind it.
    EXPECT_GT(closed.size(), open.size() + 20) << closed.size() << " points on the wall before";
    // The one message expected is the refine report, which is still in the list; the cutting
    // itself adds none.
    EXPECT_EQ(messages.size(), 1u) << Messages();
}

TEST_F(RoomEditingTest, ASavedDesignReopensWithTheSameCutFacesAndNoMessage) {
    Click(wallPoint);
    Key('s', wxMOD_CONTROL);
    // The save finishes through the event loop, so the test waits for the modified flag to clear.
    ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; }));
    const std::string saved = ReadFile(design);
    const std::string cut = DesignBytes();
    const int parts = Wall().GetMaterialCount();
    const std::size_t models = Count(kModelObjectType);
    const auto& walls = Scene().Objects(kWallObjectType);
    // The wall's index is kept rather than its pointer, because the objects go with the frame; the
    // reopened scene is expected to hold its walls in the same order.
    const auto wallIndex = std::find(walls.begin(), walls.end(), doorWall) - walls.begin();
    frame->Destroy();
    // Set to null so that TearDown does not destroy the frame a second time.
    frame = nullptr;
    DrainEvents();

    // Cleared so that any message raised while reopening shows up in the check below.
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(models));
    doorWall = static_cast<CWallObject*>(Scene().Objects(kWallObjectType)[wallIndex]);
    EXPECT_EQ(Wall().GetMaterialCount(), parts);
    EXPECT_TRUE(DesignBytes() == cut) << "the reopened design differs from the saved one";
    EXPECT_TRUE(messages.empty()) << Messages();
    Step("reopened");
    EXPECT_FALSE(saved.empty());
}

}  // namespace
