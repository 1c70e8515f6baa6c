// The wall-face editor of the running program, used as a person uses it:
// opened from the 3D view's wall menu, holes drawn with the mouse, a door of
// a built-in size taken from the starter library with its frame, OK, and
// one undo.

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "AttributeSheetSteps.h"
#include "RoomProgramFixture.h"
#include "foundation/GeometryMath.h"
#include "foundation/TextFormat.h"
#include "library/LibraryBrowserTree.h"
#include "library/ui/FurnitureBrowserDlg.h"
#include "library/ui/ObjectPage.h"
#include "objects/2DPictureShape.h"
#include "objects/ModelObject.h"
#include "objects/OverlappingOutline.h"
#include "objects/WallPartArea.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "plan2d/faceedit/WallFaceEditDlg.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"
#include "shell/dialogseams/FaceEditorDialog.h"
#include "support/WallFaceHoles.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

// The face editor and the library browser as a person works them.
class FaceEditorSteps : public AttributeSheetSteps {
protected:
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

    // Lets the face editor and the library browsers run, each worked by
    // work and then closed with Cancel unless work closed it.
    void TakeEditorAndBrowsers(const std::function<void(CWallFaceEditDlg&)>& work) {
        dialogs.take = [this, work](wxDialog& dialog) {
            if (auto* face = dynamic_cast<CWallFaceEditDlg*>(&dialog)) {
                face->CallAfter([face, work] {
                    work(*face);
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
    }

    // Moves the door of the face along it by shift: its line chosen in the
    // list, its left edge typed anew, 修改, then 確定, each clicked.
    static void MoveDoor(CWallFaceEditDlg& face, float shift) {
        ASSERT_TRUE(WaitFor([&] { return face.IsShownOnScreen(); }));
        int line = 0;
        for (const WallFaceItem& item : face.GetModel().GetItems()) {
            if (item.deleted != 0) {
                continue;
            }
            if (item.model1 != nullptr) {
                break;
            }
            ++line;
        }
        SelectLine(face, line);
        auto* left = dynamic_cast<wxTextCtrl*>(face.FindWindow(CWallFaceEditDlg::kPosXId));
        ASSERT_NE(left, nullptr);
        const std::string shown = left->GetValue().utf8_string();
        const double x = std::stod(shown);
        ClickOn(*left);
        wxUIActionSimulator keys;
        keys.Char(WXK_END);
        for (std::size_t typed = 0; typed < shown.size(); ++typed) {
            keys.Char(WXK_BACK);
        }
        keys.Text(FormatString("%.1f", x + shift).c_str());
        DrainEvents();
        ClickOn(*face.FindWindow(CWallFaceEditDlg::kModifyId));
        ClickOn(*face.FindWindow(wxID_OK));
    }

    // The plan as its back buffer holds it.
    std::vector<uint8_t> PlanPixels() {
        DrainEvents();
        const draw::ImageDrawContext* buffer =
            frame->GetPlanFrame()->GetPlanView()->GetBackBuffer();
        if (buffer == nullptr) {
            ADD_FAILURE() << "the plan has not been drawn";
            return {};
        }
        const uint8_t* data = buffer->Data();
        return {data, data + static_cast<std::size_t>(buffer->Stride()) * buffer->Height()};
    }

    // The plan drawn anew from the design as it is.
    std::vector<uint8_t> RedrawnPlanPixels() {
        frame->GetPlanFrame()->GetPlanView()->RedrawNow();
        return PlanPixels();
    }

    // The face editor opened on a face of the wall picked alone, the whole
    // face in sight, worked by work; whether the edit was kept.
    bool EditFaceOf(CWallObject& wall, int face,
                    const std::function<void(CWallFaceEditDlg&)>& work) {
        Scene().ClearSelection();
        Scene().SelectObject(kWallObjectType, &wall);
        const std::vector<uint32_t>& attributes = wall.GetMeshAttributes();
        const auto triangle = std::find(attributes.begin(), attributes.end(), face);
        if (triangle == attributes.end()) {
            ADD_FAILURE() << "no triangle of face " << face;
            return false;
        }
        CScopedFaceEditor editor(RunFaceEditorDialog);
        TakeEditorAndBrowsers([work](CWallFaceEditDlg& dialog) {
            if (!WaitFor([&] { return dialog.IsShownOnScreen(); })) {
                ADD_FAILURE() << "the face editor did not show";
                return;
            }
            Command(dialog, CWallFaceEditDlg::kZoomId, wxEVT_COMBOBOX, 1);
            work(dialog);
        });
        const bool edited =
            Scene().OpenSurfaceFaceEditor(static_cast<int>(triangle - attributes.begin()));
        dialogs.take = {};
        return edited;
    }

    // Selects the list's lines as a person clicks them.
    static void SelectLine(wxWindow& dialog, int line) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(CWallFaceEditDlg::kListId));
        ASSERT_NE(list, nullptr);
        list->DeselectAll();
        list->Select(line);
        wxCommandEvent event(wxEVT_LISTBOX, CWallFaceEditDlg::kListId);
        event.SetEventObject(list);
        event.SetInt(line);
        list->GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    }
};

// The room with the wall the camera looks at picked out.
class FaceEditorProgramTest : public FaceEditorSteps {
protected:
    void SetUp() override {
        FaceEditorSteps::SetUp();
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

    // The wall made 486.2 long and 285.8 high on its sheet's 物件 page, the
    // sizes typed in and taken as the keyboard leaves their edits; the sheet
    // stays open.
    void ResizeOnTheSheet() {
        ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kModify));
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_TRUE(ShowPage("物件"));
        const auto type = [this](int id, const char* text) {
            ClickIn(id, 0.5, 0.5);
            Key('A', wxMOD_CONTROL);
            wxUIActionSimulator().Text(text);
            DrainEvents();
        };
        type(CObjectPage::kDepthId, "486.2");
        type(CObjectPage::kHeightId, "285.8");
        ClickIn(CObjectPage::kWidthId, 0.5, 0.5);
        ASSERT_NEAR(Wall().GetRealSize()[1], 486.2f, 0.01f);
        ASSERT_NEAR(Wall().GetRealSize()[2], 285.8f, 0.01f);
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
    TakeEditorAndBrowsers([&](CWallFaceEditDlg& face) {
        ++editors;
        DrawOpenings(face);
    });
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

// Where the mesh's triangles of the parts lie in the world, the object's
// world matrix applied as the 3D view draws them.
std::pair<gfx::Vector3, gfx::Vector3> DrawnBoxOfParts(const CWallObject& wall,
                                                      const std::vector<int>& parts) {
    gfx::Vector3 low{1e9f, 1e9f, 1e9f};
    gfx::Vector3 high{-1e9f, -1e9f, -1e9f};
    const std::vector<uint32_t>& attributes = wall.GetMeshAttributes();
    for (std::size_t t = 0; t < attributes.size(); ++t) {
        if (std::find(parts.begin(), parts.end(), int(attributes[t])) == parts.end()) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const MeshVertex& v = wall.GetMeshVertices()[wall.GetMeshIndices()[t * 3 + k]];
            const gfx::Vector4 p = gfx::Vec3Transform({v.x, v.y, v.z}, wall.GetWorldMatrix());
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    }
    return {low, high};
}

// What the face editor showed of the face and of the hole dragged on it.
struct EditorView {
    int face = -1;
    std::string size;
    float width = 0.0f;
    std::string line;
    WallFaceItem hole;
};

// The room's wall in sight, 444 long and 260 high, resized on its sheet to
// 486.2 x 285.8 with the sizes typed in: the face editor measures the face as
// the wall is drawn, and a 50 x 50 hole dragged 10 from the face's far end is
// cut 10 from the far end of the drawn wall, 50 x 50 as drawn; so after undo
// and redo, and after the design is saved and opened again. The selection
// box stands round the drawn wall.
TEST_F(FaceEditorProgramTest, AfterAResizeOnItsSheetTheFaceEditorMeasuresTheWallAsDrawn) {
    ASSERT_NEAR(Wall().GetRealSize()[1], 444.0f, 0.01f);
    ASSERT_NEAR(Wall().GetRealSize()[2], 260.0f, 0.01f);
    ASSERT_NO_FATAL_FAILURE(ResizeOnTheSheet());
    ClickIn(wxID_CLOSE, 0.5, 0.5);
    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    const std::string name = Wall().GetName();

    // The face editor on the face in sight, the whole face shown.
    const auto look = [](CWallFaceEditDlg& editor, EditorView& seen) {
        Command(editor, CWallFaceEditDlg::kZoomId, wxEVT_COMBOBOX, 1);
        seen.face = editor.GetModel().GetFace();
        seen.size = editor.FindWindow(CWallFaceEditDlg::kFaceSizeId)->GetLabel().utf8_string();
        seen.width = editor.GetModel().GetWidth();
    };
    EditorView drawn;
    Click(wallPoint);
    {
        CScopedFaceEditor editor(RunFaceEditorDialog);
        TakeEditorAndBrowsers([&](CWallFaceEditDlg& face) {
            ASSERT_TRUE(WaitFor([&] { return face.IsShownOnScreen(); }));
            look(face, drawn);
            Command(face, CWallFaceEditDlg::kTypeHoleId, wxEVT_RADIOBUTTON);
            Command(face, CWallFaceEditDlg::kCustomSizeId, wxEVT_RADIOBUTTON);
            DragOnFace(face, {drawn.width - 60.0f, 100.0f}, {drawn.width - 10.0f, 150.0f});
            ASSERT_FALSE(face.GetModel().GetItems().empty());
            drawn.hole = face.GetModel().GetItems().back();
            drawn.line = LastListLine(face);
            Command(face, wxID_OK, wxEVT_BUTTON);
        });
        ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kWallItems));
        dialogs.take = {};
    }
    EXPECT_EQ(drawn.size, "W:486.2, H:285.8");
    EXPECT_TRUE(messages.empty()) << Messages();
    const WallFaceItem& shape = drawn.hole;
    ASSERT_EQ(shape.kind, WallFaceItem::kRectangle);
    EXPECT_NEAR(shape.secondCorner.x - shape.firstCorner.x, 50.0f, 1.5f);

    // Where the hole's lining and the wall are drawn, and the selection box.
    const auto expectDrawnAsEdited = [&](CWallObject& wall) {
        const WallFaceItem* hole = nullptr;
        for (const WallFaceItem* item : HolesOnFace(wall, drawn.face)) {
            if (item->twinCreated == 0) {
                hole = item;
            }
        }
        ASSERT_NE(hole, nullptr);
        ASSERT_FALSE(hole->parts.empty());
        std::vector<int> all(static_cast<std::size_t>(wall.GetMaterialCount()));
        std::iota(all.begin(), all.end(), 0);
        const auto [low, high] = DrawnBoxOfParts(wall, all);
        const auto [liningLow, liningHigh] = DrawnBoxOfParts(wall, hole->parts);
        // The wall runs along the 3D z; its face's x runs along it one way
        // or the other.
        EXPECT_NEAR(high.z - low.z, 486.2f, 0.05f);
        EXPECT_NEAR(high.y - low.y, 285.8f, 0.05f);
        std::array<float, 2> ends = {liningLow.z - low.z, high.z - liningHigh.z};
        std::sort(ends.begin(), ends.end());
        std::array<float, 2> edited = {shape.firstCorner.x, drawn.width - shape.secondCorner.x};
        std::sort(edited.begin(), edited.end());
        EXPECT_NEAR(ends[0], edited[0], 0.05f);
        EXPECT_NEAR(ends[1], edited[1], 0.05f);
        EXPECT_NEAR(liningLow.y - low.y, shape.firstCorner.y, 0.05f);
        EXPECT_NEAR(liningHigh.y - low.y, shape.secondCorner.y, 0.05f);

        gfx::Vector3 boxLow{1e9f, 1e9f, 1e9f};
        gfx::Vector3 boxHigh{-1e9f, -1e9f, -1e9f};
        for (const gfx::Vector3& corner : gfx::BoxCorners(wall.GetBoxMin(), wall.GetBoxMax())) {
            const gfx::Vector3 p = gfx::Vec3TransformCoord(corner, wall.BuildWorldMatrixDirect());
            boxLow = {std::min(boxLow.x, p.x), std::min(boxLow.y, p.y), std::min(boxLow.z, p.z)};
            boxHigh = {std::max(boxHigh.x, p.x), std::max(boxHigh.y, p.y),
                       std::max(boxHigh.z, p.z)};
        }
        for (const auto& [box, mesh] : {std::pair{boxLow, low}, std::pair{boxHigh, high}}) {
            EXPECT_NEAR(box.x, mesh.x, 0.05f);
            EXPECT_NEAR(box.y, mesh.y, 0.05f);
            EXPECT_NEAR(box.z, mesh.z, 0.05f);
        }
    };
    {
        SCOPED_TRACE("cut");
        expectDrawnAsEdited(Wall());
    }
    Step("resized-wall-hole");

    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    Key('z', wxMOD_CONTROL);
    EXPECT_TRUE(HolesOnFace(Wall(), drawn.face).empty());
    Key('y', wxMOD_CONTROL);
    {
        SCOPED_TRACE("undone and redone");
        expectDrawnAsEdited(Wall());
    }

    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; }));
    doc->SetDesignModified(0);
    frame->Destroy();
    frame = nullptr;
    DrainEvents();
    ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(5));
    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    CWallObject* reopened = nullptr;
    for (CDesignObject* object : Scene().Objects(kWallObjectType)) {
        if (static_cast<CWallObject*>(object)->GetName() == name) {
            reopened = static_cast<CWallObject*>(object);
        }
    }
    ASSERT_NE(reopened, nullptr);
    {
        SCOPED_TRACE("opened again");
        expectDrawnAsEdited(*reopened);
    }
    EditorView again;
    EXPECT_FALSE(EditFaceOf(*reopened, drawn.face, [&](CWallFaceEditDlg& face) {
        look(face, again);
        again.line = LastListLine(face);
    }));
    EXPECT_EQ(again.size, "W:486.2, H:285.8");
    EXPECT_EQ(again.line, drawn.line);
}

