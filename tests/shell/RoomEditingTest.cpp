// A furnished room with a door edited in the running program as a person
// does: clicks, drags and keys go through the display server, menus are
// opened and chosen with the keyboard, and the program's questions and the
// face editor are answered through their seams.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/FakeDesignFileView.h"
#include "document/HousDoc.h"
#include "foundation/BinaryWriter.h"
#include "foundation/FaceEditorSeam.h"
#include "foundation/Prompt.h"
#include "foundation/RefineLevelPrompt.h"
#include "library/LibraryBrowserTree.h"
#include "library/placing/LibraryPlacing.h"
#include "library/ui/FurnitureBrowserDlg.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/faceedit/WallFaceEditDlg.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/DefaultContent.h"
#include "platform/gfx/Device.h"
#include "shell/CommandIds.h"
#include "shell/FaceEditorDialog.h"
#include "shell/HousApp.h"
#include "shell/MainFrame.h"
#include "support/ModelCatalogueEntry.h"
#include "support/TempFolder.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/HousView.h"

namespace {

using namespace std::chrono_literals;

void DrainEvents() {
    wxTheApp->Yield();
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
    }
    wxTheApp->ProcessIdle();
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        DrainEvents();
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Any dialog but the ones the test expects is a fault; it is closed at once
// so that the run goes on.
class UnexpectedDialogs : public wxModalDialogHook {
public:
    UnexpectedDialogs() { Register(); }
    ~UnexpectedDialogs() override { Unregister(); }

