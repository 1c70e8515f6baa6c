/*
 * Tests the camera marker's mouse rules on the plan: hit testing its box and turn handle, dragging
 * the camera along the ground, turning it toward the cursor, and the cases where a press or drag
 * is refused. The fixture makes its document the active one, stores the camera pose and draws the
 * marker, because hit tests use the marker rectangles kept from the last draw; a test that scrolls
 * or turns draws again before testing. FakeMarkerView records what the rules ask of the view, and
 * view3D's eye, heading and pitch are the camera being moved.
 */
#include "plan2d/CameraMarkerInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "document/ActiveDocumentServices.h"
#include "document/ActiveDocumentValues.h"
#include "document/EditMode.h"
#include "foundation/ActiveDocument.h"
#include "foundation/GeometryMath.h"
#include "objects/2DCameraMarker.h"
#include "plan2d/CameraMarkerDrawing.h"
#include "plan2d/PlanPainter.h"
#include "plan2d/PlanViewState.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"
#include "support/ImageBytes.h"

namespace {

// What the rules asked of the view.
class FakeMarkerView : public ICameraMarkerView {
public:
    // Keeps the cursor resource asked for; 0 means the tool cursor is back.
    void ShowToolCursor(int resourceId) override { cursor = resourceId; }
    void RestoreToolCursor() override { cursor = 0; }
    // Counted so tests can check one follow or one redraw per move.
    void FollowCameraMarker() override { ++follows; }
    void RedrawPlanNow() override { ++redraws; }

    int cursor = 0;
    int follows = 0;
    int redraws = 0;
};

// The plan at 200 % with rulers, so that a client pixel is the logical
// centimetre plus 24: the camera stands at logical (200, 100), which is
// client (224, 124) unscrolled, looking up the screen (3D +z).
class CameraMarkerInputTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_previousServices = SetDocumentServices(&m_services);
        SetActiveHousDocAccessor([this] { return doc.get(); });
        // Shown rulers give the 24-pixel client offset the cases count with.
        doc->Settings().rulerShow = 1;
        doc->SetPlanZoomFactor(1.0);
        // Eye x and the negated z give the logical plan point (200, 100); the 150 height is what a
        // drag keeps.
        view3D.eye = {200.0f, 150.0f, -100.0f};
        view3D.heading = 0.0;
        view3D.pitch = 0.3;
        // The marker is drawn from this stored pose.
        doc->StoreCameraPlanPose();
        DrawMarker();
        // Made after the first draw, so the marker rectangles it tests against already exist.
        input = std::make_unique<CCameraMarkerInput>(*doc, flags, view);
    }
    void TearDown() override {
        // Puts back the accessor and services that SetUp replaced.
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
        PlanTest::TearDown();
    }

    // A full repaint's marker: at the camera's pose, in the plan's frame.
    void DrawMarker() {
        CPlanPainter painter(*doc);
        draw::RecordingDrawContext dc({600, 400});
        // The plan's mapping is set on the context before the marker takes the stored pose and
        // draws, so the kept rectangles sit where the plan puts the camera.
        painter.OnPrepareDC(dc);
        SyncCameraMarker(*doc);
        DrawCameraMarkerOnPlan(dc, *doc);
    }

    PlanViewFlags flags;
    FakeMarkerView view;
    std::unique_ptr<CCameraMarkerInput> input;

private:
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};

