/*
 * Tests the plan view's shape tools, and the joining of shape ends into chains, without a window.
 * A fake host records what the tools ask it to show or draw. The fixture builds the view state,
 * the outline capture and the tools on one document, in that order. Its Click helper hands a plan
 * point to StartTool or AddPoint according to the edit mode. Table cases check which click creates
 * each shape, and how right click, Ctrl, status readouts and note dialogs behave. Other cases
 * check how CShapeJoining marks ends and merges chains.
 */
#include "plan2d/PlanShapeTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "document/ActiveDocumentServices.h"
#include "document/EditMode.h"
#include "foundation/ActiveDocument.h"
#include "foundation/DialogSeam.h"
#include "foundation/RubberBand.h"
#include "objects/2DChainShape.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanNoteDialogRequests.h"
#include "plan2d/PlanViewState.h"
#include "plan2d/ShapeJoining.h"

namespace {

// Plan points (x, y down) as the tools store them.
CVector2D Stored(double x, double y) {
    // Only the sign of y flips, so plan (100, 200) is stored as (100, −200).
    return CVector2D(x, -y);
}

// Records every host call instead of drawing, so tests can assert what the tools asked for.
class FakeShapeToolHost : public IShapeToolHost {
public:
    void ShowStatusText(std::string_view text) override { status = std::string(text); }
    void SetToolCursor(int cursorId) override { cursor = cursorId; }
    void RedrawPlan() override { ++redraws; }
    bool IsPlacePoint(const CVector2D& stored) const override {
        // Accepts x of at least 0 with stored y of at most 0, that is plan y of at least 0; every
        // plan point the tests click passes.
        return stored.x >= 0.0 && stored.y <= 0.0;
    }
    void DrawToolPreview(int flags, bool controlHeld) override {
        previews.push_back(controlHeld ? -flags : flags);
    }
    void DrawVertexMarker(const CVector2D& stored) override { markers.push_back(stored); }
    void DrawHandleSegment(const CVector2D& from, const CVector2D& to) override {
        handles.push_back({from, to});
    }
    void RepeatCreationMove() override { ++creationMoves; }

    std::string status;
    int cursor = -1;
    int redraws = 0;
    // Flags of each preview call, negative with Ctrl held.
    std::vector<int> previews;
    std::vector<CVector2D> markers;
    std::vector<std::pair<CVector2D, CVector2D>> handles;
    int creationMoves = 0;
};

// A document with a scene, the tools of one plan view on it, and the
// drawing style services the shape builders read.
class PlanShapeToolsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The tools reach the document services and the active document through these global
        // setters. Both are pointed at this fixture's objects here and restored in TearDown.
        m_previousServices = SetDocumentServices(&m_services);
        SetActiveHousDocAccessor([this] { return doc.get(); });
        doc->Settings().length = 2000;
        doc->Settings().width = 2000;
        doc->SetFixedWallAngle(0);
        doc->SetDesignModified(0);
        // State, capture and tools are built in this order because each takes references to the
        // ones before it; TearDown destroys them in reverse.
        state = std::make_unique<CPlanViewState>(*doc);
        capture = std::make_unique<COutlineCapture>(*doc, host, *state);
        tools = std::make_unique<CPlanShapeTools>(*doc, host, *state, *capture);
    }
    void TearDown() override {
        tools.reset();
        capture.reset();
        state.reset();
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
        SceneTest::TearDown();
    }

    // A release at the plan point, as the view hands it on.
    void Click(double x, double y, bool control = false) {
        const CVector2D point = Stored(x, y);
        state->SetCursorPoint(point);
        // Modes ending in 0 are a tool at rest, and the click starts it. Others add a point, such
        // as 641, a three-point circle with two points down. Only AddPoint receives the Ctrl
        // state.
        if (doc->GetEditMode() % 10 == 0) {
            tools->StartTool(point);
        } else {
            tools->AddPoint(point, control);
        }
    }

    // The view holds the free end of the shape under the cursor.
    void HoldEnd(CDesignObject* target, double x, double y) {
        // Sets the flags the view's end snap would set with the cursor on a shape's free end:
        // held, which shape, and the exact end point.
        PlanViewFlags& flags = state->Flags();
        flags.endSnapHeld = 1;
        flags.endSnapTarget = target;
        flags.endSnapPoint = Stored(x, y);
    }
    void DropEnd() {
        // Only the hold is cleared; other flags such as endSnapTaken are left as they are, which
        // the arc test relies on.
        state->Flags().endSnapHeld = 0;
        state->Flags().endSnapTarget = nullptr;
    }

    C2DLineShape* AddLine(POINT start, POINT end) {
        // Puts a line straight into the scene, bypassing the line tool.
        auto* line = new C2DLineShape();
        line->SetPoints(start, end);
        scene->AddObjectIfAbsent(kLineShapeType, line);
        return line;
    }

    // A line drawn with the tool from a to b, on held ends where given.
    C2DLineShape* DrawLine(POINT a, POINT b, CDesignObject* startOn = nullptr,
                           CDesignObject* endOn = nullptr) {
        // Each call resets to line mode so its two clicks make a fresh line. A held end before a
        // click makes that click land on the held shape.
        doc->SetEditMode(EditMode::kLine);
        if (startOn != nullptr) {
            HoldEnd(startOn, a.x, a.y);
        }
        Click(a.x, a.y);
        DropEnd();
        if (endOn != nullptr) {
            HoldEnd(endOn, b.x, b.y);
        }
        Click(b.x, b.y);
        DropEnd();
        // Relies on the new line being appended last to the scene's line list.
        return static_cast<C2DLineShape*>(scene->Objects(kLineShapeType).back());
    }

    const std::vector<CVector2D>& Points() const { return capture->Outline(); }

    FakeShapeToolHost host;
    std::unique_ptr<CPlanViewState> state;
    std::unique_ptr<COutlineCapture> capture;
    std::unique_ptr<CPlanShapeTools> tools;

