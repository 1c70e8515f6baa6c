/*
 * Tests the wall face edit model with no window. The fixture opens it on face 2 of the fake
 * surface with a 500 x 300 drawing area at the panel corner, and the helpers turn face points into
 * mouse calls by flipping y against the extent. A scoped prompt handler records each request and
 * answers with a value the test may change, so refusals show up as recorded messages. The tests
 * cover mapping, zoom and scrolling, placing by drag, click and polygon, edit checks and spinning,
 * modify and delete bookkeeping, and what Ok and Cancel hand to the surface and the opening
 * models.
 */
#include "plan2d/faceedit/WallFaceEditModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WallFaceEditFakes.h"
#include "foundation/Prompt.h"
#include "objects/ModelObject.h"

namespace {

using Model = CWallFaceEditModel;

// Builds a rectangle on face 2. With applied set to 1 the item already stands on the wall, so
// deleting or modifying it keeps it marked instead of dropping it.
WallFaceItem Rectangle(float x1, float y1, float x2, float y2, int applied = 0) {
    WallFaceItem item(2, 1, WallFaceItem::kRectangle);
    item.SetCorners({x1, y1}, {x2, y2});
    item.applied = applied;
    return item;
}

// A side face 500 x 300 shown at 100 % in a drawing area of the same size at
// the panel's corner, so that a face point (x, y) is the mouse point
// (x, 300 - y). Messages are recorded.
class WallFaceEditModelTest : public ::testing::Test {
protected:
    FakeWallFaceSurface surface;
    FakeFaceOpeningModels openings;
    std::vector<MessageRequest> messages;
    PromptAnswer answer = PromptAnswer::Ok;
    // Active for the fixture's lifetime: each prompt is recorded and answered with answer, which
    // the fixed-size test switches to Cancel.
    CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
        messages.push_back(request);
        return answer;
    }};

    // SetVisible(true) is needed for messages to be raised at all, as the visibility test shows.
    std::unique_ptr<Model> Open(int face = 2) {
        auto model = std::make_unique<Model>(surface, face, openings);
        model->SetDrawingRect(0, 0, 500, 300);
        model->SetVisible(true);
        return model;
    }

    // Face y counts up from the bottom, so the mouse row is the extent minus y. At 100 % on the
    // 300 high face, y 50 becomes row 250.
    static void MoveTo(Model& m, int x, int y, bool leftDown = false) {
        m.MouseMove(x, m.GetExtentY() - y, leftDown);
    }
    // Moves first so the press follows a known current point, then presses and releases on the
    // same spot.
    static void Click(Model& m, int x, int y) {
        MoveTo(m, x, y);
        m.LeftDown(x, m.GetExtentY() - y);
        m.LeftUp(x, m.GetExtentY() - y);
    }
    // The motion to the end point is sent with the button held, which is what grows a rubber band.
    static void Drag(Model& m, POINT from, POINT to) {
        MoveTo(m, from.x, from.y);
        m.LeftDown(from.x, m.GetExtentY() - from.y);
        MoveTo(m, to.x, to.y, true);
        m.LeftUp(to.x, m.GetExtentY() - to.y);
    }
    std::string LastMessage() const { return messages.empty() ? "" : messages.back().text; }
};

TEST_F(WallFaceEditModelTest, MousePointsMapToTheFaceAndSnapDownToTheGrid) {
    auto m = Open();
    // With a 400 x 200 area, the ranges are the face size minus the visible size at 100 %: 500 -
    // 400 = 100 across and 300 - 200 = 100 down.
    m->SetDrawingRect(10, 20, 400, 200);
    EXPECT_EQ(m->GetScrollRange(Model::Axis::X), 100);
    EXPECT_EQ(m->GetScrollRange(Model::Axis::Y), 100);
    // With grid index 3, the mouse reads face (27, 34) and snaps it down to (20, 30).
    m->SetGridIndex(3);
    m->MouseMove(10 + 27, 20 + 300 - 34, false);
    EXPECT_EQ(m->GetCurrentPoint().x, 20);
    EXPECT_EQ(m->GetCurrentPoint().y, 30);
    EXPECT_EQ(m->GetMousePointText(), "(20, 30)");
    // Drawing puts the point one centimetre lower than the mouse took it.
    EXPECT_EQ(m->MapFace(20, 30).x, 30);
    EXPECT_EQ(m->MapFace(20, 30).y, 20 + 300 - 1 - 30);
    // Scroll x 40 lies inside the range, while y 500 is clamped to the range of 100.
    m->SetScrollPos(Model::Axis::X, 40);
    m->SetScrollPos(Model::Axis::Y, 500);  // clamped to the range
    EXPECT_EQ(m->GetScrollPos(Model::Axis::Y), 100);
    // The area's corner then reads face x 40, the scroll, and y 300 - 100 = 200. One column to its
    // left lies outside the area and maps to no point.
    EXPECT_EQ(m->MapMouse(10, 20)->x, 40);
    EXPECT_EQ(m->MapMouse(10, 20)->y, 200);
    EXPECT_FALSE(m->MapMouse(9, 20).has_value());
}

