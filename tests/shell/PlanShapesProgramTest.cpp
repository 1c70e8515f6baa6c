// Plan shapes drawn, raised, grouped, deleted and saved in the running
// program, with the mouse and keyboard on the plan view and the program's
// questions and dialogs answered through their seams.

#include <wx/statusbr.h>

#include <array>
#include <filesystem>
#include <functional>

#include "PlanProgramFixture.h"
#include "foundation/DialogSeam.h"
#include "objects/2DCircleShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "plan2d/PlanContextMenuTable.h"
#include "plan2d/PlanNoteDialogRequests.h"
#include "plan2d/PlanPick.h"

namespace {

using namespace plan_program;

// Tool and command ids as the plan frame's tool bars and the plan's command handler take them; the
// drop-down constants below are item positions counted over enabled items, the way PressMenuKeys
// walks a menu.
constexpr int kLineTool = 2000;
constexpr int kRectangleTool = 2003;
constexpr int kCircleTool = 2007;
constexpr int kTextTool = 32951;
constexpr int kGrowTool = 32854;
constexpr int kGroupCommand = 62020;
constexpr int kUngroupCommand = 62021;
// The circle tool's drop-down: "三點成圓".
constexpr int kThreePointCircle = 2;
// The grow tool's drop-down: "長成牆".
constexpr int kGrowWall = 0;

// Each step helper uses ASSERT, so a caller wraps it in ASSERT_NO_FATAL_FAILURE to stop the test
// when a step fails. Counts are taken just before each step, so the checks hold whatever shapes
// the opened design already has.
class PlanShapesProgramTest : public PlanProgramTest {
protected:
    void SetUp() override {
        PlanProgramTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // A click lands within a pixel of the point meant.
        pixel = CentimetresPerPixel();
        // pixel is the plan distance covered by 100 client pixels, divided by 100. Every tolerance
        // below is built from it, so a zero or negative scale would make those checks meaningless.
        ASSERT_GT(pixel, 0.0);
    }

    // A point of the empty ground beside the room, on a 10 cm grid: x and y
    // are centimetres right and down from there.
    CVector2D Beside(double x, double y) const { return CVector2D(besideX + x, besideY + y); }

    // One pixel of pointer error plus one for rounding into integer POINT coordinates: at 2.5 cm
    // per pixel, a point within 3.5 cm on each axis passes.
    void ExpectNear(POINT point, const CVector2D& meant) const {
        EXPECT_NEAR(point.x, meant.x, pixel + 1.0);
        EXPECT_NEAR(point.y, meant.y, pixel + 1.0);
    }

    // ---- The steps ----------------------------------------------------------

    // Two clicks with the single-line tool, then a line from its free end.
    void DrawJoinedLines() {
        // Position 0 of the line tool's drop-down is the single-line mode. lineStyle and the edit
        // mode are checked before any click, so a wrong mode fails here rather than later as a
        // missing line.
        ASSERT_TRUE(ChooseFromToolMenu(CH2DChild::kDrawingToolBar, kLineTool, 0));
        ASSERT_EQ(doc->Settings().lineStyle, 0);
        ASSERT_EQ(doc->GetEditMode(), EditMode::kLine);
        const std::size_t lines = Count(kLineShapeType);
        PlanClick(Beside(0, 0));
        PlanClick(Beside(200, 0));
        ASSERT_EQ(Count(kLineShapeType), lines + 1) << Messages();
        auto& first = Last<C2DLineShape>(kLineShapeType);
        ExpectNear(first.GetStartPoint(), Beside(0, 0));
        ExpectNear(first.GetEndPoint(), Beside(200, 0));

        // The second line's first click is exactly on the first line's end. That makes one new
        // chain holding both lines, not just a second loose line.
        const std::size_t chains = Count(kChainShapeType);
        PlanClick(Beside(200, 0));
        PlanClick(Beside(200, 150));
        ASSERT_EQ(Count(kLineShapeType), lines + 2) << Messages();
        auto& second = Last<C2DLineShape>(kLineShapeType);
        // Exact equality, not nearness: the new start must coincide with the first line's end.
        EXPECT_EQ(second.GetStartPoint().x, first.GetEndPoint().x);
        EXPECT_EQ(second.GetStartPoint().y, first.GetEndPoint().y);
        ASSERT_EQ(Count(kChainShapeType), chains + 1);
        EXPECT_NE(first.GetOwnerChain(), nullptr);
        EXPECT_EQ(second.GetOwnerChain(), first.GetOwnerChain());
        PlanStep("lines");
    }