TEST_F(CameraMarkerInputTest, TheBoxAndTheHandleAreFoundWhereTheMarkerWasDrawn) {
    struct Case {
        POINT scroll;
        POINT client;
        bool onBox;
        bool onHandle;
    };
    // Box: logical 190 to 210 across, 90 to 110 down, right and bottom out.
    // Handle: the line's end, 25 up from the camera at logical (200, 75).
    const Case cases[] = {
        {{0, 0}, {224, 124}, true, false},   {{0, 0}, {214, 114}, true, false},
        {{0, 0}, {234, 124}, false, false},  {{0, 0}, {224, 134}, false, false},
        {{0, 0}, {213, 124}, false, false},  {{0, 0}, {224, 99}, false, true},
        {{0, 0}, {228, 103}, false, true},   {{0, 0}, {224, 92}, false, false},
        {{40, 20}, {184, 104}, true, false}, {{40, 20}, {224, 124}, false, false},
        {{40, 20}, {184, 79}, false, true},
    };
    // Client (214,114) is logical (190,90), the box's top-left, inside; (234,124) is logical x 210
    // and (224,134) logical y 110, outside right and below; (213,124) is x 189, left of it. With
    // scroll (40,20), client (184,104) maps to 184 - 24 + 40 = 200 and 104 - 24 + 20 = 100, the
    // camera. (228,103), 4 across from the handle at (224,99), still hits; (224,92), 7 above,
    // misses.
    for (const Case& c : cases) {
        doc->SetPlanViewOrigin(c.scroll);
        // Scrolling moves where the marker is drawn, so it is drawn again before hit testing.
        DrawMarker();
        EXPECT_EQ(input->IsOnCameraMarker(c.client), c.onBox)
            << c.scroll.x << " " << c.client.x << "," << c.client.y;
        EXPECT_EQ(input->IsOnTurnHandle(c.client), c.onHandle)
            << c.scroll.x << " " << c.client.x << "," << c.client.y;
    }
}

TEST_F(CameraMarkerInputTest, APressOnTheBoxDragsTheCameraAlongTheGroundAtItsHeight) {
    doc->SetEditMode(EditMode::kLine);  // a tool waiting for its first point
    EXPECT_TRUE(input->OnMouseMove({224, 124}, false)) << "hovering the box";
    EXPECT_EQ(view.cursor, CCameraMarkerInput::kMoveCursor);
    EXPECT_TRUE(input->OnLeftDown({224, 124}));
    EXPECT_EQ(doc->GetEditMode(), EditMode::kNone) << "the press ends the tool";

    // Cleared so the drag's own marking shows.
    doc->SetDesignModified(0);
    // The move is 100 right and 50 up in client pixels, taking the camera to logical (300, 50):
    // eye x 300, eye z -50, height 150 unchanged.
    EXPECT_TRUE(input->OnMouseMove({324, 74}, true));
    EXPECT_FLOAT_EQ(view3D.eye.x, 300.0f);
    EXPECT_FLOAT_EQ(view3D.eye.y, 150.0f);
    EXPECT_FLOAT_EQ(view3D.eye.z, -50.0f);
    // One marker follow, one 3D repaint and the design marked modified for this drag move.
    EXPECT_EQ(view.follows, 1);
    EXPECT_EQ(view3D.repaints, 1);
    EXPECT_EQ(doc->GetDesignModified(), 1);

    // Let go off the marker: the hover ends with the next move.
    EXPECT_FALSE(input->OnMouseMove({400, 300}, false));
    EXPECT_EQ(view.cursor, 0);
    // The move hover flag is cleared along with the cursor.
    EXPECT_EQ(flags.cameraMoveHover, 0);
}

TEST_F(CameraMarkerInputTest, ADragBegunElsewhereOrDuringADrawingLeavesTheCamera) {
    struct Case {
        const char* what;
        int editMode;
        int showMode;
        int placement;
    };
    const Case cases[] = {
        {"a drawing in progress", EditMode::kLineDrawing, 0, 0},
        {"a library entry being dropped", EditMode::kNone, 0, 1},
    };
    for (const Case& c : cases) {
        doc->SetEditMode(c.editMode);
        doc->SetShowMode(c.showMode);
        doc->GetPlacement().inProgress = c.placement;
        // The flag is set as if the press had been on the marker, so the refusal comes from the
        // drawing or the placement alone.
        flags.clickOnCameraMarker = 1;
        EXPECT_FALSE(input->DragCameraMarker({300, 300}, true)) << c.what;
        EXPECT_FLOAT_EQ(view3D.eye.x, 200.0f) << c.what;
    }
    doc->SetEditMode(EditMode::kNone);
    doc->GetPlacement().inProgress = 0;
    // A press off the marker is not taken, and a later move with the button down across the marker
    // starts no drag.
    EXPECT_FALSE(input->OnLeftDown({400, 300}));
    EXPECT_FALSE(input->OnMouseMove({224, 124}, true)) << "crossing the marker with the button";
    EXPECT_FLOAT_EQ(view3D.eye.x, 200.0f);
}