// The plan symbols of the wall's door and window models that are not sized
// to their model as it stands (its width and depth), each described; a model
// without a symbol counts as one.
std::string SymbolsNotSizedToTheirModels(const CWallObject& wall) {
    std::string misfits;
    for (const std::unique_ptr<WallFaceItem>& item : wall.GetFaceItems()) {
        for (const CModelObject* model : {item->model1, item->model2}) {
            if (model == nullptr) {
                continue;
            }
            const C2DPictureShape* symbol = model->GetPlanIcon();
            const std::array<float, 3>& size = model->GetRealSize();
            if (symbol == nullptr) {
                misfits += "a model without a symbol; ";
            } else if (symbol->GetWidth() != RoundToInt(size[0]) ||
                       symbol->GetHeight() != RoundToInt(size[1])) {
                misfits += FormatString("a symbol %d x %d for a model %.1f x %.1f; ",
                                        symbol->GetWidth(), symbol->GetHeight(), size[0], size[1]);
            }
        }
    }
    return misfits;
}

// The wall with a door and its frame in an opening, made longer and higher
// on its sheet with the sizes typed in: the door and the frame stand in the
// opening as the wall is now drawn, and their plan symbols take the
// opening's new width, after undo and redo of the resize too; the design
// saved and opened again still links them to their opening.
TEST_F(FaceEditorProgramTest, DoorsFollowTheirWallResizedOnItsSheet) {
    const std::size_t models = Count(kModelObjectType);
    Click(wallPoint);
    {
        CScopedFaceEditor editor(RunFaceEditorDialog);
        TakeEditorAndBrowsers([&](CWallFaceEditDlg& face) { DrawOpenings(face); });
        ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kWallItems));
        dialogs.take = {};
    }
    ASSERT_EQ(Count(kModelObjectType), models + 2) << Messages();
    const std::string name = Wall().GetName();
    // How many of the wall's door and window models stand in their opening.
    const auto standing = [](const CWallObject& wall) {
        int count = 0;
        for (const std::unique_ptr<WallFaceItem>& item : wall.GetFaceItems()) {
            for (const CModelObject* model : {item->model1, item->model2}) {
                if (model != nullptr && wall.StandsInOpening(*item, *model)) {
                    ++count;
                }
            }
        }
        return count;
    };
    ASSERT_EQ(standing(Wall()), 2);
    ASSERT_EQ(SymbolsNotSizedToTheirModels(Wall()), "");

    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    ASSERT_NO_FATAL_FAILURE(ResizeOnTheSheet());
    EXPECT_EQ(standing(Wall()), 2) << "resized";
    EXPECT_EQ(SymbolsNotSizedToTheirModels(Wall()), "") << "resized";
    ClickIn(wxID_CLOSE, 0.5, 0.5);

    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    Key('z', wxMOD_CONTROL);
    ASSERT_NEAR(Wall().GetRealSize()[1], 444.0f, 0.01f);
    EXPECT_EQ(standing(Wall()), 2) << "the resize undone";
    EXPECT_EQ(SymbolsNotSizedToTheirModels(Wall()), "") << "the resize undone";
    Key('y', wxMOD_CONTROL);
    ASSERT_NEAR(Wall().GetRealSize()[1], 486.2f, 0.01f);
    EXPECT_EQ(standing(Wall()), 2) << "the resize redone";
    EXPECT_EQ(SymbolsNotSizedToTheirModels(Wall()), "") << "the resize redone";

    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; }));
    frame->Destroy();
    frame = nullptr;
    DrainEvents();
    ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(models + 2));
    for (CDesignObject* object : Scene().Objects(kWallObjectType)) {
        auto* wall = static_cast<CWallObject*>(object);
        if (wall->GetName() == name) {
            EXPECT_EQ(standing(*wall), 2) << "opened again";
            EXPECT_EQ(SymbolsNotSizedToTheirModels(*wall), "") << "opened again";
        }
    }
}