private:
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};

TEST_F(PlanShapeToolsTest, EachToolMakesItsShapeOnlyWithItsLastClick) {
    // Each case gives the tool mode, a style setter, the plan clicks, the shape type looked for,
    // how many shapes the clicks add (0 or 1) and the edit mode left afterwards.
    struct Case {
        const char* name;
        int mode;
        std::function<void(HousSettings&)> style;
        std::vector<CVector2D> clicks;  // plan points
        int type;
        std::size_t made;
        int modeAfter;
    };
    const auto none = [](HousSettings&) {};
    const auto lineStyle = [](int v) { return [v](HousSettings& s) { s.lineStyle = v; }; };
    const auto circleStyle = [](int v) { return [v](HousSettings& s) { s.circleStyle = v; }; };
    const auto curveStyle = [](int v) { return [v](HousSettings& s) { s.curveStyle = v; }; };
    // Finishing a shape returns the tool to rest (600, 640, 650, …), while an unfinished one stays
    // in its drawing mode (601, 641, 651). The polyline's three clicks leave it drawing.
    const std::vector<Case> cases = {
        {"line", EditMode::kLine, lineStyle(0), {{100, 100}, {300, 100}}, kLineShapeType, 1, 600},
        {"arrow", EditMode::kArrow, none, {{100, 100}, {300, 200}}, kLineShapeType, 1, 610},
        {"rectangle", EditMode::kRectangle, none, {{100, 100}, {300, 200}}, kRectShapeType, 1, 630},
        {"circle by centre",
         EditMode::kCircle,
         circleStyle(0),
         {{300, 300}, {400, 300}},
         kCircleShapeType,
         1,
         640},
        {"circle by diameter",
         EditMode::kCircle,
         circleStyle(1),
         {{300, 300}, {400, 300}},
         kCircleShapeType,
         1,
         640},
        {"three-point circle, two clicks",
         EditMode::kCircle,
         circleStyle(2),
         {{300, 300}, {400, 300}},
         kCircleShapeType,
         0,
         641},
        {"three-point circle",
         EditMode::kCircle,
         circleStyle(2),
         {{300, 300}, {400, 300}, {350, 400}},
         kCircleShapeType,
         1,
         640},
        {"arc, two clicks",
         EditMode::kArc,
         none,
         {{300, 300}, {500, 300}},
         kCircleShapeType,
         0,
         621},
        {"arc",
         EditMode::kArc,
         none,
         {{300, 300}, {500, 300}, {400, 200}},
         kCircleShapeType,
         1,
         620},
        {"four-click curve, three clicks",
         EditMode::kCurve,
         curveStyle(0),
         {{100, 100}, {400, 100}, {200, 0}},
         kCurveShapeType,
         0,
         651},
        {"four-click curve",
         EditMode::kCurve,
         curveStyle(0),
         {{100, 100}, {400, 100}, {200, 0}, {300, 0}},
         kCurveShapeType,
         1,
         650},
        {"polyline",
         EditMode::kLine,
         lineStyle(1),
         {{100, 100}, {300, 100}, {300, 300}},
         kCurveShapeType,
         0,
         601},
    };
    // Settings are restored from this copy before each case so one case's style does not carry
    // into the next.
    const HousSettings original = doc->Settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->Settings() = original;
        c.style(doc->Settings());
        // The invalidated caches and modified flag are cleared so the checks below see only this
        // case's effects.
        planView.invalidatedCaches.clear();
        doc->SetDesignModified(0);
        // Shapes from earlier cases stay in the scene, so growth is measured against this count.
        const std::size_t before = scene->Objects(c.type).size();
        doc->SetEditMode(c.mode);
        for (const CVector2D& click : c.clicks) {
            Click(click.x, click.y);
        }
        EXPECT_EQ(doc->GetEditMode(), c.modeAfter);
        const std::vector<CDesignObject*>& list = scene->Objects(c.type);
        ASSERT_EQ(list.size(), before + c.made);
        if (c.made == 1) {
            // Its add record, and the plan lines grown from go stale.
            const HistoryRecord& record = *doc->HistoryList(0).back();
            EXPECT_EQ(record.count, 1);
            EXPECT_EQ(record.objectType, c.type);
            EXPECT_EQ(record.operation, kHistoryAdd);
            EXPECT_EQ(std::get<HistoryObject>(record.after).object, list.back());
            EXPECT_NE(std::find(planView.invalidatedCaches.begin(),
                                planView.invalidatedCaches.end(), c.type),
                      planView.invalidatedCaches.end());
            EXPECT_EQ(doc->GetDesignModified(), 1);
            EXPECT_TRUE(Points().empty());
            EXPECT_EQ(state->Flags().snapSuppressed, 0);
        } else {
            // Unfinished, every click is still captured. EndTool abandons the shape so the next
            // case starts from rest.
            EXPECT_EQ(Points().size(), c.clicks.size());
            tools->EndTool();
        }
    }
}

