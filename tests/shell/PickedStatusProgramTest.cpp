// The status bar's text about the clicked object in the running program: once
// the object is deleted, replaced from the catalogue or closed with its
// design, the status bar no longer names it.

#include <wx/statusbr.h>

#include "RoomProgramFixture.h"
#include "foundation/TextFormat.h"
#include "library/ui/FurnitureBrowserDlg.h"

namespace {

using namespace room_program;

// Fixture for these tests. It clicks one piece of furniture and keeps the point it clicked and the
// name the status bar shows for it. Each test then removes that piece and checks the status bar
// twice: right after the removal, and after the mouse hovers over the spot again.
class PickedStatusProgramTest : public RoomProgramTest {
protected:
    // Reads field 0 of the status bar as UTF-8, so tests can search it with std::string::find.
    std::string StatusText() const { return frame->GetStatusBar()->GetStatusText(0).utf8_string(); }

    // Clicks the piece of furniture nearest the middle of the 3D view; what
    // names that piece in the status bar, its name with its number.
    std::string ClickAModel() {
        const std::optional<wxPoint> model = FindOnScreen(kModelObjectType);
        EXPECT_TRUE(model.has_value()) << "no furniture in sight";
        if (!model) {
            return {};
        }
        Click(*model);
        // The EXPECT reports the failure, and the early return then hands back an empty name.
        // Every test checks that name with ASSERT_FALSE, so it stops there instead of going on
        // with no piece.
        EXPECT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
        if (Scene().Selected(kModelObjectType).size() != 1) {
            return {};
        }
        // Kept so that the tests can hover near this point later and ReplaceFromTheBrowser can
        // open the context menu here.
        clicked = *model;
        const auto* picked = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
        // "%.0f" prints the object number with no decimals. For example, a piece named N with
        // number 12 gives "N-12", and a number of 12.4 also gives "N-12".
        const std::string name =
            picked->GetName() + FormatString("-%.0f", picked->GetObjectNumber());
        EXPECT_NE(StatusText().find(name), std::string::npos)
            << "the status bar does not name the clicked piece: " << StatusText();
        return name;
    }

    // The furniture browser that the replace command opens: its 置換 button
    // clicked with the piece's own entry chosen, as the browser opens.
    void ReplaceFromTheBrowser() {
        // Any dialog other than the furniture browser fails the test and is answered wxID_CANCEL.
        dialogs.take = [this](wxDialog& dialog) {
            if (dynamic_cast<CFurnitureBrowserDlg*>(&dialog) == nullptr) {
                ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
                return int(wxID_CANCEL);
            }
            // CallAfter defers the click until events are handled again while the browser is up,
            // so the button can be waited for on screen.
            dialog.CallAfter([this, &dialog] {
                wxWindow* button = dialog.FindWindow(CLibraryBrowserDlg::kAddId);
                ASSERT_NE(button, nullptr);
                ASSERT_TRUE(WaitFor([&] { return button->IsShownOnScreen(); }));
                EXPECT_TRUE(button->IsEnabled()) << "the browser chose no entry";
                wxUIActionSimulator mouse;
                mouse.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
                DrainEvents();
                mouse.MouseClick();
                // If the click does not end the modal loop, EndModal cancels the dialog so the
                // test cannot hang inside it.
                if (!WaitFor([&] { return !dialog.IsModal(); })) {
                    ADD_FAILURE() << "the click replaced nothing";
                    dialog.EndModal(wxID_CANCEL);
                }
            });
            return int(wxID_NONE);
        };
        // The replace command is chosen from the context menu at the clicked point, which is set
        // only by ClickAModel, so that must run first.
        ASSERT_TRUE(ChooseFromContextMenu(clicked, context_menu::kReplace));
        // The caller must set replaced before this call. Calling an empty std::function throws.
        ASSERT_TRUE(WaitFor([&] { return replaced(); })) << Messages();
        // Cleared so that later dialogs do not reach the browser handler, whose lambda captures
        // this fixture.
        dialogs.take = {};
        DrainEvents();
    }

    std::function<bool()> replaced;
    wxPoint clicked;
};

TEST_F(PickedStatusProgramTest, ADeletedPieceLeavesTheStatusBar) {
    const std::string name = ClickAModel();
    ASSERT_FALSE(name.empty());
    const std::size_t models = Count(kModelObjectType);
    // Any prompt that the delete raises is answered Yes, so the piece is really removed.
    answer = PromptAnswer::Yes;
    Key(WXK_DELETE);
    ASSERT_EQ(Count(kModelObjectType), models - 1) << Messages();
    EXPECT_EQ(StatusText().find(name), std::string::npos) << StatusText();
    // Hovering 3 pixels off the former spot checks that pointing there again does not bring the
    // deleted piece's name back.
    wxUIActionSimulator().MouseMove(OnScreen(clicked + wxPoint(3, 3)));
    DrainEvents();
    EXPECT_EQ(StatusText().find(name), std::string::npos) << StatusText();
}

TEST_F(PickedStatusProgramTest, AReplacedPieceLeavesTheStatusBar) {
    const std::string name = ClickAModel();
    ASSERT_FALSE(name.empty());
    // Kept only to compare addresses in replaced. It is never dereferenced once the piece may be
    // gone.
    const CDesignObject* old = Scene().Selected(kModelObjectType).front();
    replaced = [&] {
        const auto& models = Scene().Objects(kModelObjectType);
        return std::find(models.begin(), models.end(), old) == models.end();
    };
    ASSERT_NO_FATAL_FAILURE(ReplaceFromTheBrowser());
    EXPECT_EQ(StatusText().find(name), std::string::npos) << StatusText();
    wxUIActionSimulator().MouseMove(OnScreen(clicked + wxPoint(3, 3)));
    DrainEvents();
    EXPECT_EQ(StatusText().find(name), std::string::npos) << StatusText();
}

TEST_F(PickedStatusProgramTest, ANewDesignLeavesNoPieceOfTheOldOneInTheStatusBar) {
    const std::string name = ClickAModel();
    ASSERT_FALSE(name.empty());
    // Prompts raised by the new-design command are answered No.
    answer = PromptAnswer::No;
    Menu('f', 'n');  // 檔案 > 新設計案
    // Waited for, rather than checked once, because the old design's objects may be cleared only
    // after more events.
    ASSERT_TRUE(WaitFor([&] { return Count(kModelObjectType) == 0; })) << Messages();
    EXPECT_EQ(StatusText().find(name), std::string::npos) << StatusText();
    wxUIActionSimulator().MouseMove(OnScreen(clicked + wxPoint(3, 3)));
    DrainEvents();
    EXPECT_EQ(StatusText().find(name), std::string::npos) << StatusText();
}

}  // namespace