// The face editor opened from the edit menu by a click on a wall and closed
// with OK or Cancel: afterwards the 3D view holds no mouse, and a click on
// the menu bar opens the file menu.
TEST_F(FaceEditorProgramTest, AfterTheFaceEditorClosesAClickOnTheMenuBarOpensTheMenu) {
    wxMenuBar* menuBar = frame->GetMenuBar();
    ASSERT_NE(menuBar, nullptr);
    for (const int close : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(close == wxID_OK ? "確定" : "取消");
        CScopedFaceEditor editor(RunFaceEditorDialog);
        int editors = 0;
        dialogs.take = [&editors, close](wxDialog& dialog) {
            auto* face = dynamic_cast<CWallFaceEditDlg*>(&dialog);
            if (face == nullptr) {
                ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
                return int(wxID_CANCEL);
            }
            ++editors;
            face->CallAfter([face, close] {
                // The person looks at the editor a while, the button long
                // released, before closing it.
                WaitFor([face] { return face->IsShownOnScreen(); });
                std::this_thread::sleep_for(300ms);
                DrainEvents();
                if (face->IsModal()) {
                    face->EndModal(close);
                }
            });
            return int(wxID_NONE);
        };
        Menu('e', 'd');  // 編輯 > 3D-設定門窗/分割/挖洞
        ASSERT_EQ(doc->GetEditMode(), EditMode::kDoorWindow);
        Click(wallPoint);
        dialogs.take = {};
        ASSERT_EQ(editors, 1);
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);

        int menusOpened = 0;
        auto opened = [&menusOpened](wxMenuEvent& event) {
            event.Skip();
            if (!event.IsPopup()) {
                ++menusOpened;
            }
        };
        frame->Bind(wxEVT_MENU_OPEN, opened);
        const wxRect bar = menuBar->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(bar.x + 12, bar.y + bar.height / 2);
        DrainEvents();
        mouse.MouseClick();
        EXPECT_TRUE(WaitFor([&] { return menusOpened > 0; }, 3s)) << "the file menu stays shut";
        Key(WXK_ESCAPE);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
        frame->Unbind(wxEVT_MENU_OPEN, opened);
    }
}

