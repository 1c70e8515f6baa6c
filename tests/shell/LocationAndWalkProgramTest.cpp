// Location points, the walk speed and the mirror tolerance in the running
// program: a point is saved from the tool bar, listed, and back with its
// camera after the design is saved and reopened; F7 and F12 work their keys.

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "RoomProgramFixture.h"
#include "document/ViewPointTable.h"
#include "foundation/DialogSeam.h"
#include "shell/bars/WalkStepBar.h"
#include "shell/dialogs/MirrorToleranceRules.h"
#include "shell/dialogs/ViewPointListDlg.h"
#include "shell/dialogs/ViewPointListRules.h"
#include "shell/dialogs/ViewPointNameRules.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

// The helpers drive the running program as a user would: a simulated mouse for the tool bar, and a
// scripted list dialog.
class LocationAndWalkProgramTest : public RoomProgramTest {
protected:
    // The basic tool bar's button, clicked.
    void ClickToolBarButton(int command) {
        // An empty rect means the basic tool bar has no button for the command, so the test stops
        // there.
        wxAuiToolBar* bar = frame->GetBasicToolBar();
        const wxRect rect = bar->GetToolRect(command);
        ASSERT_FALSE(rect.IsEmpty()) << "no button " << command;
        wxUIActionSimulator mouse;
        // wxUIActionSimulator moves in screen coordinates, so the button's centre is converted
        // from the bar's client coordinates. The events of each step are handled before the next
        // step is sent.
        mouse.MouseMove(bar->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
        DrainEvents();
        mouse.MouseClick();
        DrainEvents();
    }

    // The names the list dialog shows, after "檢視" on the entry.
    std::vector<std::string> ListAndView(int entry) {
        std::vector<std::string> names;
        // The runner's callback runs in place of the dialog, so the names are read, the entry
        // selected and View pressed inside it. Returning false closes the list once View has moved
        // the camera.
        CScopedDialogRunner<CViewPointListRules> list([&](CViewPointListRules& rules) {
            CViewPointListDlg dialog(rules, frame);
            auto* box = static_cast<wxListBox*>(dialog.FindWindow(CViewPointListDlg::kListId));
            for (unsigned i = 0; i < box->GetCount(); ++i) {
                names.push_back(box->GetString(i).utf8_string());
            }
            // wxListBox::SetSelection sends no event, so the selection event is sent by hand for
            // the dialog to see the new entry.
            box->SetSelection(entry);
            wxCommandEvent select(wxEVT_LISTBOX, CViewPointListDlg::kListId);
            select.SetInt(entry);
            select.SetEventObject(box);
            box->GetEventHandler()->ProcessEvent(select);
            wxWindow* viewButton = dialog.FindWindow(CViewPointListDlg::kViewId);
            wxCommandEvent press(wxEVT_BUTTON, CViewPointListDlg::kViewId);
            press.SetEventObject(viewButton);
            viewButton->GetEventHandler()->ProcessEvent(press);
            return false;
        });
        // The runner is set up first, because the click opens the dialog.
        ClickToolBarButton(cmd::kViewPoints);
        return names;
    }
};

TEST_F(LocationAndWalkProgramTest, ASavedPointIsListedAndBackAfterSaveAndReopen) {
    const CameraPosition saved = view->GetCameraPosition();
    const double heading = view->GetCameraHeading();
    const double pitch = view->GetCameraPitch();
    {
        // The proposed name is checked, then a name of the test's own is accepted.
        CScopedDialogRunner<CViewPointNameRules> name([](CViewPointNameRules& rules) {
            EXPECT_EQ(rules.GetName(), "定位點_0");
            return rules.Accept("沙發前");
        });
        ClickToolBarButton(cmd::kSaveViewPoint);
    }
    ASSERT_EQ(doc->ViewPoints().size(), 1u) << "the tool bar saved no point";
    EXPECT_EQ(doc->GetDesignModified(), 1);

    // The camera walks away and turns, and the design keeps the new place.
    view->SetCameraPosition(saved.x + 200.0f, saved.y, saved.z - 100.0f);
    // The camera is moved and turned after the point is saved, so that a later return to the point
    // can be seen. Ctrl+S then saves this new place with the design.
    view->SetCameraAngles(heading + 1.0, pitch + 0.2);
    view->UpdateCamera();
    Key('s', wxMOD_CONTROL);
    // The save is done once the modified flag drops to 0.
    ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; }));
    // The model count lets StartWithTheDesign check that the reopened design has as many models.
    const std::size_t models = Count(kModelObjectType);
    // The frame is destroyed, and its pending events drained, before the program starts again on
    // the same design.
    frame->Destroy();
    frame = nullptr;
    DrainEvents();

    ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(models));
    ASSERT_EQ(doc->ViewPoints().size(), 1u);
    EXPECT_EQ(doc->ViewPoints()[0]->name, "沙發前");
    // After the reopen, the camera is at the place saved with the design, not at the point.
    EXPECT_NEAR(view->GetCameraPosition().x, saved.x + 200.0f, 0.01f);

    // Viewing entry 0 brings the camera back to the saved point, within the tolerances below.
    EXPECT_EQ(ListAndView(0), std::vector<std::string>{"沙發前"});
    const CameraPosition back = view->GetCameraPosition();
    EXPECT_NEAR(back.x, saved.x, 0.01f);
    EXPECT_NEAR(back.y, saved.y, 0.01f);
    EXPECT_NEAR(back.z, saved.z, 0.01f);
    EXPECT_NEAR(view->GetCameraHeading(), heading, 1e-4);
    EXPECT_NEAR(view->GetCameraPitch(), pitch, 1e-4);
    EXPECT_TRUE(messages.empty()) << Messages();
}

// F7 sets a walk step of 60. The speed combo and the step edit must show it too.
TEST_F(LocationAndWalkProgramTest, F7ChangesTheWalkSpeedAndF12TheMirrorTolerance) {
    Key(WXK_F7);
    EXPECT_DOUBLE_EQ(doc->GetWalkStep(), 60.0);
    EXPECT_EQ(frame->GetWalkStepBar()->GetSpeedCombo()->GetSelection(), 1);
    auto* step =
        static_cast<wxTextCtrl*>(frame->GetWalkStepBar()->FindWindow(CWalkStepBar::kStepEdit));
    EXPECT_EQ(step->GetValue().utf8_string(), "60");

    // The modified flag is cleared so that the F12 change alone has to set it again.
    doc->SetDesignModified(0);
    {
        // The dialog must open on the current tolerance, written as std::to_string writes it.
        const std::string before = std::to_string(Scene().GetMirrorTolerance());
        CScopedDialogRunner<CMirrorToleranceRules> tolerance([&](CMirrorToleranceRules& rules) {
            EXPECT_EQ(rules.GetOpeningText(), before);
            rules.Accept("25");
            return true;
        });
        Key(WXK_F12);
    }
    EXPECT_EQ(Scene().GetMirrorTolerance(), 25);
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

}  // namespace