TEST_F(WallFaceEditModelTest, FitZoomShowsTheWholeFaceWithoutScrollBars) {
    auto m = Open();
    m->SetDrawingRect(0, 0, 400, 200);
    m->SetScrollPos(Model::Axis::X, 50);
    // Fit takes the tighter ratio, min(400/500, 200/300) = 2/3. The extent becomes 333 x 200,
    // neither axis needs scrolling, and the old position 50 resets to 0.
    m->SetZoom(Model::Zoom::Fit);
    EXPECT_FLOAT_EQ(m->GetScale(), 200.0f / 300.0f);
    EXPECT_EQ(m->GetExtentX(), 333);
    EXPECT_EQ(m->GetExtentY(), 200);
    EXPECT_EQ(m->GetScrollRange(Model::Axis::X), 0);
    EXPECT_EQ(m->GetScrollRange(Model::Axis::Y), 0);
    EXPECT_EQ(m->GetScrollPos(Model::Axis::X), 0);
    // Back at 100 %, the range is 500 - 400 again.
    m->SetZoom(Model::Zoom::Actual);
    EXPECT_EQ(m->GetExtentX(), 500);
    EXPECT_EQ(m->GetScrollRange(Model::Axis::X), 100);
}

// A zero width or a negative height gives no usable ratio, so Fit keeps scale 1 and the extents
// stay non-negative.
TEST_F(WallFaceEditModelTest, FitZoomOnAFaceWithoutAreaDrawsAtActualSize) {
    for (const CVector2F size : {CVector2F{0.0f, 300.0f}, CVector2F{500.0f, -1.0f}}) {
        surface.size = size;
        auto m = Open();
        m->SetZoom(Model::Zoom::Fit);
        EXPECT_EQ(m->GetScale(), 1.0f) << size.x << "x" << size.y;
        EXPECT_GE(m->GetExtentX(), 0);
        EXPECT_GE(m->GetExtentY(), 0);
    }
}

// Of the four catalogue sizes, three fit 500 x 300 and the first is chosen. The door/window type
// starts with the rectangle tool, fixed size and a disabled width edit.
TEST_F(WallFaceEditModelTest, StartsAsADoorWithTheFittingFixedSizes) {
    auto m = Open();
    EXPECT_EQ(m->GetFaceSizeText(), "W:500.0, H:300.0");
    EXPECT_EQ(m->GetFixedSizes(), (std::vector<std::string>{"120x210", "150x150", "70x195"}));
    EXPECT_EQ(m->GetFixedSizeIndex(), 0);
    EXPECT_EQ(m->GetType(), Model::ItemType::DoorWindow);
    EXPECT_EQ(m->GetTool(), Model::Tool::Rectangle);
    EXPECT_EQ(m->GetSizeMode(), Model::SizeMode::Fixed);
    EXPECT_FALSE(m->IsToolEnabled(Model::Tool::Circle));
    EXPECT_EQ(m->GetReference(Model::Axis::X), Model::Reference::Near);
    EXPECT_EQ(m->GetReference(Model::Axis::Y), Model::Reference::Far);
    EXPECT_EQ(m->GetEditText(Model::Edit::Width), "10.0");
    EXPECT_EQ(m->GetEditText(Model::Edit::PosX), "0.1");
    EXPECT_TRUE(m->IsDeleteFixedEnabled());
    EXPECT_FALSE(m->IsSetFixedEnabled());
    EXPECT_FALSE(m->IsEditEnabled(Model::Edit::Width));
}