    // The circle tool's third sub-mode: a circle through three clicks.
    void DrawThreePointCircle() {
        // kThreePointCircle is both the drop-down position and the circleStyle value the document
        // records for that mode.
        ASSERT_TRUE(ChooseFromToolMenu(CH2DChild::kDrawingToolBar, kCircleTool, kThreePointCircle));
        ASSERT_EQ(doc->Settings().circleStyle, kThreePointCircle);
        ASSERT_EQ(doc->GetEditMode(), EditMode::kCircle);
        const std::size_t circles = Count(kCircleShapeType);
        PlanClick(Beside(250, 50));
        PlanClick(Beside(390, 50));
        // Two points do not fix a circle; only the third click may create it.
        EXPECT_EQ(Count(kCircleShapeType), circles) << "two clicks made a circle";
        PlanClick(Beside(320, 120));
        ASSERT_EQ(Count(kCircleShapeType), circles + 1) << Messages();
        // Round (320, 50) with radius 70.
        const RECT box = Last<C2DCircleShape>(kCircleShapeType).GetBox();
        EXPECT_NEAR(std::abs(box.right - box.left), 140, 2 * pixel + 2);
        EXPECT_NEAR((box.left + box.right) / 2.0, Beside(320, 50).x, pixel + 1);
        EXPECT_NEAR((box.top + box.bottom) / 2.0, Beside(320, 50).y, pixel + 1);
        PlanStep("circle");
    }

    void DrawRectangle(const CVector2D& from, const CVector2D& to) {
        // ClickTool presses the button's left quarter, clear of any drop-down arrow. The rectangle
        // is then made from two corner clicks.
        ClickTool(CH2DChild::kDrawingToolBar, kRectangleTool);
        ASSERT_EQ(doc->GetEditMode(), EditMode::kRectangle);
        const std::size_t rectangles = Count(kRectShapeType);
        PlanClick(from);
        PlanClick(to);
        ASSERT_EQ(Count(kRectShapeType), rectangles + 1) << Messages();
    }

    // Two clicks with the text tool, the text dialog answered.
    void WriteNote(const std::string& text) {
        // The runner answers the text dialog in place of a person and lives only for this helper.
        // It reports success only when the note accepts the text.
        CScopedDialogRunner<TextInputRequest> dialog([&](TextInputRequest& request) {
            ++textDialogs;
            return request.note != nullptr && request.note->SetText(text);
        });
        ClickTool(CH2DChild::kWindowToolBar, kTextTool);
        ASSERT_EQ(doc->GetEditMode(), EditMode::kText);
        const std::size_t notes = Count(kTextShapeType);
        PlanClick(Beside(0, 300));
        PlanClick(Beside(200, 300));
        // Exactly one dialog for the two clicks; a second one would mean the note was started
        // twice.
        ASSERT_EQ(textDialogs, 1);
        ASSERT_EQ(Count(kTextShapeType), notes + 1) << Messages();
        EXPECT_EQ(Last<C2DTextShape>(kTextShapeType).GetText(), text);
        PlanStep("note");
    }

    // A note's anchors are stored with y up.
    static CVector2D PlanPoint(const CVector2D& stored) { return CVector2D(stored.x, -stored.y); }

    // A point of the plan where the plan's own pick finds the note: its
    // text cell lies where the last drawing put it, above the anchors.
    CVector2D OnNote(const C2DTextShape& note) {
        // Starts from the midpoint of the anchors, flipped to y down. It tries points above and
        // below in 2 cm steps out to 60 cm: dy 0 tests the middle, then dy 2 tests middle.y-2 and
        // middle.y+2, and so on.
        const CVector2D middle = PlanPoint((note.GetAnchorA() + note.GetAnchorB()) * 0.5);
        for (int dy = 0; dy <= 60; dy += 2) {
            for (const int sign : {-1, 1}) {
                const CVector2D at(middle.x, middle.y + sign * dy);
                // PickObjectAt is the plan's own pick, so a point found here is one that a real
                // click will select.
                if (PickObjectAt(*doc, at.ToPoint()).object == &note) {
                    return at;
                }
            }
        }
        // The failure is recorded, but the middle is still returned so the caller can go on and
        // report its own checks.
        ADD_FAILURE() << "no point picks the note";
        return middle;
    }

