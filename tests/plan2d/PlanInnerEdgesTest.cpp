#include "plan2d/PlanInnerEdges.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RaisingFixture.h"
#include "foundation/DialogSeam.h"
#include "plan2d/PlanSurfaceRaising.h"
#include "plan2d/ShelfBoardRules.h"

namespace {

using raising_test::PrintRing;
using raising_test::SameRing;
using raising_test::Stored;
using raising_test::StoredOutline;

class PlanInnerEdgesTest : public raising_test::RaisingTest {
protected:
    void SetUp() override {
        RaisingTest::SetUp();
        edgesPtr = std::make_unique<CPlanInnerEdges>(*doc, *capturePtr);
    }
    void TearDown() override {
        edgesPtr.reset();
        RaisingTest::TearDown();
    }

    void SelectWalls(const std::vector<CWallObject*>& walls) {
        for (CWallObject* wall : walls) {
            scene->SelectObject(kWallObjectType, wall);
        }
        doc->SetEditMode(walls.size() > 1 ? EditMode::kWallMultiSelected : EditMode::kWallSelected);
    }

    CPlanInnerEdges& Edges() { return *edgesPtr; }

    std::unique_ptr<CPlanInnerEdges> edgesPtr;
};

// Thick walls as the wall tool draws them (10 cm, the companion line on the
// left of the drawing direction as the plan shows it), and the rim along
// their inner side.
struct WallCase {
    const char* name;
    std::vector<CVector2D> clicks;  // plan points
    std::vector<CVector2D> rim;     // stored points; empty: no rim
};

const std::vector<WallCase>& WallCases() {
    static const std::vector<WallCase> cases = {
        {"straight", {{100, 100}, {300, 100}}, {}},
        // The companion runs outside the corner: the drawn line is inner.
        {"L",
         {{100, 100}, {300, 100}, {300, 300}},
         {Stored(100, 100), Stored(300, 100), Stored(300, 300)}},
        // The companion runs inside; the first and last inner sides are
        // parallel, so the rim closes across the opening.
        {"U",
         {{100, 100}, {100, 300}, {300, 300}, {300, 100}},
         {Stored(110, 100), Stored(110, 290), Stored(290, 290), Stored(290, 100)}},
        // Round the room and closed on the companion's start: the rim meets
        // itself in the first corner.
        {"room",
         {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 90}},
         {Stored(100, 100), Stored(300, 100), Stored(300, 300), Stored(100, 300)}},
        // The other way round the companion runs inside, and its first end
        // lies short of the corner.
        {"room inside",
         {{100, 100}, {100, 300}, {300, 300}, {300, 100}, {110, 100}},
         {Stored(110, 110), Stored(110, 290), Stored(290, 290), Stored(290, 110)}},
    };
    return cases;
}

TEST_F(PlanInnerEdgesTest, BandsGiveTheirInnerSideAndOtherOutlinesNone) {
    for (const WallCase& c : WallCases()) {
        SCOPED_TRACE(c.name);
        CWallObject* wall = DrawThickWall(c.clicks);
        ASSERT_NE(wall, nullptr);
        const std::optional<std::vector<CVector2D>> rim = GetInnerEdgeOutline(*wall);
        ASSERT_EQ(rim.has_value(), !c.rim.empty()) << PrintRing(StoredOutline(wall));
        if (rim) {
            // The rim keeps the wall's order; only its start may differ.
            EXPECT_TRUE(SameRing(*rim, c.rim)) << PrintRing(*rim);
            EXPECT_EQ(rim->size(), c.rim.size());
        }
    }
}

