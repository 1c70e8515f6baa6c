/*
 * Tests how the shown 3D view takes a texture dragged out of the library and let go over a wall
 * box. It checks which faces get the texture with Ctrl or Shift, that one drop is one undo step,
 * and that the attribute sheet hears of it. It also checks that a busy or blocked view refuses the
 * drop, that a click on a textured face selects its texture in an open browser, and that a tile
 * pattern editor under the cursor takes the release instead. The fixture wires fake browser, sheet
 * and editor links into the document, and TearDown unhooks them in reverse order. Each drop starts
 * with StartTextureDrag on the document's placement and ends with a left release or a direct
 * DropLibraryEntry call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ActiveDocumentServices.h"
#include "document/AttributeSheetLink.h"
#include "document/LibraryBrowserLink.h"
#include "document/TilePatternLink.h"
#include "foundation/ActiveDocument.h"
#include "library/LibraryDrag.h"
#include "library/TextureCatalogEntry.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/TextureMappingRecord.h"
#include "view3d/ShownViewFixture.h"
#include "view3d/SmallBmp.h"

namespace {

// The material index a plain drop at the wall's centre textures; with six sides it is the last
// one, index 5.
constexpr int kDropFacingSide = 5;
// How many materials the wall box has; the loops clear and check indices 0 to 5.
constexpr int kSideCount = 6;

// The texture browser as the view sees it: open or not, and the texture
// files it was asked to show.
class FakeTextureBrowser : public ILibraryBrowsers {
public:
    // The placement calls return no object, since these tests only drop textures.
    C3DObject* PlaceSelectedModel(const LibraryDropPoint& /*drop*/) override { return nullptr; }
    C3DObject* PlaceSelectedPhoto(const LibraryDropPoint& /*drop*/) override { return nullptr; }
    C3DObject* PlacePictureEntry(const PictureCatalogEntry& /*entry*/,
                                 const LibraryDropPoint& /*drop*/) override {
        return nullptr;
    }
    // The view asks this before handing a clicked face's texture to the browser; the click test
    // sets shown to true part way through.
    bool IsTextureBrowserShown() const override { return shown; }
    // Keeps every path in the order asked, so a test can expect exactly one entry.
    void SelectSurfaceTexture(const std::string& texturePath) override {
        selected.push_back(texturePath);
    }

    bool shown = false;
    std::vector<std::string> selected;
};

// A tile pattern editor lying over the whole screen, which keeps the
// releases handed to it.
class FakeTileEditor : public ITilePatternLink {
public:
    // While shown, every screen point counts as over the editor, so any release during a texture
    // drag is relayed there.
    bool IsEditorAt(int /*screenX*/, int /*screenY*/) const override { return shown; }
    // Keeps screen coordinates, which the test compares with ClientToScreen of the window point.
    void RelayLeftUp(int screenX, int screenY) override { relayed.emplace_back(screenX, screenY); }

    bool shown = true;
    std::vector<wxPoint> relayed;
};

// The attribute sheet as the view sees it: the objects whose textures it
// was told of.
class FakeAttributeSheets : public IAttributeSheets {
public:
    void OpenPropertySheet(C3DObject& /*object*/, int /*pickedMaterial*/) override {}
    void CloseSheet() override {}
    void ObjectLeaving(const CDesignObject* /*object*/) override {}
    void RefreshAttributePages() override {}
    // Keeps the address of each object told of, so a test can check both how many calls came and
    // that the wall was the one.
    void TexturesChanged(const C3DObject& object) override { textured.push_back(&object); }

    std::vector<const C3DObject*> textured;
};

// A wall box in front of the camera and a texture entry of 60 x 30 cm tiles
// ready to be dragged out of the texture browser.
class HousViewTextureDropTest : public ShownViewTest {
protected:
    void SetUp() override {
        ShownViewTest::SetUp();
        // The objects record their material changes with the active design.
        SetActiveHousDocAccessor([this] { return &m_doc; });
        // The previous services are kept so TearDown can put them back.
        m_previousServices = SetDocumentServices(&m_services);
        m_doc.SetLibraryBrowsers(&m_browser);
        m_doc.SetAttributeSheets(&m_sheets);
        // A box 160 wide, 100 high and 20 deep around the world origin, so WallPoint lands on its
        // front.
        m_wall = AddBox(kWallObjectType, {-80, -50, 0}, {80, 50, 20});
        // HasEntryTexture compares the wall's texture name with this exact string.
        m_entry.filePath = (m_programFolder.Path() / "STexture" / "木紋" / "oak.bmp").string();
        m_entry.width = 60.0;
        m_entry.height = 30.0;
        // Real image bytes, so the drop can build a texture object and not just record a name.
        m_entry.material.data = test_images::SmallBmp();
        m_view->RepaintNow();
        // Zeroes the modified counter, so a test can expect exactly 1 after one drop and 0 after a
        // refused one.
        m_doc.SetDesignModified(0);
    }