    // Back to selecting, as the window tool bar's arrow does.
    void SelectTool() {
        // The mode change follows from the click's events, so the check waits rather than reading
        // the mode at once.
        ClickTool(CH2DChild::kWindowToolBar, 32777);
        EXPECT_TRUE(WaitFor([&] { return doc->GetEditMode() == EditMode::kNone; }));
    }

    // Stays 1.0 until SetUp measures the real scale. besideX and besideY are the origin that
    // Beside offsets from.
    double pixel = 1.0;
    // The ground below and right of the room, out of the camera's sight.
    double besideX = 580.0;
    double besideY = 500.0;
    int textDialogs = 0;
};

TEST_F(PlanShapesProgramTest, TwoClicksMakeALineALineFromItsEndJoinsItAndThreeClicksACircle) {
    ASSERT_NO_FATAL_FAILURE(DrawJoinedLines());
    ASSERT_NO_FATAL_FAILURE(DrawThreePointCircle());
    // Drawing any shape must mark the design as modified.
    EXPECT_NE(doc->GetDesignModified(), 0);
}

TEST_F(PlanShapesProgramTest, ARectangleBecomesAFloorThroughThePlanMenuAndShowsIn3D) {
    // Inside the room, where the camera looks.
    ASSERT_NO_FATAL_FAILURE(DrawRectangle(CVector2D(160, 120), CVector2D(360, 300)));
    SelectTool();
    // Halfway down the rectangle's left edge (x 160, between y 120 and 300), a point where a click
    // picks the outline.
    const CVector2D edge(160, 210);
    PlanClick(edge);
    ASSERT_EQ(Scene().Selected(kRectShapeType).size(), 1u) << "the rectangle is not selected";
    const std::size_t floors = Count(kFloorObjectType);
    const std::size_t rectangles = Count(kRectShapeType);
    // The floor command sits in the "屬性" submenu. ChooseFromPlanMenu finds it by title and counts
    // positions over enabled items only.
    ASSERT_TRUE(ChooseFromPlanMenu(edge, plan_menu::kGenerateFloor, "屬性"))
        << "the rectangle's menu offers no floor";
    // The floor may appear only after later events, so the count is polled.
    ASSERT_TRUE(WaitFor([&] { return Count(kFloorObjectType) == floors + 1; })) << Messages();
    // The shape it came from goes.
    EXPECT_EQ(Count(kRectShapeType), rectangles - 1);
    // The new floor is the last in its list. Its box must match the rectangle's corners, 160..360
    // by 120..300.
    auto* floor = static_cast<C3DObject*>(Scene().Objects(kFloorObjectType).back());
    const CIntBoundingBox2D box = floor->GetBoundingBox();
    EXPECT_NEAR(box.minX, 160, pixel + 1);
    EXPECT_NEAR(box.maxX, 360, pixel + 1);
    EXPECT_NEAR(box.minY, 120, pixel + 1);
    EXPECT_NEAR(box.maxY, 300, pixel + 1);
    PlanStep("floor");
    // Non-empty only when some of the floor's points are visible in the 3D view.
    EXPECT_FALSE(PointsShowing(floor).empty()) << "the 3D view does not show the new floor";
    Step("floor-3d");
}

// Each line runs 20 cm past the square's corners. Their crossings at 20 and 140 bound the square,
// and the wall's box must follow those crossings, not the line ends.
TEST_F(PlanShapesProgramTest, AClickInsideFourLinesGrowsAWall) {
    ASSERT_TRUE(ChooseFromToolMenu(CH2DChild::kDrawingToolBar, kLineTool, 0));
    // Four lines crossing past the corners of a square.
    const std::array<std::pair<CVector2D, CVector2D>, 4> lines = {{
        {Beside(0, 20), Beside(160, 20)},
        {Beside(140, 0), Beside(140, 160)},
        {Beside(160, 140), Beside(0, 140)},
        {Beside(20, 160), Beside(20, 0)},
    }};
    for (const auto& [from, to] : lines) {
        PlanClick(from);
        PlanClick(to);
    }
    // Compared with 4, not with a count taken before, so this test needs a design with no lines.
    ASSERT_EQ(Count(kLineShapeType), 4u) << Messages();
    PlanStep("lines");

    // kGrowWall is both the drop-down position and the growStruct value the document records.
    ASSERT_TRUE(ChooseFromToolMenu(CH2DChild::kWindowToolBar, kGrowTool, kGrowWall));
    ASSERT_EQ(doc->GetEditMode(), EditMode::kDxfToStructure);
    ASSERT_EQ(doc->Settings().growStruct, kGrowWall);
    const std::size_t walls = Count(kWallObjectType);
    // (80,80) lies inside the square 20..140, where the grow tool looks for enclosing lines.
    PlanClick(Beside(80, 80));
    ASSERT_TRUE(WaitFor([&] { return Count(kWallObjectType) == walls + 1; })) << Messages();
    const CIntBoundingBox2D box = Scene().Objects(kWallObjectType).back()->GetBoundingBox();
    EXPECT_NEAR(box.minX, Beside(20, 0).x, 2 * pixel + 2);
    EXPECT_NEAR(box.maxX, Beside(140, 0).x, 2 * pixel + 2);
    EXPECT_NEAR(box.minY, Beside(0, 20).y, 2 * pixel + 2);
    EXPECT_NEAR(box.maxY, Beside(0, 140).y, 2 * pixel + 2);
    // The lines stay.
    EXPECT_EQ(Count(kLineShapeType), 4u);
    PlanStep("wall");
}

TEST_F(PlanShapesProgramTest, GrownSurfacesShowAtOnceAsTheyDoAfterReopening) {
    // Four lines round a square in the room, where the camera looks.
    ASSERT_TRUE(ChooseFromToolMenu(CH2DChild::kDrawingToolBar, kLineTool, 0));
    // The square sits inside the room, where the 3D camera can see what grows from it.
    const std::array<std::pair<CVector2D, CVector2D>, 4> lines = {{
        {CVector2D(180, 140), CVector2D(340, 140)},
        {CVector2D(320, 120), CVector2D(320, 280)},
        {CVector2D(340, 260), CVector2D(180, 260)},
        {CVector2D(200, 280), CVector2D(200, 120)},
    }};
    for (const auto& [from, to] : lines) {
        PlanClick(from);
        PlanClick(to);
    }
    ASSERT_EQ(Count(kLineShapeType), 4u) << Messages();
    // The 3D frame with only lines, so any growth that reaches the 3D view shows up as a pixel
    // difference.
    const wxImage linesOnly = BackBufferImage(view->GetEngine().GetDevice());

    // "長成牆", "長成天花板", "長成地板" in turn, each from the same square.
    const std::array<int, 3> grownTypes = {kWallObjectType, kCeilingObjectType, kFloorObjectType};
    // kind is both the drop-down position and the index into grownTypes, so the array's order must
    // follow the drop-down's.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(ChooseFromToolMenu(CH2DChild::kWindowToolBar, kGrowTool, kind));
        const std::size_t before = Count(grownTypes[kind]);
        // (260,200) lies inside the square bounded by x 200..320 and y 140..260.
        PlanClick(CVector2D(260, 200));
        ASSERT_TRUE(WaitFor([&] { return Count(grownTypes[kind]) == before + 1; })) << Messages();
    }
    SelectTool();
    // Both images are taken before saving, to compare with the reopened design.
    const wxImage grownPlan = LastDrawnPlan();
    const wxImage grownFrame = BackBufferImage(view->GetEngine().GetDevice());
    EXPECT_FALSE(SamePixels(grownFrame, linesOnly)) << "the 3D view does not show the new wall";
    PlanStep("grown");

