/*
 * Tests how the design scene deletes what is selected: the question it asks for each kind or for a
 * single object, what an answer other than Yes keeps, and how undo and redo bring back object
 * lists, shadow-light links, plan symbols and the copy buffer. The fixture swaps the prompt for a
 * handler that logs each question in asked and answers from answers, with Yes for any text not
 * listed, so a test declines a kind by mapping that kind's question to No or Cancel.
 * DeleteSelection wraps the scene's deletion in one undo group. Exact restoration is checked by
 * comparing written design bytes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DesignFileFixture.h"
#include "foundation/Prompt.h"
#include "objects/2DPictureShape.h"
#include "objects/FloorObject.h"
#include "objects/HistoryRecord.h"
#include "objects/LightObject.h"
#include "objects/ModelObject.h"
#include "objects/ModelObjectTestPackage.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "objects/WallObject.h"

namespace {

// Corners of an axis-aligned square whose lower-left corner is at (x, 0). For example, Square(500,
// 300) gives (500,0), (500,300), (800,300) and (800,0), so walls built at x 0 and x 500 with size
// 300 stay apart.
std::vector<CVector2D> Square(double x, double size) {
    return {{x, 0}, {x, size}, {x + size, size}, {x + size, 0}};
}

class DesignSceneDeletionTest : public DesignFileTest {
protected:
    // The base fixture comes first, so the shared light resources are set up on a scene that
    // already exists.
    void SetUp() override {
        DesignFileTest::SetUp();
        CLightObject::InitSharedResources(nullptr);
        // The folder has no glyph files: their reports come now, before the
        // questions the tests answer.
        for (int type = 1; type <= 3; ++type) {
            static_cast<void>(CLightObject::GetGlyph(type));
        }
        // Every test that builds a wall does so with the wall bar holding a top of 260, a bottom
        // of 0 and a thickness of 15.
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "15");
        // Every question must be a Yes/No warning. A text missing from answers gets Yes, so only
        // the kinds a test names are declined.
        m_answers = std::make_unique<CScopedPromptHandlers>([this](const MessageRequest& request) {
            asked.push_back(request.text);
            EXPECT_EQ(request.buttons, PromptButtons::YesNo);
            EXPECT_EQ(request.icon, PromptIcon::Warning);
            const auto found = answers.find(request.text);
            return found != answers.end() ? found->second : PromptAnswer::Yes;
        });
    }
    // The prompt handler goes first. The shared light resources are released only after the base
    // teardown, the reverse of the order in SetUp.
    void TearDown() override {
        m_answers.reset();
        DesignFileTest::TearDown();
        CLightObject::ReleaseSharedResources();
    }

    // Builds a light of type 1 at (x, 250, -120) and puts it directly onto the scene's light list,
    // with no undo record. Its plan icon also goes onto the icon list when one was built. After
    // release the pointer is held only by the scene's list.
    CLightObject* AddLight(int number, float x) {
        auto light = std::make_unique<CLightObject>();
        light->SetNumber(number);
        light->SetLightType(1);
        light->SetPosition(x, 250.0f, -120.0f);
        light->UpdateLight();
        light->RebuildPlanIcon();
        CLightObject* added = light.get();
        scene->Objects(kLightObjectType).push_back(light.release());
        if (added->GetPlanIcon() != nullptr) {
            scene->Objects(kLightIconShapeType).push_back(added->GetPlanIcon());
        }
        return added;
    }

    // A unit box model added through AddObjectIfAbsent. The last folder of its path and its name
    // make up the single-object question, as in "臥室傢俱-單人床" from "/library/臥室傢俱/單人床.x".
    CTest3DObject* AddModel(const std::string& path, const std::string& name) {
        auto* model = new CTest3DObject(kModelObjectType);
        model->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
        model->SetFilePath(path);
        model->SetName(name);
        scene->AddObjectIfAbsent(kModelObjectType, model);
        return model;
    }

    // The 3D view's 新增光源: the light comes in through an add record.
    CLightObject* AddLightWithUndo(int number, float x) {
        CLightObject* light = AddLight(number, x);
        // The add record is what lets Undo take the light out again and Redo put it back.
        doc->PushAddRecord(kLightObjectType, light);
        return light;
    }

    // Marks one object as selected within its kind. Deletion acts on these per-kind selections.
    void Select(int type, CDesignObject* object) { scene->SelectObject(type, object); }

    // The view's deletion: every kind in one undo step.
    int DeleteSelection() {
        // Returns how many objects were removed across all kinds. For example, the result is 3
        // when two walls and a light go and the floor is declined.
        doc->BeginUndoGroup();
        const int removed = scene->DeleteSelectionByType(false);
        doc->EndUndoGroup();
        return removed;
    }

    // Every question text, in the order the scene asked it.
    std::vector<std::string> asked;
    // Maps a question text to its answer. A text that is not present is answered Yes.
    std::map<std::string, PromptAnswer> answers;

private:
    // The prompt handler stays installed while this is alive.
    std::unique_ptr<CScopedPromptHandlers> m_answers;
};

}  // namespace

TEST_F(DesignSceneDeletionTest, QuestionNamesTheKindOrTheSingleObject) {
    CTest3DObject* bed = AddModel("/library/臥室傢俱/單人床.x", "單人床");
    auto* photo1 = new CTest3DObject(kPhotoObjectType);
    auto* photo2 = new CTest3DObject(kPhotoObjectType);
    photo1->SetFilePath("/photos/風景/海.jpg");
    photo1->SetName("海");
    for (CTest3DObject* photo : {photo1, photo2}) {
        scene->AddObjectIfAbsent(kPhotoObjectType, photo);
    }
    Select(kModelObjectType, bed);
    Select(kPhotoObjectType, photo1);
    // With one model and one photo selected, each question names that single object by folder and
    // name.
    EXPECT_EQ(scene->GetDeleteConfirmText(kModelObjectType), "確定刪除  臥室傢俱-單人床?");
    EXPECT_EQ(scene->GetDeleteConfirmText(kPhotoObjectType), "確定刪除  風景-海?");
    // A second selected model and the second photo turn both questions into their kind's general
    // one.
    Select(kModelObjectType, AddModel("/library/臥室傢俱/櫃.x", "櫃"));
    Select(kPhotoObjectType, photo2);
    // Walls, lights, 3D text, floors and ceilings have nothing selected here, yet each still gets
    // its kind's text.
    const struct {
        int type;
        const char* text;
    } cases[] = {
        {kModelObjectType, "確定刪除傢俱?"},     {kWallObjectType, "確定刪除牆?"},
        {kLightObjectType, "確定刪除光源?"},     {kText3DObjectType, "確定刪除3D文字?"},
        {kPhotoObjectType, "確定刪除照片?"},     {kFloorObjectType, "確定刪除地板?"},
        {kCeilingObjectType, "確定刪除天花板?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scene->GetDeleteConfirmText(c.type), c.text) << c.type;
    }
}

// Both No and Cancel decline. Each returns 0, keeps the wall and adds no history record.
TEST_F(DesignSceneDeletionTest, AnswerOtherThanYesKeepsTheKindAndRecordsNothing) {
    CWallObject* wall = scene->AddWallFromOutline(Square(0, 300));
    ASSERT_NE(wall, nullptr);
    const std::size_t records = doc->HistoryList(0).size();
    Select(kWallObjectType, wall);
    answers["確定刪除牆?"] = PromptAnswer::No;
    // The last argument limits the deletion to one kind.
    EXPECT_EQ(scene->DeleteSelectedObjects(true, false, kWallObjectType), 0);
    answers["確定刪除牆?"] = PromptAnswer::Cancel;
    EXPECT_EQ(scene->DeleteSelectedObjects(true, false, kWallObjectType), 0);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(scene->Objects(kWallObjectType), std::vector<CDesignObject*>{wall});
    EXPECT_EQ(doc->HistoryList(0).size(), records);
    // Nothing is asked with noConfirm.
    EXPECT_EQ(scene->DeleteSelectedObjects(true, true, kWallObjectType), 1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(scene->Objects(kWallObjectType).empty());
    // The deleted wall also leaves the selection list.
    EXPECT_TRUE(scene->Selected(kWallObjectType).empty());
}

// Declining one kind used to leave record counts above what was recorded,
// so that one Undo took older steps along.
TEST_F(DesignSceneDeletionTest, DeletionWithOneKindDeclinedUndoesAndRedoesExactly) {
    CWallObject* west = scene->AddWallFromOutline(Square(0, 300));
    CWallObject* east = scene->AddWallFromOutline(Square(500, 300));
    CFloorObject* floor = scene->AddFloorFromOutline(Square(0, 800));
    ASSERT_TRUE(west != nullptr && east != nullptr && floor != nullptr);
    CLightObject* lamp = AddLight(3, 100.0f);
    CLightObject* other = AddLight(4, 200.0f);
    // The lamp lights both walls, between other lights on the east one.
    west->ShadowLights() = {lamp};
    east->ShadowLights() = {other, lamp, other};
    // Snapshot used to check that Undo restores the design byte for byte.
    const std::string before = WriteDesignBytes();
    const std::size_t olderRecords = doc->HistoryList(0).size();

    for (CDesignObject* object :
         {static_cast<CDesignObject*>(west), static_cast<CDesignObject*>(east)}) {
        Select(kWallObjectType, object);
    }
    Select(kFloorObjectType, floor);
    Select(kLightObjectType, lamp);
    answers["確定刪除地板?"] = PromptAnswer::No;
    // The 3 are both walls and the lamp. Declining the floor does not stop the other kinds.
    EXPECT_EQ(DeleteSelection(), 3);
    // The questions come light first, then wall, then floor.
    EXPECT_EQ(asked, (std::vector<std::string>{"確定刪除光源?", "確定刪除牆?", "確定刪除地板?"}));
    EXPECT_EQ(scene->Objects(kFloorObjectType), std::vector<CDesignObject*>{floor});
    EXPECT_EQ(scene->Objects(kLightObjectType), std::vector<CDesignObject*>{other});
    // Every occurrence of the lamp is removed from the east wall's list. The other light keeps
    // both of its entries in order.
    EXPECT_EQ(east->GetShadowLights(), (std::vector<C3DObject*>{other, other}));
    const std::string after = WriteDesignBytes();
    ASSERT_NE(after, before);

    // Undo puts the lamp back at its original positions in both walls' shadow lists.
    doc->Undo();
    EXPECT_EQ(WriteDesignBytes(), before);
    EXPECT_EQ(west->GetShadowLights(), std::vector<C3DObject*>{lamp});
    EXPECT_EQ(east->GetShadowLights(), (std::vector<C3DObject*>{other, lamp, other}));
    // The steps before the deletion are all still there.
    EXPECT_EQ(doc->HistoryList(0).size(), olderRecords);
    // Redoing and undoing again shows that the records can be replayed more than once.
    doc->Redo();
    EXPECT_EQ(WriteDesignBytes(), after);
    doc->Undo();
    EXPECT_EQ(WriteDesignBytes(), before);
}

// The door is tied to the wall through a face item's model1. Deleting the wall takes the door with
// it, while the sofa stays because its own question was answered No.
TEST_F(DesignSceneDeletionTest, DoorModelsGoWithTheirWallButKeptModelsStay) {
    CWallObject* wall = scene->AddWallFromOutline(Square(0, 300));
    ASSERT_NE(wall, nullptr);
    CTest3DObject* door = AddModel("/library/門/門.x", "門");
    CTest3DObject* sofa = AddModel("/library/客廳/沙發.x", "沙發");
    auto opening = std::make_unique<WallFaceItem>(3, 1, WallFaceItem::kPolygon);
    opening->model1 = reinterpret_cast<CModelObject*>(door);
    wall->AddFaceItem(std::move(opening));
    Select(kWallObjectType, wall);
    Select(kModelObjectType, sofa);
    answers["確定刪除  客廳-沙發?"] = PromptAnswer::No;

    // The 2 are the wall and its door.
    EXPECT_EQ(DeleteSelection(), 2);
    EXPECT_EQ(scene->Objects(kModelObjectType), std::vector<CDesignObject*>{sofa});
    EXPECT_TRUE(scene->Objects(kWallObjectType).empty());
    // Undo brings back both the wall and the door, so there are two models again.
    doc->Undo();
    EXPECT_EQ(scene->Objects(kWallObjectType), std::vector<CDesignObject*>{wall});
    EXPECT_EQ(scene->Objects(kModelObjectType).size(), 2u);
}

// The doors of a wall go only when the wall does: answering No keeps the
// wall, its door and the history as they were.
TEST_F(DesignSceneDeletionTest, AnsweringNoToTheWallKeepsItsDoor) {
    CWallObject* wall = scene->AddWallFromOutline(Square(0, 300));
    ASSERT_NE(wall, nullptr);
    CTest3DObject* door = AddModel("/library/門/門.x", "門");
    auto opening = std::make_unique<WallFaceItem>(3, 1, WallFaceItem::kPolygon);
    opening->model1 = reinterpret_cast<CModelObject*>(door);
    wall->AddFaceItem(std::move(opening));
    const std::size_t records = doc->HistoryList(0).size();
    Select(kWallObjectType, wall);
    answers["確定刪除牆?"] = PromptAnswer::No;

    // Nothing is removed and only the wall's question is asked. The door is neither asked about
    // nor left selected.
    EXPECT_EQ(DeleteSelection(), 0);
    EXPECT_EQ(asked, std::vector<std::string>{"確定刪除牆?"});
    EXPECT_EQ(scene->Objects(kWallObjectType), std::vector<CDesignObject*>{wall});
    EXPECT_EQ(scene->Objects(kModelObjectType), std::vector<CDesignObject*>{door});
    EXPECT_TRUE(scene->Selected(kModelObjectType).empty());
    EXPECT_EQ(doc->HistoryList(0).size(), records);
}

// The light's symbol is selected alongside it. The deletion counts 1, and the symbol leaves both
// the icon list and the selection.
TEST_F(DesignSceneDeletionTest, DeletedLightLeavesItsSymbolAndComesBackWithIt) {
    CLightObject* lamp = AddLight(1, 50.0f);
    ASSERT_NE(lamp->GetPlanIcon(), nullptr);
    Select(kLightObjectType, lamp);
    Select(kLightIconShapeType, lamp->GetPlanIcon());
    EXPECT_EQ(DeleteSelection(), 1);
    EXPECT_TRUE(scene->Objects(kLightIconShapeType).empty());
    EXPECT_TRUE(scene->Selected(kLightIconShapeType).empty());
    // Undo returns the very same icon object, not a rebuilt one.
    doc->Undo();
    EXPECT_EQ(scene->Objects(kLightIconShapeType),
              std::vector<CDesignObject*>{lamp->GetPlanIcon()});
    // A later edit drops the redo step; the light stays in the design.
    doc->Redo();
    doc->ClearHistoryList(0);
    // After Redo deleted the light again, clearing the history leaves the light list empty.
    EXPECT_TRUE(scene->Objects(kLightObjectType).empty());
}

// An added light given to the walls' shadows leaves them when its adding is
// undone, as a deleted one does, and redo gives it back where it was: once
// a later edit drops the redo step and frees the light, no list names it.
TEST_F(DesignSceneDeletionTest, UndoneAddedLightLeavesTheShadowsItWasGiven) {
    CWallObject* west = scene->AddWallFromOutline(Square(0, 300));
    CWallObject* east = scene->AddWallFromOutline(Square(500, 300));
    ASSERT_TRUE(west != nullptr && east != nullptr);
    CLightObject* other = AddLight(3, 200.0f);
    east->ShadowLights() = {other};
    // The design as written before the lamp exists. Undoing the add must match it exactly.
    const std::string beforeAdding = WriteDesignBytes();
    CLightObject* lamp = AddLightWithUndo(4, 100.0f);
    // The shadow page writes the lists without a record of its own.
    west->ShadowLights() = {lamp};
    east->ShadowLights() = {other, lamp};
    const std::string given = WriteDesignBytes();

    // Undoing the add record takes the lamp out of both shadow lists and leaves the other light in
    // place.
    doc->Undo();
    EXPECT_TRUE(west->GetShadowLights().empty());
    EXPECT_EQ(east->GetShadowLights(), std::vector<C3DObject*>{other});
    EXPECT_TRUE(WriteDesignBytes() == beforeAdding) << "the file still names the light";
    // Redo puts the lamp back at the same positions it held in each list.
    doc->Redo();
    EXPECT_EQ(west->GetShadowLights(), std::vector<C3DObject*>{lamp});
    EXPECT_EQ(east->GetShadowLights(), (std::vector<C3DObject*>{other, lamp}));
    EXPECT_TRUE(WriteDesignBytes() == given) << "the file lost the light's links";

    // A new add record after the undo drops the redo step that still held the lamp.
    doc->Undo();
    AddLightWithUndo(5, 300.0f);
    ASSERT_TRUE(doc->IsRedoEmpty());
    ASSERT_TRUE(west->GetShadowLights().empty());
    ASSERT_EQ(east->GetShadowLights(), std::vector<C3DObject*>{other});
    // The saved links name only lights the design holds.
    ASSERT_TRUE(Read(WriteDesignBytes()));
    std::vector<int> linked;
    for (CDesignObject* wall : scene->Objects(kWallObjectType)) {
        for (const C3DObject* light : static_cast<C3DObject*>(wall)->GetShadowLights()) {
            linked.push_back(light->GetNumber());
        }
    }
    // Only light 3 is named, so no link points at the dropped lamp.
    EXPECT_EQ(linked, std::vector<int>{3});
}

TEST_F(DesignSceneDeletionTest, ManyModelsRedoAndUndoAgainInTheirOrder) {
    std::vector<CDesignObject*> models;
    // Eight models are added; those at indices 0, 2, 3 and 6 are selected and deleted, and those
    // at 1, 4, 5 and 7 are kept.
    for (int k = 0; k < 8; ++k) {
        models.push_back(AddModel("model.x", "model " + std::to_string(k)));
    }
    // Snapshot of the full list order that Undo must restore.
    const std::vector<CDesignObject*> all = scene->Objects(kModelObjectType);
    for (const int k : {0, 2, 3, 6}) {
        Select(kModelObjectType, models[static_cast<std::size_t>(k)]);
    }
    const std::vector<CDesignObject*> kept = {models[1], models[4], models[5], models[7]};
    EXPECT_EQ(DeleteSelection(), 4);

    // Each round trip must leave the records able to put every model back
    // where it stood.
    for (int round = 0; round < 2; ++round) {
        doc->Undo();
        EXPECT_EQ(scene->Objects(kModelObjectType), all);
        doc->Redo();
        EXPECT_EQ(scene->Objects(kModelObjectType), kept);
        // After Redo no model is selected, and a deleted model's own selected flag is cleared too.
        EXPECT_TRUE(scene->Selected(kModelObjectType).empty());
        EXPECT_EQ(models[2]->IsSelected(), 0);
    }
}

// Models with plan symbols deleted together, among kept ones: each round of
// undo and redo must give back or take away the symbols with the models,
// and a held copy must not outlive models the history frees.
TEST_F(DesignSceneDeletionTest, ManyModelsTakeTheirPlanSymbolsThroughUndoAndRedo) {
    // Six models are loaded from one test package, each with its plan symbol shown, at x 0, 100, …
    // 500.
    const std::filesystem::path package = PathOf("box.qvx");
    WriteBytes(package, model_test::MakePackage({}));
    std::vector<CModelObject*> models;
    for (int k = 0; k < 6; ++k) {
        auto* model = new CModelObject();
        ASSERT_EQ(model->LoadModelFile(package.string()), S_OK);
        model->SetPlanSymbolShown(1);
        model->SetPosition(static_cast<float>(k) * 100.0f, 0.0f, 0.0f);
        scene->AddObjectIfAbsent(kModelObjectType, model);
        ASSERT_NE(model->GetPlanIcon(), nullptr);
        scene->AddObjectIfAbsent(kModelIconShapeType, model->GetPlanIcon());
        models.push_back(model);
    }
    const std::vector<CDesignObject*> all = scene->Objects(kModelObjectType);
    const std::vector<CDesignObject*> allIcons = scene->Objects(kModelIconShapeType);
    std::vector<CDesignObject*> kept;
    std::vector<CDesignObject*> keptIcons;
    for (std::size_t k = 0; k < models.size(); ++k) {
        // k % 3 == 1 keeps models 1 and 4 and deletes 0, 2, 3 and 5, which is the 4 expected.
        if (k % 3 == 1) {
            kept.push_back(models[k]);
            keptIcons.push_back(models[k]->GetPlanIcon());
        } else {
            Select(kModelObjectType, models[k]);
            Select(kModelIconShapeType, models[k]->GetPlanIcon());
        }
    }
    EXPECT_EQ(DeleteSelection(), 4);
    EXPECT_EQ(scene->Objects(kModelObjectType), kept);
    EXPECT_EQ(scene->Objects(kModelIconShapeType), keptIcons);
    EXPECT_TRUE(scene->Selected(kModelIconShapeType).empty());

    for (int round = 0; round < 2; ++round) {
        doc->Undo();
        EXPECT_EQ(scene->Objects(kModelObjectType), all);
        // The symbols come back after the kept ones, in the models' order.
        std::vector<CDesignObject*> icons = keptIcons;
        for (const int k : {0, 2, 3, 5}) {
            icons.push_back(models[static_cast<std::size_t>(k)]->GetPlanIcon());
        }
        EXPECT_EQ(scene->Objects(kModelIconShapeType), icons);
        // A restored symbol is selected before Redo so the test can check that Redo clears both
        // the list entry and the symbol's flag.
        Select(kModelIconShapeType, models[0]->GetPlanIcon());
        doc->Redo();
        EXPECT_EQ(scene->Objects(kModelObjectType), kept);
        EXPECT_EQ(scene->Objects(kModelIconShapeType), keptIcons);
        EXPECT_TRUE(scene->Selected(kModelIconShapeType).empty());
        EXPECT_EQ(models[0]->GetPlanIcon()->IsSelected(), 0);
    }
    // Each model contributed exactly one symbol.
    EXPECT_EQ(allIcons.size(), models.size());

    // The copy names a deleted model; when the history frees it the copy
    // goes too.
    doc->GetCopyBuffer().Add(kModelObjectType, models[2]);
    // Clearing the history frees the deleted models it held, and the copy buffer that named one of
    // them is emptied.
    doc->ClearHistoryList(0);
    EXPECT_TRUE(doc->GetCopyBuffer().IsEmpty());
    // The kept models are untouched by the clearing.
    EXPECT_EQ(scene->Objects(kModelObjectType), kept);
}