// A door the face editor moves along its wall stands at its new place in
// the plan as soon as the editor closes, however the editor was opened, and
// after undo and redo.
TEST_F(FaceEditorProgramTest, ThePlanShowsTheDoorWhereTheFaceEditorMovedIt) {
    const std::size_t models = Count(kModelObjectType);
    CScopedFaceEditor editor(RunFaceEditorDialog);
    TakeEditorAndBrowsers([](CWallFaceEditDlg& face) {
        ASSERT_TRUE(WaitFor([&] { return face.IsShownOnScreen(); }));
        Command(face, CWallFaceEditDlg::kZoomId, wxEVT_COMBOBOX, 1);
        Command(face, CWallFaceEditDlg::kTypeDoorWindowId, wxEVT_RADIOBUTTON);
        const auto& sizes = face.GetModel().GetFixedSizes();
        const auto builtIn = std::find(sizes.begin(), sizes.end(), "90x210");
        ASSERT_NE(builtIn, sizes.end());
        Command(face, CWallFaceEditDlg::kFixedSizeComboId, wxEVT_COMBOBOX,
                int(builtIn - sizes.begin()));
        ClickOnFace(face, face.GetModel().GetWidth() * 0.3f, 110.0f);
        Command(face, wxID_OK, wxEVT_BUTTON);
    });
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kWallItems));
    dialogs.take = {};
    ASSERT_EQ(Count(kModelObjectType), models + 2) << Messages();
    const auto* door = static_cast<C3DObject*>(Scene().Objects(kModelObjectType)[models]);
    const C2DPictureShape* symbol = door->GetPlanIcon();
    ASSERT_NE(symbol, nullptr);
    // Where the wall still shows beside its new door.
    const std::optional<wxPoint> wall =
        FindOnScreen(kWallObjectType, [this](C3DObject& object) { return &object == &Wall(); });
    ASSERT_TRUE(wall.has_value());

    struct Way {
        const char* name;
        std::function<void()> open;
        float shift;
    };
    const std::vector<Way> ways = {
        {"設定門窗/分割/挖洞 of the wall's menu",
         [&] {
             Click(*wall);
             EXPECT_TRUE(ChooseFromContextMenu(*wall, context_menu::kWallItems));
         },
         60.0f},
        {"編輯 > 3D-設定門窗/分割/挖洞, then a click on the wall",
         [&] {
             Menu('e', 'd');
             Click(*wall);
         },
         -60.0f},
    };
    std::vector<CVector2D> places = {symbol->GetPosition()};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::vector<uint8_t> before = RedrawnPlanPixels();
        int editors = 0;
        const float shift = way.shift;
        TakeEditorAndBrowsers([&editors, shift](CWallFaceEditDlg& face) {
            ++editors;
            MoveDoor(face, shift);
        });
        way.open();
        dialogs.take = {};
        ASSERT_EQ(editors, 1);
        const CVector2D at = symbol->GetPosition();
        ASSERT_NEAR(std::hypot(at.x - places.back().x, at.y - places.back().y), 60.0, 0.5)
            << Messages();
        places.push_back(at);
        const std::vector<uint8_t> shown = PlanPixels();
        EXPECT_TRUE(shown == RedrawnPlanPixels())
            << "the plan shows the door where it stood before the editor";
        EXPECT_FALSE(shown == before) << "the plan does not show the door moved";
        Step(std::string("moved-") + (shift > 0 ? "right" : "left"));
    }

    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    for (const auto& [key, place] : {std::pair{'z', places[1]}, std::pair{'y', places[2]}}) {
        SCOPED_TRACE(key == 'z' ? "Ctrl+Z" : "Ctrl+Y");
        Key(key, wxMOD_CONTROL);
        EXPECT_NEAR(symbol->GetPosition().x, place.x, 0.01);
        EXPECT_NEAR(symbol->GetPosition().y, place.y, 0.01);
        EXPECT_TRUE(PlanPixels() == RedrawnPlanPixels()) << "the plan does not show the door";
    }
}