    ASSERT_NO_FATAL_FAILURE(FocusThePlan());
    // Ctrl+S reaches the plan only with the keyboard focus on it. The modified flag returning to 0
    // marks the save as done.
    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; })) << Messages();
    const std::size_t walls = Count(kWallObjectType);
    // The frame is destroyed and the program restarted with the same home and design paths. The
    // new frame's 3D view and document replace the old pointers before any use.
    frame->Destroy();
    frame = nullptr;
    DrainEvents();
    frame = CHousApp::StartProgram({home.Path().string(), design.string()});
    ASSERT_NE(frame, nullptr);
    view = frame->Get3DView();
    doc = frame->GetActiveChildDocument();
    // Waits up to 20 s for a drawing device and for the saved number of walls.
    ASSERT_TRUE(WaitFor(
        [&] { return view->GetEngine().GetDevice() != nullptr && Count(kWallObjectType) == walls; },
        20s))
        << Messages();
    ASSERT_NO_FATAL_FAILURE(FindThePlan());
    // A design that reopens in show mode is switched to edit mode, so the 3D view draws what it
    // drew before saving.
    if (view->IsInShowMode()) {
        view->SetFocus();
        Menu('m', 'd');  // 模式 > 切換至編輯模式
    }
    view->SetClearColor(200, 60, 200);
    PlanStep("reopened");
    Step("reopened");
    // Pixel-exact: a surface drawn only after reopening would show up here.
    EXPECT_TRUE(SamePixels(LastDrawnPlan(), grownPlan))
        << "the plan shows more once the design is reopened";
    EXPECT_TRUE(SamePixels(BackBufferImage(view->GetEngine().GetDevice()), grownFrame))
        << "the 3D view shows more once the design is reopened";
}

