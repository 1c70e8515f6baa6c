// The wall-face editor of the running program, used as a person uses it:
// opened from the 3D view's wall menu, holes drawn with the mouse, a door of
// a built-in size taken from the starter library with its frame, OK, and
// one undo.

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>

#include "RoomProgramFixture.h"
#include "library/LibraryBrowserTree.h"
#include "library/ui/FurnitureBrowserDlg.h"
#include "plan2d/faceedit/WallFaceEditDlg.h"
#include "shell/FaceEditorDialog.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

// The room with the wall the camera looks at picked out.
class FaceEditorProgramTest : public RoomProgramTest {
protected:
    void SetUp() override {
        RoomProgramTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        const std::optional<wxPoint> wall = FindOnScreen(kWallObjectType);
        ASSERT_TRUE(wall.has_value()) << "no wall in sight";
        wallPoint = *wall;
        Click(wallPoint);
        ASSERT_EQ(Scene().Selected(kWallObjectType).size(), 1u);
        picked = static_cast<CWallObject*>(Scene().Selected(kWallObjectType).front());
    }

    CWallObject& Wall() { return *picked; }

    // ---- The face editor ---------------------------------------------------

    // Where the face point is drawn in the editor.
    static wxPoint FaceOnScreen(CWallFaceEditDlg& editor, float x, float y) {
        const POINT drawn = editor.GetModel().MapFace(x, y);
        return editor.GetDrawingPanel()->ClientToScreen(wxPoint(drawn.x, drawn.y));
    }

    static void ClickOnFace(CWallFaceEditDlg& editor, float x, float y) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(FaceOnScreen(editor, x, y));
        DrainEvents();
        mouse.MouseClick();
        DrainEvents();
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    static void DragOnFace(CWallFaceEditDlg& editor, CVector2F from, CVector2F to) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(FaceOnScreen(editor, from.x, from.y));
        DrainEvents();
        mouse.MouseDown();
        DrainEvents();
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step) {
            const CVector2F at = from + (to - from) * (float(step) / kSteps);
            mouse.MouseMove(FaceOnScreen(editor, at.x, at.y));
            DrainEvents();
        }
        mouse.MouseUp();
        DrainEvents();
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    static void Command(wxWindow& dialog, int id, wxEventType type, int value = 1) {
        wxWindow* control = dialog.FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
            radio->SetValue(true);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
            combo->SetSelection(value);
        }
        wxCommandEvent event(type, id);
        event.SetEventObject(control);
        event.SetInt(value);
        control->GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    }

    static std::string LastListLine(wxWindow& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(CWallFaceEditDlg::kListId));
        return list == nullptr || list->IsEmpty()
                   ? std::string()
                   : list->GetString(list->GetCount() - 1).utf8_string();
    }

    // The editor as a person uses it on the face, the whole face in sight:
    // a hole dragged, a hole clicked point by point and closed on its first
    // point, and a door of the catalogue's fixed 90x210, then OK.
    void DrawOpenings(CWallFaceEditDlg& editor) {
        ASSERT_TRUE(WaitFor([&] { return editor.IsShownOnScreen(); }));
        using Dlg = CWallFaceEditDlg;
        Command(editor, Dlg::kZoomId, wxEVT_COMBOBOX, 1);
        const float w = editor.GetModel().GetWidth();

        Command(editor, Dlg::kTypeHoleId, wxEVT_RADIOBUTTON);
        Command(editor, Dlg::kCustomSizeId, wxEVT_RADIOBUTTON);
        DragOnFace(editor, {w * 0.44f, 120.0f}, {w * 0.54f, 200.0f});
        EXPECT_EQ(LastListLine(editor).rfind("洞 - 矩形(", 0), 0u) << LastListLine(editor);

        Command(editor, Dlg::kFirstToolId + 2, wxEVT_TOGGLEBUTTON);
        ClickOnFace(editor, w * 0.58f, 120.0f);
        ClickOnFace(editor, w * 0.68f, 120.0f);
        ClickOnFace(editor, w * 0.63f, 190.0f);
        EXPECT_TRUE(editor.GetModel().IsClosingPolygon() ||
                    editor.GetModel().GetPolygonVertices().size() == 3u);
        ClickOnFace(editor, w * 0.58f + 1.0f, 121.0f);
        EXPECT_EQ(LastListLine(editor).rfind("洞 - 線段(", 0), 0u) << LastListLine(editor);

        Command(editor, Dlg::kTypeDoorWindowId, wxEVT_RADIOBUTTON);
        const auto& sizes = editor.GetModel().GetFixedSizes();
        const auto builtIn = std::find(sizes.begin(), sizes.end(), "90x210");
        ASSERT_NE(builtIn, sizes.end());
        Command(editor, Dlg::kFixedSizeComboId, wxEVT_COMBOBOX, int(builtIn - sizes.begin()));
        ClickOnFace(editor, w * 0.82f, 110.0f);
        const WallFaceItem& opening = editor.GetModel().GetItems().back();
        EXPECT_NE(opening.model1, nullptr);
        EXPECT_NE(opening.model2, nullptr);
        Command(editor, wxID_OK, wxEVT_BUTTON);
    }

    // The library browser of the door and its frame, a person choosing the
    // starter library's door, then its frame.
    void PlaceFromBrowser(CFurnitureBrowserDlg& browser) {
        const std::string file = browser.GetMode() == kBrowserModeDoorFrame
                                     ? "/16結構-門/03門框/木框/門框.qvx"
                                     : "/16結構-門/單開門.qvx";
        ASSERT_TRUE(browser.ShowEntryOfFile(doc->GetModelFolder() + file)) << file;
        Command(browser, CLibraryBrowserDlg::kAddId, wxEVT_BUTTON);
    }

    CWallObject* picked = nullptr;
    wxPoint wallPoint;
};

