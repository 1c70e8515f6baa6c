/*
 * Tests the scene's copy and paste. Selected objects are copied into a CCopyBuffer, and
 * PasteCopyBuffer then clones them at a plan offset, selects only the clones and records one undo
 * step per paste. The fixture writes a model package so that AddModel can load a box model and
 * register it, with its plan icon, in the scene's lists. The tests index the clones by their place
 * at the end of each list. They judge undo and redo by comparing the design bytes with the header
 * cut off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DesignFileFixture.h"
#include "document/CopyBuffer.h"
#include "document/EditMode.h"
#include "objects/2DChainShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DPictureShape.h"
#include "objects/ModelObject.h"
#include "objects/ModelObjectTestPackage.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "objects/WallObject.h"

namespace {

class ScenePasteTest : public DesignFileTest {
protected:
    // Fills the plan frame's wall bar before any test makes a wall. The package written here is
    // the file AddModel loads.
    void SetUp() override {
        DesignFileTest::SetUp();
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "15");
        WriteBytes(PathOf("box.qvx"), model_test::MakePackage({}));
    }

    // Loads the box package, numbers the model with the scene's next object id, stands it at (x,
    // 0, z) and adds it to the model list. This helper returns a value, so gtest allows only
    // EXPECT checks here and not ASSERT.
    CModelObject* AddModel(float x, float z) {
        auto* model = new CModelObject();
        EXPECT_EQ(model->LoadModelFile(PathOf("box.qvx").string()), S_OK);
        model->SetNumber(static_cast<int>(scene->NextObjectId()));
        model->SetPosition(x, 0.0f, z);
        scene->AddObjectIfAbsent(kModelObjectType, model);
        // The icon is listed only when the load gave the model one.
        if (model->GetPlanIcon() != nullptr) {
            scene->AddObjectIfAbsent(kModelIconShapeType, model->GetPlanIcon());
        }
        return model;
    }

    // Objects are appended in the order they were added, so index 0 is the source and each paste's
    // clone follows it.
    std::vector<CDesignObject*> Models() { return scene->Objects(kModelObjectType); }
    // The design without its header, whose object-number counter a paste
    // moves on for good: numbers are not given back by undo.
    std::string WriteObjectBytes() { return WriteDesignBytes().substr(200); }
    // The cast holds only for 3D objects; the tests pass it models only.
    static gfx::Vector3 PositionOf(CDesignObject* object) {
        return static_cast<C3DObject*>(object)->GetPosition();
    }

    // Filled by CopySelectionToBuffer. A paste reads from it and leaves its lists as they were.
    CCopyBuffer buffer;
};

// Each paste of one copy moves 20 further along both plan axes, and one
// undo takes back one whole paste.
TEST_F(ScenePasteTest, RepeatedPastesStepAwayAndUndoOnePasteAtATime) {
    // Models()[0] is this source; each paste appends one clone.
    CModelObject* source = AddModel(100.0f, -50.0f);
    scene->SelectObject(kModelObjectType, source);
    ASSERT_TRUE(scene->CopySelectionToBuffer(buffer));
    // These bytes, taken after the copy and before any paste, are the state that two undos must
    // bring back.
    const std::string copied = WriteObjectBytes();

    // The offsets are measured from the source, not from the last clone, so the second paste
    // passes 40 rather than 20 again. A plan offset of +20 moves x by +20 and z by -20: the clone
    // lands at 100 + 20 = 120 and -50 - 20 = -70.
    scene->PasteCopyBuffer(buffer, 20.0f, 20.0f, true);
    const std::string once = WriteObjectBytes();
    // This gives 100 + 40 = 140 and -50 - 40 = -90.
    scene->PasteCopyBuffer(buffer, 40.0f, 40.0f, true);
    ASSERT_EQ(Models().size(), 3u);
    EXPECT_EQ(PositionOf(Models()[1]).x, 120.0f);
    EXPECT_EQ(PositionOf(Models()[1]).z, -70.0f);
    EXPECT_EQ(PositionOf(Models()[2]).x, 140.0f);
    EXPECT_EQ(PositionOf(Models()[2]).z, -90.0f);
    // The paste selects what it made, and only that.
    EXPECT_EQ(scene->Selected(kModelObjectType), std::vector<CDesignObject*>{Models()[2]});
    // The buffer still lists the source and none of the clones.
    EXPECT_EQ(buffer.GetList(kModelObjectType), std::vector<CDesignObject*>{source});

    doc->Undo();
    // Compared with == inside EXPECT_TRUE, so a failure does not print both byte strings.
    EXPECT_TRUE(WriteObjectBytes() == once);
    doc->Undo();
    EXPECT_TRUE(WriteObjectBytes() == copied);
    // After two undos, redo reapplies the first paste only.
    doc->Redo();
    EXPECT_TRUE(WriteObjectBytes() == once);
}

// A door copied with its wall pastes once per paste, in the new wall's
// opening; the copy buffer still holds it for the next paste.
TEST_F(ScenePasteTest, DoorPastesWithItsWallEveryTime) {
    // A wall 15 wide and 300 long running from z 0 to z -300.
    CWallObject* wall = scene->AddWallFromOutline({{0, 0}, {0, -300}, {15, -300}, {15, 0}});
    ASSERT_NE(wall, nullptr);
    // The door stands at x 7, inside the wall's thickness, halfway along it.
    CModelObject* door = AddModel(7.0f, -150.0f);
    auto opening = std::make_unique<WallFaceItem>(2, 1, WallFaceItem::kRectangle);
    // The opening spans 100 to 190 along the face and 0 to 210 up it.
    opening->SetCorners({100.0f, 0.0f}, {190.0f, 210.0f});
    opening->model1 = door;
    // The wall takes ownership of the opening; model1 links the door to it.
    wall->AddFaceItem(std::move(opening));
    scene->SelectObject(kWallObjectType, wall);
    // Wall and door are both selected, so the buffer carries the door along with its wall.
    scene->SelectObject(kModelObjectType, door);
    ASSERT_TRUE(scene->CopySelectionToBuffer(buffer));

    for (int paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        // The offset is 20 and then 40. Each paste adds one wall and one model, giving 2 and then
        // 3 of each.
        scene->PasteCopyBuffer(buffer, 20.0f * paste, 20.0f * paste, true);
        ASSERT_EQ(scene->Objects(kWallObjectType).size(), 1u + paste);
        ASSERT_EQ(Models().size(), 1u + paste);
        const auto* pasted = static_cast<CWallObject*>(scene->Objects(kWallObjectType).back());
        ASSERT_EQ(pasted->GetFaceItems().size(), 1u);
        // The pasted wall's only opening must point at a new door, and that door is the last model
        // listed.
        CModelObject* newDoor = pasted->GetFaceItems().front()->model1;
        EXPECT_EQ(newDoor, Models().back());
        EXPECT_NE(newDoor, door);
        // 7 + 20 = 27 on the first paste and 7 + 40 = 47 on the second.
        EXPECT_EQ(PositionOf(newDoor).x, 7.0f + 20.0f * paste);
    }
    // The source wall keeps its original door.
    EXPECT_EQ(wall->GetFaceItems().front()->model1, door);
    EXPECT_EQ(buffer.GetList(kModelObjectType), std::vector<CDesignObject*>{door});

    // One undo takes the wall and its door together.
    doc->Undo();
    // The third wall and the third model leave together, so two of each remain.
    EXPECT_EQ(scene->Objects(kWallObjectType).size(), 2u);
    EXPECT_EQ(Models().size(), 2u);
}

// The paste's clones are the whole selection afterwards, lists and flags
// alike, and the edit mode is that of the selection.
TEST_F(ScenePasteTest, APasteLeavesTheEditModeOfWhatItSelected) {
    CModelObject* first = AddModel(100.0f, -50.0f);
    CModelObject* second = AddModel(300.0f, -50.0f);
    struct Case {
        std::vector<CModelObject*> copied;
        int mode;
    };
    // One copied model is expected to give kFurnitureSelected, two give kFurnitureMultiSelected.
    for (const Case& test : {Case{{first}, EditMode::kFurnitureSelected},
                             Case{{first, second}, EditMode::kFurnitureMultiSelected}}) {
        SCOPED_TRACE(test.copied.size());
        for (CModelObject* model : test.copied) {
            // Selections add up within a case; the DeselectAll at the end of the loop starts the
            // next case from its own set.
            scene->SelectObject(kModelObjectType, model);
        }
        ASSERT_TRUE(scene->CopySelectionToBuffer(buffer));
        // A flag left over from a pick without the list.
        second->SetSelected(1);
        // Clearing the mode first shows that the paste itself sets it.
        doc->SetEditMode(EditMode::kNone);

        scene->PasteCopyBuffer(buffer, 20.0f, 20.0f, true);
        EXPECT_EQ(doc->GetEditMode(), test.mode);
        const std::vector<CDesignObject*>& selected = scene->Selected(kModelObjectType);
        ASSERT_EQ(selected.size(), test.copied.size());
        // Models() grows with every case, to 3 and then 5 models. Each model's flag must be 1
        // exactly when it is in the selected list, sources and earlier clones included.
        for (CDesignObject* model : Models()) {
            const bool pasted =
                std::find(selected.begin(), selected.end(), model) != selected.end();
            EXPECT_EQ(model->IsSelected(), pasted ? 1 : 0);
        }
        EXPECT_EQ(second->IsSelected(), 0);
        scene->DeselectAll(kModelObjectType);
    }
}

// A pasted model's plan symbol is its own, standing where the model went.
TEST_F(ScenePasteTest, APastedModelsSymbolMovesByThePasteOffset) {
    CModelObject* source = AddModel(100.0f, -50.0f);
    ASSERT_NE(source->GetPlanIcon(), nullptr);
    // Places the icon from the model before its position is recorded as the starting point.
    source->UpdatePlanIcon();
    const CVector2D from = source->GetPlanIcon()->GetPosition();
    scene->SelectObject(kModelObjectType, source);
    ASSERT_TRUE(scene->CopySelectionToBuffer(buffer));

    // On the plan, x moves by 20 and y by 30.
    scene->PasteCopyBuffer(buffer, 20.0f, 30.0f, true);
    ASSERT_EQ(Models().size(), 2u);
    const C2DPictureShape* symbol = static_cast<CModelObject*>(Models()[1])->GetPlanIcon();
    ASSERT_NE(symbol, nullptr);
    // The clone must have its own icon, not the source's.
    ASSERT_NE(symbol, source->GetPlanIcon());
    EXPECT_DOUBLE_EQ(symbol->GetPosition().x, from.x + 20.0);
    EXPECT_DOUBLE_EQ(symbol->GetPosition().y, from.y + 30.0);
    EXPECT_EQ(source->GetPlanIcon()->GetPosition(), from);
    const std::vector<CDesignObject*>& symbols = scene->Objects(kModelIconShapeType);
    // The new icon must also be in the scene's icon list, not just attached to the clone.
    EXPECT_NE(std::find(symbols.begin(), symbols.end(), symbol), symbols.end());
}

// The camera's eye stands at a chosen height.
class EyeAt : public ISceneRenderTarget {
public:
    // Only the eye height matters here: there is no device, no drawing, and the view is a
    // perspective one.
    explicit EyeAt(float height) : m_height(height) {}
    [[nodiscard]] gfx::Device* GetDevice() const override { return nullptr; }
    void SetDefaultRenderStates() override {}
    void DrawGrid() override {}
    [[nodiscard]] bool IsOrthographic() const override { return false; }
    [[nodiscard]] float GetEyeHeight() const override { return m_height; }

private:
    float m_height;
};

// A plan shape copied on the ground storey and pasted while the eye is on
// the one above lies on that storey.
TEST_F(ScenePasteTest, AShapePastedOnAnotherStoreyTakesItsLevel) {
    // A floor at 0, a ceiling at 280 and a floor at 300. After the rebuild, storey 1 starts at the
    // second floor, 300.
    for (const auto& [type, height] :
         {std::pair{kFloorObjectType, 0.0f}, std::pair{kCeilingObjectType, 280.0f},
          std::pair{kFloorObjectType, 300.0f}}) {
        auto* level = new CTest3DObject(type);
        level->SetPosition(0.0f, height, 0.0f);
        scene->AddObjectIfAbsent(type, level);
    }
    scene->RebuildFloorLevels();
    ASSERT_EQ(scene->GetStoreyBase(1), 300.0f);
    auto shape = std::make_unique<C2DLineShape>();
    shape->SetPoints({0, 0}, {50, 50});
    // Ownership passes to the scene as a raw pointer once the line's points are set.
    C2DLineShape* line = shape.release();
    scene->AddObjectIfAbsent(kLineShapeType, line);
    scene->SelectObject(kLineShapeType, line);
    ASSERT_TRUE(scene->CopySelectionToBuffer(buffer));

    // The eye at 450 is above the 300 base, so it stands on storey 1.
    EyeAt upstairs(450.0f);
    scene->SetRenderTarget(&upstairs);
    scene->PasteCopyBuffer(buffer, 20.0f, 20.0f, true);
    // The render target is reset because upstairs is a local that goes out of scope.
    scene->SetRenderTarget(nullptr);
    ASSERT_EQ(scene->Objects(kLineShapeType).size(), 2u);
    // The clone takes storey 1's base height, 300. The source stays at 0.
    EXPECT_EQ(scene->Objects(kLineShapeType)[1]->GetLevelHeight(), 300.0);
    EXPECT_EQ(line->GetLevelHeight(), 0.0);
}

// The returned offset carries the footprint's lowest plan corner onto the given point.
TEST_F(ScenePasteTest, PastePointBringsTheLowestPlanCornerThere) {
    CModelObject* source = AddModel(100.0f, -50.0f);
    scene->SelectObject(kModelObjectType, source);
    ASSERT_TRUE(scene->CopySelectionToBuffer(buffer));
    float dx = 0.0f;
    float dy = 0.0f;
    ASSERT_TRUE(scene->ComputePasteOffsetAtPoint(buffer, 500.0, -300.0, dx, dy));
    // The footprint's lowest corner moves onto the point.
    const std::array<float, 3>& extent = source->GetExtent();
    // The lowest x corner is the model's x less half its width. With a width of 40 that corner is
    // at 80, and dx is 500 - 80 = 420.
    EXPECT_FLOAT_EQ(dx, 500.0f - (100.0f - extent[0] / 2.0f));
    // The y terms appear with their signs flipped: the point's -300 contributes 300, and the
    // model's z of -50 contributes 50.
    EXPECT_FLOAT_EQ(dy, 300.0f - (50.0f - extent[1] / 2.0f));

    CCopyBuffer empty;
    dx = 7.0f;
    // An empty buffer gives false and leaves dx as it was, so 7 remains.
    EXPECT_FALSE(scene->ComputePasteOffsetAtPoint(empty, 500.0, -300.0, dx, dy));
    EXPECT_EQ(dx, 7.0f);
}

}  // namespace

// A pasted group or chain brings copies of its members into the plan,
// moved with it and selected; one undo takes all of them back.
TEST_F(ScenePasteTest, GroupAndChainPasteWithTheirMembers) {
    // Each line runs from (x, 0) to (x + 50, 50) and is added to the scene's line list before any
    // group takes it.
    auto line = [&](int32_t x) {
        auto shape = std::make_unique<C2DLineShape>();
        shape->SetPoints({x, 0}, {x + 50, 50});
        C2DLineShape* raw = shape.release();
        scene->AddObjectIfAbsent(kLineShapeType, raw);
        return raw;
    };
    auto group = std::make_unique<C2DGroupShape>();
    group->Add(line(0));
    group->Add(line(100));
    C2DGroupShape* groupRaw = group.release();
    // The group holds the lines at 0 and 100; the chain holds the line at 200.
    scene->AddObjectIfAbsent(kGroupShapeType, groupRaw);
    auto chain = std::make_unique<C2DChainShape>();
    chain->AddLast(line(200));
    C2DChainShape* chainRaw = chain.release();
    scene->AddObjectIfAbsent(kChainShapeType, chainRaw);
    // Only the group and the chain are selected, not their member lines.
    scene->SelectObject(kGroupShapeType, groupRaw);
    scene->SelectObject(kChainShapeType, chainRaw);
    ASSERT_TRUE(scene->CopySelectionToBuffer(buffer));
    const std::string copied = WriteObjectBytes();

    scene->PasteCopyBuffer(buffer, 20.0f, 20.0f, true);

    const std::vector<CDesignObject*>& lines = scene->Objects(kLineShapeType);
    // Six lines: the three originals and the three clones the paste brought in.
    ASSERT_EQ(lines.size(), 6u);
    ASSERT_EQ(scene->Objects(kGroupShapeType).size(), 2u);
    ASSERT_EQ(scene->Objects(kChainShapeType).size(), 2u);
    const auto* pastedGroup = static_cast<C2DGroupShape*>(scene->Objects(kGroupShapeType)[1]);
    const auto* pastedChain = static_cast<C2DChainShape*>(scene->Objects(kChainShapeType)[1]);
    std::vector<CDesignObject*> members = pastedGroup->GetMembers();
    members.insert(members.end(), pastedChain->GetMembers().begin(),
                   pastedChain->GetMembers().end());
    ASSERT_EQ(members.size(), 3u);
    for (CDesignObject* member : members) {
        // Every member of the pasted group and chain must be a clone, found at index 3 or later,
        // and must be selected.
        EXPECT_NE(std::find(lines.begin() + 3, lines.end(), member), lines.end());
        const auto& selected = scene->Selected(kLineShapeType);
        EXPECT_NE(std::find(selected.begin(), selected.end(), member), selected.end());
    }
    // members[1] is the group's second line, so its start x is 100 + 20 = 120.
    EXPECT_EQ(static_cast<C2DLineShape*>(members[1])->GetStartPoint().x, 120);

    doc->Undo();
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 3u);
    // A single undo removes the group, the chain and all three member clones.
    EXPECT_TRUE(WriteObjectBytes() == copied);
}