// The status line names a selected shape only while it is selected: not
// once it is raised into a wall or a floor, nor once another design opens.
TEST_F(PlanShapesProgramTest, AGoneSelectionsNameLeavesTheStatusLine) {
    // Reads pane 0 of the status bar, where a selected shape's name appears.
    const auto status = [&] { return frame->GetStatusBar()->GetStatusText(0).utf8_string(); };
    // Shapes two to a row, each clear of what the last was raised into and
    // all within the plan window: the place of the next one's corner.
    int drawn = 0;
    // drawn % 2 picks a column at 0 or 180 cm, and drawn / 2 a row at 0 or 220 cm. The third shape
    // (drawn 2) goes at column 0, row 220, which leaves 60 cm clear around each 120 by 160 shape.
    const auto nextPlace = [&](double x, double y) {
        return Beside(drawn % 2 * 180.0 + x, drawn / 2 * 220.0 + y);
    };
    CVector2D edge;
    const auto selectNewRectangle = [&] {
        // Halfway down the new rectangle's left edge, where a click picks it.
        edge = nextPlace(0, 80);
        ASSERT_NO_FATAL_FAILURE(DrawRectangle(nextPlace(0, 0), nextPlace(120, 160)));
        ++drawn;
        SelectTool();
        PlanClick(edge);
        ASSERT_EQ(Scene().Selected(kRectShapeType).size(), 1u);
        ASSERT_EQ(status(), "矩形");
    };
    // Continuous lines, ended by a double click on their last point.
    const auto selectNewPolyline = [&] {
        // Position 1 of the line tool's drop-down draws continuous lines, ended by a double click
        // that leaves one curve shape.
        ASSERT_TRUE(ChooseFromToolMenu(CH2DChild::kDrawingToolBar, kLineTool, 1));
        const std::size_t curves = Count(kCurveShapeType);
        PlanClick(nextPlace(0, 0));
        PlanClick(nextPlace(120, 0));
        // The pointer only moves to the last point: a PlanClick there would wait 600 ms and so
        // would not be part of the double click.
        PlanMove(nextPlace(120, 160));
        wxUIActionSimulator().MouseDblClick();
        DrainEvents();
        ASSERT_TRUE(WaitFor([&] { return Count(kCurveShapeType) == curves + 1; })) << Messages();
        // Halfway down the polyline's second segment, at x 120.
        edge = nextPlace(120, 80);
        ++drawn;
        SelectTool();
        PlanClick(edge);
        ASSERT_EQ(Scene().Selected(kCurveShapeType).size(), 1u);
        ASSERT_EQ(status(), "曲線/連續直線");
    };
    struct Raise {
        int command;
        int type;
    };
    // Each raise needs a fresh rectangle, because the one raised is removed from the plan.
    for (const Raise& raise : {Raise{plan_menu::kGenerateWall, kWallObjectType},
                               Raise{plan_menu::kGenerateFloor, kFloorObjectType}}) {
        SCOPED_TRACE(raise.command);
        ASSERT_NO_FATAL_FAILURE(selectNewRectangle());
        const std::size_t before = Count(raise.type);
        // Selecting the rectangle put its name on the status line; after the raise it must be
        // gone.
        ASSERT_TRUE(ChooseFromPlanMenu(edge, raise.command, "屬性"));
        ASSERT_TRUE(WaitFor([&] { return Count(raise.type) > before; })) << Messages();
        EXPECT_NE(status(), "矩形");
    }

    // Nor once another design opens with Ctrl+O.
    struct Selection {
        const char* name;
        std::function<void()> select;
    };
    // Gives each copy its own file name, other1.dg6 and then other2.dg6.
    int opened = 0;
    for (const Selection& selection :
         {Selection{"矩形", selectNewRectangle}, Selection{"曲線/連續直線", selectNewPolyline}}) {
        SCOPED_TRACE(selection.name);
        ASSERT_NO_FATAL_FAILURE(selection.select());
        const std::filesystem::path other =
            user.Path() / ("other" + std::to_string(++opened) + ".dg6");
        // Opening a copy of the current design gives the program a readable file and a new path to
        // wait for.
        std::filesystem::copy_file(design, other);
        // Every message question is answered No, and the file request with the copy's path, for as
        // long as this scope lasts.
        const CScopedPromptHandlers answers(
            [](const MessageRequest&) { return PromptAnswer::No; },
            [&](const FileNameRequest&) { return std::optional<std::string>(other.string()); });
        ASSERT_NO_FATAL_FAILURE(FocusThePlan());
        Key('o', wxMOD_CONTROL);
        // The document's path changing to the copy marks the open as done. The wait is up to 20 s.
        ASSERT_TRUE(WaitFor([&] { return doc->GetDesignPath() == other.string(); }, 20s))
            << doc->GetDesignPath() << " " << Messages();
        DrainEvents();
        EXPECT_NE(status(), selection.name);
    }
}

