/*
 * Tests the rules behind the shape, note and font dialogs without showing the dialogs themselves.
 * Each CShapeEditRules subclass reads the first selected shape of its kind into numeric fields.
 * Accept checks the typed texts and Apply writes them back, deciding whether the design is marked
 * modified. Note rules wrap a dimension or text shape. Colour and font choices are answered
 * through scoped dialog runners and prompt handlers, so a test can see what a dialog would have
 * been given and what it returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/FontChoice.h"
#include "objects/2DCircleShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/LogFontFields.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/NoteDialogRules.h"
#include "plan2d/ShapeEditRules.h"

namespace {

// Colours compared against what the rules read back or store.
constexpr draw::COLORREF kBlue = draw::Rgb(0, 0, 255);
constexpr draw::COLORREF kGreen = draw::Rgb(0, 160, 0);
// The single message every refused value gives.
const std::string kRangeMessage = "合法範圍為：(0 - 10000)";

class ShapeEditRulesTest : public SceneTest {
protected:
    template <class Shape>
    Shape* AddSelected(int type) {
        // Added straight into the type's object list and selected, since the rules read the
        // selection.
        auto* shape = new Shape();
        scene->Objects(type).push_back(shape);
        scene->SelectObject(type, shape);
        return shape;
    }

    // The numbers the fields currently hold, in field order.
    static std::vector<double> Values(const CShapeEditRules& rules) {
        std::vector<double> values;
        for (const ShapeEditField& field : rules.Fields()) {
            values.push_back(field.value);
        }
        return values;
    }
};

TEST_F(ShapeEditRulesTest, EveryKindOpensOnItsFirstSelectedShape) {
    auto* line = AddSelected<C2DLineShape>(kLineShapeType);
    line->SetPoints({10, 20}, {300, 40});
    line->SetColor(kBlue);
    // A second selected line, which the line rules ignore in favour of the first.
    AddSelected<C2DLineShape>(kLineShapeType)->SetPoints({1, 1}, {2, 2});
    auto* rect = AddSelected<C2DRectShape>(kRectShapeType);
    rect->SetRect({100, 50, 250, 90});
    auto* circle = AddSelected<C2DCircleShape>(kCircleShapeType);
    circle->SetBox({100, 120, 300, 320});

    const CLineEditRules lineRules(*scene);
    EXPECT_EQ(Values(lineRules), (std::vector<double>{10, 20, 300, 40}));
    EXPECT_EQ(lineRules.GetColour(), kBlue);
    // Rectangle fields are left, top, width and height: 250 - 100 = 150 and 90 - 50 = 40.
    EXPECT_EQ(Values(CRectEditRules(*scene)), (std::vector<double>{100, 50, 150, 40}));
    // Circle fields are centre and radius: a box of 100..300 by 120..320 gives (200, 220) and 100.
    EXPECT_EQ(Values(CCircleEditRules(*scene)), (std::vector<double>{200, 220, 100}));
}

// A value is one number in the C locale within 0..10000; anything else is
// refused with the range message, naming the edit, and keeps every value.
TEST_F(ShapeEditRulesTest, ValuesOutsideTheRangeOrNotNumbersAreRefused) {
    AddSelected<C2DLineShape>(kLineShapeType)->SetPoints({10, 20}, {300, 40});
    // Spaces around a number are allowed. A comma, trailing letters, nan, exponent form and the
    // empty text are refused.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"0", true},        {" 10000 ", true}, {"12.5", true}, {"-1", false},
                 {"10000.5", false}, {"abc", false},    {"", false},    {"12,5", false},
                 {"5x", false},      {"nan", false},    {"1e5", false}};
    for (const auto& c : cases) {
        CLineEditRules rules(*scene);
        std::vector<std::string> messages;
        CScopedPromptHandlers prompts([&](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        });
        int refused = -1;
        // The third text is the one under test, so a refusal reports field index 2.
        const bool accepted = rules.Accept({"1", "2", c.text, "4"}, &refused);
        EXPECT_EQ(accepted, c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_TRUE(messages.empty()) << c.text;
            // An accepted set replaces the values, so the second field now holds 2.
            EXPECT_EQ(Values(rules)[1], 2.0);
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{kRangeMessage}) << c.text;
            EXPECT_EQ(refused, 2) << c.text;
            // A refused set keeps the shape's own values.
            EXPECT_EQ(Values(rules), (std::vector<double>{10, 20, 300, 40})) << c.text;
        }
    }
}

// The line dialog marks the design modified only when the colour or a
// point rounded half away from zero differs.
TEST_F(ShapeEditRulesTest, TheLineChangesOnlyWhenARoundedValueOrTheColourDiffers) {
    auto* line = AddSelected<C2DLineShape>(kLineShapeType);
    line->SetPoints({10, 20}, {300, 40});
    // 10.4 and 19.6 round to the stored 10 and 20, so nothing changes; 10.5 rounds to 11 and marks
    // the design modified.
    const struct {
        std::vector<std::string> texts;
        bool pickBlue;
        bool modified;
        POINT start;
    } cases[] = {
        {{"10", "20", "300", "40"}, false, false, {10, 20}},
        {{"10.4", "19.6", "300", "40"}, false, false, {10, 20}},
        {{"10.5", "20", "300", "40"}, false, true, {11, 20}},
        {{"10", "20", "300", "40"}, true, true, {10, 20}},
    };
    // Each case resets the line, its colour and the modified flag, so no case leaks into the next.
    for (const auto& c : cases) {
        line->SetPoints({10, 20}, {300, 40});
        line->SetColor(0);
        doc->SetDesignModified(0);
        CLineEditRules rules(*scene);
        if (c.pickBlue) {
            // The colour dialog is answered with blue and true, as if OK were pressed.
            CScopedDialogRunner<ColourChoice> colour([](ColourChoice& choice) {
                // The shape dialogs' colour dialog starts on no colour.
                EXPECT_FALSE(choice.start.has_value());
                choice.colour = kBlue;
                return true;
            });
            rules.PickColour();
        }
        ASSERT_TRUE(rules.Accept(c.texts));
        rules.Apply(*doc);
        EXPECT_EQ(doc->GetDesignModified(), c.modified ? 1 : 0) << c.texts[0];
        EXPECT_EQ(line->GetStartPoint().x, c.start.x) << c.texts[0];
        EXPECT_EQ(line->GetStartPoint().y, c.start.y) << c.texts[0];
        // The colour stays 0 unless blue was picked.
        EXPECT_EQ(line->GetColor(), c.pickBlue ? kBlue : 0);
    }
}

// The rectangle dialog always marks the design modified, and stores the
// rectangle normalised and rounded whatever way round it was stored.
TEST_F(ShapeEditRulesTest, TheRectangleIsStoredNormalisedAndAlwaysModifies) {
    auto* rect = AddSelected<C2DRectShape>(kRectShapeType);
    // Stored right to left and bottom to top, so width and height read as negative.
    rect->SetRect({300, 200, 100, 50});
    CRectEditRules rules(*scene);
    EXPECT_EQ(Values(rules), (std::vector<double>{300, 200, -200, -150}));
    // The right edge comes from 100 + 200.6 and rounds to 301; the top 50.4 rounds to 50, and the
    // bottom from 50.4 + 150 rounds to 200.
    ASSERT_TRUE(rules.Accept({"100", "50.4", "200.6", "150"}));
    rules.Apply(*doc);
    const RECT stored = rect->GetRect();
    EXPECT_EQ(stored.left, 100);
    EXPECT_EQ(stored.top, 50);
    EXPECT_EQ(stored.right, 301);
    EXPECT_EQ(stored.bottom, 200);
    EXPECT_EQ(doc->GetDesignModified(), 1);

    doc->SetDesignModified(0);
    CRectEditRules unchanged(*scene);
    ASSERT_TRUE(unchanged.Accept({"100", "50", "201", "150"}));
    unchanged.Apply(*doc);
    // Values that match the stored rectangle still mark the design modified.
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

// The circle keeps its own box radius through an unchanged OK, also when
// its outline is doubled half each way; centre and radius set the box.
TEST_F(ShapeEditRulesTest, TheCircleTakesCentreAndRadiusAndKeepsItsSizeUnchanged) {
    auto* circle = AddSelected<C2DCircleShape>(kCircleShapeType);
    circle->SetKind(C2DCircleShape::kCircle);
    circle->SetBox({100, 100, 300, 300});
    // With a thickness of 20 spread about the outline, an unchanged OK must still leave the box at
    // 100..300.
    circle->SetThicknessMode(C2DShape::kCentredOutlines);
    circle->SetThickness(20.0);
    CCircleEditRules unchanged(*scene);
    ASSERT_TRUE(unchanged.Accept({"200", "200", "100"}));
    unchanged.Apply(*doc);
    EXPECT_EQ(circle->GetBox().left, 100);
    EXPECT_EQ(circle->GetBox().right, 300);
    EXPECT_EQ(doc->GetDesignModified(), 1);

    CCircleEditRules moved(*scene);
    // A centre of (500, 400) and a radius of 50 give a box of 450..550 by 350..450.
    ASSERT_TRUE(moved.Accept({"500", "400", "50"}));
    moved.Apply(*doc);
    const RECT box = circle->GetBox();
    EXPECT_EQ(box.left, 450);
    EXPECT_EQ(box.top, 350);
    EXPECT_EQ(box.right, 550);
    EXPECT_EQ(box.bottom, 450);
}

TEST_F(ShapeEditRulesTest, WithoutASelectedShapeOkChangesNothing) {
    AddSelected<C2DRectShape>(kRectShapeType)->SetRect({0, 0, 10, 10});
    CCircleEditRules rules(*scene);
    // The circle rules find a selected rectangle but no selected circle, so they have no shape and
    // three zero fields.
    EXPECT_FALSE(rules.HasShape());
    EXPECT_EQ(Values(rules), (std::vector<double>{0, 0, 0}));
    ASSERT_TRUE(rules.Accept({"5", "5", "5"}));
    rules.Apply(*doc);
    // Apply without a shape leaves the modified flag at 0.
    EXPECT_EQ(doc->GetDesignModified(), 0);
}

// ---- Notes

C2DDimensionShape MakeDimension(double length, const char* text) {
    C2DDimensionShape note;
    // The two anchors, on one horizontal line, set the length the note measures.
    note.SetAnchors({10, -5}, {10 + length, -5});
    EXPECT_TRUE(note.SetText(text));
    return note;
}

// The unit starts on the first unit named in the note's text, checked, or
// else on centimetres unchecked; each unit shows the length its own way.
TEST(DimensionLabelRulesTest, TheUnitFollowsTheTextAndShowsTheLengthInIt) {
    // A length of 350 with no unit in its text starts on centimetres, unchecked. 12.345 shows 12,
    // 0.12 and 123. 0.25 shows 0, 0.00 and 3, with 2.5 millimetres rounding up.
    const struct {
        double length;
        const char* text;
        int unit;
        bool shown;
        const char* value;
        const char* inMetres;
        const char* inMillimetres;
    } cases[] = {
        {350, "350公分", 1, true, "350", "3.50", "3500"},
        {350, "3.5公尺", 2, true, "3.50", "3.50", "3500"},
        {350, "3500公釐", 0, true, "3500", "3.50", "3500"},
        {350, "350", 1, false, "350", "3.50", "3500"},
        {12.345, "", 1, false, "12", "0.12", "123"},
        {0.25, "x", 1, false, "0", "0.00", "3"},
    };
    for (const auto& c : cases) {
        C2DDimensionShape note = MakeDimension(c.length, c.text);
        CDimensionLabelRules rules(note);
        EXPECT_EQ(rules.GetUnit(), c.unit) << c.text;
        EXPECT_EQ(rules.IsUnitShown(), c.shown) << c.text;
        EXPECT_EQ(rules.GetValueText(), c.value) << c.text;
        // Unit 2 shows metres with two decimals; unit 0 shows whole millimetres.
        rules.ChooseUnit(2);
        EXPECT_EQ(rules.GetValueText(), c.inMetres) << c.text;
        rules.ChooseUnit(0);
        EXPECT_EQ(rules.GetValueText(), c.inMillimetres) << c.text;
    }
}

TEST(DimensionLabelRulesTest, OkWritesTheValueWithTheUnitWhenShownAndTheChosenFont) {
    C2DDimensionShape note = MakeDimension(350, "350公分");
    CDimensionLabelRules rules(note);
    LogFontRecord chosen{};
    // 18 points is -24 at 96 pixels per inch, the height checked after Apply.
    chosen.height = LogFontHeightOfPoints(18);
    ASSERT_TRUE(SetLogFontFaceName(chosen, "標楷體"));
    {
        CScopedDialogRunner<FontChoice> font([&](FontChoice& choice) {
            // The font dialog starts on the note's own font height.
            EXPECT_EQ(choice.font.height, note.GetFont().height);
            choice.font = chosen;
            choice.colour = kGreen;
            return true;
        });
        rules.ChooseFont();
    }
    rules.ChooseUnit(2);
    ASSERT_TRUE(rules.Apply());
    // With the unit shown, the text is the value followed by the chosen unit's name.
    EXPECT_EQ(note.GetText(), "3.50公尺");
    EXPECT_EQ(LogFontFaceName(note.GetFont()), "標楷體");
    EXPECT_EQ(note.GetFont().height, -24);
    EXPECT_EQ(note.GetColor(), kGreen);

    // With the unit hidden, the typed value is stored alone.
    rules.SetUnitShown(false);
    rules.SetValueText("12");
    ASSERT_TRUE(rules.Apply());
    EXPECT_EQ(note.GetText(), "12");
}

// A cancelled font dialog keeps the copies; a text without a CP950 form is
// refused with a message and leaves the note as it was.
TEST(NoteRulesTest, ACancelledFontAndAnUnstorableTextChangeNothing) {
    C2DTextShape note;
    ASSERT_TRUE(note.SetText("客廳"));
    note.SetColor(kBlue);
    CTextInputRules rules(note);
    EXPECT_EQ(rules.GetText(), "客廳");
    {
        // Returning false stands for a cancelled dialog, whose colour must not be taken.
        CScopedDialogRunner<FontChoice> font([](FontChoice& choice) {
            choice.colour = kGreen;
            return false;
        });
        rules.ChooseFont();
    }
    EXPECT_EQ(rules.GetColour(), kBlue);

    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    // A text with characters CP950 cannot store is refused with one message.
    rules.SetText("客廳 \xF0\x9F\x98\x80");
    EXPECT_FALSE(rules.Apply());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(note.GetText(), "客廳");

    // A storable text is written once Apply succeeds.
    rules.SetText("主臥室");
    EXPECT_TRUE(rules.Apply());
    EXPECT_EQ(note.GetText(), "主臥室");
}

TEST(FontChoiceTest, HeightsConvertAtNinetySixPixelsPerInch) {
    // The height is -points × 96 / 72, rounded: 11 points gives -14.67, stored as -15, and 10.5
    // gives exactly -14.
    const struct {
        double points;
        int32_t height;
    } cases[] = {{12, -16}, {9, -12}, {10.5, -14}, {11, -15}, {0, 0}, {72, -96}};
    for (const auto& c : cases) {
        EXPECT_EQ(LogFontHeightOfPoints(c.points), c.height) << c.points;
    }
    EXPECT_DOUBLE_EQ(PointsOfLogFontHeight(-16), 12.0);
    // The sign of the height is ignored going back, so 32 gives 24 points.
    EXPECT_DOUBLE_EQ(PointsOfLogFontHeight(32), 24.0);
}

TEST(FontChoiceTest, AFaceNameWithoutACp950FormOrTooLongIsRefused) {
    LogFontRecord font{};
    ASSERT_TRUE(SetLogFontFaceName(font, "Arial"));
    EXPECT_FALSE(SetLogFontFaceName(font, "Noto Sans \xE0\xB8\x81"));  // Thai
    // A 32-character name is too long and refused, leaving the old face name in place.
    EXPECT_FALSE(SetLogFontFaceName(font, std::string(32, 'a')));
    EXPECT_EQ(LogFontFaceName(font), "Arial");
    ASSERT_TRUE(SetLogFontFaceName(font, "新細明體"));
    EXPECT_EQ(LogFontFaceName(font), "新細明體");
    // Four CP950 characters take two bytes each, so the terminator sits at byte 8.
    EXPECT_EQ(font.faceName[8], '\0');
}

}  // namespace