    // True for a dialog the test works once it shows.
    std::function<bool(wxDialog&)> expected;

protected:
    int Enter(wxDialog* dialog) override {
        if (expected && expected(*dialog)) {
            return wxID_NONE;
        }
        ADD_FAILURE() << "a dialog was shown: " << dialog->GetTitle().utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The LivingRoom sample of a fresh program folder, opened as a user opens a
// design from the command line, in edit mode, with a door put into the wall
// the camera looks at.
class RoomEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxImage::AddHandler(new wxPNGHandler);
        }
        setenv("XDG_CONFIG_HOME", (user.Path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (user.Path() / "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (user.Path() / "data").c_str(), 1);
        for (const char* folder : {"config", "cache", "data"}) {
            std::filesystem::create_directories(user.Path() / folder);
        }
        ASSERT_TRUE(
            pfs::FillProgramFolder(home.Path(), pfs::DefaultHomeContent(pfs::FindResourceFolder()))
                .Ok());
        design = user.Path() / "room.dg6";
        std::filesystem::copy_file(home.Path() / "Show" / "LivingRoom.dg6", design);

        ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(5));
        frame->Raise();
        ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen(); }));
        // Keys go where the pointer is and to the window with the focus.
        wxUIActionSimulator().MouseMove(OnScreen(wxPoint(view->GetClientSize().x / 2, 10)));
        view->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view; }));
        if (view->IsInShowMode()) {
            Menu('m', 'd');  // 模式 > 切換至編輯模式
        }
        ASSERT_FALSE(view->IsInShowMode());
        // A background no surface has, so that the pictures show what is
        // open.
        view->SetClearColor(200, 60, 200);
        PutDoorIntoTheWall();
    }

    // The program started on the design, once its four walls and the
    // models are in.
    void StartWithTheDesign(std::size_t models) {
        frame = CHousApp::StartProgram({home.Path().string(), design.string()});
        ASSERT_NE(frame, nullptr);
        view = frame->Get3DView();
        doc = frame->GetActiveChildDocument();
        ASSERT_TRUE(WaitFor(
            [&] {
                return view->GetEngine().GetDevice() != nullptr &&
                       Scene().Objects(kWallObjectType).size() == 4u &&
                       Scene().Objects(kModelObjectType).size() == models;
            },
            20s))
            << Count(kWallObjectType) << " walls, " << Count(kModelObjectType) << " models\n"
            << Messages();
    }

    void TearDown() override {
        if (frame != nullptr) {
            doc->SetDesignModified(0);
            frame->Destroy();
            DrainEvents();
        }
    }

    CDesignScene& Scene() { return *view->GetScene(); }
    std::size_t Count(int type) { return Scene().Objects(type).size(); }
    CWallObject& Wall() { return *doorWall; }

    std::string Messages() const {
        std::string text;
        for (const std::string& message : messages) {
            text += message + "\n";
        }
        return text;
    }

    // The design as its file holds it, the camera's front left out.
    std::string DesignBytes() {
        const std::filesystem::path path = user.Path() / "snapshot.dg6";
        pfs::AtomicFileWriter sink(path);
        CBinaryWriter writer(sink);
        FakeDesignFileView fileView;
        EXPECT_TRUE(Scene().WriteDesign(writer, fileView));
        EXPECT_TRUE(sink.Commit().Ok());
        return ReadFile(path);
    }

    // ---- What a person does -------------------------------------------

    wxPoint OnScreen(const wxPoint& point) const { return view->ClientToScreen(point); }

    void Click(const wxPoint& point, int button = wxMOUSE_BTN_LEFT) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(OnScreen(point));
        DrainEvents();
        mouse.MouseClick(button);
        DrainEvents();
        // A second click soon after would be a double click.
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    void Drag(const wxPoint& from, const wxPoint& to) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(OnScreen(from));
        DrainEvents();
        mouse.MouseDown();
        DrainEvents();
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step) {
            mouse.MouseMove(OnScreen(from + (to - from) * step / kSteps));
            DrainEvents();
        }
        mouse.MouseUp();
        DrainEvents();
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    void Key(int keyCode, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator keyboard;
        keyboard.Char(keyCode, modifiers);
        DrainEvents();
    }

    // A menu of the menu bar by its mnemonic, then its item's.
    void Menu(char menu, char item) {
        Key(menu, wxMOD_ALT);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
        Key(item);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
    }

    // Right-clicks the point and chooses the command in the context menu
    // that opens, with the arrow keys and Return. False when the menu does
    // not offer it enabled.
    bool ChooseFromContextMenu(const wxPoint& point, int command) {
        bool offered = false;
        auto choose = [&](wxMenuEvent& event) {
            event.Skip();
            wxMenu* menu = event.GetMenu();
            if (menu == nullptr || !event.IsPopup()) {
                return;
            }
            // Counted once the menu is up, when its items show their state.
            view->CallAfter([&offered, menu, command] {
                // The toolkit's arrow keys step over separators and disabled
                // items.
                int presses = 0;
                for (const wxMenuItem* item : menu->GetMenuItems()) {
                    if (item->IsSeparator() || !item->IsEnabled()) {
                        continue;
                    }
                    ++presses;
                    if (item->GetId() == command) {
                        offered = true;
                        break;
                    }
                }
                // The menu opens under the pointer, which would pick the
                // item it rests on: it moves away, and Home goes to the first
                // item.
                wxUIActionSimulator keyboard;
                keyboard.MouseMove(wxGetDisplaySize().x - 2, wxGetDisplaySize().y - 2);
                std::this_thread::sleep_for(200ms);
                if (!offered) {
                    keyboard.Char(WXK_ESCAPE);
                    return;
                }
                keyboard.Char(WXK_HOME);
                for (int press = 1; press < presses; ++press) {
                    keyboard.Char(WXK_DOWN);
                }
                keyboard.Char(WXK_RETURN);
            });
        };
        view->Bind(wxEVT_MENU_OPEN, choose);
        Click(point, wxMOUSE_BTN_RIGHT);
        view->Unbind(wxEVT_MENU_OPEN, choose);
        DrainEvents();
        return offered;
    }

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
        if (auto* radio = wxDynamicCast(control, wxRadioButton)) {
            radio->SetValue(true);
        } else if (auto* combo = wxDynamicCast(control, wxComboBox)) {
            combo->SetSelection(value);
        }
        wxCommandEvent event(type, id);
        event.SetEventObject(control);
        event.SetInt(value);
        control->GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    }

    static std::string LastListLine(wxWindow& dialog) {
        auto* list = wxDynamicCast(dialog.FindWindow(CWallFaceEditDlg::kListId), wxListBox);
        return list == nullptr || list->IsEmpty()
                   ? std::string()
                   : list->GetString(list->GetCount() - 1).utf8_string();
    }

    // The editor as a person uses it on the face, the whole face in sight:
    // a hole dragged, a hole clicked point by point and closed on its first
    // point, and a door of a built-in size, then OK.
    void DrawOpenings(CWallFaceEditDlg& editor) {
        ASSERT_TRUE(WaitFor([&] { return editor.IsShownOnScreen(); }));
        using Dlg = CWallFaceEditDlg;
        Command(editor, Dlg::kZoomId, wxEVT_COMBOBOX, 1);
        const float w = editor.GetModel().GetWidth();

        Command(editor, Dlg::kTypeHoleId, wxEVT_RADIOBUTTON);
        Command(editor, Dlg::kCustomSizeId, wxEVT_RADIOBUTTON);
        DragOnFace(editor, {w * 0.06f, 120.0f}, {w * 0.16f, 200.0f});
        EXPECT_EQ(LastListLine(editor).rfind("洞 - 矩形(", 0), 0u) << LastListLine(editor);

        Command(editor, Dlg::kFirstToolId + 2, wxEVT_TOGGLEBUTTON);
        ClickOnFace(editor, w * 0.2f, 120.0f);
        ClickOnFace(editor, w * 0.28f, 120.0f);
        ClickOnFace(editor, w * 0.24f, 190.0f);
        EXPECT_TRUE(editor.GetModel().IsClosingPolygon() ||
                    editor.GetModel().GetPolygonVertices().size() == 3u);
        ClickOnFace(editor, w * 0.2f + 1.0f, 121.0f);
        EXPECT_EQ(LastListLine(editor).rfind("洞 - 線段(", 0), 0u) << LastListLine(editor);

        Command(editor, Dlg::kTypeDoorWindowId, wxEVT_RADIOBUTTON);
        const auto& sizes = editor.GetModel().GetFixedSizes();
        const auto builtIn = std::find(sizes.begin(), sizes.end(), "120x210");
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

    // ---- Where things are on the screen ----------------------------------

    // The point of the 3D view nearest its centre where the view picks an
    // object of the type that passes the test.
    std::optional<wxPoint> FindOnScreen(int type,
                                        const std::function<bool(C3DObject&)>& which = {}) {
        const wxSize size = view->GetClientSize();
        const wxPoint centre(size.x / 2, size.y / 2);
        std::optional<wxPoint> best;
        long bestDistance = 0;
        for (int y = 8; y < size.y - 8; y += 12) {
            for (int x = 8; x < size.x - 8; x += 12) {
                C3DObject* hit = view->PickObjectNoSelect(x, y);
                if (hit == nullptr || view->GetPicked().type != type || (which && !which(*hit))) {
                    continue;
                }
                const long distance =
                    (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
                if (!best || distance < bestDistance) {
                    best = wxPoint(x, y);
                    bestDistance = distance;
                }
            }
        }
        view->RepaintNow();
        return best;
    }

    // The points of a coarse grid over the 3D view where the view picks the
    // object.
    std::vector<wxPoint> PointsShowing(const C3DObject* object) {
        std::vector<wxPoint> points;
        const wxSize size = view->GetClientSize();
        for (int y = 4; y < size.y - 4; y += 8) {
            for (int x = 4; x < size.x - 4; x += 8) {
                if (view->PickObjectNoSelect(x, y) == object) {
                    points.emplace_back(x, y);
                }
            }
        }
        view->RepaintNow();
        return points;
    }

    // The frame the 3D view draws, read back from its device.
    wxImage Screenshot() {
        view->RepaintNow();
        DrainEvents();
        std::vector<uint8_t> pixels;
        gfx::Device* device = view->GetEngine().GetDevice();
        if (device == nullptr || gfx::Failed(device->GetBackBufferPixels(&pixels))) {
            ADD_FAILURE() << "no frame to read";
            return {};
        }
        const gfx::PresentParameters& buffer = device->GetPresentParameters();
        const auto width = static_cast<int>(buffer.backBufferWidth);
        const auto height = static_cast<int>(buffer.backBufferHeight);
        wxImage image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* bgra = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                image.SetRGB(x, y, bgra[2], bgra[1], bgra[0]);
            }
        }
        return image;
    }

    // Keeps a picture of the step for whoever reads the run.
    wxImage Step(const std::string& name) {
        const wxImage shot = Screenshot();
        const std::filesystem::path folder = std::filesystem::current_path() / "room-editing";
        std::filesystem::create_directories(folder);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        shot.SaveFile(wxString::FromUTF8((folder / (test + "-" + name + ".png")).string()),
                      wxBITMAP_TYPE_PNG);
        return shot;
    }

    // The face editor as a person uses it: a door from the library in an
    // opening in the middle of the face, standing on the floor.
    FaceEditorAnswer FitDoor(CWallObject& wall, int face) {
        const CVector2F size = wall.GetFaceSize(face);
        auto opening = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kRectangle);
        opening->SetCorners({size.x / 2 - 45.0f, 0.0f}, {size.x / 2 + 45.0f, 210.0f});
        ModelCatalogEntry entry =
            FindModelCatalogueEntry(doc->GetProgramFolder(), doc->GetModelFolder(), "單開門.qvx");
        LibraryPlacingOptions options;
        options.mode = 2;
        const ModelPlacingResult placed = PlaceModelEntry(*doc, entry, {}, options);
        if (placed.placed == nullptr) {
            return FaceEditorAnswer::Cancel;
        }
        opening->model1 = placed.placed;
        doorWall = &wall;
        wall.AddFaceItem(std::move(opening));
        return FaceEditorAnswer::Ok;
    }

    void PutDoorIntoTheWall() {
        CScopedFaceEditor editor(
            [this](CWallObject& wall, int face) { return FitDoor(wall, face); });
        const std::optional<wxPoint> wall = FindOnScreen(kWallObjectType);
        ASSERT_TRUE(wall.has_value()) << "no wall in sight";
        const std::size_t models = Count(kModelObjectType);
        Menu('e', 'd');  // 編輯 > 3D-設定門窗/分割/挖洞
        ASSERT_EQ(doc->GetEditMode(), EditMode::kDoorWindow);
        Click(*wall);
        ASSERT_EQ(Count(kModelObjectType), models + 1) << Messages();
        door = static_cast<CModelObject*>(Scene().Objects(kModelObjectType).back());
        wallPoint = *wall;
        EXPECT_NE(doc->GetEditMode(), EditMode::kDoorWindow);
        Step("door");
    }

    TempFolder home;
    TempFolder user;
    std::filesystem::path design;
    std::vector<std::string> messages;
    PromptAnswer answer = PromptAnswer::Yes;
    CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
        messages.push_back(request.text);
        return answer;
    }};
    CScopedRefineLevelHandler refineLevel{[](int, int) { return std::optional<int>(2); }};
    UnexpectedDialogs dialogs;
    CMainFrame* frame = nullptr;
    CHousView* view = nullptr;
    CHousDoc* doc = nullptr;
    CModelObject* door = nullptr;
    CWallObject* doorWall = nullptr;
    wxPoint wallPoint;
};

