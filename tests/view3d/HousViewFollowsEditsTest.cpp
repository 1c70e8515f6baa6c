#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/statusbr.h>

#include <memory>
#include <string>

#include "../plan2d/PlanWindow.h"
#include "ShownViewFixture.h"
#include "objects/2DModelIconShape.h"
#include "objects/ObjectTypeCodes.h"
#include "view3d/HousViewInput.h"

namespace {

// The real plan beside the real 3D view, on one document, with a status
// pane on the 3D view's frame.
class HousViewFollowsEditsTest : public ShownViewTest {
protected:
    void SetUp() override {
        ShownViewTest::SetUp();
        m_frame->CreateStatusBar();
        plan.Open(m_doc);
        plan.view->OnInitialUpdate();
        m_view->RepaintNow();
    }
    void TearDown() override {
        plan.Close();
        ShownViewTest::TearDown();
    }

    // A selected and picked model with its plan symbol.
    CTest3DObject* AddPickedModel() {
        CTest3DObject* model = AddBox(kModelObjectType, {-50, -50, -50}, {50, 50, 50});
        model->SetPlanIcon(std::make_unique<C2DModelIconShape>());
        Scene().AddObjectIfAbsent(kModelIconShapeType, model->GetPlanIcon());
        model->SetSelected(1);
        Scene().RebuildSelectionLists();
        m_doc.SetPickedObject(CHousDoc::PickedKind::Model, model);
        return model;
    }

    std::string Status() const { return m_frame->GetStatusBar()->GetStatusText().utf8_string(); }
    CDesignScene& Scene() { return *m_view->GetScene(); }

    PlanWindow plan;
};

// A model turned with a key: the plan draws its turned symbol at once, and
// after undo and redo the status pane shows the angle the step left.
TEST_F(HousViewFollowsEditsTest, AKeyTurnRedrawsThePlanAndUndoRedoShowTheAngle) {
    CTest3DObject* model = AddPickedModel();
    const int paints = plan.view->GetBackBufferPaintCount();
    m_view->OnKeyDown(view_input::kVkRight, 1, 0);
    ASSERT_NE(model->GetHeading(), 0.0);
    EXPECT_EQ(model->GetPlanIcon()->GetAngle(), model->GetHeading());
    EXPECT_GT(plan.view->GetBackBufferPaintCount(), paints);
    const std::string turned = Status();
    EXPECT_NE(turned.find("方向角345.0度"), std::string::npos) << turned;

    m_doc.Undo();
    EXPECT_EQ(model->GetHeading(), 0.0);
    EXPECT_NE(Status().find("方向角0.0度"), std::string::npos) << Status();
    m_doc.Redo();
    EXPECT_EQ(Status(), turned);
}

}  // namespace