// A room walled round three times by one thick wall: its outline runs the
// inner rectangle thrice, then the outer one back thrice, 26 points, so
// every face lies over two copies of itself. The design is written by our
// own writer and opened in the program.
class OverlappingWallProgramTest : public FaceEditorSteps {
protected:
    static constexpr int kDoorFace = 2;  // the first inner side, 400 long
    static constexpr float kThickness = 20.0f;
    static constexpr std::size_t kSampleModels = 5;

    void SetUp() override {
        FaceEditorSteps::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Beside the sample room, clear of its walls.
        const double x = 2000.0;
        const std::vector<CVector2D> inner = {{x, 0}, {x + 400, 0}, {x + 400, 300}, {x, 300}};
        const std::vector<CVector2D> outer = {{x - kThickness, -kThickness},
                                              {x + 400 + kThickness, -kThickness},
                                              {x + 400 + kThickness, 300 + kThickness},
                                              {x - kThickness, 300 + kThickness}};
        const std::vector<CVector2D> outline = OutlineLaidOverItself(inner, outer);
        ASSERT_EQ(outline.size(), 26u);
        ASSERT_NE(Scene().AddWallFromOutline(outline), nullptr);
        design = user.Path() / "overlap.dg6";
        ASSERT_NO_FATAL_FAILURE(WriteWholeDesign(design));
        ASSERT_NO_FATAL_FAILURE(Reopen(kSampleModels));
    }

