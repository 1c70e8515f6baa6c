// The tile pattern editor of the running program, used as a person uses it:
// opened from the edit menu, two textures dragged in from the texture
// browser with the pointer, previewed and saved as a bitmap.

#include <wx/treectrl.h>

#include "RoomProgramFixture.h"
#include "library/LibraryDrag.h"
#include "library/TextureCatalogEntry.h"
#include "library/tiles/TilePatternEditor.h"
#include "library/ui/LibraryBrowserDlg.h"
#include "library/ui/SpellView.h"
#include "library/ui/TextureBrowserDlg.h"
#include "library/ui/TilePatternDlg.h"
#include "platform/image/Image.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

// Returns the first shown top-level window of the given type in wxTopLevelWindows order, or
// nullptr when none is shown.
template <typename Window>
Window* FindShown() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<Window*>(window); found != nullptr && found->IsShown()) {
            return found;
        }
    }
    return nullptr;
}

// Adds pointer helpers that act through the display server in screen coordinates, and browser
// helpers that find categories and thumbnail cells.
class TilePatternProgramTest : public RoomProgramTest {
protected:
    // The middle of the client area, converted to screen coordinates.
    wxPoint CentreOf(wxWindow& window) {
        return window.ClientToScreen(
            wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
    }

    // Events are drained after the move, after the click and again after a 600 ms pause, so the
    // handlers the click sets off have run before the caller checks.
    void ClickAt(const wxPoint& screen) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(screen);
        DrainEvents();
        mouse.MouseClick();
        DrainEvents();
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    // Presses on the thumbnail, moves in steps to the screen point and lets
    // go there.
    void DragTo(wxWindow& cell, const wxPoint& to) {
        const wxPoint from = CentreOf(cell);
        wxUIActionSimulator mouse;
        mouse.MouseMove(from);
        DrainEvents();
        mouse.MouseDown();
        DrainEvents();
        // Twelve moves between press and release let the target see motion. Multiplying before
        // dividing keeps each point exact on the line, and the last step lands on `to`; from (0,0)
        // to (120,60) each step moves by (10,5).
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            mouse.MouseMove(from + (to - from) * step / kSteps);
            DrainEvents();
        }
        mouse.MouseUp();
        DrainEvents();
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    // Searches only the direct children of the tree's root by label, and selects the first match;
    // when none matches, a failure is added.
    static void ShowCategory(CLibraryBrowserDlg& browser, const std::string& name) {
        auto* tree = static_cast<wxTreeCtrl*>(browser.FindWindow(CLibraryBrowserDlg::kTreeId));
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            if (tree->GetItemText(item).utf8_string() == name) {
                tree->SelectItem(item);
                DrainEvents();
                return;
            }
        }
        ADD_FAILURE() << "no category " << name;
    }

    // Thumbnail cells have consecutive ids starting at kFirstCellId, so slot 0 is the first entry
    // shown.
    static wxWindow& Cell(wxWindow& browser, int slot) {
        return *browser.FindWindow(CLibraryBrowserDlg::kFirstCellId + slot);
    }
};