TEST_F(WallFaceEditModelTest, AFixedDoorPlacedNearTheLeftEdgeStartsAtOne) {
    CModelObject door;
    openings.door = &door;
    auto m = Open();
    // Face point (5, 150); at 100 % the mouse row is also 300 - 150 = 150.
    MoveTo(*m, 5, 150);
    m->LeftDown(5, 150);
    // The 120 x 210 door is centred on the press's y, 150 ± 105. Near the left edge its x starts
    // at 1 rather than at the pressed 5.
    ASSERT_TRUE(m->GetRubberBand().has_value());
    EXPECT_EQ(m->GetRubberBand()->first.x, 1);
    m->LeftUp(5, 150);
    ASSERT_EQ(m->GetItems().size(), 1u);
    const WallFaceItem& item = m->GetItems()[0];
    EXPECT_EQ(item.firstCorner, (CVector2F{1, 45}));
    EXPECT_EQ(item.secondCorner, (CVector2F{121, 255}));
    // A door is cut out, and its model pointer comes from the fake's door field after exactly one
    // ChooseModels call.
    EXPECT_EQ(item.cutOut, 1);
    EXPECT_EQ(item.model1, &door);
    EXPECT_EQ(openings.chooseCount, 1);
    EXPECT_EQ(m->GetListLines(), (std::vector<std::string>{"洞 - 矩形(1.0,45.0)-(121.0,255.0)"}));
    EXPECT_FALSE(m->GetRubberBand().has_value());
}

TEST_F(WallFaceEditModelTest, ARectangleDraggedToTheBorderKeepsAMillimetreInside) {
    auto m = Open();
    // The drag runs from corner to corner, but the item stops 0.1 inside each edge.
    m->SetType(Model::ItemType::Hole);
    m->SetSizeMode(Model::SizeMode::Custom);
    Drag(*m, {0, 0}, {500, 300});
    ASSERT_EQ(m->GetItems().size(), 1u);
    EXPECT_EQ(m->GetItems()[0].firstCorner, (CVector2F{0.1f, 0.1f}));
    EXPECT_EQ(m->GetItems()[0].secondCorner, (CVector2F{499.9f, 299.9f}));
    EXPECT_EQ(openings.chooseCount, 0);  // a hole has no door
}

TEST_F(WallFaceEditModelTest, DragsAddOnlyWhenTheySpanBothWays) {
    auto m = Open();
    // Split type with the circle tool. A drag with no height, from (100, 100) to (130, 100), adds
    // nothing.
    m->SetType(Model::ItemType::Split);
    m->ClickTool(Model::Tool::Circle);
    Drag(*m, {100, 100}, {130, 100});  // exactly horizontal
    EXPECT_TRUE(m->GetItems().empty());
    MoveTo(*m, 100, 100);
    // The press is at row 200, the mouse row of face y 100 on a 300 high extent.
    m->LeftDown(100, 200);
    // Dragging to (130, 140) gives a radius of hypot(30, 40) = 50 about the centre, and the width
    // edit shows the diameter, 100.
    MoveTo(*m, 130, 140, true);
    EXPECT_EQ(m->GetDragStatusText(), "中心點位置:(100,100),半徑:(50.0)");
    EXPECT_EQ(m->GetEditText(Model::Edit::Width), "100.0");
    // A radius reaching face y 250 would carry the circle past the top edge at 300, so the band
    // keeps its last point.
    MoveTo(*m, 100, 250, true);  // would leave the face: the radius stays
    EXPECT_EQ(m->GetRubberBand()->second.y, 140);
    // Released at row 50, face y 250, the circle keeps the rim point (130, 140), and a split is
    // not cut out.
    m->LeftUp(100, 50);
    ASSERT_EQ(m->GetItems().size(), 1u);
    EXPECT_EQ(m->GetItems()[0].cutOut, 0);
    EXPECT_EQ(m->GetItems()[0].secondCorner, (CVector2F{130, 140}));
}

TEST_F(WallFaceEditModelTest, SplitLinesComeFromClicksAndAreNotDoubled) {
    auto m = Open();
    m->SetType(Model::ItemType::Split);
    m->ClickTool(Model::Tool::HorizontalLine);
    // Both clicks are at y 120 and make the same horizontal line, so the second is refused with
    // the overlap message.
    Click(*m, 40, 120);
    Click(*m, 90, 120);
    EXPECT_EQ(LastMessage(), "分割線重疊或設置錯誤");
    m->ClickTool(Model::Tool::VerticalLine);
    // A vertical line at x 120 is accepted even though its x equals the horizontal line's y.
    Click(*m, 120, 10);  // the horizontal line's y as an x
    EXPECT_EQ(m->GetListLines(),
              (std::vector<std::string>{"分割 - 水平(y:120.0)", "分割 - 垂直(x:120.0)"}));
    // The vertical line also gets (-1, -1) as its second corner.
    EXPECT_EQ(m->GetItems()[1].secondCorner, (CVector2F{-1, -1}));
}