    // The whole design, every section, as our writer writes a file.
    void WriteWholeDesign(const std::filesystem::path& path) {
        pfs::AtomicFileWriter sink(path);
        CBinaryWriter writer(sink);
        FakeDesignFileView fileView;
        ASSERT_TRUE(Scene().WriteDesignFile(writer, fileView));
        ASSERT_TRUE(sink.Commit().Ok());
    }

    std::string WholeDesignBytes() {
        const std::filesystem::path path = user.Path() / "whole.dg6";
        WriteWholeDesign(path);
        return ReadFile(path);
    }

    void Reopen(std::size_t models) {
        doc->SetDesignModified(0);
        frame->Destroy();
        frame = nullptr;
        DrainEvents();
        ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(models, 5));
        ASSERT_NO_FATAL_FAILURE(TurnToTheView());
        ASSERT_EQ(Overlapping().GetOutline().size(), 26u);
    }

    CWallObject& Overlapping() {
        return *static_cast<CWallObject*>(Scene().Objects(kWallObjectType).back());
    }

    // The door's opening on the face, the one the editor lists.
    WallFaceItem* Opening() {
        for (const auto& item : Overlapping().GetFaceItems()) {
            if (item->face == kDoorFace && item->cutOut == 1 && item->twinCreated == 0 &&
                item->deleted == 0) {
                return item.get();
            }
        }
        return nullptr;
    }

    // The face editor opened on the door face, worked by work.
    bool EditDoorFace(const std::function<void(CWallFaceEditDlg&)>& work) {
        return EditFaceOf(Overlapping(), kDoorFace, work);
    }

    // Where a model's box has its centre in the world.
    static gfx::Vector3 CentreOf(const C3DObject& model) {
        gfx::Vector3 min;
        gfx::Vector3 max;
        model.GetMesh()->ComputeBoundingBox(min, max);
        return model.GetPosition() +
               model.ScaleRotatePoint(
                   {(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f, (min.z + max.z) / 2.0f});
    }

    float FaceArea(int face) { return PartArea(Overlapping(), face); }
};