    // Unhooks in the reverse order of SetUp, ending with the base fixture.
    void TearDown() override {
        m_doc.SetAttributeSheets(nullptr);
        m_doc.SetLibraryBrowsers(nullptr);
        SetDocumentServices(m_previousServices);
        SetActiveHousDocAccessor({});
        ShownViewTest::TearDown();
    }

    // True only when the material carries the entry's path as its name, has a texture object and
    // maps tiles of 60 x 30; the exact float compare holds because both values are exactly
    // representable.
    [[nodiscard]] bool HasEntryTexture(int material) const {
        std::string name;
        m_wall->GetTextureName(material, name);
        const TextureMappingRecord& mapping = m_wall->GetMappingRecord(material);
        return name == m_entry.filePath && m_wall->GetTexture(material) != nullptr &&
               mapping.tileWidth == 60.0f && mapping.tileHeight == 30.0f;
    }

    // A drag has ended when both drag flags are zero and no pending path or image is left.
    [[nodiscard]] bool DragEnded() {
        const LibraryPlacement& placement = m_doc.GetPlacement();
        return placement.textureDrag == 0 && placement.textureDragCtrl == 0 &&
               placement.pendingTexturePath.empty() && placement.pendingTextureImage == nullptr;
    }

    // The window point of the world origin, the centre of the wall.
    [[nodiscard]] wxPoint WallPoint() const { return WindowPoint(0, 0, 0); }

    // The services installed for the duration of each test.
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
    FakeTextureBrowser m_browser;
    FakeAttributeSheets m_sheets;
    CTest3DObject* m_wall = nullptr;
    TextureCatalogEntry m_entry;
};

TEST_F(HousViewTextureDropTest, APlainDropTexturesThePickedFaceInOneUndoStep) {
    StartTextureDrag(m_doc.GetPlacement(), m_entry, false);
    Mouse(wxEVT_LEFT_UP, WallPoint(), false);

    EXPECT_TRUE(HasEntryTexture(kDropFacingSide));
    // Only the facing side changes; materials 0 to 4 stay untextured.
    for (int material = 0; material < kDropFacingSide; ++material) {
        EXPECT_EQ(m_wall->GetTexture(material), nullptr) << material;
    }
    EXPECT_EQ(m_doc.GetDesignModified(), 1);
    EXPECT_TRUE(DragEnded());
    // A texture drop selects nothing.
    EXPECT_EQ(SelectedCount(), 0u);
    EXPECT_TRUE(m_messages.empty());

    // After one Undo the face has no texture and a tile width of 0, so the texture and its mapping
    // went in as a single step.
    m_doc.Undo();
    EXPECT_EQ(m_wall->GetTexture(kDropFacingSide), nullptr);
    EXPECT_EQ(m_wall->GetMappingRecord(kDropFacingSide).tileWidth, 0.0f);
}

