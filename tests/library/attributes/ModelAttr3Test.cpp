/*
 * Tests for the CModelAttr3 material page. Each test binds the page to a wall or to the fixture's
 * chair through OpenOn, drives it through setters, DefaultTransparency, Apply or a colour dialog,
 * and then checks the object's mirror flags, its material diffuse and power values, and the
 * document's history and undo. The page is one fixture field, so every test calls OpenOn before
 * using it. The tests cover the default transparency rules, which fields Apply writes, range
 * checks on typed and spun values, and a colour chosen after the page lost its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsPagesFixture.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "library/ModelAttr3.h"

namespace {

using attributes_test::EffectsPagesTest;

// Keeps one CModelAttr3 per test; OpenOn binds the page to the document and object first and only
// then opens it.
class ModelAttr3Test : public EffectsPagesTest {
protected:
    void OpenOn(C3DObject& object) {
        page.SetObject(doc.get(), &object);
        page.Open();
    }

    CModelAttr3 page;
};

TEST_F(ModelAttr3Test, AWallsMirrorAndDefaultTransparency) {
    CWallObject* wall = AddWall();
    ASSERT_NE(wall, nullptr);
    OpenOn(*wall);
    EXPECT_TRUE(page.IsMirrorEnabled());
    // Each row pairs an action with the transparency text and mirror flag expected right after it;
    // mirror is an int because IsMirror and GetReflective are compared as ints.
    struct Step {
        const char* what;
        void (*act)(CModelAttr3&);
        const char* transparency;
        int mirror;
    };
    // Worked sequence: with the mirror on, the default is 0.86 and stays 0.86; with it off, the
    // text becomes 1.00 and the default keeps 1.00, so DefaultTransparency follows the current
    // mirror state.
    const std::vector<Step> steps = {
        {"mirror on", [](CModelAttr3& p) { p.SetMirror(true); }, "0.86", 1},
        {"default", [](CModelAttr3& p) { p.DefaultTransparency(); }, "0.86", 1},
        {"mirror off", [](CModelAttr3& p) { p.SetMirror(false); }, "1.00", 0},
        {"default", [](CModelAttr3& p) { p.DefaultTransparency(); }, "1.00", 0},
    };
    for (const Step& step : steps) {
        step.act(page);
        EXPECT_EQ(page.Values().transparency, step.transparency) << step.what;
        EXPECT_EQ(wall->IsMirror(), step.mirror) << step.what;
        // The reflective flag is expected to track the mirror flag at every step.
        EXPECT_EQ(wall->GetReflective(), step.mirror) << step.what;
    }
    // Undo takes the reflective flag back with the mirror.
    page.SetMirror(true);
    doc->Undo();
    EXPECT_EQ(wall->IsMirror(), 0);
    EXPECT_EQ(wall->GetReflective(), 0);

    // The chair is not a wall, so the mirror control is expected to be off for it.
    OpenOn(*chair);
    EXPECT_FALSE(page.IsMirrorEnabled());
}

TEST_F(ModelAttr3Test, AMapPhotoFolderDefaultsToHalfTransparency) {
    // A model whose file lies under this folder gets its own default transparency, different from
    // the wall values above.
    chair->SetFilePath(PathOf("STModel/A02陰影圖/扶手椅.qvx").string());
    OpenOn(*chair);
    page.DefaultTransparency();
    EXPECT_EQ(page.Values().transparency, "0.50");
    // DefaultTransparency writes the material alpha at once, with no Apply needed.
    EXPECT_FLOAT_EQ(chair->GetMaterial(0).diffuse.a, 0.5f);
}

TEST_F(ModelAttr3Test, WithoutTheOverallColourOnlyTransparencyAndStrengthChange) {
    OpenOn(*chair);
    const gfx::Material before0 = chair->GetMaterial(0);
    const gfx::Material before1 = chair->GetMaterial(1);
    // Both materials and the history length are captured so the effect of one Apply can be
    // measured.
    const std::size_t steps = doc->HistoryList(0).size();
    // Swatch index 1 is the one the last test compares with the object's diffuse colour.
    page.Values().swatches[1] = {1.0f, 0.0f, 0.0f, 1.0f};
    page.Values().transparency = "0.4";
    page.Values().strength = "7";
    ASSERT_TRUE(page.Apply());
    // The red channel is checked as unchanged while alpha and power take the typed 0.4 and 7 on
    // both materials.
    for (const auto& [index, before] : {std::pair{0, before0}, std::pair{1, before1}}) {
        const gfx::Material& now = chair->GetMaterial(index);
        EXPECT_FLOAT_EQ(now.diffuse.r, before.diffuse.r) << index;
        EXPECT_FLOAT_EQ(now.diffuse.a, 0.4f) << index;
        EXPECT_FLOAT_EQ(now.power, 7.0f) << index;
    }
    // One Apply adds exactly one history step and marks the design modified.
    EXPECT_EQ(doc->HistoryList(0).size(), steps + 1);
    EXPECT_EQ(doc->GetDesignModified(), 1);

    // With it, every material takes the colour and keeps its own alpha.
    page.SetApplyColour(true);
    EXPECT_FLOAT_EQ(chair->GetMaterial(0).diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(chair->GetMaterial(1).diffuse.g, 0.0f);
    EXPECT_FLOAT_EQ(chair->GetMaterial(1).diffuse.a, 0.4f);
    EXPECT_FLOAT_EQ(chair->GetObjectMaterial().diffuse.r, 1.0f);

    // Edits of one page in a row are one step.
    doc->Undo();
    // A single Undo reverts both the Apply and the colour switch, so the history returns to the
    // count taken before Apply.
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
    EXPECT_FLOAT_EQ(chair->GetMaterial(0).diffuse.a, before0.diffuse.a);
    EXPECT_FLOAT_EQ(chair->GetMaterial(1).diffuse.r, before1.diffuse.r);
    EXPECT_FLOAT_EQ(chair->GetMaterial(1).power, before1.power);
}

TEST_F(ModelAttr3Test, ATransparencyOutsideZeroToOneIsRefused) {
    OpenOn(*chair);
    const float alpha = chair->GetMaterial(0).diffuse.a;
    const std::size_t steps = doc->HistoryList(0).size();
    // Values above 1 and below 0 are both refused.
    for (const char* typed : {"1.5", "-0.1"}) {
        page.Values().transparency = typed;
        EXPECT_FALSE(page.Apply()) << typed;
    }
    // Each refusal posts one message, and both messages carry the same text.
    EXPECT_EQ(messages, (std::vector<std::string>(2, "請輸入介於 0 和 1 之間的數字。")));
    EXPECT_FLOAT_EQ(chair->GetMaterial(0).diffuse.a, alpha);
    // A refused Apply leaves the alpha unchanged and records no step.
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
    // Spins stay inside the range.
    page.Values().transparency = "0.995";
    // Spinning up from 0.995 by one step stops at the upper limit and is shown with two decimals.
    page.SpinTransparency(1);
    EXPECT_EQ(page.Values().transparency, "1.00");
}

TEST_F(ModelAttr3Test, AColourChosenForAnObjectThatLeftMeanwhileIsDropped) {
    OpenOn(*chair);
    // While the colour dialog is up, the answer releases the page's object, as if it had left the
    // design.
    CScopedDialogRunner<ColourChoice> answer([this](ColourChoice& choice) {
        choice.colour = 0x0000FF;
        page.SetObject(nullptr, nullptr);
        return true;
    });
    page.ChooseSwatchColour(CModelAttr3::Swatch::Diffuse);
    // The swatch still holds the object's own diffuse red, so the colour returned by the dialog
    // was not taken.
    EXPECT_FLOAT_EQ(page.Values().swatches[1].r, chair->GetObjectMaterial().diffuse.r);
}

}  // namespace