TEST_F(OverlappingWallProgramTest,
       DoorStandsInTheMiddleOfTheWallAndAfterReopeningMovesAndLeavesWithItsOpening) {
    const float faceArea = FaceArea(kDoorFace);
    ASSERT_NEAR(Overlapping().GetFaceSize(kDoorFace).x, 400.0f, 0.01f);
    ASSERT_TRUE(EditDoorFace([](CWallFaceEditDlg& editor) {
        using Dlg = CWallFaceEditDlg;
        Command(editor, Dlg::kTypeDoorWindowId, wxEVT_RADIOBUTTON);
        Command(editor, Dlg::kFixedSizeId, wxEVT_RADIOBUTTON);
        const auto& sizes = editor.GetModel().GetFixedSizes();
        const auto builtIn = std::find(sizes.begin(), sizes.end(), "90x210");
        ASSERT_NE(builtIn, sizes.end());
        Command(editor, Dlg::kFixedSizeComboId, wxEVT_COMBOBOX, int(builtIn - sizes.begin()));
        ClickOnFace(editor, 200.0f, 110.0f);
        EXPECT_NE(editor.GetModel().GetItems().back().model1, nullptr);
        Command(editor, wxID_OK, wxEVT_BUTTON);
    })) << Messages();
    ASSERT_EQ(Count(kModelObjectType), kSampleModels + 2) << Messages();
    WallFaceItem* opening = Opening();
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(opening->model1, nullptr);
    // Through the whole thickness to the outer side, not to a face laid
    // over its own; the door stands halfway across.
    EXPECT_NEAR(Overlapping().GetHoleThickness(*opening), kThickness, 0.01f);
    EXPECT_NEAR(FaceArea(kDoorFace), faceArea - 90.0f * 210.0f, 1.0f);
    EXPECT_TRUE(Overlapping().StandsInOpening(*opening, *opening->model1));
    const gfx::Vector3 centre = CentreOf(*opening->model1);
    // The inner side runs along plan y = 0: the door's middle is half the
    // thickness outside it.
    EXPECT_NEAR(std::fabs(centre.z), kThickness / 2.0f, 0.5f);
    EXPECT_TRUE(messages.empty()) << Messages();

    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; }));
    ASSERT_NO_FATAL_FAILURE(Reopen(kSampleModels + 2));
    opening = Opening();
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(opening->model1, nullptr) << "the read door is not linked to its opening";
    CModelObject* door = opening->model1;
    const gfx::Vector3 before = CentreOf(*door);

    // Five clicks of the arrow, a centimetre each, along the face.
    ASSERT_TRUE(EditDoorFace([](CWallFaceEditDlg& editor) {
        SelectLine(editor, 0);
        auto* spin = dynamic_cast<wxSpinButton*>(editor.FindWindow(CWallFaceEditDlg::kSpinXId));
        ASSERT_NE(spin, nullptr);
        for (int step = 0; step < 5; ++step) {
            wxSpinEvent event(wxEVT_SPIN_UP, CWallFaceEditDlg::kSpinXId);
            event.SetEventObject(spin);
            event.SetPosition(spin->GetValue() + 1);
            spin->GetEventHandler()->ProcessEvent(event);
            DrainEvents();
        }
        Command(editor, wxID_OK, wxEVT_BUTTON);
    })) << Messages();
    const gfx::Vector3 after = CentreOf(*door);
    EXPECT_NEAR(std::hypot(after.x - before.x, after.z - before.z), 5.0f, 0.01f);
    EXPECT_NEAR(after.y, before.y, 0.01f);
    ASSERT_NE(Opening(), nullptr);
    EXPECT_TRUE(Overlapping().StandsInOpening(*Opening(), *door));
    const std::string moved = WholeDesignBytes();

    ASSERT_TRUE(EditDoorFace([](CWallFaceEditDlg& editor) {
        SelectLine(editor, 0);
        Command(editor, CWallFaceEditDlg::kDeleteId, wxEVT_BUTTON);
        Command(editor, wxID_OK, wxEVT_BUTTON);
    })) << Messages();
    EXPECT_EQ(Opening(), nullptr);
    EXPECT_EQ(Count(kModelObjectType), kSampleModels);
    EXPECT_NEAR(FaceArea(kDoorFace), faceArea, 1.0f);

    // One undo brings the opening back with its door and frame.
    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kModelObjectType), kSampleModels + 2);
    constexpr std::size_t kHeader = 200;
    EXPECT_TRUE(WholeDesignBytes().substr(kHeader) == moved.substr(kHeader))
        << "one undo does not give the opening and its door back";
}

// A wall of three sides 15 thick beside the sample room, open to the north:
// beside its corners a hole on an outer side finds no face across the wall.
class ThreeSidedWallProgramTest : public FaceEditorSteps {
protected:
    static constexpr int kSouthFace = 7;  // the outer south side, 400 long

    void SetUp() override {
        FaceEditorSteps::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        const double x = 2000.0;
        wall = Scene().AddWallFromOutline({{x + 15, 400},
                                           {x + 15, 15},
                                           {x + 385, 15},
                                           {x + 385, 400},
                                           {x + 400, 400},
                                           {x + 400, 0},
                                           {x, 0},
                                           {x, 400}});
        ASSERT_NE(wall, nullptr);
        ASSERT_NEAR(wall->GetFaceSize(kSouthFace).x, 400.0f, 0.01f);
    }

    std::vector<const WallFaceItem*> HolesOn(int face) const { return HolesOnFace(*wall, face); }

    // The face editor opened on a face of the wall, worked by work.
    bool EditFace(int face, const std::function<void(CWallFaceEditDlg&)>& work) {
        return EditFaceOf(*wall, face, work);
    }

    CWallObject* wall = nullptr;
};

