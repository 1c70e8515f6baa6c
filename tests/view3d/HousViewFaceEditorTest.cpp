#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <vector>

#include "ShownViewFixture.h"
#include "document/ActiveDocumentServices.h"
#include "document/EditMode.h"
#include "foundation/ActiveDocument.h"
#include "foundation/BoundingBox3D.h"
#include "foundation/FaceEditorSeam.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "view3d/ContextMenuTable.h"

namespace {

// A wall across the camera's view and a model to its left, the face editor
// scripted to give the answer the test sets.
class HousViewFaceEditorTest : public ShownViewTest {
protected:
    void SetUp() override {
        ShownViewTest::SetUp();
        // The wall records its edits with the active design.
        SetActiveHousDocAccessor([this] { return &m_doc; });
        m_previousServices = SetDocumentServices(&m_services);
        m_wall = new CWallObject();
        m_wall->SetDevice(m_view->GetEngine().GetDevice());
        m_wall->SetOutline({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
        ASSERT_EQ(m_wall->BuildMesh(1, 200.0f), 1);
        m_wall->SetUniformScale(1.0f);
        m_wall->SetPosition(0, -100, 100);
        m_wall->UpdateWorldMatrix();
        m_view->GetScene()->AddObjectIfAbsent(kWallObjectType, m_wall);
        m_model = AddBox(kModelObjectType, {-250, -50, 100}, {-150, 50, 200});
        m_view->RepaintNow();
    }

    void TearDown() override {
        SetDocumentServices(m_previousServices);
        SetActiveHousDocAccessor({});
        ShownViewTest::TearDown();
    }

    wxPoint NearSideOf(const C3DObject& object) const {
        const CBoundingBox3D box = object.GetWorldBoundingBox();
        return WindowPoint((box.minX + box.maxX) / 2.0f, (box.minY + box.maxY) / 2.0f, box.minZ);
    }

    void Click(wxPoint at) {
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at, false);
    }

    FaceEditorAnswer m_answer = FaceEditorAnswer::Ok;
    std::vector<int> m_editedFaces;
    CScopedFaceEditor m_editor{[this](CWallObject&, int face) {
        m_editedFaces.push_back(face);
        return m_answer;
    }};
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
    CWallObject* m_wall = nullptr;
    CTest3DObject* m_model = nullptr;
};

}  // namespace

// In the door and window mode pressing the button on a surface opens its
// face in the editor, and the mode ends whatever the answer; on anything
// else it opens nothing and the mode stays. The release then takes the
// mode of the selection.
TEST_F(HousViewFaceEditorTest, APressInTheDoorWindowModeOpensTheFaceAndEndsTheMode) {
    for (const FaceEditorAnswer answer : {FaceEditorAnswer::Ok, FaceEditorAnswer::Cancel}) {
        SCOPED_TRACE(answer == FaceEditorAnswer::Ok ? "ok" : "cancel");
        m_answer = answer;
        m_editedFaces.clear();
        m_doc.SetEditMode(EditMode::kDoorWindow);
        Mouse(wxEVT_LEFT_DOWN, NearSideOf(*m_wall), true);
        EXPECT_EQ(m_editedFaces.size(), 1u);
        EXPECT_EQ(m_doc.GetEditMode(), EditMode::kNone);
        EXPECT_EQ(m_view->GetPicked().object, m_wall);
        Mouse(wxEVT_LEFT_UP, NearSideOf(*m_wall), false);
        EXPECT_EQ(m_doc.GetEditMode(), EditMode::kWallSelected);
    }

    m_editedFaces.clear();
    m_doc.SetEditMode(EditMode::kDoorWindow);
    Mouse(wxEVT_LEFT_DOWN, NearSideOf(*m_model), true);
    EXPECT_TRUE(m_editedFaces.empty());
    EXPECT_EQ(m_doc.GetEditMode(), EditMode::kDoorWindow);
    Mouse(wxEVT_LEFT_UP, NearSideOf(*m_model), false);
}

// The menu command edits the picked face; an accepted edit picks again what
// is under the cursor now, a cancelled one leaves the pick as it was.
TEST_F(HousViewFaceEditorTest, AnAcceptedEditPicksWhatIsUnderTheCursor) {
    for (const FaceEditorAnswer answer : {FaceEditorAnswer::Cancel, FaceEditorAnswer::Ok}) {
        SCOPED_TRACE(answer == FaceEditorAnswer::Ok ? "ok" : "cancel");
        m_answer = answer;
        m_editedFaces.clear();
        Click(NearSideOf(*m_wall));
        ASSERT_EQ(m_view->GetPicked().object, m_wall);
        // The cursor is over the model when the editor closes.
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_view->ClientToScreen(NearSideOf(*m_model)));
        wxTheApp->Yield();

        m_view->RunViewCommand(context_menu::kWallItems);
        ASSERT_EQ(m_editedFaces.size(), 1u);
        EXPECT_EQ(m_doc.GetEditMode(), EditMode::kNone);
        const bool accepted = answer == FaceEditorAnswer::Ok;
        EXPECT_EQ(m_view->GetPicked().object, accepted ? static_cast<C3DObject*>(m_model) : m_wall);
        EXPECT_EQ(m_model->IsSelected(), accepted ? 1 : 0);
        EXPECT_EQ(m_wall->IsSelected(), accepted ? 0 : 1);
    }
}