TEST_F(RoomEditingTest, DeletingAClickedWallAsksAndOneUndoBringsItBackWithItsDoor) {
    const std::string before = DesignBytes();
    const std::size_t models = Count(kModelObjectType);
    const std::size_t walls = Count(kWallObjectType);
    Click(wallPoint);
    ASSERT_EQ(Scene().Selected(kWallObjectType).size(), 1u);

    answer = PromptAnswer::No;
    messages.clear();
    Key(WXK_DELETE);
    ASSERT_FALSE(messages.empty()) << "Delete asked nothing";
    EXPECT_EQ(messages.front(), "確定刪除牆?");
    EXPECT_EQ(Count(kWallObjectType), walls);
    EXPECT_EQ(DesignBytes(), before);
    Step("kept");

    Click(wallPoint);
    answer = PromptAnswer::Yes;
    Key(WXK_DELETE);
    EXPECT_EQ(Count(kWallObjectType), walls - 1);
    EXPECT_EQ(Count(kModelObjectType), models - 1);
    Step("deleted");

    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kWallObjectType), walls);
    EXPECT_EQ(Count(kModelObjectType), models);
    EXPECT_TRUE(DesignBytes() == before) << "one undo does not give the design back";
    Step("undone");
}

TEST_F(RoomEditingTest, ACopiedModelPastesTwiceFurtherOnAndOneUndoTakesOnePaste) {
    const std::optional<wxPoint> sofa =
        FindOnScreen(kModelObjectType, [this](C3DObject& model) { return &model != door; });
    ASSERT_TRUE(sofa.has_value()) << "no furniture in sight";
    Click(*sofa);
    ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
    auto* copied = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
    const gfx::Vector3 origin = copied->GetPosition();
    const std::size_t models = Count(kModelObjectType);

    Key('c', wxMOD_CONTROL);
    Key('v', wxMOD_CONTROL);
    Key('v', wxMOD_CONTROL);
    ASSERT_EQ(Count(kModelObjectType), models + 2);
    for (int paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        const auto* pasted =
            static_cast<C3DObject*>(Scene().Objects(kModelObjectType)[models + paste - 1]);
        const gfx::Vector3 at = pasted->GetPosition();
        EXPECT_FLOAT_EQ(at.x - origin.x, 20.0f * static_cast<float>(paste));
        EXPECT_FLOAT_EQ(at.z - origin.z, -20.0f * static_cast<float>(paste));
    }
    Step("pasted");
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kModelObjectType), models + 1);
    Step("undone");
}