// Drawn with the mouse beside the corner, the hole would slit the face open
// onto the wall's hollow inside: the editor refuses it, while one drawn in
// the middle goes through.
TEST_F(ThreeSidedWallProgramTest, AHoleDrawnBesideACornerIsRefusedAndTheFaceStaysWhole) {
    const float whole = PartArea(*wall, kSouthFace);
    ASSERT_TRUE(EditFace(kSouthFace, [](CWallFaceEditDlg& dialog) {
        using Dlg = CWallFaceEditDlg;
        Command(dialog, Dlg::kTypeHoleId, wxEVT_RADIOBUTTON);
        Command(dialog, Dlg::kCustomSizeId, wxEVT_RADIOBUTTON);
        DragOnFace(dialog, {2.0f, 100.0f}, {12.0f, 200.0f});
        DragOnFace(dialog, {195.0f, 100.0f}, {205.0f, 200.0f});
        Command(dialog, wxID_OK, wxEVT_BUTTON);
    })) << Messages();

    EXPECT_EQ(messages, std::vector<std::string>{"不合法的分割/挖洞區域."});
    ASSERT_EQ(HolesOn(kSouthFace).size(), 1u);
    const WallFaceItem& hole = *HolesOn(kSouthFace).front();
    EXPECT_GT(std::min(hole.firstCorner.x, hole.secondCorner.x), 100.0f);
    EXPECT_NE(wall->FindTwinItem(hole), nullptr);
    const float cut = std::fabs((hole.secondCorner.x - hole.firstCorner.x) *
                                (hole.secondCorner.y - hole.firstCorner.y));
    EXPECT_NEAR(PartArea(*wall, kSouthFace), whole - cut, 1.0f);
}

// On the top the editor's frame is the plan's, the U open to the north: a
// 50 x 50 hole in the open middle and one across the west arm's inner side
// are refused, where a lining round either would stand as a pillar or a
// fin; one in the arm goes through to the bottom, and undo and redo take it
// and give it back with its twin.
TEST_F(ThreeSidedWallProgramTest, AHoleOnTheTopOffTheWallIsRefusedAndOneOnItGoesThrough) {
    constexpr int kTop = 0;
    constexpr int kBottom = 1;
    const float top = PartArea(*wall, kTop);
    const float bottom = PartArea(*wall, kBottom);
    const int faces = wall->GetMaterialCount();
    ASSERT_TRUE(EditFace(kTop, [](CWallFaceEditDlg& editor) {
        using Dlg = CWallFaceEditDlg;
        Command(editor, Dlg::kTypeHoleId, wxEVT_RADIOBUTTON);
        Command(editor, Dlg::kCustomSizeId, wxEVT_RADIOBUTTON);
        DragOnFace(editor, {175.0f, 175.0f}, {225.0f, 225.0f});
        DragOnFace(editor, {5.0f, 100.0f}, {25.0f, 150.0f});
        DragOnFace(editor, {3.0f, 100.0f}, {12.0f, 150.0f});
        Command(editor, wxID_OK, wxEVT_BUTTON);
    })) << Messages();

    EXPECT_EQ(messages, std::vector<std::string>(2, "不合法的分割/挖洞區域."));
    ASSERT_EQ(HolesOn(kTop).size(), 1u);
    const WallFaceItem& hole = *HolesOn(kTop).front();
    EXPECT_LT(std::max(hole.firstCorner.x, hole.secondCorner.x), 15.0f);
    ASSERT_NE(wall->FindTwinItem(hole), nullptr);
    EXPECT_EQ(wall->FindTwinItem(hole)->face, kBottom);
    const float cut = std::fabs((hole.secondCorner.x - hole.firstCorner.x) *
                                (hole.secondCorner.y - hole.firstCorner.y));
    EXPECT_NEAR(PartArea(*wall, kTop), top - cut, 1.0f);
    EXPECT_NEAR(PartArea(*wall, kBottom), bottom - cut, 1.0f);
    // The one hole's four sides line it; nothing else stands.
    EXPECT_EQ(wall->GetMaterialCount(), faces + 4);

    ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    Key('z', wxMOD_CONTROL);
    EXPECT_TRUE(HolesOn(kTop).empty());
    EXPECT_TRUE(HolesOn(kBottom).empty());
    EXPECT_NEAR(PartArea(*wall, kTop), top, 1.0f);
    EXPECT_EQ(wall->GetMaterialCount(), faces);
    Key('y', wxMOD_CONTROL);
    ASSERT_EQ(HolesOn(kTop).size(), 1u);
    ASSERT_NE(wall->FindTwinItem(*HolesOn(kTop).front()), nullptr);
    EXPECT_NEAR(PartArea(*wall, kTop), top - cut, 1.0f);
    EXPECT_NEAR(PartArea(*wall, kBottom), bottom - cut, 1.0f);
    EXPECT_EQ(wall->GetMaterialCount(), faces + 4);
}

}  // namespace