TEST_F(WallFaceEditModelTest, ADoorAcrossAWallJunctionIsRefused) {
    // The outline has a partition between x 245 and 255 and inner faces at 10 and 490. The model
    // takes the division positions 10, 245, 255 and 490 from it.
    surface.outline = {{0, 0},     {500, 0},   {500, 300}, {490, 300}, {490, 10}, {255, 10},
                       {255, 200}, {245, 200}, {245, 10},  {10, 10},   {10, 300}, {0, 300}};
    auto m = Open();
    EXPECT_EQ(m->GetDivisions(), (std::vector<float>{10.0f, 245.0f, 255.0f, 490.0f}));
    m->SetSizeMode(Model::SizeMode::Custom);
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Width, 225.0f));
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Height, 200.0f));
    // Width 225 from x 20 ends at 245, on a division, so it is refused before any model is chosen.
    // Width 224 ends at 244 and is added.
    ASSERT_TRUE(m->CommitEdit(Model::Edit::PosX, 20.0f));
    m->Add();  // 20 .. 245 touches the partition's face
    EXPECT_EQ(LastMessage(), "跨越分牆線，無法設定!");
    EXPECT_TRUE(m->GetItems().empty());
    EXPECT_EQ(openings.chooseCount, 0);
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Width, 224.0f));
    m->Add();
    EXPECT_EQ(m->GetItems().size(), 1u);
    EXPECT_EQ(openings.chooseCount, 1);
    // A split area may span the junction.
    m->SetType(Model::ItemType::Split);
    m->SetSizeMode(Model::SizeMode::Custom);
    ASSERT_TRUE(m->CommitEdit(Model::Edit::PosY, 250.0f));
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Width, 300.0f));
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Height, 20.0f));
    m->Add();
    EXPECT_EQ(m->GetItems().size(), 2u);
}

TEST_F(WallFaceEditModelTest, APolygonClosesNearItsFirstVertexWithoutAddingTheClick) {
    auto m = Open();
    m->SetType(Model::ItemType::Hole);
    m->ClickTool(Model::Tool::Polygon);
    // Three clicks make three vertices, and clicking the last one again adds none.
    for (const POINT p : {POINT{100, 100}, POINT{200, 100}, POINT{200, 150}}) {
        Click(*m, p.x, p.y);
    }
    Click(*m, 200, 150);  // a vertex twice is ignored
    EXPECT_EQ(m->GetPolygonVertices().size(), 3u);
    // (103, 103) is √18 ≈ 4.24 from the first vertex and counts as closing, while (104, 104) at
    // 5.66 does not.
    MoveTo(*m, 103, 103);
    EXPECT_TRUE(m->IsClosingPolygon());
    MoveTo(*m, 104, 104);  // 5.66 away
    EXPECT_FALSE(m->IsClosingPolygon());
    // A click while closing ends the polygon with its three vertices only, without the click point
    // and without a message.
    Click(*m, 102, 103);
    EXPECT_TRUE(m->GetPolygonVertices().empty());
    EXPECT_FALSE(m->IsClosingPolygon());
    ASSERT_EQ(m->GetItems().size(), 1u);
    EXPECT_EQ(m->GetItems()[0].outline,
              (std::vector<CVector2F>{{100, 100}, {200, 100}, {200, 150}}));
    EXPECT_EQ(m->GetItems()[0].cutOut, 1);
    // A polygon is listed by its first vertex.
    EXPECT_EQ(m->GetListLines()[0], "洞 - 線段(100.0,100.0)");
    EXPECT_TRUE(messages.empty());
}

TEST_F(WallFaceEditModelTest, APolygonWhoseClosingEdgeCrossesItsOwnEdgesIsRefused) {
    auto m = Open();
    m->SetType(Model::ItemType::Split);
    m->ClickTool(Model::Tool::Polygon);
    // The clicks zigzag, so the closing edge from (200, 200) back to the start crosses the edge
    // from (200, 100) to (100, 200). The polygon is refused, nothing is added and the vertices are
    // dropped.
    for (const POINT p : {POINT{100, 100}, POINT{200, 100}, POINT{100, 200}, POINT{200, 200}}) {
        Click(*m, p.x, p.y);
    }
    ASSERT_EQ(m->GetPolygonVertices().size(), 4u);
    Click(*m, 101, 102);
    EXPECT_EQ(LastMessage(), "不合法的分割/挖洞區域.");
    EXPECT_TRUE(m->GetItems().empty());
    EXPECT_TRUE(m->GetPolygonVertices().empty());
}