TEST_F(RoomEditingTest, TheWallMenuShowsMirrorImagesAMirrorAndShadowsAndHidesTheWall) {
    Click(wallPoint);
    ASSERT_EQ(Scene().Selected(kWallObjectType).size(), 1u);
    auto& wall = Wall();

    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kShowShadow));
    EXPECT_TRUE(Scene().IsShadowShownOnSelection());
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kShowMirrorImages));
    EXPECT_TRUE(Scene().IsMirrorShownOnSelection());
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kMirrorSurface));
    EXPECT_NE(wall.IsMirror(), 0);
    Step("mirror");

    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kHide));
    EXPECT_NE(wall.IsHidden(), 0);
    Step("hidden");
    // The hidden wall is out of reach: the menu is the one without a
    // selection.
    const std::optional<wxPoint> somewhere = FindOnScreen(kFloorObjectType);
    ASSERT_TRUE(somewhere.has_value());
    Click(*somewhere);
    ASSERT_TRUE(ChooseFromContextMenu(*somewhere, context_menu::kShowAll));
    EXPECT_EQ(wall.IsHidden(), 0);
    Step("shown");
}

TEST_F(RoomEditingTest, ADraggedModelMovesAndUndoPutsItBackAndTheMenuAddsALightAndText) {
    const std::optional<wxPoint> sofa =
        FindOnScreen(kModelObjectType, [this](C3DObject& model) { return &model != door; });
    ASSERT_TRUE(sofa.has_value());
    Click(*sofa);
    auto* model = static_cast<C3DObject*>(Scene().Selected(kModelObjectType).front());
    const gfx::Vector3 start = model->GetPosition();
    Drag(*sofa, *sofa + wxPoint(60, 0));
    const gfx::Vector3 moved = model->GetPosition();
    EXPECT_GT(std::abs(moved.x - start.x) + std::abs(moved.z - start.z), 5.0f);
    Step("dragged");
    Key('z', wxMOD_CONTROL);
    EXPECT_FLOAT_EQ(model->GetPosition().x, start.x);
    EXPECT_FLOAT_EQ(model->GetPosition().z, start.z);

    const std::size_t lights = Count(kLightObjectType);
    Menu('e', 'l');  // 編輯 > 3D-新增光源
    EXPECT_EQ(Count(kLightObjectType), lights + 1) << Messages();
    Menu('e', 'r');  // 編輯 > 3D-新增3D文字
    EXPECT_EQ(Count(kText3DObjectType), 1u) << Messages();
    Step("added");
}

