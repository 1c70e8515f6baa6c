// The attribute pages after undo or redo changed their object behind them:
// the next apply of another value writes only that value, never the one
// undo took back, and a page told of the change shows the object's value
// while a value typed and not applied stays.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "EffectsPagesFixture.h"
#include "library/ModelAttr2.h"
#include "library/ModelAttr3.h"
#include "library/ModelAttr4.h"
#include "library/ModelAttr5.h"
#include "library/ShapeText.h"
#include "objects/Text3DObject.h"

namespace {

using attributes_test::EffectsPagesTest;

// One page on the chair: a change applied and then undone, another value
// applied through the page afterwards, and what the chair must hold then.
struct UndoneChange {
    const char* page;
    std::function<void()> change;
    std::function<void()> another;
    std::function<void()> expectUndoneKept;
};

class PagesFollowUndoTest : public EffectsPagesTest {
protected:
    std::string Picture() {
        const std::filesystem::path path = PathOf("mine") / "grain.bmp";
        placing_test::WriteBmp(path, 16, 16);
        return path.string();
    }
};

TEST_F(PagesFollowUndoTest, TheNextApplyLeavesWhatUndoTookBackUndone) {
    CModelAttr2 materials;
    materials.SetObject(doc.get(), chair);
    materials.Open(1);
    const std::string walnut = chair->GetTextureNames()[1];
    CModelAttr3 effects;
    effects.SetObject(doc.get(), chair);
    effects.Open();
    CModelAttr4 multimedia;
    multimedia.SetObject(doc.get(), chair);
    multimedia.Open();
    CModelAttr5 shadow;
    shadow.SetObject(doc.get(), chair);
    shadow.Open();
    const int receiver = chair->GetShadowReceiver();

    const UndoneChange cases[] = {
        {"材質及貼圖", [&] { ASSERT_TRUE(materials.SetTextureFile(Picture())); },
         [&] { materials.SpinPlacement(2, 1); },
         [&] {
             EXPECT_EQ(chair->GetTextureNames()[1], walnut);
             EXPECT_EQ(chair->GetMappingRecord(1).rotation, 1.0f);
         }},
        {"特效",
         [&] {
             effects.Values().transparency = "0.40";
             ASSERT_TRUE(effects.Apply());
         },
         [&] { effects.SpinStrength(1); },
         [&] { EXPECT_FLOAT_EQ(chair->GetMaterial(0).diffuse.a, 1.0f); }},
        {"多媒體項目",
         [&] {
             multimedia.WebLink() = "Z:\\pages\\chair.htm";
             ASSERT_TRUE(multimedia.Apply());
         },
         [&] {
             multimedia.Sound() = "Z:\\Sound\\bell.wav";
             ASSERT_TRUE(multimedia.Apply());
         },
         [&] {
             EXPECT_EQ(chair->GetWebLink(), "");
             EXPECT_EQ(chair->GetTriggerSound(), "Z:\\Sound\\bell.wav");
         }},
        {"陰影設定",
         [&] {
             shadow.SetReceiver(receiver == 0);
             ASSERT_TRUE(shadow.Apply());
         },
         [&] { shadow.SpinDepth(1); }, [&] { EXPECT_EQ(chair->GetShadowReceiver(), receiver); }},
    };
    for (const UndoneChange& c : cases) {
        SCOPED_TRACE(c.page);
        c.change();
        doc->Undo();
        c.another();
        c.expectUndoneKept();
    }
}

// Told of the change, each page shows what undo left; a value the person
// typed and has not applied stays on the page.
TEST_F(PagesFollowUndoTest, APageToldOfAnUndoShowsItAndKeepsWhatWasTyped) {
    CModelAttr2 materials;
    materials.SetObject(doc.get(), chair);
    materials.Open(1);
    const std::vector<std::string> rows = materials.GetRows();
    ASSERT_TRUE(materials.SetTextureFile(Picture()));
    ASSERT_NE(materials.GetRows(), rows);
    materials.SetApplyAtOnce(false);
    materials.Values().transparency = "0.50";
    doc->Undo();
    EXPECT_TRUE(materials.FollowObject());
    EXPECT_EQ(materials.GetRows(), rows);
    EXPECT_EQ(materials.Values().transparency, "0.50");
    EXPECT_FALSE(materials.FollowObject()) << "nothing changed since";

    CModelAttr3 effects;
    effects.SetObject(doc.get(), chair);
    effects.Open();
    effects.Values().transparency = "0.40";
    ASSERT_TRUE(effects.Apply());
    effects.SetApplyAtOnce(false);
    effects.Values().strength = "3.00";
    doc->Undo();
    EXPECT_TRUE(effects.FollowObject());
    EXPECT_EQ(effects.Values().transparency, "1.00");
    EXPECT_EQ(effects.Values().strength, "3.00");

    CModelAttr4 multimedia;
    multimedia.SetObject(doc.get(), chair);
    multimedia.Open();
    multimedia.WebLink() = "Z:\\pages\\chair.htm";
    ASSERT_TRUE(multimedia.Apply());
    multimedia.Sound() = "Z:\\Sound\\bell.wav";
    doc->Undo();
    EXPECT_TRUE(multimedia.FollowObject());
    EXPECT_EQ(multimedia.WebLink(), "");
    EXPECT_EQ(multimedia.Sound(), "Z:\\Sound\\bell.wav");
    // Closing keeps the typed sound and leaves the undone link undone.
    multimedia.SheetClosing();
    EXPECT_EQ(chair->GetWebLink(), "");
    EXPECT_EQ(chair->GetTriggerSound(), "Z:\\Sound\\bell.wav");
}

TEST_F(PagesFollowUndoTest, TheTextPageRebuildsTheTextUndoAndRedoLeft) {
    auto owned = std::make_unique<CText3DObject>();
    owned->SetText("AB");
    owned->Rebuild();
    owned->SetScale(50.0f, 50.0f, 50.0f);
    CText3DObject& text = *owned.release();
    scene->AddObjectIfAbsent(kText3DObjectType, &text);
    scene->ClearSelection();
    scene->SelectObject(kText3DObjectType, &text);
    CShapeText page;
    page.SetObject(doc.get(), &text);
    page.Open();
    page.Text() = "ABAB";
    ASSERT_TRUE(page.Apply());

    doc->Undo();
    ASSERT_EQ(text.GetText(), "AB");
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(text.GetText(), "AB");

    page.Text() = "ABAB";
    ASSERT_TRUE(page.Apply());
    doc->Undo();
    EXPECT_TRUE(page.FollowObject());
    EXPECT_EQ(page.Text(), "AB");
    doc->Redo();
    ASSERT_EQ(text.GetText(), "ABAB");
    EXPECT_TRUE(page.FollowObject());
    EXPECT_EQ(page.Text(), "ABAB");
    page.Text() = "typed";
    doc->Undo();
    EXPECT_FALSE(page.FollowObject());
    EXPECT_EQ(page.Text(), "typed");
}

}  // namespace