TEST_F(WallFaceEditModelTest, AMovedPolygonHoleMayNotCrossAJunction) {
    surface.outline = {{0, 0},     {500, 0},   {500, 300}, {490, 300}, {490, 10}, {255, 10},
                       {255, 200}, {245, 200}, {245, 10},  {10, 10},   {10, 300}, {0, 300}};
    auto m = Open();
    m->SetType(Model::ItemType::Hole);
    m->ClickTool(Model::Tool::Polygon);
    // The fourth click, at (102, 102), is near the first vertex and closes the triangle.
    for (const POINT p : {POINT{100, 100}, POINT{180, 100}, POINT{180, 160}, POINT{102, 102}}) {
        Click(*m, p.x, p.y);
    }
    ASSERT_EQ(m->GetItems().size(), 1u);
    // Selecting the polygon hole restores its type and tool, and width 80 is its bounding box, 100
    // to 180.
    m->SelectLines({0});
    EXPECT_EQ(m->GetType(), Model::ItemType::Hole);
    EXPECT_EQ(m->GetTool(), Model::Tool::Polygon);
    EXPECT_EQ(m->GetEditText(Model::Edit::Width), "80.0");
    // Moved to x 200 it would span 200 to 280, across 245 and 255. Modify is refused and the
    // outline stays at 100.
    ASSERT_TRUE(m->CommitEdit(Model::Edit::PosX, 200.0f));  // 200 .. 280 spans 245 and 255
    m->Modify();
    EXPECT_EQ(LastMessage(), "跨越分牆線，無法設定!");
    EXPECT_EQ(m->GetItems()[0].outline.front(), (CVector2F{100, 100}));
    // The same for each click of the spin that would carry it over.
    ASSERT_TRUE(m->CommitEdit(Model::Edit::PosX, 160.0f));
    m->Modify();
    EXPECT_EQ(m->GetItems()[0].outline.front(), (CVector2F{160, 100}));
    messages.clear();
    // Each -1 click moves it right by one. Four clicks bring the second vertex to 244, and the
    // fifth would reach 245, so it is refused with one message.
    for (int click = 0; click < 5; ++click) {
        m->Spin(Model::Axis::X, -1);
    }
    EXPECT_EQ(m->GetItems()[0].outline[1], (CVector2F{244, 100}));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(LastMessage(), "跨越分牆線，無法設定!");
}

TEST_F(WallFaceEditModelTest, ModifyingAnAppliedItemLeavesTheOldShapeMarkedAndTheNewAfterIt) {
    // twinFace 3 on the applied item must survive on its marked entry.
    WallFaceItem applied = Rectangle(50, 50, 100, 100, 1);
    applied.twinFace = 3;
    surface.items = {applied, Rectangle(300, 50, 350, 100, 1)};
    auto m = Open();
    m->SelectLines({0});
    EXPECT_EQ(m->GetType(), Model::ItemType::Hole);
    EXPECT_EQ(m->GetSizeMode(), Model::SizeMode::Custom);
    EXPECT_EQ(m->GetEditText(Model::Edit::PosX), "50.0");
    EXPECT_EQ(m->GetEditText(Model::Edit::Height), "50.0");
    // x 150 with width 60 gives the corners (150, 50) and (210, 100), keeping height 50.
    ASSERT_TRUE(m->CommitEdit(Model::Edit::PosX, 150.0f));
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Width, 60.0f));
    m->Modify();
    ASSERT_EQ(m->GetItems().size(), 3u);
    const WallFaceItem& old = m->GetItems()[0];
    EXPECT_EQ(old.deleted, 1);
    EXPECT_EQ(old.applied, 1);
    EXPECT_EQ(old.twinFace, 3);
    EXPECT_EQ(old.firstCorner, (CVector2F{50, 50}));
    const WallFaceItem& moved = m->GetItems()[1];
    EXPECT_EQ(moved.deleted, 0);
    EXPECT_EQ(moved.applied, 0);
    // The new copy is not yet applied and has no twin face.
    EXPECT_EQ(moved.twinFace, -1);
    EXPECT_EQ(moved.firstCorner, (CVector2F{150, 50}));
    EXPECT_EQ(moved.secondCorner, (CVector2F{210, 100}));
    EXPECT_EQ(m->GetListLines(), (std::vector<std::string>{"洞 - 矩形(150.0,50.0)-(210.0,100.0)",
                                                           "洞 - 矩形(300.0,50.0)-(350.0,100.0)"}));
    EXPECT_TRUE(m->IsItemSelected(1));
    EXPECT_TRUE(openings.refitted.empty());  // a hole holds no models
    // Onto the other item: refused, nothing changes.
    ASSERT_TRUE(m->CommitEdit(Model::Edit::PosX, 320.0f));
    m->Modify();
    EXPECT_EQ(LastMessage(), "不合法的分割/挖洞區域.");
    EXPECT_EQ(m->GetItems().size(), 3u);
    EXPECT_EQ(m->GetItems()[1].firstCorner, (CVector2F{150, 50}));
}