TEST_F(RoomEditingTest, AWallFaceIsRefinedAndCutWithAWindowAHoleAndASplitLine) {
    Click(wallPoint);
    const int parts = Wall().GetMaterialCount();
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kRefine));
    bool refined = false;
    for (const RefineRecord& record : Wall().GetRefineRecords()) {
        refined = refined || record.flag != 0;
    }
    EXPECT_TRUE(refined);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "細化處理完成!"), messages.end());
    Step("refined");

    // A window beside the door, a round hole above it and a split line.
    const std::vector<wxPoint> closed = PointsShowing(&Wall());
    CScopedFaceEditor editor([](CWallObject& wall, int face) {
        const CVector2F size = wall.GetFaceSize(face);
        auto window = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kRectangle);
        window->SetCorners({size.x / 2 + 70.0f, 90.0f}, {size.x / 2 + 170.0f, 190.0f});
        wall.AddFaceItem(std::move(window));
        auto hole = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kCircle);
        hole->SetCorners({size.x / 2 - 120.0f, 160.0f}, {size.x / 2 - 120.0f, 185.0f});
        wall.AddFaceItem(std::move(hole));
        auto line = std::make_unique<WallFaceItem>(face, 0, WallFaceItem::kHorizontalSplitLine);
        line->SetCorners({0.0f, 230.0f}, {0.0f, 230.0f});
        wall.AddFaceItem(std::move(line));
        return FaceEditorAnswer::Ok;
    });
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kWallItems));
    EXPECT_GT(Wall().GetMaterialCount(), parts);
    Step("window");
    // Through the window and the hole the view sees past the wall.
    const std::vector<wxPoint> open = PointsShowing(&Wall());
    EXPECT_GT(closed.size(), open.size() + 20) << closed.size() << " points on the wall before";
    EXPECT_EQ(messages.size(), 1u) << Messages();
}