TEST_F(PlanShapeToolsTest, ArrowsTakeTheDocumentsDirectionAndLinesNone) {
    struct Case {
        int mode;
        int direction;
        int headMode;
    };
    // Style 0 makes the line tool draw straight lines; style 1 is the polyline.
    doc->Settings().lineStyle = 0;
    // An arrow's head mode is the document's arrow direction, so direction 2 gives mode 2. A plain
    // line keeps kNoHeads even with direction 2 set.
    for (const Case& c : {Case{EditMode::kArrow, 2, 2}, Case{EditMode::kArrow, 3, 3},
                          Case{EditMode::kLine, 2, C2DLineShape::kNoHeads}}) {
        doc->SetArrowDirection(c.direction);
        doc->SetEditMode(c.mode);
        Click(100, 100);
        Click(300, 100);
        const auto* line = static_cast<C2DLineShape*>(scene->Objects(kLineShapeType).back());
        EXPECT_EQ(line->GetHeadMode(), c.headMode) << c.mode << " " << c.direction;
    }
}

TEST_F(PlanShapeToolsTest, ASecondClickOnTheCircleToolUsesTheCtrlVariant) {
    doc->Settings().circleStyle = 0;
    doc->SetEditMode(EditMode::kCircle);
    Click(300, 300);
    // Ctrl on the second click ends the box at (400, 350). From centre (300, 300) that is 100
    // across and 50 down, giving a 200 by 100 box rather than a circle of radius √(100² + 50²).
    Click(400, 350, true);
    const auto* ellipse = static_cast<C2DCircleShape*>(scene->Objects(kCircleShapeType).back());
    const RECT box = ellipse->GetBox();
    // Centre and corner: the box runs to the cursor, not round a radius.
    EXPECT_EQ(std::abs(box.right - box.left), 200);
    EXPECT_EQ(std::abs(box.bottom - box.top), 100);
}

// The polyline's flattened outline lies on its clicked segments only.
TEST_F(PlanShapeToolsTest, AThreeClickPolylineDrawsAndHitsAsTwoStraightSegments) {
    doc->Settings().lineStyle = 1;
    doc->SetEditMode(EditMode::kLine);
    Click(100, 100);
    Click(300, 100);
    Click(300, 300);
    // Three clicks leave the polyline open; the double click finishes it and must report true.
    ASSERT_TRUE(tools->OnDoubleClick());
    EXPECT_EQ(doc->GetEditMode(), EditMode::kLine);
    ASSERT_EQ(scene->Objects(kCurveShapeType).size(), 1u);
    const auto* curve = static_cast<C2DCurveShape*>(scene->Objects(kCurveShapeType).front());

    std::vector<CVector2D> outline;
    // Outline points are in stored coordinates. The first segment lies at y −100 from x 100 to
    // 300, and the second at x 300 from y −100 to −300.
    curve->AppendOutlinePoints(outline, 0);
    ASSERT_GE(outline.size(), 3u);
    for (const CVector2D& p : outline) {
        const bool onFirst = std::fabs(p.y + 100) < 1e-6 && p.x >= 100 - 1e-6 && p.x <= 300 + 1e-6;
        const bool onSecond =
            std::fabs(p.x - 300) < 1e-6 && p.y <= -100 + 1e-6 && p.y >= -300 - 1e-6;
        EXPECT_TRUE(onFirst || onSecond) << p.x << ", " << p.y;
    }
    // Hits use drawing coordinates (y down): both segments, not the corner
    // a smooth curve through the clicks would cut.
    EXPECT_NE(curve->HitTestPoint(POINT{200, 100}, 2), 0);
    EXPECT_NE(curve->HitTestPoint(POINT{300, 200}, 2), 0);
    // Point (260, 140) lies inside the corner at (300, 100), 40 from each segment, so with
    // tolerance 2 it must miss.
    EXPECT_EQ(curve->HitTestPoint(POINT{260, 140}, 2), 0);
    // Start and end come back in drawing coordinates: the first click's x 100 and the last click's
    // y 300.
    EXPECT_EQ(curve->GetStartPoint().x, 100);
    EXPECT_EQ(curve->GetEndPoint().y, 300);
}