TEST_F(WallFaceEditModelTest, ModifyAndSpinRefitTheDoorsModels) {
    CModelObject door;
    // A 120 x 210 rectangle at y 1 holding a door model selects as the door/window type.
    WallFaceItem opening = Rectangle(100, 1, 220, 211, 1);
    opening.model1 = &door;
    surface.items = {opening};
    auto m = Open();
    m->SelectLines({0});
    EXPECT_EQ(m->GetType(), Model::ItemType::DoorWindow);
    // The first spin acts on an applied item, so the old entry is marked and a copy at x 101 is
    // added, and the copy's models are refitted.
    m->Spin(Model::Axis::X, -1);  // the up arrow
    EXPECT_EQ(m->GetEditText(Model::Edit::PosX), "101.0");
    ASSERT_EQ(openings.refitted.size(), 1u);
    EXPECT_EQ(openings.refitted[0].firstCorner, (CVector2F{101, 1}));
    EXPECT_EQ(openings.refitted[0].model1, &door);
    // The second click modifies the new, not yet applied copy in place.
    m->Spin(Model::Axis::X, -1);
    EXPECT_EQ(m->GetItems().size(), 2u);
    EXPECT_EQ(m->GetItems()[1].firstCorner, (CVector2F{102, 1}));
    EXPECT_EQ(openings.refitted.size(), 2u);
}

TEST_F(WallFaceEditModelTest, SpinStepsByOneAndKeepsAboveZero) {
    // Each case gives the PosY value before, the spin delta and the expected value. 0.1 and 0.5
    // step up to 1.0 rather than 1.1 and 1.5, while 0.6 steps to 1.6. Stepping down from 1.0 or
    // from 0.1 stops at 0.1 instead of reaching zero.
    struct Case {
        float before;
        int delta;
        float after;
    };
    for (const Case& c :
         {Case{0.1f, -1, 1.0f}, Case{0.5f, -1, 1.0f}, Case{0.6f, -1, 1.6f}, Case{5.0f, -1, 6.0f},
          Case{5.0f, 1, 4.0f}, Case{1.0f, 1, 0.1f}, Case{0.1f, 1, 0.1f}}) {
        auto m = Open();
        ASSERT_TRUE(m->CommitEdit(Model::Edit::PosY, c.before));
        m->Spin(Model::Axis::Y, c.delta);
        EXPECT_FLOAT_EQ(m->GetEditValue(Model::Edit::PosY), c.after) << c.before << " " << c.delta;
    }
}

TEST_F(WallFaceEditModelTest, OkWithNothingChangedActsAsCancel) {
    WallFaceItem removed = Rectangle(300, 50, 350, 100, 1);
    removed.deleted = 1;
    struct Case {
        const char* what;
        std::vector<WallFaceItem> items;
        bool ok;
    };
    // Ok hands the items back only when one is new or an applied one is marked deleted. Otherwise
    // it returns false and the items go to CancelModels instead.
    for (const Case& c :
         {Case{"no items", {}, false},
          Case{"all applied", {Rectangle(10, 10, 50, 50, 1), Rectangle(60, 10, 90, 50, 1)}, false},
          Case{"one new", {Rectangle(10, 10, 50, 50, 1), Rectangle(60, 10, 90, 50, 0)}, true},
          Case{"one removed", {Rectangle(10, 10, 50, 50, 1), removed}, true}}) {
        surface.items = c.items;
        // The fixture's fakes are reused across cases, so their records are cleared each time.
        surface.replaced.reset();
        openings.cancelled.reset();
        auto m = Open();
        EXPECT_EQ(m->Ok(), c.ok) << c.what;
        EXPECT_EQ(surface.replaced.has_value(), c.ok) << c.what;
        EXPECT_EQ(openings.cancelled.has_value(), !c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(surface.replaced->size(), c.items.size()) << c.what;
        }
    }
}