TEST_F(FaceEditorProgramTest,
       DrawnHolesAreCutAndALibraryDoorStandsInItsOpeningAndOneUndoTakesThemBack) {
    const std::string before = DesignBytes();
    const std::size_t models = Count(kModelObjectType);
    const std::vector<wxPoint> closed = PointsShowing(&Wall());
    // Looking for the wall picked other things: the wall is clicked again.
    Click(wallPoint);
    CScopedFaceEditor editor(RunFaceEditorDialog);
    int editors = 0;
    dialogs.take = [&](wxDialog& dialog) {
        if (auto* face = dynamic_cast<CWallFaceEditDlg*>(&dialog)) {
            ++editors;
            face->CallAfter([this, face] {
                DrawOpenings(*face);
                if (face->IsModal()) {
                    face->EndModal(wxID_CANCEL);
                }
            });
            return wxID_NONE;
        }
        if (auto* browser = dynamic_cast<CFurnitureBrowserDlg*>(&dialog)) {
            browser->CallAfter([this, browser] {
                PlaceFromBrowser(*browser);
                if (browser->IsModal()) {
                    browser->EndModal(wxID_CANCEL);
                }
            });
            return wxID_NONE;
        }
        ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
        return wxID_CANCEL;
    };
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kWallItems));
    dialogs.take = {};
    EXPECT_EQ(editors, 1);
    ASSERT_EQ(Count(kModelObjectType), models + 2) << Messages();
    Step("openings");
    // The door and its frame stand in their opening, and where the wall
    // showed before the view now sees through the holes.
    std::vector<const C3DObject*> placed;
    for (std::size_t index = models; index < models + 2; ++index) {
        placed.push_back(static_cast<C3DObject*>(Scene().Objects(kModelObjectType)[index]));
        EXPECT_FALSE(PointsShowing(placed.back()).empty()) << index;
    }
    int seenThrough = 0;
    for (const wxPoint& point : closed) {
        const C3DObject* hit = view->PickObjectNoSelect(point.x, point.y);
        if (hit != &Wall() && std::find(placed.begin(), placed.end(), hit) == placed.end()) {
            ++seenThrough;
        }
    }
    view->RepaintNow();
    EXPECT_GT(seenThrough, 20);
    EXPECT_TRUE(messages.empty()) << Messages();

    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kModelObjectType), models);
    // The header's object-number counter aside: numbers once given are not
    // given again.
    constexpr std::size_t kHeader = 200;
    EXPECT_TRUE(DesignBytes().substr(kHeader) == before.substr(kHeader))
        << "one undo does not give the uncut face back";
    Step("undone");
}

}  // namespace