TEST_F(PlanShapeToolsTest, APolylineClosesOnItsFirstPointAndEndsOnItsLast) {
    doc->Settings().lineStyle = 1;
    struct Case {
        const char* name;
        // A pointer to member picks which flag the case raises, so one loop covers both closing
        // and ending.
        int PlanViewFlags::*flag;
        POINT end;
    };
    for (const Case& c : {Case{"close", &PlanViewFlags::polylineClosePending, {100, 100}},
                          Case{"end", &PlanViewFlags::polylineEndReached, {300, 300}}}) {
        SCOPED_TRACE(c.name);
        doc->SetEditMode(EditMode::kLine);
        Click(100, 100);
        Click(300, 100);
        Click(300, 300);
        // With the flag raised, the fourth click finishes the polyline. Close ends it back on the
        // first point (100, 100); end ends it on the last clicked point (300, 300).
        state->Flags().*c.flag = 1;
        Click(250, 250);  // where the mouse was: the flag decides
        EXPECT_EQ(doc->GetEditMode(), EditMode::kLine);
        const auto* curve = static_cast<C2DCurveShape*>(scene->Objects(kCurveShapeType).back());
        EXPECT_EQ(curve->GetEndPoint().x, c.end.x);
        EXPECT_EQ(curve->GetEndPoint().y, c.end.y);
    }
}

TEST_F(PlanShapeToolsTest, JoinedEndsAreMarkedWhereTheyTouch) {
    struct Case {
        POINT bStart;
        POINT bEnd;
        int32_t aBits;
        int32_t bBits;
    };
    const int32_t start = C2DShape::kStartJoined;
    const int32_t end = C2DShape::kEndJoined;
    // a runs from (0, 0) to (100, 0).
    const std::vector<Case> cases = {
        {{0, 0}, {0, 100}, start, start},   {{0, 100}, {0, 0}, start, end},
        {{100, 0}, {100, 100}, end, start}, {{100, 100}, {100, 0}, end, end},
        {{50, 50}, {60, 60}, 0, 0},         {{0, 0}, {100, 0}, start | end, start | end},
    };
    for (const Case& c : cases) {
        C2DLineShape a;
        a.SetPoints({0, 0}, {100, 0});
        C2DLineShape b;
        b.SetPoints(c.bStart, c.bEnd);
        CShapeJoining::MarkJoinedEnds(a, b);
        EXPECT_EQ(a.GetJoinedEnds(), c.aBits) << c.bStart.x << "," << c.bStart.y;
        EXPECT_EQ(b.GetJoinedEnds(), c.bBits) << c.bStart.x << "," << c.bStart.y;
    }
    // A shape without ends marks nothing.
    C2DLineShape a;
    a.SetPoints({0, 0}, {100, 0});
    C2DRectShape rect;
    rect.SetRect({0, 0, 100, 100});
    CShapeJoining::MarkJoinedEnds(a, rect);
    EXPECT_EQ(a.GetJoinedEnds(), 0);
}

TEST_F(PlanShapeToolsTest, ChainsMergeByWhichMembersTheJoinedShapesAre) {
    struct Case {
        bool aFirst;
        bool bFirst;
        // The surviving chain's members, 0..1 chain A's, 2..3 chain B's.
        std::vector<int> order;
    };
    // In every expected order the two joined members end up side by side. With a = 0, first of A,
    // and b = 2, first of B, A is reversed to 1, 0 and B follows, so 0 meets 2. With a = 1 and b =
    // 3, B comes first and reversed A follows, putting 3 next to 1.
    const std::vector<Case> cases = {
        {true, true, {1, 0, 2, 3}},
        {true, false, {2, 3, 0, 1}},
        {false, true, {0, 1, 2, 3}},
        {false, false, {2, 3, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.aFirst) + std::to_string(c.bFirst));
        std::vector<C2DShape*> lines;
        for (int i = 0; i < 4; ++i) {
            lines.push_back(AddLine({i * 1000, 0}, {i * 1000 + 10, 0}));
        }
        CShapeJoining joining(*scene);
        const std::size_t chainsBefore = scene->Objects(kChainShapeType).size();
        // Joining two loose shapes puts the second argument first, so chain A holds 0 then 1 and
        // chain B holds 2 then 3.
        joining.JoinShapes(*lines[1], *lines[0]);  // chain A: 0, 1
        joining.JoinShapes(*lines[3], *lines[2]);  // chain B: 2, 3
        ASSERT_EQ(scene->Objects(kChainShapeType).size(), chainsBefore + 2);

        C2DShape& a = *(c.aFirst ? lines[0] : lines[1]);
        C2DShape& b = *(c.bFirst ? lines[2] : lines[3]);
        joining.JoinShapes(a, b);
        // The merge leaves one chain fewer. The survivor is the last chain in the scene's list,
        // and all four lines point to it.
        ASSERT_EQ(scene->Objects(kChainShapeType).size(), chainsBefore + 1);
        auto* chain = static_cast<C2DChainShape*>(scene->Objects(kChainShapeType).back());
        std::vector<C2DShape*> expected;
        for (const int i : c.order) {
            expected.push_back(lines[i]);
        }
        EXPECT_EQ(chain->GetMembers(), expected);
        for (C2DShape* line : lines) {
            EXPECT_EQ(line->GetOwnerChain(), chain);
        }
    }
}

