/*
 * These GUI tests cover the tool in edit mode kDxfToStructure, which grows a wall, ceiling or
 * floor from the region that plan lines enclose around a click. Each test adds line shapes to the
 * scene and clicks through the real plan window's mouse handler. It then checks the grown
 * surface's sorted corners, its undo and redo steps, and the progress windows the line processing
 * asked for. The fixture points the scene's render target at EyeOfView so the current storey
 * follows view3D's eye height. The render target is cleared before the plan closes.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "PlanWindow.h"
#include "document/EditMode.h"
#include "foundation/OperationProgress.h"
#include "objects/2DLineShape.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "objects/WallObject.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"

namespace {

// The scene's current storey follows the fake 3D view's eye.
class EyeOfView : public ISceneRenderTarget {
public:
    // view3D belongs to the base fixture, so it is built before this member and is destroyed after
    // it.
    explicit EyeOfView(const Fake3DView& view) : m_view(view) {}
    [[nodiscard]] gfx::Device* GetDevice() const override { return nullptr; }
    void SetDefaultRenderStates() override {}
    void DrawGrid() override {}
    [[nodiscard]] bool IsOrthographic() const override { return false; }
    // Setting view3D.eye.y is how a test moves the height the scene reads through this target.
    [[nodiscard]] float GetEyeHeight() const override { return m_view.eye.y; }

private:
    const Fake3DView& m_view;
};

// Counts the progress windows opened and keeps their texts and ranges.
class ProgressLog : public IOperationProgress {
public:
    // Steps are ignored; the fixture's factory records each window's request instead.
    void StepIt() override {}
};

// The real plan frame and view over a scene of plan lines; clicks go
// through the view's mouse handler. 2 cm a pixel past the 24-pixel rulers.
class PlanGrowStructureGuiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        doc->Attach2DView(nullptr);
        plan.Open(*doc, true);
        view = plan.view;
        view->OnInitialUpdate();
        // The third value is what GetWallThickness reports later, so tests can check that growing
        // leaves it at 7.5.
        doc->SetWallValues(130.0, 0.0, 7.5);
        doc->UpdateWallBarFields();
        scene->SetRenderTarget(&eyeOfView);
    }
    void TearDown() override {
        // Cleared first so the scene keeps no pointer to eyeOfView once the fixture is gone.
        scene->SetRenderTarget(nullptr);
        plan.Close();
        SceneTest::TearDown();
    }

    // A click at the plan point (x, y), y down, in whole pixels.
    void ClickAt(int x, int y) {
        // Integer halving drops an odd centimetre: x = 200 and x = 201 both give pixel 124.
        const int px = x / 2 + 24;
        const int py = y / 2 + 24;
        plan.Mouse(wxEVT_MOTION, px, py);
        plan.Mouse(wxEVT_LEFT_DOWN, px, py);
        plan.Mouse(wxEVT_LEFT_UP, px, py);
    }

    // A line shape in plan coordinates on the storey at the height.
    C2DLineShape* AddLine(int x1, int y1, int x2, int y2, double level = 0.0) {
        auto* line = new C2DLineShape();
        line->SetPoints(POINT{x1, y1}, POINT{x2, y2});
        line->SetLevelHeight(level);
        scene->AddObjectIfAbsent(kLineShapeType, line);
        return line;
    }
    // Four lines around the rectangle, each 5 cm past the corners.
    void AddRoom(int left, int top, int right, int bottom, double level = 0.0) {
        // The ends overrun so neighbouring lines cross rather than just touch; for (100, 100, 300,
        // 300) the top runs from (95, 100) to (305, 100).
        AddLine(left - 5, top, right + 5, top, level);
        AddLine(right, top - 5, right, bottom + 5, level);
        AddLine(right + 5, bottom, left - 5, bottom, level);
        AddLine(left, bottom + 5, left, top - 5, level);
    }

    // The sorted stored corners of a surface.
    static std::vector<std::array<double, 2>> Outline(const CDesignObject* object) {
        // The reference cast throws if the object is no CWallObject, so floors and ceilings read
        // here must be CWallObjects too.
        const auto& surface = dynamic_cast<const CWallObject&>(*object);
        const gfx::Vector3 position = surface.GetPosition();
        std::vector<std::array<double, 2>> points;
        for (const CVector2F& p : surface.GetOutline()) {
            // The outline's y runs opposite to the stored z, so the point is position.z minus p.y.
            points.push_back({position.x + p.x, position.z - p.y});
        }
        // Sorting makes the comparison blind to the start corner and the winding.
        std::sort(points.begin(), points.end());
        return points;
    }
    static std::vector<std::array<double, 2>> Corners(double left, double top, double right,
                                                      double bottom) {
        // Plan y runs down, so it is stored negated: Corners(100, 100, 300, 300) holds (100, -100)
        // through (300, -300).
        std::vector<std::array<double, 2>> corners{
            {left, -top}, {right, -top}, {right, -bottom}, {left, -bottom}};
        std::sort(corners.begin(), corners.end());
        return corners;
    }

    std::size_t Count(int type) const { return scene->Objects(type).size(); }

    // Records each progress window the line processing opens.
    std::vector<ProgressRequest> progressWindows;
    // The lambda uses progressWindows, which is declared above and so is built before this
    // factory.
    CScopedProgressWindowFactory progressFactory{[this](const ProgressRequest& request) {
        progressWindows.push_back(request);
        return std::make_unique<ProgressLog>();
    }};
    EyeOfView eyeOfView{view3D};
    PlanWindow plan;
    CH2DView* view = nullptr;
};

}  // namespace

TEST_F(PlanGrowStructureGuiTest, AClickInsideFourLinesGrowsAThinWallWithUndo) {
    AddRoom(100, 100, 300, 300);
    doc->SetEditModeAndRefresh(EditMode::kDxfToStructure);
    ClickAt(200, 200);

    ASSERT_EQ(Count(kWallObjectType), 1u);
    EXPECT_EQ(Outline(scene->Objects(kWallObjectType)[0]), Corners(100, 100, 300, 300));
    // The tool stays active, so later clicks can grow more surfaces.
    EXPECT_EQ(doc->GetEditMode(), EditMode::kDxfToStructure);
    EXPECT_EQ(doc->GetWallThickness(), 7.5);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    ASSERT_EQ(progressWindows.size(), 1u);
    EXPECT_EQ(progressWindows[0].text, "處理線條資訊中, 請稍候...");
    EXPECT_EQ(progressWindows[0].range, 2);

    doc->Undo();
    EXPECT_EQ(Count(kWallObjectType), 0u);
    doc->Redo();
    ASSERT_EQ(Count(kWallObjectType), 1u);
    EXPECT_EQ(Outline(scene->Objects(kWallObjectType)[0]), Corners(100, 100, 300, 300));
}

TEST_F(PlanGrowStructureGuiTest, TheGrowMenuChoosesWallCeilingOrFloor) {
    AddRoom(100, 100, 300, 300);
    doc->SetEditModeAndRefresh(EditMode::kDxfToStructure);
    const struct {
        int32_t grow;
        int type;
    } cases[] = {{0, kWallObjectType}, {1, kCeilingObjectType}, {2, kFloorObjectType}};
    for (const auto& c : cases) {
        // Each case counts its own type, so the same click grows one surface of each kind in turn.
        doc->Settings().growStruct = c.grow;
        ClickAt(200, 200);
        ASSERT_EQ(Count(c.type), 1u) << c.grow;
        EXPECT_EQ(Outline(scene->Objects(c.type)[0]), Corners(100, 100, 300, 300)) << c.grow;
    }
}

TEST_F(PlanGrowStructureGuiTest, ClicksOffEveryRegionMakeNothing) {
    AddRoom(100, 100, 300, 300);
    AddLine(400, 100, 600, 120);
    doc->SetEditModeAndRefresh(EditMode::kDxfToStructure);
    for (const auto& [x, y] :
         {std::pair{100, 200}, std::pair{300, 300}, std::pair{350, 200}, std::pair{500, 50}}) {
        ClickAt(x, y);
        EXPECT_EQ(Count(kWallObjectType), 0u) << x << ", " << y;
    }
    EXPECT_EQ(doc->GetWallThickness(), 7.5);
    // Failed clicks record no undo step.
    EXPECT_TRUE(doc->IsUndoEmpty());
}

TEST_F(PlanGrowStructureGuiTest, TwoLinesOrFewerEncloseNothing) {
    // Two lines meeting at a corner bound no region.
    AddLine(100, 100, 300, 100);
    AddLine(100, 100, 100, 300);
    doc->SetEditModeAndRefresh(EditMode::kDxfToStructure);
    ClickAt(200, 200);
    EXPECT_EQ(Count(kWallObjectType), 0u);
}

// The network is built once and kept while the lines stay; a change of
// lines, an undo or a new storey has it built again from what is there.
TEST_F(PlanGrowStructureGuiTest, TheNetworkIsKeptUntilTheLinesChange) {
    AddRoom(100, 100, 300, 300);
    doc->SetEditModeAndRefresh(EditMode::kDxfToStructure);
    ClickAt(200, 200);
    ClickAt(150, 150);
    EXPECT_EQ(Count(kWallObjectType), 2u);
    // The second click reuses the network, so no new progress window opens.
    EXPECT_EQ(progressWindows.size(), 1u);

    // A dividing line, announced as every line tool does.
    AddLine(200, 95, 200, 305);
    // Without this call the cached network would not see the dividing line.
    view->InvalidateLineCache(kLineShapeType);
    ClickAt(150, 150);
    ASSERT_EQ(Count(kWallObjectType), 3u);
    EXPECT_EQ(Outline(scene->Objects(kWallObjectType)[2]), Corners(100, 100, 200, 300));
    EXPECT_EQ(progressWindows.size(), 2u);

    // Undo leaves the tool.
    doc->Undo();
    // The undo removed the third wall but not the dividing line, so the rebuilt network yields the
    // right half.
    doc->SetEditModeAndRefresh(EditMode::kDxfToStructure);
    ClickAt(250, 150);
    EXPECT_EQ(progressWindows.size(), 3u);
    EXPECT_EQ(Outline(scene->Objects(kWallObjectType).back()), Corners(200, 100, 300, 300));
}

TEST_F(PlanGrowStructureGuiTest, GrowingAfterAFloorSwitchUsesTheNewStoreysLines) {
    for (const float height : {0.0f, 300.0f}) {
        auto* floor = new CTest3DObject(kFloorObjectType);
        floor->SetPosition(0, height, 0);
        scene->AddObjectIfAbsent(kFloorObjectType, floor);
    }
    auto* ceiling = new CTest3DObject(kCeilingObjectType);
    ceiling->SetPosition(0, 280, 0);
    scene->AddObjectIfAbsent(kCeilingObjectType, ceiling);
    // Two floors at 0 and 300 and a ceiling at 280 make the storeys that the scene builds its
    // floor levels from.
    scene->RebuildFloorLevels();
    ASSERT_EQ(scene->GetStoreyIndex(), 1);
    // An eye at 150 lies between the floor at 0 and the ceiling at 280.
    view3D.eye.y = 150;
    AddRoom(100, 100, 300, 300, 0.0);
    AddRoom(400, 100, 600, 300, 350.0);

    doc->SetEditModeAndRefresh(EditMode::kDxfToStructure);
    ClickAt(200, 200);
    ASSERT_EQ(Count(kWallObjectType), 1u);

    // After the switch, only the room at level 350 belongs to the current storey.
    plan.child->SwitchFloor(1);
    ASSERT_EQ(scene->GetCurrentFloor(), 1);
    ClickAt(500, 200);
    ASSERT_EQ(Count(kWallObjectType), 2u);
    EXPECT_EQ(Outline(scene->Objects(kWallObjectType)[1]), Corners(400, 100, 600, 300));
    // The lower storey's room is not on this one.
    ClickAt(200, 200);
    EXPECT_EQ(Count(kWallObjectType), 2u);
}