TEST_F(PlanInnerEdgesTest, OutlinesThatAreNoBand) {
    const auto f = [](double x, double y) { return CVector2F(float(x), float(y)); };
    struct Case {
        const char* name;
        std::vector<CVector2F> outline;
    };
    for (const Case& c : {
             Case{"five points", {f(0, 0), f(0, 10), f(100, 10), f(100, 0), f(50, -5)}},
             // A side and its partner run apart.
             Case{"not parallel",
                  {f(0, 0), f(0, 10), f(100, 20), f(100, 120), f(90, 120), f(90, 0)}},
             // The partner side runs the other way.
             Case{"reversed partner",
                  {f(0, 0), f(0, 10), f(100, 10), f(100, 20), f(200, 0), f(-100, 0)}},
         }) {
        int side = -1;
        EXPECT_EQ(GetInnerEdgeSide(c.outline, side), 0) << c.name;
        EXPECT_EQ(side, -1) << c.name;
    }
    // A run that crosses itself has no inside. The wall tool no longer draws
    // one, but older designs hold them: its centre line, then its companion
    // line 10 to the left, back.
    OutlinePoints run;
    for (const CVector2D& p : std::vector<CVector2D>{{100, 100},
                                                     {400, 100},
                                                     {400, 400},
                                                     {100, 400},
                                                     {100, 250},
                                                     {500, 250},
                                                     {500, 240},
                                                     {90, 240},
                                                     {90, 410},
                                                     {410, 410},
                                                     {410, 90},
                                                     {100, 90}}) {
        run.push_back(Stored(p.x, p.y));
    }
    CWallObject* crossing = capturePtr->CreateSurfaceFromOutline(run, 1);
    ASSERT_NE(crossing, nullptr);
    int side = -1;
    EXPECT_EQ(GetInnerEdgeSide(crossing->GetOutline(), side), 0);
}

TEST_F(PlanInnerEdgesTest, FloorsCeilingsAndBothFollowTheInnerSide) {
    const WallCase& room = WallCases()[3];
    CWallObject* wall = DrawThickWall(room.clicks);
    wall->SetScale(1.0f, 2.0f, 1.0f);
    SelectWalls({wall});
    SetWallBar("250", "5");
    EXPECT_TRUE(Edges().CanAddInnerEdge());

    Edges().AddInnerEdge(kRaiseFloor);
    ASSERT_EQ(Count(kFloorObjectType), 1u);
    const auto* floor = static_cast<const CWallObject*>(scene->Objects(kFloorObjectType)[0]);
    EXPECT_TRUE(SameRing(StoredOutline(floor), room.rim)) << PrintRing(StoredOutline(floor));
    EXPECT_FLOAT_EQ(floor->GetPosition().y, 5.0f);
    // The wall's height scale is not the floor's.
    EXPECT_FLOAT_EQ(floor->GetScale()[1], 1.0f);

    Edges().AddInnerFloorAndCeiling();
    ASSERT_EQ(Count(kFloorObjectType), 2u);
    ASSERT_EQ(Count(kCeilingObjectType), 1u);
    const auto* ceiling = static_cast<const CWallObject*>(scene->Objects(kCeilingObjectType)[0]);
    EXPECT_LT(static_cast<const CWallObject*>(scene->Objects(kFloorObjectType)[1])->GetNumber(),
              ceiling->GetNumber());
    EXPECT_FLOAT_EQ(ceiling->GetPosition().y, 250.0f);
    EXPECT_TRUE(messages.empty());
    // Each surface is its own step; the selection stays.
    doc->Undo();
    EXPECT_EQ(Count(kCeilingObjectType), 0u);
    EXPECT_EQ(Count(kFloorObjectType), 2u);
    doc->SetEditMode(EditMode::kWallSelected);
    EXPECT_EQ(scene->Selected(kWallObjectType), std::vector<CDesignObject*>{wall});
}

TEST_F(PlanInnerEdgesTest, TheMessageComesOnlyWhenNoSelectedWallHasAnInside) {
    CWallObject* straight = DrawThickWall(WallCases()[0].clicks);
    SelectWalls({straight});
    Edges().AddInnerEdge(kRaiseFloor);
    EXPECT_EQ(messages, std::vector<std::string>{"無法產生內緣 地板,天花板"});
    // Floors and ceilings together say it once.
    messages.clear();
    Edges().AddInnerFloorAndCeiling();
    EXPECT_EQ(messages, std::vector<std::string>{"無法產生內緣 地板,天花板"});
    EXPECT_EQ(Count(kFloorObjectType) + Count(kCeilingObjectType), 0u);

    messages.clear();
    CWallObject* corner = DrawThickWall(WallCases()[1].clicks);
    SelectWalls({straight, corner});
    Edges().AddInnerEdge(kRaiseCeiling);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Count(kCeilingObjectType), 1u);
}