TEST_F(PlanShapeToolsTest, ALooseShapeJoinsAChainAtTheEndItTouches) {
    C2DShape* first = AddLine({0, 0}, {100, 0});
    C2DShape* second = AddLine({100, 0}, {200, 0});
    CShapeJoining joining(*scene);
    // Neither chained: the new chain takes b, then a.
    joining.JoinShapes(*first, *second);
    ASSERT_EQ(scene->Objects(kChainShapeType).size(), 1u);
    auto* chain = static_cast<C2DChainShape*>(scene->Objects(kChainShapeType).front());
    EXPECT_EQ(chain->GetMembers(), (std::vector<C2DShape*>{second, first}));

    C2DShape* atFront = AddLine({200, 0}, {300, 0});
    joining.JoinShapes(*second, *atFront);  // second is the chain's first member
    C2DShape* atBack = AddLine({-100, 0}, {0, 0});
    joining.JoinShapes(*atBack, *first);  // first is not
    // A shape joined to the chain's first member goes in front; one joined to its last member goes
    // to the back.
    EXPECT_EQ(chain->GetMembers(), (std::vector<C2DShape*>{atFront, second, first, atBack}));

    // Closing the loop within one chain only marks the ends.
    joining.JoinShapes(*atFront, *atBack);
    EXPECT_EQ(scene->Objects(kChainShapeType).size(), 1u);
    EXPECT_EQ(chain->GetMembers().size(), 4u);
}

TEST_F(PlanShapeToolsTest, JoiningSpreadsAllFloorsOverTheChain) {
    C2DShape* shown = AddLine({0, 0}, {100, 0});
    shown->SetOnAllFloors(1);
    C2DShape* other = AddLine({100, 0}, {200, 0});
    // The all-floors setting of one joined shape is copied to the other.
    CShapeJoining(*scene).JoinShapes(*shown, *other);
    EXPECT_EQ(other->IsOnAllFloors(), 1);
}

TEST_F(PlanShapeToolsTest, ALineFromAFreeEndJoinsThatLinesChain) {
    doc->Settings().lineStyle = 0;
    C2DLineShape* first = DrawLine({100, 100}, {300, 100});
    // The second line starts on first's held end, so the tool joins them into one chain, each
    // marked only where they meet.
    C2DLineShape* second = DrawLine({300, 100}, {300, 300}, first);
    ASSERT_NE(first, second);
    ASSERT_EQ(scene->Objects(kChainShapeType).size(), 1u);
    EXPECT_EQ(first->GetOwnerChain(), scene->Objects(kChainShapeType).front());
    EXPECT_EQ(second->GetOwnerChain(), first->GetOwnerChain());
    EXPECT_EQ(first->GetJoinedEnds(), C2DShape::kEndJoined);
    EXPECT_EQ(second->GetJoinedEnds(), C2DShape::kStartJoined);
    // Once the line is made the tool no longer keeps the shape its start was held on.
    EXPECT_EQ(state->Flags().toolStartTarget, nullptr);

    // A line between the free ends of two chains makes them one.
    C2DLineShape* third = DrawLine({600, 100}, {800, 100});
    C2DLineShape* fourth = DrawLine({800, 100}, {800, 300}, third);
    ASSERT_EQ(scene->Objects(kChainShapeType).size(), 2u);
    // The bridge starts on second's free end (300, 300) and ends on fourth's (800, 300). Its two
    // joins merge both chains and the bridge into one chain of five members.
    C2DLineShape* bridge = DrawLine({300, 300}, {800, 300}, second, fourth);
    ASSERT_EQ(scene->Objects(kChainShapeType).size(), 1u);
    const auto* chain = static_cast<C2DChainShape*>(scene->Objects(kChainShapeType).front());
    EXPECT_EQ(chain->GetMembers().size(), 5u);
    for (C2DShape* line : {first, second, third, fourth, bridge}) {
        EXPECT_EQ(line->GetOwnerChain(), chain);
    }
}