TEST_F(WallFaceEditModelTest, DeletingKeepsAppliedItemsMarkedAndDropsNewOnes) {
    CModelObject door;
    WallFaceItem opening = Rectangle(10, 10, 100, 200, 1);
    opening.model1 = &door;
    surface.items = {opening, Rectangle(150, 10, 200, 50, 0), Rectangle(250, 10, 300, 50, 1)};
    auto m = Open();
    // With two lines selected, add, modify, the position edits and the spins are all off.
    m->SelectLines({0, 1});
    EXPECT_FALSE(m->IsAddEnabled());
    EXPECT_FALSE(m->IsModifyEnabled());
    EXPECT_FALSE(m->IsEditEnabled(Model::Edit::PosX));
    EXPECT_FALSE(m->IsSpinEnabled(Model::Axis::Y));
    // The applied door stays, marked deleted, and the new rectangle is dropped, so item 1 is now
    // the third rectangle. Both pass through TakeOutModels.
    m->Delete();
    ASSERT_EQ(m->GetItems().size(), 2u);
    EXPECT_EQ(m->GetItems()[0].deleted, 1);
    EXPECT_EQ(m->GetItems()[1].firstCorner, (CVector2F{250, 10}));
    EXPECT_EQ(m->GetListLines(), (std::vector<std::string>{"洞 - 矩形(250.0,10.0)-(300.0,50.0)"}));
    EXPECT_EQ(m->ItemOfLine(0), 1);
    EXPECT_EQ(m->ItemOfLine(1), -1);
    ASSERT_EQ(openings.takenOut.size(), 2u);
    EXPECT_EQ(openings.takenOut[0].model1, &door);
    EXPECT_TRUE(m->IsAddEnabled());
    // Ok now hands back both items, the marked one included.
    EXPECT_TRUE(m->Ok());
    ASSERT_EQ(surface.replaced->size(), 2u);
    EXPECT_EQ((*surface.replaced)[0].deleted, 1);
}

TEST_F(WallFaceEditModelTest, CancelHandsEveryItemToTheModelsBookkeeping) {
    surface.items = {Rectangle(10, 10, 100, 200, 1)};
    auto m = Open();
    m->SelectLines({0});
    m->Delete();
    // Cancel gives CancelModels the item list with the deleted mark still on it, and nothing is
    // handed to the surface.
    m->Cancel();
    ASSERT_TRUE(openings.cancelled.has_value());
    ASSERT_EQ(openings.cancelled->size(), 1u);
    EXPECT_EQ((*openings.cancelled)[0].deleted, 1);
    EXPECT_FALSE(surface.replaced.has_value());
}

TEST_F(WallFaceEditModelTest, SelectingACircleFillsTheEditsFromItsBounds) {
    // The circle is stored as centre (100, 100) and a rim point 30 away.
    WallFaceItem circle(2, 0, WallFaceItem::kCircle);
    circle.SetCorners({100, 100}, {130, 100});
    surface.items = {circle};
    auto m = Open();
    m->SelectLines({0});
    EXPECT_EQ(m->GetType(), Model::ItemType::Split);
    EXPECT_EQ(m->GetTool(), Model::Tool::Circle);
    // The bounds are the centre ± 30: x 70 to 130, y 70 to 130, width 60.
    EXPECT_EQ(m->GetEditText(Model::Edit::PosX), "70.0");
    EXPECT_EQ(m->GetEditText(Model::Edit::PosY), "70.0");
    EXPECT_EQ(m->GetEditText(Model::Edit::Width), "60.0");
    // Far on x measures from the right edge, 500 - 130 = 370. Near on y then gives 300 - 130 =
    // 170.
    m->SetReference(Model::Axis::X, Model::Reference::Far);
    EXPECT_EQ(m->GetEditText(Model::Edit::PosX), "370.0");
    m->SetReference(Model::Axis::Y, Model::Reference::Near);
    EXPECT_EQ(m->GetEditText(Model::Edit::PosY), "170.0");
    // With y centred, the y edit and spin are off. Modify puts the centre at y 150, half of 300,
    // and keeps x 100.
    m->SetReference(Model::Axis::Y, Model::Reference::Centre);
    EXPECT_FALSE(m->IsEditEnabled(Model::Edit::PosY));
    EXPECT_FALSE(m->IsSpinEnabled(Model::Axis::Y));
    // 370 from the right edge is where it stood; centred, it moves up.
    m->Modify();
    EXPECT_EQ(m->GetItems()[0].firstCorner, (CVector2F{100, 150}));
    EXPECT_EQ(m->GetItems()[0].secondCorner, (CVector2F{130, 150}));
    // Picking the horizontal-line tool clears the selection. A horizontal line has only a y, so
    // the x reference and the x edit go off.
    m->ClickTool(Model::Tool::HorizontalLine);
    EXPECT_TRUE(m->GetSelectedLines().empty());
    EXPECT_FALSE(m->IsReferenceEnabled(Model::Axis::X));
    EXPECT_FALSE(m->IsEditEnabled(Model::Edit::PosX));
    EXPECT_TRUE(m->IsReferenceEnabled(Model::Axis::Y));
}