TEST_F(PlanInnerEdgesTest, OfferedOnlyWhileWallsAreSelected) {
    for (const int mode : {EditMode::kNone, EditMode::kFloorSelected,
                           EditMode::kSurfacesMixedSelected, EditMode::kWall}) {
        doc->SetEditMode(mode);
        EXPECT_FALSE(Edges().CanAddInnerEdge()) << mode;
    }
    for (const int mode : {EditMode::kWallSelected, EditMode::kWallMultiSelected}) {
        doc->SetEditMode(mode);
        EXPECT_TRUE(Edges().CanAddInnerEdge()) << mode;
    }
}

// The dialog as a person fills it: the texts typed, then OK or Cancel.
struct BoardAnswer {
    std::string thickness;
    std::string base;
    bool ok = true;
};

CScopedDialogRunner<CShelfBoardRules> AnswerBoard(const BoardAnswer& answer, int* asked) {
    return CScopedDialogRunner<CShelfBoardRules>([answer, asked](CShelfBoardRules& board) {
        ++*asked;
        EXPECT_EQ(board.GetThicknessText(), "0");
        EXPECT_EQ(board.GetBaseText(), "0");
        board.SetThicknessText(answer.thickness);
        board.SetBaseText(answer.base);
        if (answer.ok) {
            board.Confirm();
        }
        return answer.ok;
    });
}

TEST_F(PlanInnerEdgesTest, ShelfBoardIsAWallFromTheBaseUpAndTheBarShowsItsOwnValuesAgain) {
    CWallObject* wall = DrawThickWall(WallCases()[1].clicks);
    SelectWalls({wall});
    SetWallBar("260", "0");
    int asked = 0;
    {
        const auto runner = AnswerBoard({"2", "80"}, &asked);
        Edges().OnAddShelfBoard();
    }
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(Count(kWallObjectType), 2u);
    const auto* board = static_cast<const CWallObject*>(scene->Objects(kWallObjectType)[1]);
    const CBoundingBox3D box = board->GetWorldBoundingBox();
    EXPECT_NEAR(box.minY, 80.0f, 1e-3);
    EXPECT_NEAR(box.maxY, 82.0f, 1e-3);
    EXPECT_TRUE(SameRing(StoredOutline(board), WallCases()[1].rim));
    EXPECT_EQ(BarText(IPlanFrame::kWallTopEdit), "260");
    EXPECT_EQ(BarText(IPlanFrame::kWallBottomEdit), "0");
    EXPECT_DOUBLE_EQ(doc->GetWallTop(), 130.0);
    EXPECT_DOUBLE_EQ(doc->GetWallBottom(), 0.0);

    // Cancelled, or no thicker than 0: nothing.
    for (const BoardAnswer& answer :
         {BoardAnswer{"2", "80", false}, BoardAnswer{"0", "80"}, BoardAnswer{"-3", "80"}}) {
        const auto runner = AnswerBoard(answer, &asked);
        Edges().OnAddShelfBoard();
        EXPECT_EQ(Count(kWallObjectType), 2u) << answer.thickness;
    }
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(messages.empty());
}

TEST(ShelfBoardRules, TopIsBaseAndThicknessReadInTheCLocale) {
    struct Case {
        const char* thickness;
        const char* base;
        const char* top;
        int result;
    };
    for (const Case& c :
         {Case{"2", "80", "82.0", 1}, Case{"2.5", "80", "82.5", 1}, Case{"0", "80", "80.0", 0},
          Case{"-1", "80", "79.0", 0}, Case{" 3cm", "80,5", "83.0", 1},
          Case{"abc", "10", "10.0", 0}, Case{"0.25", "-20", "-19.8", 1}}) {
        CShelfBoardRules board;
        board.SetThicknessText(c.thickness);
        board.SetBaseText(c.base);
        board.Confirm();
        EXPECT_EQ(board.GetTopText(), c.top) << c.thickness << " on " << c.base;
        EXPECT_EQ(board.GetResult(), c.result) << c.thickness << " on " << c.base;
        EXPECT_EQ(board.GetBaseText(), c.base);
    }
}

}  // namespace