TEST_F(PlanShapeToolsTest, AShapeGoneFromTheSceneIsNoLongerJoined) {
    doc->Settings().lineStyle = 0;
    C2DLineShape* first = DrawLine({100, 100}, {300, 100});
    doc->SetEditMode(EditMode::kLine);
    // The first click lands on first's held free end, so the tool takes first as its start target.
    HoldEnd(first, 300, 100);
    Click(300, 100);
    DropEnd();
    // With first out of the scene before the second click, the finished line has nothing to join,
    // so no chain appears.
    scene->RemoveObject(kLineShapeType, first);
    Click(300, 300);
    EXPECT_TRUE(scene->Objects(kChainShapeType).empty());
    delete first;
}

TEST_F(PlanShapeToolsTest, AnArcStartedAndEndedOnFreeEndsJoinsBoth) {
    C2DLineShape* left = AddLine({100, 300}, {300, 300});
    C2DLineShape* right = AddLine({500, 300}, {700, 300});
    doc->SetEditMode(EditMode::kArc);
    // The first two arc clicks land on held free ends: left's end at (300, 300) and right's start
    // at (500, 300).
    HoldEnd(left, 300, 300);
    Click(300, 300);
    DropEnd();
    HoldEnd(right, 500, 300);
    Click(500, 300);
    // The next move drops the held end: the taken one stays.
    DropEnd();
    // After the second click snapping is suppressed and the taken end is kept, so the third click
    // at (400, 200) adds a plain point.
    EXPECT_EQ(state->Flags().snapSuppressed, 1);
    EXPECT_EQ(state->Flags().endSnapTaken, 1);
    Click(400, 200);
    ASSERT_EQ(scene->Objects(kCircleShapeType).size(), 1u);
    CDesignObject* arc = scene->Objects(kCircleShapeType).front();
    ASSERT_EQ(scene->Objects(kChainShapeType).size(), 1u);
    // Both ends joined: the arc and the two lines share the single chain.
    EXPECT_EQ(arc->GetOwnerChain(), left->GetOwnerChain());
    EXPECT_EQ(right->GetOwnerChain(), left->GetOwnerChain());
}

