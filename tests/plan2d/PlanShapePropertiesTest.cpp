/*
 * Tests the plan_properties commands that change selected shapes and report their menu item state:
 * curve closing, circle kind, thickness, picture order and lock, colour, and showing on all
 * floors. The fixture adds shapes to the scene, selected unless asked otherwise. InState sets the
 * edit mode and clears the modified flag and redraw count, so Changed tells whether a command
 * since then both modified the design and redrew the plan. Dialogs are answered through scoped
 * runners. Commands are also called outside their edit mode to show they do nothing there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "objects/2DChainShape.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DImageShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "plan2d/PlanShapeProperties.h"
#include "plan2d/ThicknessRules.h"

namespace pp = plan_properties;

namespace {

// Type numbers under which the scene keeps each shape kind; Add and the selections use them.
constexpr int kLineType = 7;
constexpr int kRectangleType = 8;
constexpr int kCircleType = 9;
constexpr int kCurveType = 10;
constexpr int kChainType = 11;
constexpr int kTextType = 13;
constexpr int kPictureType = 15;

// An empty checked means the item shows no check state at all, which differs from an unchecked
// item.
struct ExpectedState {
    bool enabled;
    std::optional<bool> checked;
};

// Compares both fields and tags any failure with where, so a failing table row is named.
void ExpectState(const PlanCommandState& state, const ExpectedState& expected,
                 const std::string& where) {
    EXPECT_EQ(state.enabled, expected.enabled) << where;
    EXPECT_EQ(state.checked, expected.checked) << where;
}

}  // namespace

// A scene whose shapes the test adds, selects and puts the document's
// selection state on.
class PlanShapePropertiesTest : public SceneTest {
protected:
    template <class Shape>
    Shape* Add(int type, bool selected = true) {
        // The shape goes into the scene's list under type. Only selected shapes also pass through
        // SelectObject, which is what the commands act on.
        auto* shape = new Shape();
        scene->Objects(type).push_back(shape);
        if (selected) {
            scene->SelectObject(type, shape);
        }
        return shape;
    }

    // Clearing both counters here means Changed sees only what happened after the state was set.
    void InState(int mode) {
        doc->SetEditMode(mode);
        doc->SetDesignModified(0);
        planView.redraws = 0;
    }

    // Both must hold: modifying without a redraw, or redrawing without modifying, counts as no
    // change.
    bool Changed() const { return doc->GetDesignModified() != 0 && planView.redraws > 0; }
};

TEST_F(PlanShapePropertiesTest, ClosingItemsFollowTheCurvesClosing) {
    // In mode 750, an item matching the curve's closing is checked and disabled, and any other
    // closing item is offered unchecked. Item 0 removes the closing: it has no check and is
    // offered only while the closing is not 0.
    auto* curve = Add<C2DCurveShape>(kCurveType);
    InState(750);
    struct Case {
        int32_t closing;
        int32_t item;
        ExpectedState state;
    };
    // Each closing item is checked on its own closing and offered otherwise;
    // removing the closing is offered while there is one.
    for (const Case& c :
         {Case{0, 1, {true, false}}, Case{0, 3, {true, false}}, Case{0, 0, {false, std::nullopt}},
          Case{1, 1, {false, true}}, Case{1, 2, {true, false}}, Case{1, 0, {true, std::nullopt}},
          Case{2, 2, {false, true}}, Case{2, 3, {true, false}}, Case{3, 3, {false, true}},
          Case{3, 1, {true, false}}}) {
        curve->SetCloseMode(c.closing);
        ExpectState(pp::GetClosingState(*doc, c.item), c.state,
                    "closing " + std::to_string(c.closing) + " item " + std::to_string(c.item));
    }
}

TEST_F(PlanShapePropertiesTest, ClosingChangesOnlyTheSelectedCurveInItsState) {
    // The unselected curve is added first; it keeps kOpen while the selected one changes. In mode
    // 730 the same command changes nothing, and the closing item reports enabled with no check.
    auto* other = Add<C2DCurveShape>(kCurveType, false);
    auto* curve = Add<C2DCurveShape>(kCurveType);
    InState(750);
    pp::SetClosing(*doc, C2DCurveShape::kClosedHalfCurve);
    EXPECT_EQ(curve->GetCloseMode(), C2DCurveShape::kClosedHalfCurve);
    EXPECT_EQ(other->GetCloseMode(), C2DCurveShape::kOpen);
    EXPECT_TRUE(Changed());

    // Outside its state the command leaves the curve and the item alone.
    InState(730);
    pp::SetClosing(*doc, C2DCurveShape::kOpen);
    EXPECT_EQ(curve->GetCloseMode(), C2DCurveShape::kClosedHalfCurve);
    EXPECT_FALSE(Changed());
    ExpectState(pp::GetClosingState(*doc, 1), {true, std::nullopt}, "outside 750");
}

TEST_F(PlanShapePropertiesTest, CircleKindItemsAreGoneWhileTheShapeIsThick) {
    // With thickness mode 0 the kind items follow the current kind, as closing items do. With any
    // thickness mode every item is disabled, yet the current kind's item stays checked, e.g. kind
    // 3 with thickness 5.
    auto* circle = Add<C2DCircleShape>(kCircleType);
    InState(720);
    struct Case {
        int32_t kind;
        int32_t thickness;
        int32_t item;
        ExpectedState state;
    };
    for (const Case& c :
         {Case{2, 0, 2, {false, true}}, Case{2, 0, 3, {true, false}}, Case{4, 0, 3, {true, false}},
          Case{4, 0, 4, {false, true}}, Case{2, 1, 3, {false, false}}, Case{3, 5, 3, {false, true}},
          Case{3, 2, 4, {false, false}}}) {
        circle->SetKind(c.kind);
        circle->SetThicknessMode(c.thickness);
        ExpectState(pp::GetCircleKindState(*doc, c.item), c.state,
                    "kind " + std::to_string(c.kind) + " thickness " + std::to_string(c.thickness) +
                        " item " + std::to_string(c.item));
    }
}

// Arc to pie to chord and back to arc, each change posting its own status text to the 3D view. The
// copied geometry values match before and after, so changing the kind alters no geometry.
TEST_F(PlanShapePropertiesTest, ArcBecomesSectorAndBackKeepingItsGeometry) {
    auto* circle = Add<C2DCircleShape>(kCircleType);
    circle->SetKind(C2DCircleShape::kArc);
    circle->SetBox({0, 0, 200, 200});
    const std::unique_ptr<ShapeGeometryRecord> before = circle->CopyGeometry();
    InState(720);

    pp::SetCircleKind(*doc, C2DCircleShape::kPie);
    EXPECT_EQ(circle->GetKind(), C2DCircleShape::kPie);
    EXPECT_EQ(view3D.status, "選取扇形");
    EXPECT_TRUE(Changed());
    pp::SetCircleKind(*doc, C2DCircleShape::kChord);
    EXPECT_EQ(view3D.status, "選取弓形");
    pp::SetCircleKind(*doc, C2DCircleShape::kArc);
    EXPECT_EQ(view3D.status, "選取弧形");

    const std::unique_ptr<ShapeGeometryRecord> after = circle->CopyGeometry();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->values, before->values);
}

TEST_F(PlanShapePropertiesTest, ThicknessItemsByStateAndMode) {
    // In mode 730 the rectangle's current thickness item is checked and disabled and the others
    // are offered; removal is enabled once any mode is set. In modes 700 and 0 the thickness item
    // and removal are off.
    auto* rectangle = Add<C2DRectShape>(kRectangleType);
    Add<C2DLineShape>(kLineType);
    struct Case {
        int state;
        int32_t shapeMode;
        int32_t item;
        ExpectedState thickness;
        bool removable;
    };
    for (const Case& c : {
             Case{730, 0, 1, {true, false}, false},
             Case{730, 1, 1, {false, true}, true},
             Case{730, 1, 5, {true, false}, true},
             Case{730, 5, 5, {false, true}, true},
             // Lines take no thickness: the items are off in their state.
             Case{700, 0, 1, {false, false}, false},
             Case{0, 0, 2, {false, false}, false},
         }) {
        rectangle->SetThicknessMode(c.shapeMode);
        InState(c.state);
        const std::string where = "state " + std::to_string(c.state) + " mode " +
                                  std::to_string(c.shapeMode) + " item " + std::to_string(c.item);
        ExpectState(pp::GetThicknessState(*doc, c.item), c.thickness, where);
        EXPECT_EQ(pp::GetRemoveThicknessState(*doc).enabled, c.removable) << where;
    }
}

TEST_F(PlanShapePropertiesTest, ThicknessComesFromTheDialogAndCanBecomeTheDefault) {
    // The dialog opens with the line width 10 as its text. Accepting 25.5 as the default sets
    // thickness 25.5 and stores 25 as the line width; " 12.75" below gives 12, so the fraction is
    // dropped.
    auto* curve = Add<C2DCurveShape>(kCurveType);
    doc->Settings().lineWidth = 10;
    InState(750);
    std::string opening;
    {
        CScopedDialogRunner<CThicknessRules> answer([&opening](CThicknessRules& rules) {
            opening = rules.GetOpeningText();
            return rules.Accept("25.5", true);
        });
        pp::AddThickness(*doc, C2DShape::kOutwardOutline);
    }
    EXPECT_EQ(opening, "10");
    EXPECT_EQ(curve->GetThicknessMode(), C2DShape::kOutwardOutline);
    EXPECT_DOUBLE_EQ(curve->GetThickness(), 25.5);
    EXPECT_EQ(doc->Settings().lineWidth, 25);
    EXPECT_TRUE(Changed());

    // Cancel changes nothing.
    InState(750);
    {
        // A runner that returns false acts as Cancel: neither the thickness mode nor the modified
        // flag changes.
        CScopedDialogRunner<CThicknessRules> cancel([](CThicknessRules&) { return false; });
        pp::AddThickness(*doc, C2DShape::kInwardOutline);
    }
    EXPECT_EQ(curve->GetThicknessMode(), C2DShape::kOutwardOutline);
    EXPECT_FALSE(Changed());

    // Removal resets to a single outline with thickness 0, and it counts as a change.
    pp::RemoveThickness(*doc);
    EXPECT_EQ(curve->GetThicknessMode(), C2DShape::kSingleOutline);
    EXPECT_DOUBLE_EQ(curve->GetThickness(), 0.0);
    EXPECT_TRUE(Changed());
}

// Accept takes 1 to 10000 inclusive, and leading blanks are allowed. Zero, too large, non-numeric
// or negative text is refused with one range message, leaving the thickness at 10 and the line
// width unchanged. "1" without the default flag keeps the width at 10.
TEST_F(PlanShapePropertiesTest, ThicknessDialogRefusesValuesOutOfRange) {
    doc->Settings().lineWidth = 10;
    struct Case {
        const char* text;
        bool makeDefault;
        bool accepted;
        double thickness;
        int lineWidth;
    };
    for (const Case& c :
         {Case{"0", true, false, 10.0, 10}, Case{"10001", true, false, 10.0, 10},
          Case{"abc", false, false, 10.0, 10}, Case{"-5", true, false, 10.0, 10},
          Case{"1", false, true, 1.0, 10}, Case{"10000", true, true, 10000.0, 10000},
          Case{" 12.75", true, true, 12.75, 12}}) {
        // Reset for each row, since an accepted default changes it.
        doc->Settings().lineWidth = 10;
        messages.clear();
        CThicknessRules rules(*doc);
        EXPECT_EQ(rules.Accept(c.text, c.makeDefault), c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(rules.GetThickness(), c.thickness) << c.text;
        EXPECT_EQ(doc->Settings().lineWidth, c.lineWidth) << c.text;
        const std::vector<std::string> expected =
            c.accepted ? std::vector<std::string>{}
                       : std::vector<std::string>{"合法範圍為：(1 - 10000)"};
        EXPECT_EQ(messages, expected) << c.text;
    }
}

TEST_F(PlanShapePropertiesTest, PictureOrderAndLock) {
    // Pictures a, b and c start in that order with none selected. pick selects one alone and
    // enters mode 800.
    auto* a = Add<C2DImageShape>(kPictureType, false);
    auto* b = Add<C2DImageShape>(kPictureType, false);
    auto* c = Add<C2DImageShape>(kPictureType, false);
    const auto order = [this] { return scene->Objects(kPictureType); };
    const auto pick = [this](CDesignObject* picture) {
        scene->DeselectAll(kPictureType);
        scene->SelectObject(kPictureType, picture);
        InState(800);
    };

    pick(b);
    // To top puts the picture last in the list: a, b, c becomes a, c, b.
    pp::MovePictureToTop(*doc);
    EXPECT_EQ(order(), (std::vector<CDesignObject*>{a, c, b}));
    EXPECT_TRUE(Changed());
    // Already on top: the order stays.
    pp::MovePictureToTop(*doc);
    EXPECT_EQ(order(), (std::vector<CDesignObject*>{a, c, b}));
    // To bottom puts it first: b, a, c.
    pp::MovePictureToBottom(*doc);
    EXPECT_EQ(order(), (std::vector<CDesignObject*>{b, a, c}));
    pick(c);
    pp::MovePictureToBottom(*doc);
    EXPECT_EQ(order(), (std::vector<CDesignObject*>{c, b, a}));

    ExpectState(pp::GetPictureMoveLockState(*doc), {true, false}, "free");
    // Locking sets the move lock to -1 and unlocking sets it back to 0; the item is checked while
    // locked.
    pp::FlipPictureMoveLock(*doc);
    EXPECT_EQ(c->GetMoveLock(), -1);
    ExpectState(pp::GetPictureMoveLockState(*doc), {true, true}, "locked");
    pp::FlipPictureMoveLock(*doc);
    EXPECT_EQ(c->GetMoveLock(), 0);

    // Not in the picture state: nothing moves.
    InState(0);
    // In mode 0 the order stays c, b, a.
    pp::MovePictureToTop(*doc);
    EXPECT_EQ(order(), (std::vector<CDesignObject*>{c, b, a}));
}

TEST_F(PlanShapePropertiesTest, ColourGoesToEverySelectedObject) {
    // In mode 890 the chosen colour goes to the selected line and text only. The edit mode returns
    // to 0 and the design is modified.
    auto* line = Add<C2DLineShape>(kLineType);
    auto* text = Add<C2DTextShape>(kTextType);
    auto* unselected = Add<C2DRectShape>(kRectangleType, false);
    unselected->SetColor(draw::Rgb(1, 2, 3));
    const draw::COLORREF chosen = draw::Rgb(200, 40, 10);
    InState(890);
    {
        CScopedDialogRunner<ColourChoice> answer([chosen](ColourChoice& choice) {
            choice.colour = chosen;
            return true;
        });
        pp::ChangeColour(*doc);
    }
    EXPECT_EQ(line->GetColor(), chosen);
    EXPECT_EQ(text->GetColor(), chosen);
    EXPECT_EQ(unselected->GetColor(), draw::Rgb(1, 2, 3));
    EXPECT_EQ(doc->GetEditMode(), 0);
    EXPECT_NE(doc->GetDesignModified(), 0);

    // Cancelled, or in a picture state, nothing changes.
    line->SetColor(0);
    // Mode 890 with a cancelled dialog, and modes 800 and 806 with an accepting one, all leave the
    // colour and the mode as they were. The command is enabled only in 890.
    for (int state : {890, 800, 806}) {
        InState(state);
        CScopedDialogRunner<ColourChoice> answer([state, chosen](ColourChoice& choice) {
            choice.colour = chosen;
            return state != 890;
        });
        pp::ChangeColour(*doc);
        EXPECT_EQ(line->GetColor(), 0u) << state;
        EXPECT_EQ(doc->GetEditMode(), state) << state;
        EXPECT_EQ(pp::GetChangeColourState(*doc).enabled, state == 890) << state;
    }
}

TEST_F(PlanShapePropertiesTest, AllFloorsFlipsEveryShapeOutsideAChain) {
    // The chain member is selected but not flipped. The free line goes from 0 to 1 and the
    // rectangle from 1 to 0, so each shape flips on its own value.
    auto* line = Add<C2DLineShape>(kLineType);
    auto* member = Add<C2DLineShape>(kLineType);
    auto* chain = new C2DChainShape();
    scene->Objects(kChainType).push_back(chain);
    chain->AddLast(member);
    auto* rectangle = Add<C2DRectShape>(kRectangleType);
    rectangle->SetOnAllFloors(1);
    InState(706);

    pp::FlipShowOnAllFloors(*doc);
    EXPECT_EQ(line->IsOnAllFloors(), 1);
    EXPECT_EQ(member->IsOnAllFloors(), 0);
    EXPECT_EQ(rectangle->IsOnAllFloors(), 0);
    EXPECT_TRUE(Changed());

    // The check shows the first selected object of the state's kind; other
    // states leave the item alone.
    struct Case {
        int state;
        ExpectedState item;
    };
    // In 700 the first selected line is now on all floors and checked; in 730 the rectangle is
    // not. Modes 706 and 800 offer the item with no check.
    for (const Case& c : {Case{700, {true, true}}, Case{730, {true, false}},
                          Case{706, {true, std::nullopt}}, Case{800, {true, std::nullopt}}}) {
        InState(c.state);
        ExpectState(pp::GetShowOnAllFloorsState(*doc), c.item, std::to_string(c.state));
    }
}
