/*
 * Checks the text shape page in three ways: how a height in tenths of points becomes a truncated
 * integer height, that applying new text rebuilds the object at its old scale and marks the design
 * modified, and that choosing a font sets font, colour and height as a single undo step. Each
 * fixture test adds a scaled "AB" text object to the scene, then binds a CShapeText page with
 * SetObject and Open before reading or applying. The font dialog is answered by a scoped runner
 * whose callback edits the FontChoice and returns whether it was accepted.
 */
#include "library/ShapeText.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/FontChoice.h"
#include "library/placing/PlacingFixture.h"
#include "objects/LogFontFields.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Text3DObject.h"

namespace {

using placing_test::PlacingTest;

// Four thirds of the points, truncated: 120 tenths is 12 pt, giving 16; 105 gives 14; 100 gives
// 13.33, truncated to 13; 80 gives 10.67, truncated to 10; 0 stays 0.
TEST(ShapeTextHeightTest, FourThirdsOfThePointsTruncated) {
    struct Case {
        int tenths;
        int height;
    };
    for (const Case c : {Case{120, 16}, Case{105, 14}, Case{100, 13}, Case{80, 10}, Case{0, 0}}) {
        EXPECT_EQ(TextHeightOfTenthPoints(c.tenths), c.height) << c.tenths;
    }
}

class ShapeTextTest : public PlacingTest {
protected:
    // The text is built and rebuilt before it is scaled. release hands the raw pointer to the
    // scene, and nothing in the test deletes it afterwards.
    CText3DObject& AddText() {
        auto text = std::make_unique<CText3DObject>();
        text->SetText("AB");
        text->Rebuild();
        text->SetScale(50.0f, 50.0f, 50.0f);
        CText3DObject* added = text.release();
        scene->AddObjectIfAbsent(kText3DObjectType, added);
        return *added;
    }
};

TEST_F(ShapeTextTest, ApplyRebuildsAtTheSameScaleAndMarksTheDesign) {
    CText3DObject& text = AddText();
    // The height factor is real size over extent on axis 2. Apply must keep it, so that longer
    // text grows in width only.
    const float heightFactor = text.GetRealSize()[2] / text.GetExtent()[2];
    const float oldWidth = text.GetRealSize()[0];
    CShapeText page;
    page.SetObject(doc.get(), &text);
    page.Open();
    EXPECT_EQ(page.Text(), "AB");
    page.Text() = "ABAB";
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(text.GetText(), "ABAB");
    // "ABAB" has twice the glyphs of "AB", so its width must pass 1.5 times the old width. The
    // margin below 2 leaves room for spacing.
    EXPECT_GT(text.GetRealSize()[0], oldWidth * 1.5f);
    EXPECT_NEAR(text.GetRealSize()[2] / text.GetExtent()[2], heightFactor, 1e-4f);
    EXPECT_NE(doc->GetDesignModified(), 0);
}

TEST_F(ShapeTextTest, ChosenFontSetsTheHeightFromItsSize) {
    CText3DObject& text = AddText();
    CShapeText page;
    page.SetObject(doc.get(), &text);
    page.Open();
    int startHeight = 0;
    // The callback records the height the page offers, then answers with 12 pt and a colour.
    CScopedDialogRunner<FontChoice> answer([&startHeight](FontChoice& choice) {
        startHeight = choice.font.height;
        choice.font.height = LogFontHeightOfPoints(12.0);
        choice.colour = draw::Rgb(10, 20, 30);
        return true;
    });
    const auto realHeight = static_cast<int>(text.GetRealSize()[2]);
    ASSERT_TRUE(page.ChooseFont());
    // The page offers the object's current real height, negated, as the starting font height.
    EXPECT_EQ(startHeight, -realHeight);
    EXPECT_EQ(text.GetColor(), draw::Rgb(10, 20, 30));
    EXPECT_EQ(text.GetFont().height, LogFontHeightOfPoints(12.0));
    // 12 pt becomes 16 by the four-thirds rule tested above.
    EXPECT_NEAR(text.GetRealSize()[2], 16.0f, 1e-3f);
}

// "設定字型" with another face and size is one undo step with the text's
// rebuild: undo gives back the old font, colour, height and mesh, redo the
// new; a cancelled dialog leaves no step and the design unmodified.
TEST_F(ShapeTextTest, AChosenFontIsOneStepThatUndoAndRedoTakeBackAndForth) {
    CText3DObject& text = AddText();
    text.SetColor(draw::Rgb(10, 20, 30));
    CShapeText page;
    page.SetObject(doc.get(), &text);
    page.Open();
    // History and the modified flag are cleared, so the checks below see only what the font dialog
    // does.
    doc->ClearHistoryList(0);
    doc->SetDesignModified(0);
    struct State {
        LogFontRecord font;
        draw::COLORREF colour;
        std::array<float, 3> size;
        std::array<float, 3> extent;
    };
    const auto stateOf = [&text] {
        return State{text.GetFont(), text.GetColor(), text.GetRealSize(), text.GetExtent()};
    };
    const auto expectState = [&text](const State& state) {
        // memcmp compares the whole font record byte for byte, including the face name. The face
        // name and height are printed only to explain a failure.
        EXPECT_EQ(std::memcmp(&text.GetFont(), &state.font, sizeof(LogFontRecord)), 0)
            << LogFontFaceName(text.GetFont()) << " " << text.GetFont().height;
        EXPECT_EQ(text.GetColor(), state.colour);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(text.GetRealSize()[axis], state.size[axis], 1e-3f) << axis;
            EXPECT_NEAR(text.GetExtent()[axis], state.extent[axis], 1e-5f) << axis;
        }
    };
    const State before = stateOf();

    bool ok = false;
    // ok is captured by reference. The first call is a cancel, the second an accepted choice of
    // Arial at 30 pt.
    CScopedDialogRunner<FontChoice> answer([&ok](FontChoice& choice) {
        EXPECT_TRUE(SetLogFontFaceName(choice.font, "Arial"));
        choice.font.height = LogFontHeightOfPoints(30.0);
        return ok;
    });
    EXPECT_FALSE(page.ChooseFont());
    EXPECT_TRUE(doc->IsUndoEmpty());
    EXPECT_EQ(doc->GetDesignModified(), 0);
    expectState(before);

    ok = true;
    ASSERT_TRUE(page.ChooseFont());
    const State chosen = stateOf();
    ASSERT_EQ(LogFontFaceName(chosen.font), "Arial");
    // These guards make sure the new choice really changed the height and the mesh; otherwise the
    // undo and redo checks below would pass even if nothing had happened.
    ASSERT_GT(std::abs(chosen.size[2] - before.size[2]), 1.0f) << "the same height";
    ASSERT_GT(std::abs(chosen.extent[0] - before.extent[0]), 1e-3f) << "the same mesh";
    EXPECT_NE(doc->GetDesignModified(), 0);

    doc->Undo();
    expectState(before);
    // One undo empties the stack, which shows that the font change and the rebuild were recorded
    // as a single step.
    EXPECT_TRUE(doc->IsUndoEmpty()) << "more than one step";
    doc->Redo();
    expectState(chosen);
}

}  // namespace