TEST_F(PlanShapeToolsTest, RightClickStepsBackOrEndsTheTool) {
    struct Case {
        const char* name;
        int mode;
        int lineStyle;
        int circleStyle;
        int curveStyle;
        int clicks;
        std::size_t pointsAfter;
        int modeAfter;
        int creationMoves;
    };
    // Rows give the styles, how many of the four clicks to make, and the result after one right
    // click: points left, edit mode and creation-move repeats. Tools with one point down drop it
    // and stay at rest. Multi-point tools drop their last point, stay drawing and repeat the
    // creation move once. A point-order curve with two points drops both and returns to rest.
    const std::vector<Case> cases = {
        {"rectangle", EditMode::kRectangle, 0, 0, 0, 1, 0, EditMode::kRectangle, 0},
        {"arrow", EditMode::kArrow, 0, 0, 0, 1, 0, EditMode::kArrow, 0},
        {"line, one point", EditMode::kLine, 0, 0, 0, 1, 0, EditMode::kLine, 0},
        {"polyline", EditMode::kLine, 1, 0, 0, 3, 2, EditMode::kLineDrawing, 1},
        {"three-point circle", EditMode::kCircle, 0, 2, 0, 2, 1, EditMode::kCircleDrawing, 1},
        {"arc", EditMode::kArc, 0, 0, 0, 2, 1, EditMode::kArcDrawing, 1},
        {"point-order curve", EditMode::kCurve, 0, 0, 1, 4, 2, EditMode::kCurveDrawing, 1},
        {"point-order curve, two points", EditMode::kCurve, 0, 0, 1, 2, 0, EditMode::kCurve, 0},
        {"four-click curve", EditMode::kCurve, 0, 0, 0, 3, 2, EditMode::kCurveDrawing, 1},
    };
    const std::vector<CVector2D> clicks = {{100, 100}, {300, 100}, {300, 300}, {500, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->Settings().lineStyle = c.lineStyle;
        doc->Settings().circleStyle = c.circleStyle;
        doc->Settings().curveStyle = c.curveStyle;
        doc->SetEditMode(c.mode);
        for (int i = 0; i < c.clicks; ++i) {
            Click(clicks[i].x, clicks[i].y);
        }
        // Reset just before the right click so only its repeats are counted.
        host.creationMoves = 0;
        tools->OnRightClick();
        EXPECT_EQ(doc->GetEditMode(), c.modeAfter);
        EXPECT_EQ(Points().size(), c.pointsAfter);
        EXPECT_EQ(host.creationMoves, c.creationMoves);
        // With at most one point left, snap suppression is lifted.
        if (c.pointsAfter <= 1) {
            EXPECT_EQ(state->Flags().snapSuppressed, 0);
        }
        tools->EndTool();
    }
}

TEST_F(PlanShapeToolsTest, StatusTextsFollowTheToolAndItsStyle) {
    struct Case {
        int mode;
        int circleStyle;
        int curveStyle;
        std::vector<CVector2D> clicks;
        std::string text;
    };
    // From (100, 100), this cursor is 30 across and 40 down, and √(30² + 40²) = 50. That 50 is the
    // radius for circle style 0 and the diameter for style 1.
    const CVector2D cursor = Stored(130, 140);
    // With two points down, the three-point circle, the arc and the four-click curve list every
    // point and the cursor. The arc with one point, and the point-order curve, show the first
    // point to the cursor with its spans.
    const std::vector<Case> cases = {
        {EditMode::kRectangleDrawing,
         0,
         0,
         {{100, 100}},
         "(100, 100)-(130, 140) 長30公分 寬40公分"},
        {EditMode::kCircleDrawing, 0, 0, {{100, 100}}, "(100, 100)-(130, 140) 半徑50公分"},
        {EditMode::kCircleDrawing, 1, 0, {{100, 100}}, "(100, 100)-(130, 140) 直徑50公分"},
        {EditMode::kCircleDrawing, 2, 0, {{100, 100}, {90, 80}}, "(100, 100)-(90, 80)-(130, 140)"},
        {EditMode::kArcDrawing, 0, 0, {{100, 100}, {90, 80}}, "(100, 100)-(90, 80)-(130, 140)"},
        {EditMode::kArcDrawing, 0, 0, {{100, 100}}, "(100, 100)-(130, 140) 長30公分 寬40公分"},
        {EditMode::kCurveDrawing, 0, 0, {{100, 100}, {90, 80}}, "(100, 100)-(90, 80)-(130, 140)"},
        {EditMode::kCurveDrawing,
         0,
         1,
         {{100, 100}, {90, 80}},
         "(100, 100)-(130, 140) 長30公分 寬40公分"},
    };
    for (const Case& c : cases) {
        doc->Settings().circleStyle = c.circleStyle;
        doc->Settings().curveStyle = c.curveStyle;
        doc->SetEditMode(c.mode);
        std::vector<CVector2D> points;
        for (const CVector2D& click : c.clicks) {
            points.push_back(Stored(click.x, click.y));
        }
        // FormatShapeStatus takes stored points and the cursor directly, so no clicks or capture
        // are involved.
        EXPECT_EQ(tools->FormatShapeStatus(points, cursor), c.text) << c.mode;
    }
}

TEST_F(PlanShapeToolsTest, ThePointOrderCurveShowsWhereAClickCloseOrEndsIt) {
    doc->Settings().curveStyle = 1;
    doc->SetEditMode(EditMode::kCurve);
    Click(100, 100);
    Click(200, 50);
    Click(300, 100);
    // After three clicks exactly one handle segment has been drawn.
    ASSERT_EQ(host.handles.size(), 1u);
    // The handle mirrored through the last point, drawn from the cursor.
    EXPECT_EQ(host.handles[0].second, Stored(100, 0));

    struct Case {
        CVector2D at;
        int cursor;
        int close;
        int end;
    };
    // A move within a unit of the first point sets the close cursor and flag, and one near the
    // last point sets the end cursor and flag. A move far from both clears the flags and leaves
    // the cursor untouched.
    for (const Case& c : {Case{Stored(101, 101), CPlanShapeTools::kCloseCursor, 1, 0},
                          Case{Stored(301, 99), CPlanShapeTools::kEndCursor, 0, 1},
                          Case{Stored(500, 500), -1, 0, 0}}) {
        host.cursor = -1;
        tools->OnShapeMove(c.at);
        EXPECT_EQ(host.cursor, c.cursor);
        EXPECT_EQ(state->Flags().polylineClosePending, c.close);
        EXPECT_EQ(state->Flags().polylineEndReached, c.end);
    }
    // This move raises the close flag, so the click that follows finishes the curve instead of
    // adding a point.
    tools->OnShapeMove(Stored(101, 101));
    Click(101, 101);
    ASSERT_EQ(scene->Objects(kCurveShapeType).size(), 1u);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kCurve);
    // Closed on the first point itself, not on the cursor beside it.
    const auto* curve = static_cast<C2DCurveShape*>(scene->Objects(kCurveShapeType).front());
    EXPECT_EQ(curve->GetControlPoints().back(), Stored(100, 100));
}

