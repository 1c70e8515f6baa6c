/*
 * Checks the style rules without any window. CPlanStyleChoice stores each choice in the document
 * at once and marks the design modified only on Confirm, when the value differs from the one at
 * opening. It clamps and parses pen widths, maps radio indexes to values and hit-tests the sample
 * rows. The apply functions restyle selected shapes and report whether anything changed.
 * TakeDrawStyleFromShape copies a picked shape's style into the document's defaults within the
 * dialogs' ranges.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../document/DocumentFixture.h"
#include "objects/2DCircleShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanStyleApply.h"
#include "plan2d/PlanStyleChoice.h"

namespace {

int ValueOf(const CHousDoc& doc, PlanStyleKind kind) {
    // ArrowDirection breaks out to the return after the switch, which also covers any other value
    // of the enumeration.
    switch (kind) {
        case PlanStyleKind::LineStyle:
            return doc.GetPenStyle();
        case PlanStyleKind::ArrowStyle:
            return doc.GetArrowHeadKind();
        case PlanStyleKind::ArrowDirection:
            break;
    }
    return doc.GetArrowDirection();
}

struct ChoiceCase {
    PlanStyleKind kind;
    std::vector<int> choices;
    // Whether Confirm should leave the design modified after the choices are made in order.
    bool modifiedOnOk;
};

class PlanStyleChoiceTest : public DocumentTest {
protected:
    CHousDoc doc;
};

// A choice reaches the document at once; OK marks the design modified only
// when the last choice differs from the value at opening.
TEST_F(PlanStyleChoiceTest, ChoicesAreStoredAtOnceAndOkMarksOnlyARealChange) {
    const std::vector<ChoiceCase> cases = {
        {PlanStyleKind::LineStyle, {3}, true},      {PlanStyleKind::LineStyle, {3, 0}, false},
        {PlanStyleKind::ArrowStyle, {4}, true},     {PlanStyleKind::ArrowStyle, {4, 1}, false},
        {PlanStyleKind::ArrowDirection, {3}, true}, {PlanStyleKind::ArrowDirection, {2, 1}, false},
        {PlanStyleKind::ArrowDirection, {}, false},
    };
    for (const ChoiceCase& c : cases) {
        CHousDoc fresh;
        CPlanStyleChoice choice(fresh, c.kind);
        for (int value : c.choices) {
            choice.Choose(value);
            // Each choice is visible in the document before Confirm, while the design is not yet
            // marked.
            EXPECT_EQ(ValueOf(fresh, c.kind), value);
            EXPECT_EQ(fresh.GetDesignModified(), 0);
        }
        choice.Confirm();
        EXPECT_EQ(fresh.GetDesignModified() != 0, c.modifiedOnOk)
            << static_cast<int>(c.kind) << " after " << c.choices.size() << " choices";
    }
}

TEST_F(PlanStyleChoiceTest, TheLineWidthIsKeptToOneToTenAndCountsAsAChange) {
    CPlanStyleChoice choice(doc, PlanStyleKind::LineStyle);
    // 14 is clamped to 10 and 0 to 1.
    choice.ChooseWidth(14);
    EXPECT_EQ(doc.GetPenWidth(), 10);
    choice.ChooseWidth(0);
    EXPECT_EQ(doc.GetPenWidth(), 1);
    choice.ChooseWidth(4);
    choice.Confirm();
    EXPECT_EQ(doc.GetDesignModified(), 1);
}

// A width typed into the width edit is taken only when the whole text is a
// width of 1..10; any other text leaves the width as it was.
TEST_F(PlanStyleChoiceTest, OnlyAWholeWidthOfOneToTenIsTakenFromTheEdit) {
    const struct {
        const char* text;
        int width;  // 0: not taken
    } cases[] = {{"5", 5},  {"10", 10}, {"1", 1},  {" 7 ", 7}, {"0", 0}, {"11", 0},
                 {"-3", 0}, {"", 0},    {"4x", 0}, {"2.5", 0}, {"x", 0}, {"+4", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CHousDoc fresh;
        fresh.SetPenWidth(2);
        CPlanStyleChoice choice(fresh, PlanStyleKind::LineStyle);
        EXPECT_EQ(choice.ChooseWidthText(c.text), c.width != 0);
        EXPECT_EQ(fresh.GetPenWidth(), c.width != 0 ? c.width : 2);
    }
}

TEST_F(PlanStyleChoiceTest, RadiosMapToValuesFromZeroForLinesAndFromOneForArrows) {
    CPlanStyleChoice line(doc, PlanStyleKind::LineStyle);
    CPlanStyleChoice arrow(doc, PlanStyleKind::ArrowStyle);
    CPlanStyleChoice direction(doc, PlanStyleKind::ArrowDirection);
    // Line radios 0..4 are values 0..4. Arrow radios 0..5 are values 1..6, so index 5 is 6.
    // Direction radios 0..2 are values 1..3, so value 3 is index 2 and value 0 has no radio.
    EXPECT_EQ(line.Count(), 5);
    EXPECT_EQ(arrow.Count(), 6);
    EXPECT_EQ(direction.Count(), 3);
    EXPECT_EQ(line.ValueOfChoice(4), 4);
    EXPECT_EQ(arrow.ValueOfChoice(5), 6);
    EXPECT_EQ(direction.IndexOfValue(3), 2);
    EXPECT_EQ(direction.IndexOfValue(0), -1);
}

// A click in a sample row picks its choice; the row edges count, the gaps
// between rows and the margins do not.
TEST_F(PlanStyleChoiceTest, SampleRowsPickTheirChoice) {
    struct Hit {
        PlanStyleKind kind;
        int x;
        int y;
        int choice;
    };
    // Points of the form (x, y) in sample coordinates. For lines, x 100 is inside the first row
    // and x 99 is outside it. For arrows, x 150 is inside row 5 and x 151 is outside row 1. y 42,
    // y 40 and y 44 fall in gaps between rows, and y 107 falls below the last direction row.
    const std::vector<Hit> hits = {
        {PlanStyleKind::LineStyle, 100, 16, 0},       {PlanStyleKind::LineStyle, 320, 158, 4},
        {PlanStyleKind::LineStyle, 200, 42, -1},      {PlanStyleKind::LineStyle, 99, 20, -1},
        {PlanStyleKind::ArrowStyle, 150, 196, 5},     {PlanStyleKind::ArrowStyle, 120, 46, 1},
        {PlanStyleKind::ArrowStyle, 151, 46, -1},     {PlanStyleKind::ArrowStyle, 120, 40, -1},
        {PlanStyleKind::ArrowDirection, 70, 38, 0},   {PlanStyleKind::ArrowDirection, 234, 82, 2},
        {PlanStyleKind::ArrowDirection, 150, 44, -1}, {PlanStyleKind::ArrowDirection, 150, 107, -1},
    };
    for (const Hit& hit : hits) {
        CPlanStyleChoice choice(doc, hit.kind);
        EXPECT_EQ(choice.ChoiceAtSample(hit.x, hit.y), hit.choice)
            << static_cast<int>(hit.kind) << " at " << hit.x << "," << hit.y;
    }
}

class PlanStyleApplyTest : public SceneTest {
protected:
    C2DLineShape* AddLine(int32_t headMode, bool selected) {
        auto* line = new C2DLineShape;
        line->SetHeadMode(headMode);
        line->SetHeadKind(1);
        scene->AddObjectIfAbsent(kLineShapeType, line);
        if (selected) {
            scene->SelectObject(kLineShapeType, line);
        }
        return line;
    }
};

// Only selected lines that carry a head take the arrow settings, and only a
// real change is reported.
TEST_F(PlanStyleApplyTest, ArrowSettingsReachSelectedArrowsOnly) {
    // Three lines that are the same except for the head and the selection, so each result isolates
    // one rule.
    C2DLineShape* arrow = AddLine(C2DLineShape::kHeadAtEnd, true);
    C2DLineShape* plain = AddLine(C2DLineShape::kNoHeads, true);
    C2DLineShape* unselected = AddLine(C2DLineShape::kHeadAtEnd, false);

    EXPECT_TRUE(ApplyArrowHeadKindToSelectedLines(*scene, 4));
    // Applying the same value a second time changes nothing and reports false.
    EXPECT_FALSE(ApplyArrowHeadKindToSelectedLines(*scene, 4));
    EXPECT_TRUE(ApplyArrowDirectionToSelectedLines(*scene, 3));
    EXPECT_FALSE(ApplyArrowDirectionToSelectedLines(*scene, 3));

    EXPECT_EQ(arrow->GetHeadKind(), 4);
    // Direction value 3 becomes head mode 3 on the selected arrow.
    EXPECT_EQ(arrow->GetHeadMode(), 3);
    EXPECT_EQ(plain->GetHeadKind(), 1);
    EXPECT_EQ(plain->GetHeadMode(), C2DLineShape::kNoHeads);
    EXPECT_EQ(unselected->GetHeadKind(), 1);
    EXPECT_EQ(unselected->GetHeadMode(), C2DLineShape::kHeadAtEnd);
}

TEST_F(PlanStyleApplyTest, PenReachesEverySelectedShapeKindAndReportsAChange) {
    C2DLineShape* line = AddLine(C2DLineShape::kNoHeads, true);
    auto* rect = new C2DRectShape;
    scene->AddObjectIfAbsent(kRectShapeType, rect);
    scene->SelectObject(kRectShapeType, rect);

    // Pen style 0 and width 1 are already on both new shapes, so nothing is reported. Each later
    // call changes one of the two values on both the line and the rectangle.
    EXPECT_FALSE(ApplyPenToSelectedShapes(*scene, 0, 1));
    EXPECT_TRUE(ApplyPenToSelectedShapes(*scene, 2, 1));
    EXPECT_TRUE(ApplyPenToSelectedShapes(*scene, 2, 6));
    EXPECT_EQ(line->GetPenStyle(), 2);
    EXPECT_EQ(rect->GetPenWidth(), 6);
}

TEST_F(PlanStyleApplyTest, NothingSelectedChangesNothing) {
    AddLine(C2DLineShape::kHeadAtEnd, false);
    EXPECT_FALSE(ApplyPenToSelectedShapes(*scene, 3, 3));
    EXPECT_FALSE(ApplyArrowHeadKindToSelectedLines(*scene, 6));
    EXPECT_FALSE(ApplyArrowDirectionToSelectedLines(*scene, 2));
}

// A picked drawn shape hands its pen to new shapes, a line its arrow heads
// too; values outside what the style dialogs offer, as a damaged file may
// carry, and shapes that are not drawn lines or figures change nothing.
TEST_F(PlanStyleChoiceTest, APickedShapeGivesNewShapesItsStyleWithinTheDialogsRanges) {
    struct Style {
        // The defaulted == lets EXPECT_EQ compare all four document values at once.
        int32_t pen, width, headKind, direction;
        bool operator==(const Style&) const = default;
    };
    const auto line = [](int32_t pen, int32_t width, int32_t kind, int32_t mode) {
        auto shape = std::make_unique<C2DLineShape>();
        shape->SetPenStyle(pen);
        shape->SetPenWidth(width);
        shape->SetHeadKind(kind);
        shape->SetHeadMode(mode);
        return std::unique_ptr<CDesignObject>(std::move(shape));
    };
    const auto circle = [] {
        auto shape = std::make_unique<C2DCircleShape>();
        shape->SetPenStyle(2);
        shape->SetPenWidth(3);
        return std::unique_ptr<CDesignObject>(std::move(shape));
    };
    const auto note = [] {
        auto shape = std::make_unique<C2DTextShape>();
        shape->SetPenStyle(2);
        shape->SetPenWidth(3);
        return std::unique_ptr<CDesignObject>(std::move(shape));
    };
    const Style before{0, 1, 1, 1};
    const struct {
        const char* name;
        std::function<std::unique_ptr<CDesignObject>()> make;
        Style after;
    } cases[] = {
        {"arrow at the start", [&] { return line(1, 4, 5, 2); }, {1, 4, 5, 2}},
        {"heads at both ends", [&] { return line(4, 10, 6, 7); }, {4, 10, 6, 3}},
        {"plain line", [&] { return line(3, 2, 0, 0); }, {3, 2, 1, 1}},
        {"circle", circle, {2, 3, 1, 1}},
        {"out of range", [&] { return line(9, 40, 12, 2); }, {0, 1, 1, 2}},
        {"text note", note, before},
    };
    for (const auto& c : cases) {
        // The document is reset to the same style before each case, so each case shows only what
        // its shape gives.
        doc.SetPenStyle(before.pen);
        doc.SetPenWidth(before.width);
        doc.SetArrowHeadKind(before.headKind);
        doc.SetArrowDirection(before.direction);
        // The made shape is a temporary and lives only for this call.
        TakeDrawStyleFromShape(doc, *c.make());
        const Style taken{doc.GetPenStyle(), doc.GetPenWidth(), doc.GetArrowHeadKind(),
                          doc.GetArrowDirection()};
        EXPECT_EQ(taken, c.after) << c.name;
    }
}

}  // namespace
