/*
 * Tests for CModelAttr2, the materials page, which lists an object's materials by texture,
 * previews them and edits textures, tiling, seams, transparency and colours. Most tests run on a
 * chair placed in SetUp with two materials, with the page opened on material 1. A new texture, a
 * dropped texture, the defaults, hollowness and colour choices are each expected to add one undo
 * step. MaterialsPageSheet lets a photo replacement close the page when its photo leaves.
 * ModelAttr2SharedTextureTest dresses three walls with one cached plaster texture and renders
 * frames between seam edits, then checks that a seam on one face leaves the shared texture
 * untouched for the others.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/AttributeSheetLink.h"
#include "foundation/ActiveDocument.h"
#include "foundation/ColorConversion.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "library/ModelAttr2.h"
#include "library/placing/LibraryPlacing.h"
#include "library/placing/PlacingFixture.h"
#include "objects/HistoryRecord.h"
#include "objects/MaterialFileReader.h"
#include "objects/TextureCacheEntry.h"
#include "objects/WallObject.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/TextureBmp.h"
#include "support/PictureStatistics.h"

namespace {

using placing_test::PlacingTest;
using Size = CModelAttr2::Size;

constexpr const char* kModelAttr2Chair = "扶手椅.qvx";  // upholstery on walnut legs

class ModelAttr2Test : public PlacingTest {
protected:
    // Fails SetUp unless the chair has exactly two materials, since each test reads or edits rows
    // 0 and 1.
    void SetUp() override {
        PlacingTest::SetUp();
        ModelCatalogEntry entry = ModelEntry(kModelAttr2Chair);
        chair = PlaceModelEntry(*doc, entry, Drop(500.0f, -300.0f, 0.0f, 0), {}).placed;
        ASSERT_NE(chair, nullptr);
        ASSERT_EQ(chair->GetMaterialCount(), 2);
        page.SetObject(doc.get(), chair);
        // Opens on material 1, the second row, which the first test confirms as the current
        // material.
        page.Open(1);
    }

    // A picture of our own making to lay on a material.
    std::string Picture(const std::string& name) {
        // Writes a 16 x 16 bitmap under the fixture's "mine" folder and returns its full path,
        // because the page refuses relative and missing paths.
        const std::filesystem::path path = PathOf("mine") / name;
        placing_test::WriteBmp(path, 16, 16);
        return path.string();
    }

    C3DObject* chair = nullptr;
    CModelAttr2 page;
};

TEST_F(ModelAttr2Test, OpensOnThePickedMaterialListedByItsTexture) {
    EXPECT_EQ(page.GetCurrentMaterial(), 1);
    EXPECT_EQ(page.GetRows(), (std::vector<std::string>{"布料.qvp", "胡桃木.qvp"}));
    // Transparency shows as "1.00", two decimals, for the opened material.
    EXPECT_EQ(page.Values().transparency, "1.00");
    // Furniture is laid unfolded; "預設" brings back its library look.
    EXPECT_FALSE(page.IsTiledEnabled());
    EXPECT_TRUE(page.IsDefaultEnabled());
    EXPECT_FALSE(page.AreTileControlsEnabled());
}

// The preview shows the picture the material is drawn with, not a flat or
// black square.
TEST_F(ModelAttr2Test, ATexturedMaterialPreviewsItsPicture) {
    // Each row's preview is compared with the picture decoded from its .qvp file: the same width,
    // mean colours within 4 per channel, and enough contrast to rule out a flat square.
    for (const auto& [row, file] :
         {std::pair{0, "STexture/家具/布料.qvp"}, std::pair{1, "STexture/家具/胡桃木.qvp"}}) {
        SCOPED_TRACE(file);
        page.SelectMaterial(row);
        image::CImage preview;
        ASSERT_TRUE(DecodePicture(page.GetPreviewBitmap(), preview));
        MaterialFileRecord record;
        ASSERT_TRUE(LoadMaterialFile(PathOf(file).string(), record, kMaterialFileQvp, true));
        image::CImage picture;
        ASSERT_TRUE(DecodePicture(record.data, picture));
        EXPECT_EQ(preview.GetWidth(), picture.GetWidth());
        const std::array<double, 3> expected = MeanColour(picture);
        const std::array<double, 3> shown = MeanColour(preview);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(shown[c], expected[c], 4.0) << "channel " << c;
        }
        EXPECT_GT(ColourContrast(preview), 15) << "a flat colour";
    }
}

TEST_F(ModelAttr2Test, APlainMaterialPreviewsInItsOwnColour) {
    // Drops the texture first so the preview must come from the diffuse colour alone.
    page.DeleteTexture();
    gfx::Material material = chair->GetMaterial(1);
    material.diffuse = {0.8f, 0.4f, 0.2f, 1.0f};
    chair->SetMaterial(1, material);
    page.SelectMaterial(1);
    const std::vector<uint8_t> preview = page.GetPreviewBitmap();
    // A 24-bit .bmp: every pixel (B, G, R) from the header's data offset on.
    ASSERT_GT(preview.size(), 54u);
    ASSERT_EQ(preview[0], 'B');
    ASSERT_EQ(preview[1], 'M');
    // The pixel data offset is stored little-endian at bytes 10 and 11.
    const size_t offset = preview[10] | (preview[11] << 8);
    ASSERT_LT(offset + 3, preview.size());
    // Checks the first pixel and one at the end of the data. Diffuse (0.8, 0.4, 0.2) scales to
    // (204, 102, 51), stored in B, G, R order as 51, 102, 204.
    for (size_t at : {offset, preview.size() - 3 - (preview.size() - offset) % 4}) {
        EXPECT_EQ(preview[at], 51) << at;
        EXPECT_EQ(preview[at + 1], 102) << at;
        EXPECT_EQ(preview[at + 2], 204) << at;
    }
}

TEST_F(ModelAttr2Test, ANewTextureIsOneStepThatUndoTakesBack) {
    gfx::Texture* walnut = chair->GetTexture(1);
    ASSERT_NE(walnut, nullptr);
    const std::string file = Picture("oak.bmp");
    const std::size_t steps = doc->HistoryList(0).size();
    ASSERT_TRUE(page.SetTextureFile(file));
    EXPECT_NE(chair->GetTexture(1), nullptr);
    // The object stores the full path, while the row shows only the file name.
    EXPECT_EQ(chair->GetTextureNames()[1], file);
    EXPECT_EQ(page.GetRows()[1], "oak.bmp");
    EXPECT_FALSE(page.GetPreviewBitmap().empty());
    EXPECT_EQ(doc->GetDesignModified(), 1);

    doc->Undo();
    // Undo must bring back the same walnut texture object, not a reload of it, and remove exactly
    // the one step.
    EXPECT_EQ(chair->GetTexture(1), walnut);
    EXPECT_EQ(chair->GetTextureNames()[1], "胡桃木.qvp");
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
    doc->Redo();
    EXPECT_NE(chair->GetTexture(1), walnut);
    EXPECT_NE(chair->GetTexture(1), nullptr);
    EXPECT_EQ(chair->GetTextureNames()[1], file);
}

TEST_F(ModelAttr2Test, OnlyATexturedMaterialIsWrittenForTheImageEditor) {
    const std::filesystem::path folder = PathOf("cache/outtemp");
    page.DeleteTexture();
    EXPECT_FALSE(page.WritePreviewFile(folder).has_value());
    // Without a texture nothing is written, not even an empty tmpbmp.bmp.
    EXPECT_FALSE(std::filesystem::exists(folder / "tmpbmp.bmp"));
    ASSERT_TRUE(page.SetTextureFile(Picture("oak.bmp")));
    const std::optional<std::string> written = page.WritePreviewFile(folder);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, (folder / "tmpbmp.bmp").string());
    // The written file starts with "BM", the bitmap signature.
    EXPECT_EQ(ReadBytes(*written).substr(0, 2), "BM");
}

TEST_F(ModelAttr2Test, RefusedTextureFilesChangeNothing) {
    gfx::Texture* walnut = chair->GetTexture(1);
    const std::size_t steps = doc->HistoryList(0).size();
    // A relative path and a missing file are each turned down, and the row keeps its walnut name.
    EXPECT_FALSE(page.SetTextureFile("mine/oak.bmp"));
    EXPECT_FALSE(page.SetTextureFile(PathOf("missing.bmp").string()));
    EXPECT_EQ(page.GetRows()[1], "胡桃木.qvp");

    // A name too long for the stored 54 bytes is turned down with a message.
    chosenFile = Picture(std::string(27, 'a') + std::string(27, 'b') + ".bmp");
    page.ChooseExternalTexture();
    EXPECT_EQ(messages, (std::vector<std::string>{"檔名過長,可使用中文27個字,或英文54個字."}));
    EXPECT_EQ(chair->GetTexture(1), walnut);
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
    ASSERT_EQ(fileRequests.size(), 1u);
    // The file dialog is asked once, with this filter of .qvp, .bmp, .jpg and .tga files.
    EXPECT_EQ(fileRequests[0].filter,
              "map File (*.qvp;*.bmp;*.jpg;*.tga)|*.qvp;*.bmp;*.jpg;*.tga||");

    chosenFile = Picture(std::string(53, 'c') + ".bmp");
    page.ChooseExternalTexture();
    EXPECT_NE(chair->GetTexture(1), walnut);
}

TEST_F(ModelAttr2Test, DroppingATextureAndTakingTheDefaultsAreUndoable) {
    ASSERT_TRUE(page.SetTextureFile(Picture("oak.bmp")));
    gfx::Texture* oak = chair->GetTexture(1);
    page.DeleteTexture();
    EXPECT_EQ(chair->GetTexture(1), nullptr);
    // With no texture the row falls back to "材質" and the tile width shows "0.0".
    EXPECT_EQ(page.GetRows()[1], "材質");
    EXPECT_EQ(page.Values().tileWidth, "0.0");
    doc->Undo();
    EXPECT_EQ(chair->GetTexture(1), oak);
    EXPECT_EQ(chair->GetTextureNames()[1], PathOf("mine/oak.bmp").string());

    // The library's texture comes back.
    page.RefreshMaterialList();
    page.RestoreDefaults();
    EXPECT_NE(chair->GetTexture(1), nullptr);
    EXPECT_NE(chair->GetTexture(1), oak);
    EXPECT_EQ(page.GetRows()[1], "胡桃木.qvp");
    doc->Undo();
    // The defaults step undoes alone, giving back the same oak texture object.
    EXPECT_EQ(chair->GetTexture(1), oak);
}

TEST_F(ModelAttr2Test, AHollowChangeIsUndoneInOneStep) {
    gfx::Texture* walnut = chair->GetTexture(1);
    ASSERT_TRUE(page.SetTextureFile(Picture("lace.bmp")));
    gfx::Texture* solid = chair->GetTexture(1);
    const std::size_t steps = doc->HistoryList(0).size();
    // Hollow sets blend to 1 and rebuilds the texture, and one undo reverts both together.
    page.SetHollow(true);
    EXPECT_EQ(chair->GetBlend(), 1);
    // The texture is made again with its colour key.
    EXPECT_NE(chair->GetTexture(1), solid);
    EXPECT_NE(chair->GetTexture(1), nullptr);

    doc->Undo();
    EXPECT_EQ(chair->GetBlend(), 0);
    EXPECT_EQ(chair->GetTexture(1), solid);
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
    // The second undo takes back SetTextureFile and returns the walnut texture.
    doc->Undo();
    EXPECT_EQ(chair->GetTexture(1), walnut);
}

TEST_F(ModelAttr2Test, TiledOffsetsAreStoredPerTile) {
    // Apply-at-once is off so each case's fields reach the material only through the explicit
    // Apply.
    page.SetApplyAtOnce(false);
    struct Case {
        const char* tileWidth;
        const char* tileHeight;
        int mode;
        float offsetU;
        float offsetV;
        int storedMode;
    };
    const Case cases[] = {
        {"50.0", "25.0", 1, 0.2f, 0.4f, 1},
        // Without a tile size the offsets are kept as typed and the
        // texture is laid unfolded.
        {"0.0", "25.0", 1, 10.0f, 0.4f, 0},
        {"0.0", "0.0", 0, 10.0f, 10.0f, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.tileWidth);
        page.Values().tileWidth = test.tileWidth;
        page.Values().tileHeight = test.tileHeight;
        page.Values().mode = test.mode;
        page.Values().offsetU = "10.0";
        page.Values().offsetV = "10.0";
        ASSERT_TRUE(page.Apply());
        const TextureMappingRecord stored = chair->GetMappingRecord(1);
        EXPECT_FLOAT_EQ(stored.offsetU, test.offsetU);
        EXPECT_FLOAT_EQ(stored.offsetV, test.offsetV);
        EXPECT_EQ(stored.tileFlag, test.storedMode);
        // Shown again in centimetres.
        page.OnSelchangeMaterialList();
        EXPECT_EQ(page.Values().offsetU, "10.0");
    }
}

TEST_F(ModelAttr2Test, ANewSeamParksTheTextureUntilTheNextMaterialIsChosen) {
    ASSERT_TRUE(page.SetTextureFile(Picture("tile.bmp")));
    gfx::Texture* tile = chair->GetTexture(1);
    // The texture starts in the scene's cache under the picture's name.
    ASSERT_NE(scene->GetTextureCache().FindEntry(tile), nullptr);
    page.Values().mode = 1;
    page.Values().tileWidth = "10.0";
    page.Values().tileHeight = "10.0";
    page.Values().seams = true;
    page.Values().seamWidth = "0.5";
    ASSERT_TRUE(page.Apply());
    // Out of the cache, so that the next load builds it with the seam; the
    // material still draws with it meanwhile.
    EXPECT_EQ(scene->GetTextureCache().FindEntry(tile), nullptr);
    ASSERT_NE(doc->TextureCache(), nullptr);
    EXPECT_EQ(doc->TextureCache()->GetTexture(), tile);
    EXPECT_EQ(chair->GetTexture(1), tile);

    page.SelectMaterial(0);
    // Choosing another material returns the parked texture to the scene's cache under "tile.bmp"
    // and clears the parked slot.
    EXPECT_EQ(doc->TextureCache(), nullptr);
    const TextureCacheEntry* back = scene->GetTextureCache().FindEntry(tile);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "tile.bmp");
    // An unchanged seam parks nothing.
    page.SelectMaterial(1);
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(doc->TextureCache(), nullptr);
}

TEST_F(ModelAttr2Test, ChoosingTilesWithoutATileSizeDoesNotApply) {
    const std::size_t steps = doc->HistoryList(0).size();
    page.Values().tileWidth = "0.0";
    // With a tile width of 0, choosing tiles adds no history step; with 40 x 20 it sets the tile
    // flag.
    page.SetMode(1);
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
    page.Values().tileWidth = "40.0";
    page.Values().tileHeight = "20.0";
    page.SetMode(1);
    EXPECT_EQ(chair->GetMappingRecord(1).tileFlag, 1);
}

TEST_F(ModelAttr2Test, RefusedEntriesComeBackAsTheyWere) {
    page.SetApplyAtOnce(false);
    // A seam width of 150 is refused, and the field goes back to the 2.5 last committed.
    page.Values().seamWidth = "2.5";
    page.CommitSeamSize(Size::Width);
    page.Values().seamWidth = "150";
    page.CommitSeamSize(Size::Width);
    EXPECT_EQ(page.Values().seamWidth, "2.5");

    page.Values().tileWidth = "30.0";
    page.CommitTileSize(Size::Width);
    // Zero, negative, 0.04 and non-numeric tile widths each bring back 30, written without the
    // decimal as "30".
    for (const char* typed : {"0", "-4", "0.04", "x"}) {
        page.Values().tileWidth = typed;
        page.CommitTileSize(Size::Width);
        EXPECT_EQ(page.Values().tileWidth, "30") << typed;
    }

    // Transparency outside 0 to 1, 1.2 or -0.5 here, goes back to "1.00".
    for (const char* typed : {"1.2", "-0.5"}) {
        page.Values().transparency = typed;
        page.CommitTransparency();
        EXPECT_EQ(page.Values().transparency, "1.00") << typed;
    }
}

TEST_F(ModelAttr2Test, TileSizesKeepTheirProportionsAndStayAboveNothing) {
    page.SetApplyAtOnce(false);
    page.Values().tileWidth = "40.0";
    page.Values().tileHeight = "20.0";
    // Apply then reloading the row stores the 40 x 20 tile, whose 2:1 ratio the edits below keep.
    ASSERT_TRUE(page.Apply());
    page.OnSelchangeMaterialList();
    page.Values().tileWidth = "60.0";
    // Width 60 keeps the 2:1 ratio, so height becomes 30. A spin to 61 gives 30.5.
    page.CommitTileSize(Size::Width);
    EXPECT_EQ(page.Values().tileHeight, "30.0");
    page.SpinTileSize(Size::Width, 1);
    EXPECT_EQ(page.Values().tileWidth, "61.0");
    EXPECT_EQ(page.Values().tileHeight, "30.5");

    page.Values().tileWidth = "1.0";
    page.Values().tileHeight = "1.0";
    // A spin that would take the width below 1.0 leaves it at 1.0.
    page.SpinTileSize(Size::Width, -1);
    EXPECT_EQ(page.Values().tileWidth, "1.0");
}

TEST_F(ModelAttr2Test, TransparencyAndColoursReachTheMaterial) {
    page.Values().transparency = "0.4";
    page.CommitTransparency();
    // Transparency goes into the diffuse alpha, and any alpha below 1 makes the object
    // translucent.
    EXPECT_FLOAT_EQ(chair->GetMaterial(1).diffuse.a, 0.4f);
    EXPECT_EQ(chair->IsTranslucent(), 1);

    CScopedDialogRunner<ColourChoice> colours([](ColourChoice& choice) {
        choice.colour = draw::Rgb(255, 0, 0);
        return true;
    });
    page.ChooseSwatchColour(CModelAttr2::Swatch::Diffuse);
    EXPECT_FLOAT_EQ(chair->GetMaterial(1).diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(chair->GetMaterial(1).diffuse.g, 0.0f);
    // One undo takes back only the colour, a step of its own; the transparency of 0.4 stays.
    doc->Undo();
    EXPECT_FLOAT_EQ(chair->GetMaterial(1).diffuse.a, 0.4f);
    EXPECT_NE(chair->GetMaterial(1).diffuse.g, 0.0f);
}

// Each colour dialog starts on the colour its swatch shows, the one chosen
// last included.
TEST_F(ModelAttr2Test, ColourDialogsStartOnTheirSwatchesColour) {
    using Swatch = CModelAttr2::Swatch;
    std::vector<std::optional<draw::COLORREF>> starts;
    draw::COLORREF answer = 0;
    // Records the start colour of each dialog opening and answers with `answer`, which each swatch
    // pass sets before opening.
    CScopedDialogRunner<ColourChoice> colours([&](ColourChoice& choice) {
        starts.push_back(choice.start);
        choice.colour = answer;
        return true;
    });
    const std::pair<Swatch, draw::COLORREF> swatches[] = {
        {Swatch::Ambient, draw::Rgb(255, 0, 0)},
        {Swatch::Diffuse, draw::Rgb(0, 255, 0)},
        {Swatch::Specular, draw::Rgb(0, 0, 255)},
        {Swatch::Emissive, draw::Rgb(255, 255, 0)},
    };
    for (const auto& [swatch, chosen] : swatches) {
        const gfx::ColorValue shown = page.Values().swatches[static_cast<std::size_t>(swatch)];
        answer = chosen;
        // Opened twice: the first start is the swatch's shown colour and the second is the colour
        // just chosen.
        page.ChooseSwatchColour(swatch);
        page.ChooseSwatchColour(swatch);
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_EQ(starts[0], ColorValueToColorRef(shown));
        EXPECT_EQ(starts[1], chosen);
        starts.clear();
    }
    // The seam colour dialog likewise starts on the field's colour and then on the last answer.
    page.Values().seamColour = draw::Rgb(9, 8, 7);
    answer = draw::Rgb(1, 2, 3);
    page.ChooseSeamColour();
    page.ChooseSeamColour();
    EXPECT_EQ(starts,
              (std::vector<std::optional<draw::COLORREF>>{draw::Rgb(9, 8, 7), draw::Rgb(1, 2, 3)}));
}

TEST_F(ModelAttr2Test, ADialogThatOutlivesTheObjectChangesNothing) {
    CScopedDialogRunner<ColourChoice> colours([this](ColourChoice& choice) {
        // The object goes while the dialog is up.
        page.SetObject(nullptr, nullptr);
        choice.colour = draw::Rgb(0, 0, 255);
        return true;
    });
    const gfx::ColorValue before = chair->GetMaterial(1).diffuse;
    page.ChooseSwatchColour(CModelAttr2::Swatch::Diffuse);
    EXPECT_EQ(chair->GetMaterial(1).diffuse.b, before.b);
}

// The attribute sheet as the model sees it: the page lets go of an object
// that leaves the scene.
class MaterialsPageSheet : public IAttributeSheets {
public:
    explicit MaterialsPageSheet(CModelAttr2& page) : m_page(page) {}
    void OpenPropertySheet(C3DObject&, int) override {}
    void CloseSheet() override { m_page.SetObject(nullptr, nullptr); }
    // Only the object the page edits closes the page; nothing is counted here, and the test checks
    // the page's object instead.
    void ObjectLeaving(const CDesignObject* object) override {
        if (object == m_page.GetObject()) {
            CloseSheet();
        }
    }
    void RefreshAttributePages() override {}

private:
    CModelAttr2& m_page;
};

// "變更" on a photo: the photo browser replaces the picked photo's picture,
// and the page lays that picture on the material. The runner places as the
// browser's replace mode does.
TEST_F(ModelAttr2Test, ChangingAPhotoTakesThePictureTheBrowserPutInItsPlace) {
    struct Case {
        const char* name;
        bool placed;          // the browser's answer
        bool keepSize;        // "置換後大小不變"
        const char* picture;  // the page's photo shows
        bool bound;           // the page still edits it
    };
    // Cancelling keeps the poster. Keeping the size replaces the picture on the same photo. Not
    // keeping it places a new photo, and the old one keeps its poster while its page is let go.
    const Case cases[] = {
        {"the same photo with the new picture", true, true, "sea.bmp", true},
        {"cancelled", false, true, "poster.bmp", true},
        // The old photo left the scene and its sheet closed.
        {"a new photo in its place", true, false, "poster.bmp", false},
    };
    const PictureCatalogEntry poster = PictureEntry("海報/poster.bmp", 64, 48);
    const PictureCatalogEntry sea = PictureEntry("海報/sea.bmp", 64, 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C3DObject* photo = PlacePhotoEntry(*doc, poster, Drop(300.0f, -400.0f, 0.0f, 1), {});
        ASSERT_NE(photo, nullptr);
        // No photo picked or selected yet.
        doc->SetCurrentPhoto(nullptr);
        scene->DeselectAll(kPhotoObjectType);
        CModelAttr2 photoPage;
        MaterialsPageSheet sheet(photoPage);
        doc->SetAttributeSheets(&sheet);
        photoPage.SetObject(doc.get(), photo);
        photoPage.Open(0);
        ASSERT_EQ(photoPage.GetRows(), std::vector<std::string>{"poster.bmp"});
        EXPECT_TRUE(photoPage.IsChangeEnabled());

        bool asked = false;
        CScopedDialogRunner<PhotoReplaceRequest> browser([&](PhotoReplaceRequest&) {
            asked = true;
            // The browser starts on the page's photo, picked and selected.
            EXPECT_EQ(doc->GetCurrentPhoto(), photo);
            EXPECT_EQ(scene->Selected(kPhotoObjectType), std::vector<CDesignObject*>{photo});
            if (!c.placed) {
                return false;
            }
            LibraryPlacingOptions replace;
            // Mode 1 places as a replacement of the selected photo, as the browser's replace mode
            // does.
            replace.mode = 1;
            replace.keepSize = c.keepSize;
            return PlacePhotoEntry(*doc, sea, {}, replace) != nullptr;
        });
        photoPage.ChooseLibraryTexture();
        // Detached before the checks so the local sheet does not outlive the document's link to
        // it.
        doc->SetAttributeSheets(nullptr);
        EXPECT_TRUE(asked);
        EXPECT_EQ(photoPage.GetObject() != nullptr, c.bound);
        const std::string picture =
            std::string(c.picture) == "sea.bmp" ? sea.filePath : poster.filePath;
        EXPECT_EQ(photo->GetTextureNames()[0], picture);
        EXPECT_NE(photo->GetTexture(0), nullptr);
        if (c.bound) {
            EXPECT_EQ(photoPage.GetRows()[0], c.picture);
            EXPECT_EQ(photoPage.GetPaths()[0], picture);
        }
        // No case may post a message; the streamed front message is only read when the list is not
        // empty.
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

// Three walls dressed as the sample room's are: every face of every wall
// wears the one plaster texture the scene's cache holds, tiled 100 x 100,
// and the frames are drawn with the faces merged.
class ModelAttr2SharedTextureTest : public PlacingTest {
protected:
    void SetUp() override {
        PlacingTest::SetUp();
        // The scene draws only for the document of the active window.
        SetActiveHousDocAccessor([this] { return doc.get(); });
        // The wall bar's top, bottom and thickness fields set the height and thickness of each
        // wall the outline adds.
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "15");
        const std::string path = PathOf("STexture/粉刷/plaster-white.qvp").string();
        TextureMappingRecord tiled;
        tiled.tileFlag = 1;
        tiled.tileWidth = 100.0f;
        tiled.tileHeight = 100.0f;
        // Three walls 15 wide and 300 deep at x 0, 200 and 400; every face is tiled 100 x 100 and
        // takes its texture from the scene by the same path.
        for (const float x : {0.0f, 200.0f, 400.0f}) {
            CWallObject* wall =
                scene->AddWallFromOutline({{x, 0}, {x, -300}, {x + 15, -300}, {x + 15, 0}});
            ASSERT_NE(wall, nullptr);
            for (int i = 0; i < wall->GetMaterialCount(); ++i) {
                wall->TextureNames()[static_cast<std::size_t>(i)] = path;
                wall->ApplyTextureMapping(i, tiled, false);
                wall->SetTexture(i, scene->GetTextureOrWarn(path, 0, &tiled));
            }
            walls.push_back(wall);
        }
        // The setup stops unless every face of every wall holds this one cached plaster texture.
        plaster = walls[0]->GetTexture(0);
        ASSERT_NE(plaster, nullptr);
        ASSERT_NE(scene->GetTextureCache().FindEntry(plaster), nullptr);
        for (const CWallObject* wall : walls) {
            for (int i = 0; i < wall->GetMaterialCount(); ++i) {
                ASSERT_EQ(wall->GetTexture(i), plaster) << i;
            }
        }
        // Kept as .bmp bytes so later checks can compare each face's texture with its original
        // picture.
        plasterPicture = Picture(plaster);
        ASSERT_FALSE(plasterPicture.empty());
    }

    void TearDown() override {
        SetActiveHousDocAccessor({});
        PlacingTest::TearDown();
    }

    static std::vector<uint8_t> Picture(gfx::Texture* texture) {
        std::vector<uint8_t> file;
        // Saves the texture's current contents to .bmp bytes; a failed save fails the test and
        // yields an empty buffer.
        EXPECT_TRUE(gfx::Succeeded(gfx::SaveTextureToBmp(texture, &file)));
        return file;
    }

    // One frame of the scene: the merged faces are brought up to the walls
    // and mapped as occluders, which reads every texture they draw with.
    void Render() {
        gfx::Device& device = *m_device;
        device.Clear(gfx::kClearTarget, 0xFF000040, 1.0f, 0);
        device.BeginScene();
        device.SetRenderState(gfx::RenderState::ZEnable, 1);
        // Looks from (-600, 400, -150) toward (200, 130, -150) so the three walls are in view.
        device.SetTransform(gfx::TransformType::View,
                            gfx::MatrixLookAtLH({-600, 400, -150}, {200, 130, -150}, {0, 1, 0}));
        device.SetTransform(gfx::TransformType::Projection,
                            gfx::MatrixPerspectiveFovLH(1.5f, 1, 10, 5000));
        scene->RenderScene();
        device.EndScene();
    }

    std::vector<CWallObject*> walls;
    gfx::Texture* plaster = nullptr;
    std::vector<uint8_t> plasterPicture;
};

// New seams on one face take the texture out of the scene's cache while
// the other faces and walls still draw with it: each seam width, spun or
// typed, is drawn, and the plaster lives on through another material
// chosen and the page let go.
TEST_F(ModelAttr2SharedTextureTest, SeamEditsOnOneFaceLeaveTheSharedTextureToTheOthers) {
    CWallObject* wall = walls[1];
    {
        CModelAttr2 page;
        page.SetObject(doc.get(), wall);
        page.Open(0);
        ASSERT_TRUE(page.IsSeamBoxEnabled());
        Render();
        // A width spin up then down leaves the tile unchanged before seams are switched on.
        page.SpinTileSize(Size::Width, 1);
        page.SpinTileSize(Size::Width, -1);
        page.SetSeams(true);
        Render();
        // Seam width goes up two clicks and down two clicks, rendering at each width, and ends
        // back at 0.
        for (const int direction : {1, 1, -1, -1}) {
            SCOPED_TRACE(page.Values().seamWidth);
            page.SpinSeamSize(Size::Width, direction);
            Render();
        }
        EXPECT_EQ(wall->GetMappingRecord(0).seam.seamWidth, 0.0f);
        page.Values().seamWidth = "2.5";
        // A typed seam width of 2.5 reaches the face's mapping record.
        page.CommitSeamSize(Size::Width);
        EXPECT_EQ(wall->GetMappingRecord(0).seam.seamWidth, 2.5f);
        Render();
        page.SelectMaterial(1);
        // Choosing face 1 shows the plaster picture unchanged in the preview after the seam edits
        // on face 0.
        EXPECT_EQ(page.GetPreviewBitmap(), plasterPicture);
        Render();
    }
    Render();
    // The other two walls must still share the plaster pointer and give back its original picture.
    for (const CWallObject* other : {walls[0], walls[2]}) {
        for (int i = 0; i < other->GetMaterialCount(); ++i) {
            ASSERT_EQ(other->GetTexture(i), plaster) << i;
            EXPECT_EQ(Picture(other->GetTexture(i)), plasterPicture) << i;
        }
    }
    // The edited wall's other face still draws the original plaster picture.
    EXPECT_EQ(Picture(wall->GetTexture(1)), plasterPicture);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