TEST_F(PlanShapeToolsTest, CtrlFlipsTheArcSideAndSwitchesTheCirclePreview) {
    doc->Settings().arcStyle = 1;
    doc->SetEditMode(EditMode::kArc);
    Click(100, 100);
    Click(300, 100);
    // The side is read with two points down, so the Ctrl toggle's effect can be compared.
    const int side = state->GetArcDirection();
    host.previews.clear();
    tools->OnControlDown();
    tools->OnControlUp();
    EXPECT_NE(state->GetArcDirection(), side);
    // For the arc the toggle records a plain erase followed by a plain draw.
    EXPECT_EQ(host.previews, (std::vector<int>{kRubberBandErase, kRubberBandDraw}));
    tools->EndTool();

    doc->SetEditMode(EditMode::kCircle);
    Click(100, 100);
    host.previews.clear();
    tools->OnControlDown();
    tools->OnControlDown();  // the key repeating draws nothing more
    tools->OnControlUp();
    const int both = kRubberBandErase | kRubberBandDraw;
    // For the circle each change erases and draws in one call. That call is negated while Ctrl is
    // held and positive after release.
    EXPECT_EQ(host.previews, (std::vector<int>{-both, both}));
}

TEST_F(PlanShapeToolsTest, NotesEnterTheSceneOnlyWhenTheirDialogSaysOk) {
    struct Case {
        int mode;
        int type;
        bool answer;
    };
    for (const Case& c : {Case{EditMode::kDimension, kDimensionShapeType, true},
                          Case{EditMode::kDimension, kDimensionShapeType, false},
                          Case{EditMode::kText, kTextShapeType, true},
                          Case{EditMode::kText, kTextShapeType, false}}) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.answer ? " ok" : " cancel"));
        // Counts calls across both runners, since each note must open exactly one dialog.
        int asked = 0;
        // Both runners are installed in every case. The dimension check needs both anchors to be
        // the clicks; the text check only the second.
        CScopedDialogRunner<DimensionLabelRequest> dimension([&](DimensionLabelRequest& request) {
            ++asked;
            EXPECT_EQ(request.note->GetAnchorA(), Stored(100, 100));
            EXPECT_EQ(request.note->GetAnchorB(), Stored(400, 100));
            return c.answer;
        });
        CScopedDialogRunner<TextInputRequest> text([&](TextInputRequest& request) {
            ++asked;
            EXPECT_EQ(request.note->GetAnchorB(), Stored(400, 100));
            return c.answer;
        });
        const std::size_t before = scene->Objects(c.type).size();
        doc->SetEditMode(c.mode);
        Click(100, 100);
        Click(400, 100);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(scene->Objects(c.type).size(), before + (c.answer ? 1 : 0));
        // Whatever the answer, the tool stays in its mode and the captured points are cleared.
        EXPECT_EQ(doc->GetEditMode(), c.mode);
        EXPECT_TRUE(Points().empty());
    }
}

}  // namespace

TEST_F(PlanShapeToolsTest, NewNotesTakeTheFontAndColourOfTheirKind) {
    // Each kind gets its own height, weight, italic and colour, so a note taking the other kind's
    // style would fail.
    CHousDoc::NoteStyle dimensionStyle = doc->GetDimensionNoteStyle();
    dimensionStyle.font.height = -20;
    dimensionStyle.font.italic = 1;
    dimensionStyle.colour = 0x0000C0;
    doc->SetDimensionNoteStyle(dimensionStyle);
    CHousDoc::NoteStyle textStyle = doc->GetTextNoteStyle();
    textStyle.font.height = -48;
    textStyle.font.weight = 700;
    textStyle.colour = 0x804020;
    doc->SetTextNoteStyle(textStyle);

    struct Case {
        int mode;
        int type;
        CHousDoc::NoteStyle style;
    };
    for (const Case& c : {Case{EditMode::kDimension, kDimensionShapeType, dimensionStyle},
                          Case{EditMode::kText, kTextShapeType, textStyle}}) {
        SCOPED_TRACE(c.mode);
        // The dialog opens on the style the note starts with.
        LogFontRecord shown{};
        // Starts at 1, which matches neither style's colour, so a match below shows the dialog saw
        // the note's colour.
        draw::COLORREF shownColour = 1;
        auto look = [&](C2DNoteShape* note) {
            shown = note->GetFont();
            shownColour = note->GetColor();
            // The dialog's answer is whatever setting the text returns.
            return note->SetText("3.5");
        };
        CScopedDialogRunner<DimensionLabelRequest> dimension(
            [&](DimensionLabelRequest& request) { return look(request.note); });
        CScopedDialogRunner<TextInputRequest> text(
            [&](TextInputRequest& request) { return look(request.note); });
        doc->SetEditMode(c.mode);
        Click(100, 100);
        Click(400, 100);
        // The last object of the kind is the note just made; the cast fails to null if it is not a
        // note.
        const auto* note = dynamic_cast<C2DNoteShape*>(scene->Objects(c.type).back());
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(shown.height, c.style.font.height);
        EXPECT_EQ(shownColour, c.style.colour);
        EXPECT_EQ(note->GetFont().height, c.style.font.height);
        EXPECT_EQ(note->GetFont().weight, c.style.font.weight);
        EXPECT_EQ(note->GetFont().italic, c.style.font.italic);
        EXPECT_STREQ(note->GetFont().faceName, "Arial");
        EXPECT_EQ(note->GetColor(), c.style.colour);
    }
}