TEST_F(TilePatternProgramTest, TwoTexturesDraggedFromTheBrowserPreviewAndSaveAsTheirPattern) {
    Menu('e', 'j');  // 編輯 > 貼圖拼花
    ASSERT_TRUE(WaitFor([] { return FindShown<CTilePatternDlg>() != nullptr; }));
    CTilePatternDlg& editor = *FindShown<CTilePatternDlg>();
    Menu('e', 't');  // 編輯 > 3D-設定貼圖材質
    ASSERT_TRUE(WaitFor([] { return FindShown<CTextureBrowserDlg>() != nullptr; }));
    CTextureBrowserDlg& browser = *FindShown<CTextureBrowserDlg>();
    // Apart on the screen, the editor above the browser.
    editor.Move(0, 0);
    browser.Move(0, editor.GetScreenRect().GetBottom() + 10);
    browser.Raise();
    editor.Raise();
    DrainEvents();
    ShowCategory(browser, "木紋");
    // At least two entries are needed, one for each drag.
    ASSERT_GT(browser.GetEntryCount(), 1);

    CSpellView& canvas = *editor.GetView();
    const tiles::CTilePattern& pattern = editor.GetEditor().Pattern();
    // A drop at canvas point (2,2) makes a tile whose rectangle starts at that point.
    DragTo(Cell(browser, 0), canvas.ClientToScreen(wxPoint(2, 2)));
    ASSERT_EQ(pattern.Tiles().size(), 1u) << Messages();
    const tiles::CanvasRect first = pattern.Tiles()[0]->rect;
    EXPECT_EQ(first.left, 2);
    EXPECT_EQ(first.top, 2);
    ASSERT_LT(first.right, 300);
    // The second drop is 2 pixels right of the first tile, so the two tiles must not overlap.
    DragTo(Cell(browser, 1), canvas.ClientToScreen(wxPoint(first.right + 2, 2)));
    ASSERT_EQ(pattern.Tiles().size(), 2u) << Messages();
    EXPECT_FALSE(pattern.Tiles()[1]->rect.Intersects(first));
    // No texture stays pending on the document's placement, so the drops went to the editor and
    // not to the 3D view.
    EXPECT_TRUE(doc->GetPlacement().pendingTexturePath.empty());

    // The preview mode button switches the editor's mode field to 1 and builds the preview image.
    ClickAt(CentreOf(*editor.FindWindow(CTilePatternDlg::kModePreview)));
    ASSERT_EQ(editor.GetEditor().Fields().mode, 1) << Messages();
    const tiles::ComposedPattern& preview = editor.GetEditor().Preview();
    ASSERT_TRUE(preview.image.IsValid()) << Messages();
    const auto [w, h] = pattern.GetPatternSize();
    // The preview has 10 pixels for each unit of the pattern size; a width of 30 would give 300
    // pixels.
    EXPECT_EQ(preview.image.GetWidth(), static_cast<int>(w * 10));
    EXPECT_EQ(preview.image.GetHeight(), static_cast<int>(h * 10));

    // A non-ASCII file name in the user folder, so saving also handles such a path.
    const std::filesystem::path saved = user.Path() / "拼花.bmp";
    std::vector<std::string> asked;
    {
        // While this scope lasts, messages are recorded in the fixture's list and the save request
        // is answered with `saved`; the save runs inside the click.
        CScopedPromptHandlers answers(
            [this](const MessageRequest& request) {
                messages.push_back(request.text);
                return PromptAnswer::Ok;
            },
            [&](const FileNameRequest& request) -> std::optional<std::string> {
                asked.push_back(request.defaultName);
                return saved.string();
            });
        ClickAt(CentreOf(*editor.FindWindow(CTilePatternDlg::kSave)));
    }
    // Exactly one file-name request was made, with test.bmp as its default name.
    EXPECT_EQ(asked, std::vector<std::string>{"test.bmp"});
    image::CImage bitmap;
    ASSERT_TRUE(bitmap.Load(saved.string()));
    EXPECT_EQ(bitmap.GetWidth(), static_cast<int>(w * 10));
    EXPECT_EQ(bitmap.GetHeight(), static_cast<int>(h * 10));
    // Rows compared in 24-bit BGR show that the saved bitmap holds exactly the preview's pixels.
    EXPECT_EQ(bitmap.CopyRows(image::PixelLayout::Bgr24),
              preview.image.CopyRows(image::PixelLayout::Bgr24));
    EXPECT_TRUE(messages.empty()) << Messages();
}

TEST_F(TilePatternProgramTest, TheThreeDViewHandsATextureLetGoOverTheEditorToIt) {
    Menu('e', 'j');
    ASSERT_TRUE(WaitFor([] { return FindShown<CTilePatternDlg>() != nullptr; }));
    CTilePatternDlg& editor = *FindShown<CTilePatternDlg>();
    editor.Move(0, 0);
    editor.Raise();
    DrainEvents();
    // Snapshot of the design, to show that a drop into the editor leaves the design unchanged.
    const std::string before = DesignBytes();

    // The 3D view holds the pointer, so the release comes to it.
    TextureCatalogEntry entry;
    // The entry's path points into the library under home, while its material bytes come from an 8
    // by 8 bitmap written to the user folder.
    entry.filePath = (home.Path() / "STexture" / "木紋" / "oak.bmp").string();
    entry.width = 40.0;
    entry.height = 20.0;
    wxImage texture(8, 8);
    texture.SetRGB(wxRect(0, 0, 8, 8), 200, 120, 40);
    const std::filesystem::path bmp = user.Path() / "oak.bmp";
    ASSERT_TRUE(texture.SaveFile(wxString::FromUTF8(bmp.string()), wxBITMAP_TYPE_BMP));
    const std::string bytes = ReadFile(bmp);
    entry.material.data.assign(bytes.begin(), bytes.end());
    // Starts a texture drag on the document's placement, as a drag from the browser does.
    StartTextureDrag(doc->GetPlacement(), entry, false);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(view);
    // The editor canvas point (50,60) is turned into the 3D view's client coordinates, since the
    // release is sent to the view.
    release.SetPosition(view->ScreenToClient(editor.GetView()->ClientToScreen(wxPoint(50, 60))));
    view->GetEventHandler()->ProcessEvent(release);
    DrainEvents();

    const auto& tiles = editor.GetEditor().Pattern().Tiles();
    ASSERT_EQ(tiles.size(), 1u) << Messages();
    EXPECT_EQ(tiles[0]->rect.left, 50);
    EXPECT_EQ(tiles[0]->rect.top, 60);
    // The right edge 90 is the left edge 50 plus the entry's width of 40.
    EXPECT_EQ(tiles[0]->rect.right, 90);
    // The design's bytes are unchanged, so the release over the editor placed nothing in the
    // design.
    EXPECT_EQ(DesignBytes(), before);
    EXPECT_TRUE(doc->GetPlacement().pendingTexturePath.empty());
    EXPECT_TRUE(messages.empty()) << Messages();
}