TEST_F(HousViewTextureDropTest, CtrlCoversEveryFaceAndShiftKeepsTopAndBottom) {
    struct Case {
        const char* name;
        bool ctrlAtPress;
        bool ctrlKey;
        bool shiftKey;
        // Let go over the browser, which hands the drop to the view.
        bool handedOver;
        // Materials from this index up should carry the texture: 0 means all six, 2 means Shift
        // leaves materials 0 and 1, and kDropFacingSide means the picked face alone.
        int firstCovered;
    };
    const Case cases[] = {
        {"Ctrl at release", false, true, false, false, 0},
        {"Shift at release", false, false, true, false, 2},
        {"drag started with Ctrl, handed over", true, false, false, true, 0},
        {"plain drag, handed over", false, false, false, true, kDropFacingSide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every side is cleared before each case, so textures from the case before do not count.
        for (int material = 0; material < kSideCount; ++material) {
            m_wall->SetMaterialTexture(kWallObjectType, material, C3DObject::kNoTextureName,
                                       nullptr);
        }
        // ctrlAtPress is Ctrl held when the drag starts; in the handed-over case this flag alone
        // makes the drop cover every face.
        StartTextureDrag(m_doc.GetPlacement(), m_entry, c.ctrlAtPress);
        if (c.handedOver) {
            // The path a release over the browser takes: the drop reaches the view without a mouse
            // event.
            m_view->DropLibraryEntry(WallPoint().x, WallPoint().y);
        } else {
            Mouse(wxEVT_LEFT_UP, WallPoint(), false, c.ctrlKey, c.shiftKey);
        }
        for (int material = 0; material < kSideCount; ++material) {
            EXPECT_EQ(HasEntryTexture(material), material >= c.firstCovered) << material;
        }
        EXPECT_TRUE(DragEnded());
    }
}

// Whichever way a drop textures the wall, the attribute sheet hears of it
// once, so that a materials page open on the wall lists the new textures; a
// drop beside the wall tells it nothing.
TEST_F(HousViewTextureDropTest, TheSheetHearsOfEachObjectADropTextured) {
    struct Case {
        const char* name;
        wxPoint at;
        bool ctrlKey;
        bool shiftKey;
        std::size_t told;
    };
    // The point 2, 2 lies near the window's corner, away from the wall, so nothing is textured and
    // the sheet is not told.
    const Case cases[] = {
        {"plain", WallPoint(), false, false, 1},
        {"Ctrl", WallPoint(), true, false, 1},
        {"Shift", WallPoint(), false, true, 1},
        {"beside the wall", wxPoint(2, 2), false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Textures are not cleared between cases, so Ctrl and Shift drops re-texture faces that
        // already carry the entry and must still tell the sheet once.
        m_sheets.textured.clear();
        StartTextureDrag(m_doc.GetPlacement(), m_entry, false);
        Mouse(wxEVT_LEFT_UP, c.at, false, c.ctrlKey, c.shiftKey);
        // Asserted, not expected, so front is never read from an empty vector.
        ASSERT_EQ(m_sheets.textured.size(), c.told);
        if (c.told != 0) {
            EXPECT_EQ(m_sheets.textured.front(), m_wall);
        }
    }
}

// Each case sets one barrier, drops straight through DropLibraryEntry, and checks that nothing
// changed yet the drag state was still cleared; both barriers are lifted at the end so the next
// case sees only its own.
TEST_F(HousViewTextureDropTest, DropsWhileBusyOrBlockedApplyNothingAndEndTheDrag) {
    const struct {
        const char* name;
        int busy;
        bool blocked;
    } cases[] = {{"busy", 1, false}, {"input blocked", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.SetBusy(c.busy);
        m_view->SetInputBlocked(c.blocked);
        StartTextureDrag(m_doc.GetPlacement(), m_entry, false);
        m_view->DropLibraryEntry(WallPoint().x, WallPoint().y);
        EXPECT_EQ(m_wall->GetTexture(kDropFacingSide), nullptr);
        EXPECT_EQ(m_doc.GetDesignModified(), 0);
        EXPECT_TRUE(DragEnded());
        m_doc.SetBusy(0);
        m_view->SetInputBlocked(false);
    }
}

TEST_F(HousViewTextureDropTest, AClickOnATexturedFaceShowsItsTextureInTheOpenBrowser) {
    const std::vector<uint8_t> image = test_images::SmallBmp();
    // The facing side is textured directly, so no drag state is left behind when the clicks start.
    m_wall->ApplyTextureFile(kWallObjectType, kDropFacingSide, m_entry.filePath, image.data(),
                             static_cast<uint32_t>(image.size()), nullptr);
    // 150 along x is past the wall's half width of 80, so clicks there hit nothing.
    const wxPoint empty = WindowPoint(150, 0, 0);

    // A closed browser is not asked.
    Mouse(wxEVT_LEFT_DOWN, WallPoint(), true);
    Mouse(wxEVT_LEFT_UP, WallPoint(), false);
    EXPECT_TRUE(m_browser.selected.empty());

    m_browser.shown = true;
    // With the browser open an empty click still asks nothing; only the textured face sends its
    // path, once.
    Mouse(wxEVT_LEFT_DOWN, empty, true);
    Mouse(wxEVT_LEFT_UP, empty, false);
    EXPECT_TRUE(m_browser.selected.empty());
    Mouse(wxEVT_LEFT_DOWN, WallPoint(), true);
    Mouse(wxEVT_LEFT_UP, WallPoint(), false);
    EXPECT_EQ(m_browser.selected, std::vector<std::string>{m_entry.filePath});
}

TEST_F(HousViewTextureDropTest, ATextureLetGoOverTheTileEditorGoesThereAndNotOntoTheWall) {
    FakeTileEditor editor;
    m_doc.SetTilePatternLink(&editor);
    // The editor works in screen coordinates, so the release point it should get is the window
    // point converted.
    const wxPoint screen = m_view->ClientToScreen(WallPoint());

    StartTextureDrag(m_doc.GetPlacement(), m_entry, false);
    Mouse(wxEVT_LEFT_UP, WallPoint(), false);
    EXPECT_EQ(editor.relayed, std::vector<wxPoint>{screen});
    EXPECT_EQ(m_wall->GetTexture(kDropFacingSide), nullptr);
    EXPECT_EQ(m_doc.GetDesignModified(), 0);
    // The drag ends even though the release went to the editor and nothing reached the wall.
    EXPECT_TRUE(DragEnded());

    // Without a drag the release is the view's own, and it selects.
    editor.relayed.clear();
    Mouse(wxEVT_LEFT_DOWN, WallPoint(), true);
    Mouse(wxEVT_LEFT_UP, WallPoint(), false);
    EXPECT_TRUE(editor.relayed.empty());
    EXPECT_EQ(SelectedCount(), 1u);

    // With the editor elsewhere the texture lands on the wall.
    editor.shown = false;
    StartTextureDrag(m_doc.GetPlacement(), m_entry, false);
    Mouse(wxEVT_LEFT_UP, WallPoint(), false);
    EXPECT_TRUE(editor.relayed.empty());
    EXPECT_TRUE(HasEntryTexture(kDropFacingSide));
    // Unhooks the editor before the local object goes out of scope.
    m_doc.SetTilePatternLink(nullptr);
}

}  // namespace
