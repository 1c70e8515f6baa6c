// "陣列複製" in the running program: an armchair of the sample room is
// copied in a row from the 3D view's menu, the dialog worked as a person
// works it; one undo takes the row back, and Cancel leaves no copy.

#include <wx/textctrl.h>

#include "RoomProgramFixture.h"
#include "foundation/DialogSeam.h"
#include "shell/dialogs/ArrayCopyDlg.h"
#include "support/ControlEvents.h"

namespace {

using namespace room_program;

// Call SelectArmchair, then WorkDialog, and only then choose the menu's array copy, which runs the
// installed answer each time the dialog is shown.
class ArrayCopyProgramTest : public RoomProgramTest {
protected:
    // The armchair nearest the middle of the view, clicked.
    void SelectArmchair() {
        const std::optional<wxPoint> chair = FindOnScreen(kModelObjectType, [](C3DObject& model) {
            return model.GetFilePath().find("扶手椅") != std::string::npos;
        });
        ASSERT_TRUE(chair.has_value()) << "no armchair in sight";
        chairPoint = *chair;
        Click(chairPoint);
        ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
        chair_ = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
    }

    // The array copy's dialog, when it opens, gets the texts typed into its
    // edits and then the button pressed.
    void WorkDialog(std::vector<std::pair<int, const char*>> typed, int button) {
        // Held in a member so the runner stays installed after WorkDialog returns; typed and
        // button are captured by copy for the same reason.
        arrayDialog = std::make_unique<CScopedDialogRunner<CArrayCopyRules>>(
            [this, typed, button](CArrayCopyRules& rules) {
                ++arrayDialogs;
                CArrayCopyDlg dialog(rules, frame);
                // Queued so the typing and clicks run inside ShowModal's loop; the reference to
                // dialog holds because ShowModal returns only after the dialog ends.
                dialog.CallAfter([this, &dialog, typed, button] {
                    for (const auto& [id, text] : typed) {
                        auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
                        ASSERT_NE(edit, nullptr) << id;
                        edit->SetValue(wxString::FromUTF8(text));
                    }
                    // "套用" shows the first copy where the offsets put it.
                    ::Click(dialog, CArrayCopyDlg::kApplyId);
                    const auto& selected = Scene().Selected(kModelObjectType);
                    // The x of the first selected model right after 套用, read before OK or Cancel
                    // is clicked; 0 when nothing is selected.
                    previewX = selected.empty()
                                   ? 0.0f
                                   : static_cast<C3DObject*>(selected[0])->GetPosition().x;
                    ::Click(dialog, button);
                    // If the button left the dialog open, wxID_ABORT ends it so ShowModal returns
                    // instead of the test hanging.
                    if (dialog.IsModal()) {
                        dialog.EndModal(wxID_ABORT);
                    }
                });
                return dialog.ShowModal() == wxID_OK;
            });
        // Only the array dialog, known by its id, may be shown. It gets wxID_NONE from take; any
        // other dialog is a failure answered with wxID_CANCEL.
        dialogs.take = [](wxDialog& dialog) {
            if (dialog.GetId() == CArrayCopyRules::kDialogId) {
                return static_cast<int>(wxID_NONE);
            }
            ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
            return static_cast<int>(wxID_CANCEL);
        };
    }

    std::unique_ptr<CScopedDialogRunner<CArrayCopyRules>> arrayDialog;
    wxPoint chairPoint;
    C3DObject* chair_ = nullptr;
    int arrayDialogs = 0;
    float previewX = 0.0f;
};

TEST_F(ArrayCopyProgramTest, ThreeCopiesStandInARowAndOneUndoTakesThemAway) {
    ASSERT_NO_FATAL_FAILURE(SelectArmchair());
    const gfx::Vector3 origin = chair_->GetPosition();
    const std::size_t models = Count(kModelObjectType);
    // Past the header, whose object-number counter the copies move on.
    const std::string before = DesignBytes().substr(200);

    WorkDialog({{CArrayCopyDlg::kRightId, "100"}, {CArrayCopyDlg::kCountId, "3"}}, wxID_OK);
    ASSERT_TRUE(ChooseFromContextMenu(chairPoint, context_menu::kArrayCopy))
        << "the menu offers no array copy";
    ASSERT_TRUE(WaitFor([&] { return arrayDialogs == 1; }));
    EXPECT_FLOAT_EQ(previewX, origin.x + 100.0f);
    // The copies come after the models already there, so copy n sits at index models + n - 1.
    ASSERT_EQ(Count(kModelObjectType), models + 3) << Messages();
    for (int copy = 1; copy <= 3; ++copy) {
        SCOPED_TRACE(copy);
        const auto* made =
            static_cast<C3DObject*>(Scene().Objects(kModelObjectType)[models + copy - 1]);
        EXPECT_EQ(made->GetFilePath(), chair_->GetFilePath());
        // Copy n stands n times 100 to the right of the chair, at 100, 200 and 300, with its z
        // unchanged.
        EXPECT_FLOAT_EQ(made->GetPosition().x - origin.x, 100.0f * static_cast<float>(copy));
        EXPECT_FLOAT_EQ(made->GetPosition().z, origin.z);
    }
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_TRUE(messages.empty()) << Messages();
    Step("row");

    view->SetFocus();
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kModelObjectType), models);
    // The bytes from offset 200 on must match those taken before the copy, so one undo removes all
    // three copies.
    EXPECT_TRUE(DesignBytes().substr(200) == before) << "one undo does not give the room back";
    Step("undone");
}

TEST_F(ArrayCopyProgramTest, CancelLeavesNoCopyBehind) {
    ASSERT_NO_FATAL_FAILURE(SelectArmchair());
    const gfx::Vector3 origin = chair_->GetPosition();
    const std::size_t models = Count(kModelObjectType);

    WorkDialog({{CArrayCopyDlg::kRightId, "100"}, {CArrayCopyDlg::kCountId, "3"}}, wxID_CANCEL);
    ASSERT_TRUE(ChooseFromContextMenu(chairPoint, context_menu::kArrayCopy));
    ASSERT_TRUE(WaitFor([&] { return arrayDialogs == 1; }));
    // 套用 previewed the copy at origin.x + 100; Cancel then leaves the model count and the chair's
    // x as they were.
    EXPECT_FLOAT_EQ(previewX, origin.x + 100.0f) << "the copy was not previewed";
    EXPECT_EQ(Count(kModelObjectType), models);
    EXPECT_FLOAT_EQ(chair_->GetPosition().x, origin.x);
    EXPECT_TRUE(messages.empty()) << Messages();
}

}  // namespace