TEST_F(WallFaceEditModelTest, EditsOutOfRangeAreRefused) {
    auto m = Open();
    // Height 50 commits. Width 500 is over 499.9 and is refused, and both sizes go back to 10.
    m->SetSizeMode(Model::SizeMode::Custom);
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Height, 50.0f));
    EXPECT_FALSE(m->CommitEdit(Model::Edit::Width, 500.0f));
    EXPECT_EQ(LastMessage(), "輸入值超出範圍！(0.1 - 499.9)");
    EXPECT_EQ(m->GetEditValue(Model::Edit::Height), 10.0f);  // both sizes reset
    // An empty edit, passed as nullopt, is refused with the height's range, 0.1 to 299.9.
    EXPECT_FALSE(m->CommitEdit(Model::Edit::Height, std::nullopt));
    EXPECT_EQ(LastMessage(), "輸入值超出範圍！(0.1 - 299.9)");
    // A position may reach the full width of 500, but 0 is refused with its own message and the
    // old text stays.
    ASSERT_TRUE(m->CommitEdit(Model::Edit::PosX, 500.0f));  // up to W itself
    EXPECT_FALSE(m->CommitEdit(Model::Edit::PosX, 0.0f));
    EXPECT_EQ(LastMessage(), "輸入資料不正確或不可為0");
    EXPECT_EQ(m->GetEditText(Model::Edit::PosX), "500.0");
    // Placed outside the face.
    m->Add();
    EXPECT_EQ(LastMessage(), "超過牆邊界");
    EXPECT_TRUE(m->GetItems().empty());
}

TEST_F(WallFaceEditModelTest, MessagesShowOnlyWhileTheDialogIsVisible) {
    auto m = Open();
    // Hidden, the model still refuses the zero position and the box from 499 to 509, but it raises
    // no prompt.
    m->SetVisible(false);
    EXPECT_FALSE(m->CommitEdit(Model::Edit::PosX, 0.0f));
    m->SetSizeMode(Model::SizeMode::Custom);
    ASSERT_TRUE(m->CommitEdit(Model::Edit::PosX, 499.0f));
    m->Add();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(m->GetItems().empty());
}

TEST_F(WallFaceEditModelTest, ACustomSizeBecomesFixedOnceAndIsDeletedOnlyOnOk) {
    auto m = Open();
    m->SetSizeMode(Model::SizeMode::Custom);
    EXPECT_TRUE(m->IsSetFixedEnabled());
    // 119.6 x 210.4 rounds to 120x210, which is already listed, so it is refused. 99.5 rounds to
    // 100, so 100x210 is added and the mode turns fixed.
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Width, 119.6f));
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Height, 210.4f));
    m->SetAsFixed();
    EXPECT_EQ(LastMessage(), "此固定尺寸已存在！");
    ASSERT_TRUE(m->CommitEdit(Model::Edit::Width, 99.5f));
    m->SetAsFixed();
    EXPECT_EQ(LastMessage(), "已成功設為固定尺寸！");
    EXPECT_EQ(messages.back().icon, PromptIcon::Information);
    EXPECT_EQ(m->GetFixedSizes().back(), "100x210");
    EXPECT_EQ(m->GetSizeMode(), Model::SizeMode::Fixed);

    // Index 3 is the 100x210 just added. Answered Cancel, the OK/Cancel confirm with Cancel as
    // default keeps the list; answered Ok, it deletes the size and the choice returns to 0.
    m->SelectFixedSize(3);
    answer = PromptAnswer::Cancel;
    m->DeleteFixed();
    EXPECT_EQ(LastMessage(), "確定刪除  ");
    EXPECT_EQ(messages.back().buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(messages.back().cancelDefault);
    EXPECT_EQ(m->GetFixedSizes().size(), 4u);
    answer = PromptAnswer::Ok;
    m->DeleteFixed();
    EXPECT_EQ(m->GetFixedSizes(), (std::vector<std::string>{"120x210", "150x150", "70x195"}));
    EXPECT_EQ(m->GetFixedSizeIndex(), 0);
}

TEST_F(WallFaceEditModelTest, WithoutTheCatalogueBothSizeButtonsAreDisabled) {
    // Without the catalogue, both the set and the delete button are off.
    openings.catalogueOpen = false;
    auto m = Open();
    EXPECT_FALSE(m->IsDeleteFixedEnabled());
    m->SetSizeMode(Model::SizeMode::Custom);
    EXPECT_FALSE(m->IsSetFixedEnabled());
    // A face too small for any size offers custom sizes only.
    surface.size = {100.0f, 150.0f};
    auto small = Open();
    EXPECT_TRUE(small->GetFixedSizes().empty());
    EXPECT_EQ(small->GetSizeMode(), Model::SizeMode::Custom);
    EXPECT_FALSE(small->IsFixedModeEnabled());
}

}  // namespace