TEST_F(RoomEditingTest, TheFaceEditorCutsDrawnHolesAndFitsALibraryDoorAndOneUndoTakesThemBack) {
    const std::string before = DesignBytes();
    const std::size_t models = Count(kModelObjectType);
    const std::vector<wxPoint> closed = PointsShowing(&Wall());
    CScopedFaceEditor editor(RunFaceEditorDialog);
    int editors = 0;
    dialogs.expected = [&](wxDialog& dialog) {
        if (auto* face = dynamic_cast<CWallFaceEditDlg*>(&dialog)) {
            ++editors;
            face->CallAfter([this, face] {
                DrawOpenings(*face);
                if (face->IsModal()) {
                    face->EndModal(wxID_CANCEL);
                }
            });
            return true;
        }
        if (auto* browser = dynamic_cast<CFurnitureBrowserDlg*>(&dialog)) {
            browser->CallAfter([this, browser] {
                PlaceFromBrowser(*browser);
                if (browser->IsModal()) {
                    browser->EndModal(wxID_CANCEL);
                }
            });
            return true;
        }
        return false;
    };
    ASSERT_TRUE(ChooseFromContextMenu(wallPoint, context_menu::kWallItems));
    dialogs.expected = {};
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
    EXPECT_TRUE(DesignBytes() == before) << "one undo does not give the uncut face back";
    Step("undone");
}

TEST_F(RoomEditingTest, ASavedDesignReopensWithTheSameCutFacesAndNoMessage) {
    Click(wallPoint);
    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return doc->GetDesignModified() == 0; }));
    const std::string saved = ReadFile(design);
    const std::string cut = DesignBytes();
    const int parts = Wall().GetMaterialCount();
    const std::size_t models = Count(kModelObjectType);
    const auto& walls = Scene().Objects(kWallObjectType);
    const auto wallIndex = std::find(walls.begin(), walls.end(), doorWall) - walls.begin();
    frame->Destroy();
    frame = nullptr;
    DrainEvents();

    messages.clear();
    ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(models));
    doorWall = static_cast<CWallObject*>(Scene().Objects(kWallObjectType)[wallIndex]);
    EXPECT_EQ(Wall().GetMaterialCount(), parts);
    EXPECT_TRUE(DesignBytes() == cut) << "the reopened design differs from the saved one";
    EXPECT_TRUE(messages.empty()) << Messages();
    Step("reopened");
    EXPECT_FALSE(saved.empty());
}

}  // namespace
