/*
 * Drives the plan's style tools through the real plan window. A tool is started by a toolbar
 * event, and each test answers the style dialog through a scoped runner installed on the seam. A
 * runner either builds the real CPlanStyleDlg and fires control events at it, or calls Choose on
 * the choice directly. It returns true for OK and false for Escape. Afterwards the tests read back
 * the document's style values, the restyled shapes and the design-modified flag.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "../document/DocumentFixture.h"
#include "PlanWindow.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/H2DChild.h"
#include "plan2d/PlanStyleChoice.h"
#include "plan2d/PlanStyleDialogSeam.h"
#include "plan2d/PlanStyleDlg.h"

namespace {

// The plan frame over a scene store; the style tools run their dialogs
// through the seam, which the tests answer.
class PlanStyleDlgGuiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // No 2D view is attached to the document before the plan window opens its own.
        doc->Attach2DView(nullptr);
        plan.Open(*doc);
        plan.view->OnInitialUpdate();
        // The flag is cleared after the view's initial update, so any later modification is due to
        // the tool under test.
        doc->SetDesignModified(0);
    }
    void TearDown() override {
        // The plan window is closed before the scene fixture tears down the document it shows.
        plan.Close();
        SceneTest::TearDown();
    }

    void RunTool(int id) {
        // The toolbar is looked up on the child frame; the ASSERT ends only this helper, as gtest
        // assertions do in a void function.
        auto* bar = dynamic_cast<wxToolBar*>(plan.child->FindWindow(CH2DChild::kDrawingToolBar));
        ASSERT_NE(bar, nullptr);
        // The event is sent to the toolbar's own handler with the toolbar as its source, as a
        // click on the tool would be.
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }

    C2DLineShape* AddArrow(bool selected) {
        auto* line = new C2DLineShape;
        // The line gets a head at its end and head kind 1, so the arrow tools treat it as an
        // arrow; it is selected only when asked.
        line->SetHeadMode(C2DLineShape::kHeadAtEnd);
        line->SetHeadKind(1);
        scene->AddObjectIfAbsent(kLineShapeType, line);
        if (selected) {
            scene->SelectObject(kLineShapeType, line);
        }
        return line;
    }

    PlanWindow plan;
};

template <typename Event, typename Control>
void Fire(Control* control, wxEventType type) {
    ASSERT_NE(control, nullptr);
    // wx controls do not send an event when their value is set from code, so the event a user
    // action would send is built with the control's id and processed here.
    Event event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// The real dialog: a radio and the width slider restyle the selected
// rectangle at once, and OK leaves the design modified.
TEST_F(PlanStyleDlgGuiTest, LineStyleToolRestylesTheSelectionThroughItsDialog) {
    auto* rect = new C2DRectShape;
    scene->AddObjectIfAbsent(kRectShapeType, rect);
    scene->SelectObject(kRectShapeType, rect);
    wxString shownWidth;
    CScopedPlanStyleDialogRunner runner([&](CPlanStyleChoice& choice) {
        EXPECT_EQ(choice.Kind(), PlanStyleKind::LineStyle);
        CPlanStyleDlg dialog(choice, plan.window);
        auto* radio =
            dynamic_cast<wxRadioButton*>(dialog.FindWindow(CPlanStyleDlg::kFirstRadio + 3));
        radio->SetValue(true);
        Fire<wxCommandEvent>(radio, wxEVT_RADIOBUTTON);
        auto* slider = dynamic_cast<wxSlider*>(dialog.FindWindow(CPlanStyleDlg::kWidthSlider));
        slider->SetValue(4);
        Fire<wxCommandEvent>(slider, wxEVT_SLIDER);
        // The width edit is read while the dialog is still alive, to check that the slider's value
        // reached it.
        shownWidth =
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CPlanStyleDlg::kWidthEdit))->GetValue();
        return true;
    });
    // Tool 2004 opens the line-style dialog; the selected rectangle must take both the pen style
    // and the width.
    RunTool(2004);
    EXPECT_EQ(doc->GetPenStyle(), 3);
    EXPECT_EQ(doc->GetPenWidth(), 4);
    EXPECT_EQ(shownWidth, "4");
    EXPECT_EQ(rect->GetPenStyle(), 3);
    EXPECT_EQ(rect->GetPenWidth(), 4);
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

// Escape keeps the choices: a restyled arrow must not be lost without a
// save prompt.
TEST_F(PlanStyleDlgGuiTest, ArrowStyleClosedByEscapeStillMarksARestyledArrow) {
    C2DLineShape* arrow = AddArrow(true);
    CScopedPlanStyleDialogRunner runner([](CPlanStyleChoice& choice) {
        EXPECT_EQ(choice.Kind(), PlanStyleKind::ArrowStyle);
        // The choice is made and the dialog escaped; head kind 5 must still be stored and reach
        // the selected arrow.
        choice.Choose(5);
        return false;
    });
    RunTool(2005);
    EXPECT_EQ(doc->GetArrowHeadKind(), 5);
    EXPECT_EQ(arrow->GetHeadKind(), 5);
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

// Without a selection a choice and back leaves the design unmodified,
// whether the dialog is confirmed or escaped; a kept change marks it on OK.
TEST_F(PlanStyleDlgGuiTest, ArrowDirectionMarksOnlyAKeptChange) {
    AddArrow(false);
    // A pair such as {3, 1} returns to the starting direction of 1. The case {3} changes the
    // direction but escapes, so the design stays unmodified; only {2} with OK marks it.
    const struct {
        std::vector<int> choices;
        bool ok;
        bool modified;
    } cases[] = {
        {{3, 1}, true, false},
        {{2, 1}, false, false},
        {{3}, false, false},
        {{2}, true, true},
    };
    for (const auto& c : cases) {
        // Each case starts from direction 1 and an unmodified design, so the cases do not depend
        // on one another.
        doc->SetArrowDirection(1);
        doc->SetDesignModified(0);
        // The runner is built inside the loop, so each case installs its own answer, which ends
        // with that iteration.
        CScopedPlanStyleDialogRunner runner([&](CPlanStyleChoice& choice) {
            EXPECT_EQ(choice.Kind(), PlanStyleKind::ArrowDirection);
            for (int value : c.choices) {
                choice.Choose(value);
            }
            return c.ok;
        });
        RunTool(2006);
        // The last choice stays in the document even after Escape.
        EXPECT_EQ(doc->GetArrowDirection(), c.choices.back());
        EXPECT_EQ(doc->GetDesignModified() != 0, c.modified)
            << c.choices.size() << " choices, ok " << c.ok;
    }
    // Only one arrow exists, and it was never selected, so the direction tool must leave its head
    // mode alone.
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 1U);
    auto* arrow = dynamic_cast<C2DLineShape*>(scene->Objects(kLineShapeType).front());
    EXPECT_EQ(arrow->GetHeadMode(), C2DLineShape::kHeadAtEnd);
}

}  // namespace
