#pragma once

// The plan's wall tool picked in the running program, with the coordinate
// entry box whose keys the tests type.

#include <string>

#include <wx/textctrl.h>

#include "PlanProgramFixture.h"
#include "plan2d/CoordInputBox.h"

namespace plan_program {

class CoordEntryFixture : public PlanProgramTest {
protected:
    static constexpr int kWallTool = 32778;

    void SetUp() override {
        PlanProgramTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Thin walls, whose outline is the line drawn; the fixed wall angle
        // stays as the program starts, on.
        doc->SetWallValues(130.0, 0.0, 0.0);
        doc->UpdateWallBarFields();
        ClickTool(CH2DChild::kWindowToolBar, kWallTool);
        ASSERT_EQ(doc->GetEditMode(), EditMode::kWall);
    }

    CCoordInputBox& Box() { return plan->GetCoordInputBox(); }

    std::string Shown(int id) {
        auto* edit = dynamic_cast<wxTextCtrl*>(Box().Window().FindWindow(id));
        EXPECT_NE(edit, nullptr) << id;
        return edit != nullptr ? edit->GetValue().utf8_string() : std::string();
    }

    bool BoxHasTheKeyboard() {
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && focus->GetParent() == &Box().Window();
    }
};

}  // namespace plan_program