TEST_F(CameraMarkerInputTest, InShowModeOnlyAPressOnTheMarkerMovesTheCamera) {
    doc->SetShowMode(1);
    doc->SetEditMode(EditMode::kNone);
    // In show mode a press off the marker is still consumed, but the move after it does nothing.
    EXPECT_TRUE(input->OnLeftDown({400, 300})) << "nothing else comes of a press";
    EXPECT_FALSE(input->OnMouseMove({424, 324}, true));
    EXPECT_TRUE(input->OnLeftDown({224, 124}));
    // 20 pixels to the right move the camera to x 220.
    EXPECT_TRUE(input->OnMouseMove({244, 124}, true));
    EXPECT_FLOAT_EQ(view3D.eye.x, 220.0f);
    // Turning is refused in show mode even on the handle.
    EXPECT_FALSE(input->TurnCameraMarker({224, 99}, false)) << "no turning in show mode";
}

// The camera turns to look at the cursor, and the marker drawn from the
// stored pose points there too: its handle is then under the cursor's
// direction, 25 from the camera.
TEST_F(CameraMarkerInputTest, TurningMakesTheCameraAndTheMarkerFaceTheCursor) {
    struct Case {
        const char* what;
        POINT cursor;
        double heading;  // the 3D camera's
        POINT handle;
    };
    const Case cases[] = {
        {"right", {274, 124}, kPi / 2.0, {249, 124}},
        {"down", {224, 174}, kPi, {224, 149}},
        {"left", {174, 124}, -kPi / 2.0, {199, 124}},
        {"up", {224, 64}, 0.0, {224, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rectangle 1 is the marker's line; its right and bottom plus the 24-pixel offset give the
        // handle in client pixels, taken afresh each round because the last case turned the
        // marker.
        const RECT& line = doc->GetCameraMarkerRects()[1];
        const POINT handle{line.right + 24, line.bottom + 24};
        EXPECT_TRUE(input->OnMouseMove(handle, false));
        EXPECT_EQ(view.cursor, CCameraMarkerInput::kTurnCursor);
        EXPECT_TRUE(input->OnLeftDown(handle));
        // The press stays with the marker, so no selection rectangle starts.
        EXPECT_EQ(flags.clickOnCameraMarker, 1) << "no selection rectangle starts";
        const int redraws = view.redraws;
        EXPECT_TRUE(input->OnMouseMove(c.cursor, true));
        // Headings are normalised before comparing, since -π/2 and 3π/2 are one direction.
        EXPECT_NEAR(NormalizeRadians(view3D.heading), NormalizeRadians(c.heading), 1e-9);
        EXPECT_DOUBLE_EQ(view3D.pitch, 0.3) << "the pitch stays";
        EXPECT_FLOAT_EQ(view3D.eye.x, 200.0f) << "turning does not move";
        // Each turning move redraws the plan once.
        EXPECT_EQ(view.redraws, redraws + 1);
        // Let go, and the plan is painted again.
        EXPECT_FALSE(input->OnMouseMove({500, 350}, false));
        EXPECT_EQ(flags.cameraTurnHover, 0);
        // Drawing again from the stored pose and finding the handle 25 toward the cursor shows the
        // turned pose was stored.
        DrawMarker();
        EXPECT_TRUE(input->IsOnTurnHandle(c.handle));
    }
}

TEST_F(CameraMarkerInputTest, WhileTheHandleIsHoveredTheBoxDoesNotDrag) {
    ASSERT_TRUE(input->OnMouseMove({224, 99}, false));
    EXPECT_EQ(flags.cameraTurnHover, 1);
    // With the turn hover on, the box is not dragged and the move hover stays off.
    EXPECT_FALSE(input->DragCameraMarker({224, 124}, false));
    EXPECT_EQ(flags.cameraMoveHover, 0);
}

TEST_F(CameraMarkerInputTest, TheMarkerShowsOnTheScreenOnlyAndNeverInABitmapExport) {
    struct Case {
        const char* what;
        bool printing;
        int editMode;
        bool drawn;
    };
    const Case cases[] = {
        {"screen", false, EditMode::kNone, true},
        {"printer", true, EditMode::kNone, false},
        {"bitmap export", false, EditMode::kPlanBitmapExport, false},
    };
    for (const Case& c : cases) {
        doc->SetEditMode(c.editMode);
        // Same draw call each time; only the printing flag or the bitmap-export edit mode differs.
        draw::RecordingDrawContext dc({400, 300}, 96, c.printing);
        DrawCameraMarkerOnPlan(dc, *doc);
        // Printing or exporting records nothing at all.
        EXPECT_EQ(!dc.Records().empty(), c.drawn) << c.what;
    }
}

// A camera move redraws only the marker, in XOR on the painted plan: the
// plan must then equal one painted afresh with the camera where it is now.
TEST_F(CameraMarkerInputTest, FollowingTheCameraLeavesThePlanAsAFreshPaint) {
    CPlanPainter painter(*doc);
    draw::ImageDrawContext moved(300, 240);
    // The saved state is restored after each paint, so the next step starts from the same context
    // state.
    int level = moved.SaveDC();
    SyncCameraMarker(*doc);
    // A full paint with the marker at the old pose.
    painter.DrawPlan(moved, PlanSketch{});
    moved.RestoreDC(level);

    view3D.eye = {150.0f, 150.0f, -160.0f};
    view3D.heading = 2.0;
    level = moved.SaveDC();
    painter.OnPrepareDC(moved);
    // Only the marker is redrawn in XOR, erasing the old and drawing the new; the marker keeps the
    // camera's x and z unchanged.
    MoveCameraMarkerToCamera(moved, *doc);
    moved.RestoreDC(level);
    EXPECT_DOUBLE_EQ(doc->CameraMarker()->GetX(), 150.0);
    EXPECT_DOUBLE_EQ(doc->CameraMarker()->GetY(), -160.0);

    draw::ImageDrawContext fresh(300, 240);
    SyncCameraMarker(*doc);
    painter.DrawPlan(fresh, PlanSketch{});
    // Equal bytes mean the XOR erased the old marker completely.
    EXPECT_EQ(ImageBytes(moved), ImageBytes(fresh));
}

TEST_F(CameraMarkerInputTest, TurningShowsTheTurnedCameraInTheStatusPane) {
    const RECT& line = doc->GetCameraMarkerRects()[1];
    const POINT handle{line.right + 24, line.bottom + 24};
    ASSERT_TRUE(input->OnMouseMove(handle, false));
    ASSERT_TRUE(input->OnLeftDown(handle));
    // Cleared so only the turn's status is read.
    view3D.status.clear();
    // 50 right of the camera turns it to heading 90 degrees; the pitch of 0.3 radians, about 17.2
    // degrees, shows rounded and negative. Only the prefix is compared.
    ASSERT_TRUE(input->OnMouseMove({274, 124}, true));
    const std::string expected = "攝影機   位置(200, 100) 高度150公分 方向角90度 仰角-17度";
    EXPECT_EQ(view3D.status.substr(0, expected.size()), expected);
}

}  // namespace