TEST_F(PlanShapesProgramTest, ATextNoteIsWrittenThroughItsDialog) {
    ASSERT_NO_FATAL_FAILURE(WriteNote("客廳"));
    // Cancelled, the dialog leaves no note.
    CScopedDialogRunner<TextInputRequest> cancelled([](TextInputRequest&) { return false; });
    const std::size_t notes = Count(kTextShapeType);
    PlanClick(Beside(0, 360));
    PlanClick(Beside(200, 360));
    EXPECT_EQ(Count(kTextShapeType), notes);
}

TEST_F(PlanShapesProgramTest, GroupedShapesMoveTogetherUngroupAndDeletionIsUndone) {
    ASSERT_NO_FATAL_FAILURE(DrawThreePointCircle());
    ASSERT_NO_FATAL_FAILURE(WriteNote("走道"));
    SelectTool();
    auto* circle = static_cast<C2DCircleShape*>(Scene().Objects(kCircleShapeType).back());
    auto* note = static_cast<C2DTextShape*>(Scene().Objects(kTextShapeType).back());
    // On the circle's left side and on the note's text.
    const CVector2D onCircle = Beside(250, 50);
    const CVector2D onNote = OnNote(*note);
    PlanClick(onCircle);
    // A Ctrl-click adds the note to the selection, which puts the document in multi-select mode.
    PlanClick(onNote, wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
    ASSERT_TRUE(doc->IsMultiSelectMode()) << "edit mode " << doc->GetEditMode();

    // Sent straight to the plan's handler, because grouping has no menu text to choose.
    PlanCommand(kGroupCommand);
    ASSERT_EQ(Count(kGroupShapeType), 1u);
    auto* group = static_cast<C2DGroupShape*>(Scene().Objects(kGroupShapeType).front());
    EXPECT_EQ(group->GetMembers().size(), 2u);
    EXPECT_EQ(circle->GetParent(), group);
    EXPECT_EQ(note->GetParent(), group);

    // The circle's box and the note's anchor are taken before the drag. Both must move by the same
    // (60,40).
    const RECT box = circle->GetBox();
    const CVector2D anchor = PlanPoint(note->GetAnchorA());
    // The new group stays selected; a drag from a member moves it whole.
    ASSERT_EQ(Scene().Selected(kGroupShapeType).size(), 1u);
    PlanDrag(onCircle, onCircle + CVector2D(60, 40));
    const RECT moved = circle->GetBox();
    EXPECT_NEAR(moved.left - box.left, 60, pixel + 1);
    EXPECT_NEAR(moved.top - box.top, 40, pixel + 1);
    // PlanPoint flips the note's stored y, so the note's shift compares with the circle's in plan
    // coordinates.
    EXPECT_NEAR(PlanPoint(note->GetAnchorA()).x - anchor.x, moved.left - box.left, 1.0)
        << "the note stayed";
    EXPECT_NEAR(PlanPoint(note->GetAnchorA()).y - anchor.y, moved.top - box.top, 1.0)
        << "the note stayed";
    PlanStep("moved");

    // The circle's leftmost point after the drag, where a click picks it again.
    const CVector2D onMovedCircle = onCircle + CVector2D(60, 40);
    ASSERT_EQ(Scene().Selected(kGroupShapeType).size(), 1u);
    PlanCommand(kUngroupCommand);
    EXPECT_EQ(Count(kGroupShapeType), 0u);
    EXPECT_EQ(circle->GetParent(), nullptr);
    EXPECT_EQ(note->GetParent(), nullptr);

    // Both selected again, deleted with the Delete key and given back by
    // one undo.
    PlanClick(onMovedCircle);
    // Searched again, because the note moved with the group.
    PlanClick(OnNote(*note), wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
    ASSERT_TRUE(doc->IsMultiSelectMode());
    // The snapshot holds each shape's written bytes and its chain and parent places, so the undo
    // must restore order and links as well as counts.
    const std::vector<ShapeRecord> before = ShapeRecords();
    const std::size_t circles = Count(kCircleShapeType);
    const std::size_t notes = Count(kTextShapeType);
    ASSERT_NO_FATAL_FAILURE(FocusThePlan());
    // Cleared so that the first message is the one Delete asks. Answering Yes confirms the
    // deletion.
    messages.clear();
    answer = PromptAnswer::Yes;
    Key(WXK_DELETE);
    ASSERT_FALSE(messages.empty()) << "Delete asked nothing";
    EXPECT_EQ(messages.front(), "確定刪除這些物件?");
    EXPECT_EQ(Count(kCircleShapeType), circles - 1);
    EXPECT_EQ(Count(kTextShapeType), notes - 1);
    PlanStep("deleted");

    Key('z', wxMOD_CONTROL);
    // The undo may land after later events, so the circle count is polled before the records are
    // compared.
    EXPECT_TRUE(WaitFor([&] { return Count(kCircleShapeType) == circles; }));
    EXPECT_EQ(Count(kTextShapeType), notes);
    EXPECT_EQ(ShapeRecords(), before);
    PlanStep("undone");
}

TEST_F(PlanShapesProgramTest, EveryShapeComesBackEqualFromTheSavedDesign) {
    ASSERT_NO_FATAL_FAILURE(DrawJoinedLines());
    ASSERT_NO_FATAL_FAILURE(DrawThreePointCircle());
    ASSERT_NO_FATAL_FAILURE(WriteNote("書房"));
    ASSERT_NO_FATAL_FAILURE(DrawRectangle(Beside(0, 200), Beside(120, 260)));
    SelectTool();
    // The circle and the rectangle in a group; the lines in their chain.
    PlanClick(Beside(250, 50));
    // Halfway down the rectangle's left edge, between y 200 and 260.
    PlanClick(Beside(0, 230), wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
    ASSERT_TRUE(doc->IsMultiSelectMode()) << "edit mode " << doc->GetEditMode();
    PlanCommand(kGroupCommand);
    ASSERT_EQ(Count(kGroupShapeType), 1u);

    // Recorded before saving. It holds the chain of the joined lines and the group of the circle
    // and rectangle.
    const std::vector<ShapeRecord> drawn = ShapeRecords();
    ASSERT_NO_FATAL_FAILURE(FocusThePlan());
    messages.clear();
    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; })) << Messages();
    PlanStep("saved");

    frame->Destroy();
    frame = nullptr;
    DrainEvents();
    ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(5));
    ASSERT_NO_FATAL_FAILURE(FindThePlan());
    // The reopened design is read only once its group is back.
    ASSERT_TRUE(WaitFor([&] { return Count(kGroupShapeType) == 1u; })) << Messages();
    const std::vector<ShapeRecord> reopened = ShapeRecords();
    ASSERT_EQ(reopened.size(), drawn.size());
    // Compared one by one, so a failure names the index of the shape that differs.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(reopened[i], drawn[i]) << "shape " << i;
    }
    PlanStep("reopened");
}

}  // namespace