TEST_F(TilePatternProgramTest, ATextureCopiedOffAWallInTheThreeDViewDropsIntoTheEditor) {
    Menu('e', 'j');
    ASSERT_TRUE(WaitFor([] { return FindShown<CTilePatternDlg>() != nullptr; }));
    CTilePatternDlg& editor = *FindShown<CTilePatternDlg>();
    Menu('e', 't');
    ASSERT_TRUE(WaitFor([] { return FindShown<CTextureBrowserDlg>() != nullptr; }));
    CTextureBrowserDlg& browser = *FindShown<CTextureBrowserDlg>();
    editor.Move(0, 0);
    browser.Move(0, editor.GetScreenRect().GetBottom() + 10);
    editor.Raise();
    browser.Raise();
    DrainEvents();
    // A wall the editor leaves in sight, as far right as the view shows one.
    std::optional<wxPoint> wall;
    // Scans the view every 12 pixels, 8 in from the edges, skipping points within 20 pixels of the
    // editor or the browser; the strict `x > wall->x` keeps the rightmost column found, and within
    // it the top point.
    const wxSize size = view->GetClientSize();
    for (int y = 8; y < size.y - 8; y += 12) {
        for (int x = 8; x < size.x - 8; x += 12) {
            const wxPoint screen = OnScreen(wxPoint(x, y));
            if (!editor.GetScreenRect().Inflate(20).Contains(screen) &&
                !browser.GetScreenRect().Inflate(20).Contains(screen) &&
                view->PickObjectNoSelect(x, y) != nullptr &&
                view->GetPicked().type == kWallObjectType && (!wall || x > wall->x)) {
                wall = wxPoint(x, y);
            }
        }
    }
    ASSERT_TRUE(wall.has_value()) << "no wall in sight beside the editor and the browser";

    // The wall gets a texture from the browser, as a person gives it one.
    ShowCategory(browser, "木紋");
    ASSERT_GT(browser.GetEntryCount(), 0);
    // Picked again to reach the object whose materials the drag will change.
    C3DObject* textured = view->PickObjectNoSelect(wall->x, wall->y);
    ASSERT_NE(textured, nullptr);
    // Reads each material's texture name, so comparing the lists before and after the drag shows
    // which material was given the texture.
    const auto names = [textured] {
        std::vector<std::string> all(textured->GetMaterialCount());
        for (int material = 0; material < textured->GetMaterialCount(); ++material) {
            textured->GetTextureName(material, all[material]);
        }
        return all;
    };
    const std::vector<std::string> before = names();
    DragTo(Cell(browser, 0), OnScreen(*wall));
    const std::vector<std::string> after = names();
    TextureMappingRecord mapping;
    // Takes the mapping of the changed material, or of the last one if several changed; the check
    // below needs a positive tile width from it.
    for (std::size_t material = 0; material < after.size(); ++material) {
        if (after[material] != before[material]) {
            mapping = textured->GetMappingRecord(static_cast<int>(material));
        }
    }
    ASSERT_GT(mapping.tileWidth, 0.0f) << Messages();
    // The browser is closed and the focus is given back to the 3D view, so the edit menu command
    // that follows acts on the view.
    browser.Close();
    view->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view; }));
    Menu('e', 'p');  // 編輯 > 3D-複製貼圖
    ASSERT_EQ(doc->GetEditMode(), EditMode::kCopyTexture);
    // Drags from the wall to the editor canvas point (50,60), converted to the view's client
    // coordinates.
    Drag(*wall, view->ScreenToClient(editor.GetView()->ClientToScreen(wxPoint(50, 60))));

    const auto& tiles = editor.GetEditor().Pattern().Tiles();
    ASSERT_EQ(tiles.size(), 1u) << Messages();
    EXPECT_EQ(tiles[0]->rect.left, 50);
    EXPECT_EQ(tiles[0]->rect.top, 60);
    // The tile takes its size from the wall's texture mapping and not from a catalogue entry.
    EXPECT_FLOAT_EQ(tiles[0]->width, mapping.tileWidth);
    EXPECT_FLOAT_EQ(tiles[0]->height, mapping.tileHeight);
    // The drop used up the copied texture, so nothing stays pending on the view.
    EXPECT_FALSE(view->IsTextureCopyPending());
    EXPECT_TRUE(messages.empty()) << Messages();
}

}  // namespace
