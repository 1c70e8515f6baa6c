/*
 * Tests three settings rule objects apart from their dialogs. CWalkStepRules turns a typed or
 * F7-cycled walk step into the document's step plus the step and turn texts to show.
 * CMirrorToleranceRules reads and writes the scene's mirror tolerance. CImportHeightRules moves
 * the selected objects together onto the floor and lifts them by a typed height. Each walk step
 * case builds its own CHousDoc and rules object, so presets changed in one case cannot reach the
 * next. The scene tests use SceneTest's doc and scene, where the design's modified flag shows
 * whether a rule marked the design.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentFixture.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "shell/bars/WalkStepRules.h"
#include "shell/dialogs/ImportHeightRules.h"
#include "shell/dialogs/MirrorToleranceRules.h"

namespace {

// Every refused text expects this one range message, while every accepted one expects an empty
// message.
constexpr const char* kStepRangeMessage = "瀏覽步伐範圍 (0.1~9999)！";

}  // namespace

TEST(WalkStepRules, LeavingTheStepEditTakesOnlyStepsOfTheRange) {
    // One typed text and what must follow from it: whether it was taken, the document's walk step,
    // and the step and turn texts. A refusal keeps the default step 30, shown as "30" with the
    // turn "15.0".
    struct Case {
        const char* typed;
        bool accepted;
        double step;  // the walk step after
        const char* stepText;
        const char* turnText;
    };
    // An accepted step shows half of itself as the turn to one decimal, so 9999 gives 4999.5 and
    // 12.5 gives 6.2. Texts such as nan, inf, 0x10 and -5 are refused, but " 12.5cm" is read as
    // 12.5 and its text is kept exactly as typed.
    const Case cases[] = {
        {"0.05", false, 30.0, "30", "15.0"},
        {"10000", false, 30.0, "30", "15.0"},
        {"9999", true, 9999.0, "9999", "4999.5"},
        {"0.1", true, 0.1, "0.1", "0.1"},
        {"45", true, 45.0, "45", "22.5"},
        // Texts the C runtime of old read as 0.
        {"nan", false, 30.0, "30", "15.0"},
        {"0x10", false, 30.0, "30", "15.0"},
        {"inf", false, 30.0, "30", "15.0"},
        {"abc", false, 30.0, "30", "15.0"},
        {"-5", false, 30.0, "30", "15.0"},
        {" 12.5cm", true, 12.5, " 12.5cm", "6.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CHousDoc doc;
        CWalkStepRules rules;
        const CWalkStepRules::Commit commit = rules.CommitStepText(c.typed, doc);
        EXPECT_EQ(commit.accepted, c.accepted);
        EXPECT_EQ(commit.message, c.accepted ? "" : kStepRangeMessage);
        EXPECT_DOUBLE_EQ(doc.GetWalkStep(), c.step);
        EXPECT_EQ(commit.texts.step, c.stepText);
        EXPECT_EQ(commit.texts.turn, c.turnText);
        // The committed step also becomes the preset of the current speed, which is normal for a
        // fresh rules object. A refused text therefore leaves that preset at 30.
        EXPECT_DOUBLE_EQ(rules.GetPreset(CWalkStepRules::kNormal), c.step);
    }
}

// While typing, the turn is half of the whole-number part, so 45.9 reads as 45 and gives 22.5. An
// empty text reads as 0 and gives 0.0.
TEST(WalkStepRules, TypedStepShowsHalfOfItsWholeNumberAsTheTurn) {
    EXPECT_EQ(CWalkStepRules::TurnTextWhileTyping("45"), "22.5");
    EXPECT_EQ(CWalkStepRules::TurnTextWhileTyping("45.9"), "22.5");
    EXPECT_EQ(CWalkStepRules::TurnTextWhileTyping(""), "0.0");
}

TEST(WalkStepRules, F7CyclesNormalFastSlowAndTypedStepsBecomePresets) {
    CHousDoc doc;
    CWalkStepRules rules;
    struct Step {
        int speed;
        double step;
        const char* stepText;
        const char* turnText;
    };
    // From normal, F7 goes to fast (60), then slow (10), then normal (30), then fast again. These
    // texts show the turn as a whole number, with no decimal.
    const Step cycle[] = {{CWalkStepRules::kFast, 60.0, "60", "30"},
                          {CWalkStepRules::kSlow, 10.0, "10", "5"},
                          {CWalkStepRules::kNormal, 30.0, "30", "15"},
                          {CWalkStepRules::kFast, 60.0, "60", "30"}};
    for (const Step& expected : cycle) {
        const CWalkStepRules::Texts texts = rules.CycleSpeed(doc);
        EXPECT_EQ(rules.GetSpeed(), expected.speed);
        EXPECT_DOUBLE_EQ(doc.GetWalkStep(), expected.step);
        EXPECT_EQ(texts.step, expected.stepText);
        EXPECT_EQ(texts.turn, expected.turnText);
    }

    // 45 typed while fast is chosen is the fast step for the rest of the run.
    ASSERT_TRUE(rules.CommitStepText("45", doc).accepted);
    // The cycle above ended on fast, so the 45 just committed replaces the fast preset. Three F7
    // presses go through slow and normal back to fast, where 45 comes back while the normal preset
    // stays 30.
    rules.CycleSpeed(doc);
    rules.CycleSpeed(doc);
    const CWalkStepRules::Texts fast = rules.CycleSpeed(doc);
    EXPECT_EQ(rules.GetSpeed(), CWalkStepRules::kFast);
    EXPECT_DOUBLE_EQ(doc.GetWalkStep(), 45.0);
    EXPECT_EQ(fast.turn, "22.5");
    EXPECT_DOUBLE_EQ(rules.GetPreset(CWalkStepRules::kNormal), 30.0);

    // A step with a fraction shows one decimal after F7, a whole number
    // when chosen in the list.
    ASSERT_TRUE(rules.CommitStepText("12.5", doc).accepted);
    rules.CycleSpeed(doc);
    rules.CycleSpeed(doc);
    EXPECT_EQ(rules.CycleSpeed(doc).step, "12.5");
    // Choosing fast from the list shows 12.5 as the whole number 12, while its turn still shows
    // 6.2.
    const CWalkStepRules::Texts chosen = rules.SelectSpeed(CWalkStepRules::kFast, doc);
    EXPECT_EQ(chosen.step, "12");
    EXPECT_EQ(chosen.turn, "6.2");
    EXPECT_EQ(rules.SelectSpeed(CWalkStepRules::kSlow, doc).step, "10");
    EXPECT_DOUBLE_EQ(doc.GetWalkStep(), 10.0);
}

// The opening text shows 10. Accepting "10cm" reads as 10, which equals the current value, so the
// design is not marked. Accepting 25 changes the scene, marks the design, and a new rules object
// then opens with 25.
TEST_F(SceneTest, MirrorToleranceMarksTheDesignOnlyWhenChanged) {
    CMirrorToleranceRules unchanged(*doc);
    EXPECT_EQ(unchanged.GetOpeningText(), "10");
    unchanged.Accept("10cm");
    EXPECT_EQ(doc->GetDesignModified(), 0);

    CMirrorToleranceRules changed(*doc);
    changed.Accept("25");
    EXPECT_EQ(scene->GetMirrorTolerance(), 25);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(CMirrorToleranceRules(*doc).GetOpeningText(), "25");
}

class ImportHeightTest : public SceneTest {
protected:
    // Adds a box from -1 to 1 around a position at height y and selects it when asked. The
    // unique_ptr gives the object up to AddObjectIfAbsent, and the returned raw pointer lets the
    // test read its position afterwards.
    CTest3DObject* AddBox(int type, float y, bool select) {
        auto object = std::make_unique<CTest3DObject>(type);
        object->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
        object->SetPositionVector({0.0f, y, 0.0f});
        CTest3DObject* added = object.get();
        scene->AddObjectIfAbsent(type, object.release());
        if (select) {
            scene->SelectObject(type, added);
        }
        return added;
    }
};

// Open moves every selected object by one amount so that the lowest selected position becomes 0.
// The chair goes from 40 to 0 and the wall from 70 to 30. Apply 80 then gives 80 and 110, and the
// unselected box at 500 never moves.
TEST_F(ImportHeightTest, OpeningSetsTheSelectionOnTheFloorAndApplyLiftsItTogether) {
    // The lock keeps walls from moving by hand, not imported ones.
    doc->Settings().wallLock = 1;
    CTest3DObject* chair = AddBox(kModelObjectType, 40.0f, true);
    CTest3DObject* wall = AddBox(kWallObjectType, 70.0f, true);
    CTest3DObject* other = AddBox(kModelObjectType, 500.0f, false);

    CImportHeightRules rules(*doc);
    rules.Open();
    EXPECT_EQ(rules.GetOpeningText(), "0");
    EXPECT_FLOAT_EQ(chair->GetPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(wall->GetPosition().y, 30.0f);

    rules.Apply("80");
    EXPECT_FLOAT_EQ(chair->GetPosition().y, 80.0f);
    EXPECT_FLOAT_EQ(wall->GetPosition().y, 110.0f);
    EXPECT_FLOAT_EQ(wall->GetWorldMatrix().m[3][1], 110.0f) << "the world matrix followed";
    EXPECT_FLOAT_EQ(other->GetPosition().y, 500.0f);
    EXPECT_EQ(doc->Settings().wallLock, 1);
    EXPECT_EQ(doc->GetDesignModified(), 1);

    // Non-numbers read as 0; a height beyond a float's range moves nothing.
    rules.Apply("1e300");
    // 1e300 overflows a float, so the chair stays at the 80 from the last apply.
    EXPECT_FLOAT_EQ(chair->GetPosition().y, 80.0f);
    rules.Apply("abc");
    EXPECT_FLOAT_EQ(chair->GetPosition().y, 0.0f);
}

// An arrow adds or takes one from the text's whole number. A non-number counts as 0, so "x"
// stepped up gives "1".
TEST(ImportHeightRules, ArrowsStepTheWholeNumber) {
    EXPECT_EQ(CImportHeightRules::StepText("80", 1), "81");
    EXPECT_EQ(CImportHeightRules::StepText("0", -1), "-1");
    EXPECT_EQ(CImportHeightRules::StepText("x", 1), "1");
}
