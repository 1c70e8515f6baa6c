#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ShownViewFixture.h"
#include "document/EditMode.h"
#include "foundation/BoundingBox3D.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Text3DObject.h"
#include "objects/WallObject.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/ViewCommandRules.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class HousViewCommandsTest : public ShownViewTest {
protected:
    // A wall of 100 x 100 x 200 standing with its near side at z.
    CWallObject* AddWall(float x, float z) {
        auto* wall = new CWallObject();
        wall->SetDevice(m_view->GetEngine().GetDevice());
        wall->SetOutline({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
        EXPECT_EQ(wall->BuildMesh(1, 200.0f), 1);
        wall->SetUniformScale(1.0f);
        wall->SetPosition(x, -100, z);
        wall->UpdateWorldMatrix();
        m_view->GetScene()->AddObjectIfAbsent(kWallObjectType, wall);
        return wall;
    }

    // The middle of the side the camera sees.
    wxPoint NearSideOf(const C3DObject& object) const {
        const CBoundingBox3D box = object.GetWorldBoundingBox();
        return WindowPoint((box.minX + box.maxX) / 2.0f, (box.minY + box.maxY) / 2.0f, box.minZ);
    }

    void Click(wxPoint at, bool control = false) {
        Mouse(wxEVT_LEFT_DOWN, at, true, control);
        Mouse(wxEVT_LEFT_UP, at, false, control);
    }

    void LookFrom(const gfx::Vector3& eye, double heading, double pitch) {
        m_view->SetCameraPosition(eye.x, eye.y, eye.z);
        m_view->SetCameraAngles(heading, pitch);
        m_view->UpdateCamera();
    }

    CDesignScene& Scene() { return *m_view->GetScene(); }
};

// The browsers' commands leave the view in mode 0; setting a texture also
// drops the selection and every picked object, the others keep them.
TEST_F(HousViewCommandsTest, BrowserCommandsReturnToModeZeroAndSetTextureDropsTheSelection) {
    CTest3DObject* model = AddBox(kModelObjectType, {-50, -50, -50}, {50, 50, 50});
    const wxSize size = m_view->GetClientSize();
    for (const int command : {view_commands::kAddFurniture, view_commands::kAddPicture}) {
        SCOPED_TRACE(command);
        Click({size.x / 2, size.y / 2});
        ASSERT_EQ(m_doc.GetPickedObject(CHousDoc::PickedKind::Model), model);
        m_doc.SetEditMode(EditMode::kDoorWindow);
        m_view->RunViewCommand(command);
        EXPECT_EQ(m_doc.GetEditMode(), EditMode::kNone);
        EXPECT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
        EXPECT_EQ(m_doc.GetPickedObject(CHousDoc::PickedKind::Model), model);
    }

    m_doc.SetEditMode(EditMode::kDoorWindow);
    m_view->RunViewCommand(view_commands::kSetTexture);
    EXPECT_EQ(m_doc.GetEditMode(), EditMode::kNone);
    EXPECT_TRUE(Scene().Selected(kModelObjectType).empty());
    EXPECT_EQ(model->IsSelected(), 0);
    EXPECT_FALSE(m_doc.HasAnySelection());
    EXPECT_EQ(m_doc.GetPickedObject(CHousDoc::PickedKind::Model), nullptr);
}

// A light goes 350 ahead of the eye along the whole view direction; a
// second one at the same place is refused with the message.
TEST_F(HousViewCommandsTest, AddLightPlacesItAlongTheViewAndRefusesATakenPlace) {
    const gfx::Vector3 eye{100.0f, 150.0f, -400.0f};
    const double heading = kPi / 6.0;
    const double pitch = kPi / 8.0;
    LookFrom(eye, heading, pitch);
    m_doc.SetEditMode(EditMode::kDoorWindow);
    m_view->OnAddLight();

    ASSERT_EQ(Scene().Objects(kLightObjectType).size(), 1u);
    const auto* light = static_cast<C3DObject*>(Scene().Objects(kLightObjectType).front());
    // Pitch > 0 looks down.
    const gfx::Vector3 expected{
        eye.x + 350.0f * static_cast<float>(std::sin(heading) * std::cos(pitch)),
        eye.y - 350.0f * static_cast<float>(std::sin(pitch)),
        eye.z + 350.0f * static_cast<float>(std::cos(heading) * std::cos(pitch))};
    EXPECT_NEAR(light->GetPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(light->GetPosition().y, expected.y, 0.01f);
    EXPECT_NEAR(light->GetPosition().z, expected.z, 0.01f);
    EXPECT_EQ(Scene().Objects(kLightIconShapeType).size(), 1u);
    EXPECT_EQ(m_doc.GetEditMode(), EditMode::kNone);
    EXPECT_EQ(m_doc.GetDesignModified(), 1);
    EXPECT_TRUE(m_messages.empty());

    m_view->OnAddLight();
    EXPECT_EQ(Scene().Objects(kLightObjectType).size(), 1u);
    EXPECT_EQ(m_messages, std::vector<std::string>{"相同位置已有物件"});

    m_doc.Undo();
    EXPECT_TRUE(Scene().Objects(kLightObjectType).empty());
}

// 3D text stands 350 ahead in the horizontal view direction, on the base
// of the storey the eye is in, however far the camera looks down.
TEST_F(HousViewCommandsTest, AddText3DStandsAheadOnTheStoreyBase) {
    m_doc.Settings().shapeColor = 0x00336699;
    const gfx::Vector3 eye{-50.0f, 150.0f, -300.0f};
    const double heading = kPi / 2.0;
    LookFrom(eye, heading, kPi / 4.0);
    m_doc.SetDesignModified(0);
    m_view->OnAddText3D();

    ASSERT_EQ(Scene().Objects(kText3DObjectType).size(), 1u);
    const auto* text = static_cast<C3DObject*>(Scene().Objects(kText3DObjectType).front());
    EXPECT_NEAR(text->GetPosition().x, eye.x + 350.0f, 0.01f);
    EXPECT_NEAR(text->GetPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(text->GetPosition().z, eye.z, 0.01f);
    EXPECT_EQ(text->GetScale()[0], 50.0f);
    EXPECT_NE(text->GetMesh(), nullptr);
    EXPECT_EQ(text->GetColor(), 0x00336699u);
    EXPECT_EQ(m_doc.GetDesignModified(), 1);
    EXPECT_EQ(m_doc.GetEditMode(), EditMode::kNone);

    m_doc.Undo();
    EXPECT_TRUE(Scene().Objects(kText3DObjectType).empty());
}

// With two walls selected every face of both becomes a mirror, and the
// next command (the picked face now a mirror) turns every face back.
TEST_F(HousViewCommandsTest, MirrorSurfaceWithTwoWallsSelectedTogglesAllFaces) {
    CWallObject* left = AddWall(-150.0f, 100.0f);
    CWallObject* right = AddWall(50.0f, 100.0f);
    Click(NearSideOf(*left));
    Click(NearSideOf(*right), true);
    ASSERT_EQ(Scene().Selected(kWallObjectType).size(), 2u);
    ASSERT_EQ(m_view->GetPicked().object, right);

    m_view->RunViewCommand(context_menu::kMirrorSurface);
    for (const CWallObject* wall : {left, right}) {
        EXPECT_EQ(wall->IsMirror(), 1);
        for (int material = 0; material < wall->GetMaterialCount(); ++material) {
            EXPECT_EQ(wall->GetMaterial(material).diffuse.a, wall->GetMirrorAlpha()) << material;
        }
    }

    m_view->RunViewCommand(context_menu::kMirrorSurface);
    for (const CWallObject* wall : {left, right}) {
        EXPECT_EQ(wall->IsMirror(), 0);
        for (int material = 0; material < wall->GetMaterialCount(); ++material) {
            EXPECT_EQ(wall->GetMaterial(material).diffuse.a, 1.0f) << material;
        }
    }

    // One undo step each.
    m_doc.Undo();
    EXPECT_EQ(left->IsMirror(), 1);
    EXPECT_EQ(right->IsMirror(), 1);
}

// Only a mirror counts as one: a see-through face of a wall that is not a
// mirror (glass) becomes a mirror rather than being turned off.
TEST_F(HousViewCommandsTest, MirrorSurfaceMakesASeeThroughFaceAMirror) {
    CWallObject* wall = AddWall(-50.0f, 100.0f);
    Click(NearSideOf(*wall));
    ASSERT_EQ(m_view->GetPicked().object, wall);
    const int face = wall->GetFaceMaterialIndex(m_view->GetPicked().face);
    ASSERT_GE(face, 0);
    gfx::Material glass = wall->GetMaterial(face);
    glass.diffuse.a = 0.5f;
    wall->SetMaterial(face, glass);
    ASSERT_EQ(wall->IsMirror(), 0);

    m_view->RunViewCommand(context_menu::kMirrorSurface);
    EXPECT_EQ(wall->IsMirror(), 1);
    EXPECT_EQ(wall->GetMaterial(face).diffuse.a, wall->GetMirrorAlpha());
}

}  // namespace
