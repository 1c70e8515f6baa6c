/*
 * Drives CTilePatternEditor as its window would. A texture drag left in the LibraryPlacement
 * fields drops as a tile. The text fields show positions and sizes. Zoom and scroll map view
 * points back to the canvas, and offset fractions become lengths. Saving asks for a path through a
 * replaceable file-name handler. Refused sizes and too-large patterns post messages, which
 * RecordedMessages captures. DragTexture fills the placement's pending fields, and the editor
 * takes them on a drop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TileImages.h"
#include "document/DocumentRecords.h"
#include "library/tiles/TilePatternEditor.h"
#include "objects/TextureMappingRecord.h"
#include "support/RecordedMessages.h"
#include "support/TempFolder.h"

using namespace tiles;

namespace {

// A texture of w x h cm dragged from the browser, as its drag leaves the
// document's fields.
void DragTexture(LibraryPlacement& placement, float w, float h, image::Color colour) {
    // The drag carries a 4 by 4 BMP in memory and a mapping record whose tile size, in cm, becomes
    // the tile's size.
    placement.textureDrag = 1;
    placement.pendingTexturePath = "/library/t.bmp";
    placement.pendingTextureImage =
        std::make_shared<const std::vector<std::uint8_t>>(SolidBmp(4, 4, colour));
    auto mapping = std::make_shared<TextureMappingRecord>();
    mapping->tileWidth = w;
    mapping->tileHeight = h;
    placement.pendingMapping = mapping;
}

// While it lives, this object records each file-name request and returns the fixed answer. Its
// destructor removes the handler, so later tests do not get it.
class FileNameAnswer {
public:
    explicit FileNameAnswer(std::optional<std::string> answer) {
        SetFileNameHandler([this, answer](const FileNameRequest& request) {
            asked.push_back(request);
            return answer;
        });
    }
    ~FileNameAnswer() { SetFileNameHandler({}); }
    std::vector<FileNameRequest> asked;
};

}  // namespace

TEST(TilePatternEditor, ADraggedTextureDropsAsATileOfItsSizeAndEndsTheDrag) {
    LibraryPlacement placement;
    CTilePatternEditor editor(placement);
    DragTexture(placement, 30.0f, 20.0f, {200, 0, 0});
    // Moving the mouse during the drag fills the fields with the drop point and the tile size,
    // with one decimal place.
    editor.MouseMove(50, 60, true);
    EXPECT_EQ(editor.Fields().x, "50");
    EXPECT_EQ(editor.Fields().width, "30.0");
    EXPECT_EQ(editor.Fields().height, "20.0");
    editor.LeftUp();
    ASSERT_EQ(editor.Pattern().Tiles().size(), 1u);
    const PatternTile& tile = *editor.Pattern().Tiles()[0];
    EXPECT_EQ(tile.rect.left, 50);
    // The bottom, 80, is the drop y of 60 plus the 20 cm height.
    EXPECT_EQ(tile.rect.bottom, 80);
    // 30 cm composes to 300 pixels, just as 12 by 8 cm saves as 120 by 80 in the save test.
    EXPECT_EQ(tile.composed.GetWidth(), 300);
    // The drop ends the drag and lets go of the pending image.
    EXPECT_EQ(placement.textureDrag, 0);
    EXPECT_FALSE(placement.pendingTextureImage);

    // Zoomed and scrolled, a view point maps back to the canvas.
    editor.SetZoom(1);
    EXPECT_EQ(editor.ViewSize(), 800);
    EXPECT_EQ(editor.ScrollRange(), 400);
    editor.SetScroll(60, 100);
    // The click lands on the tile, which becomes selected, and the y field shows its top, 60.
    editor.LeftDown(60, 40);
    EXPECT_EQ(editor.Pattern().Selected(), &tile);
    EXPECT_EQ(editor.Fields().y, "60");
}

TEST(TilePatternEditor, ThirdOfANinetyCentimetrePatternIsThirty) {
    LibraryPlacement placement;
    CTilePatternEditor editor(placement);
    DragTexture(placement, 90.0f, 20.0f, {0, 0, 200});
    editor.DropAt(0, 0);
    ASSERT_EQ(editor.Pattern().Tiles().size(), 1u);
    // One third of the 90 cm width is 30.0.
    editor.SetOffsetFraction(0.33333334f);
    EXPECT_EQ(editor.Fields().offset, "30.0");
    editor.SetArrangement(1);
    // In arrangement 1, a quarter gives 5.0, which is a quarter of the 20 cm height.
    editor.SetOffsetFraction(0.25f);
    EXPECT_EQ(editor.Fields().offset, "5.0");
    EXPECT_FALSE(editor.NextEnabled());
    editor.SetArrangement(2);
    EXPECT_FALSE(editor.OffsetControlsEnabled());
}

TEST(TilePatternEditor, SaveAsksForThePathAndReportsAFailedWrite) {
    LibraryPlacement placement;
    CTilePatternEditor editor(placement);
    TempFolder folder;
    RecordedMessages messages;
    {
        FileNameAnswer answer((folder.Path() / "p.bmp").string());
        // With no tiles, saving fails before any prompt is shown.
        EXPECT_FALSE(editor.SavePattern());  // nothing to save, nothing asked
        EXPECT_TRUE(answer.asked.empty());

        DragTexture(placement, 12.0f, 8.0f, {0, 150, 0});
        editor.DropAt(0, 0);
        EXPECT_TRUE(editor.SavePattern());
        ASSERT_EQ(answer.asked.size(), 1u);
        EXPECT_EQ(answer.asked[0].defaultName, "test.bmp");
        image::CImage saved;
        ASSERT_TRUE(saved.Load((folder.Path() / "p.bmp").string()));
        EXPECT_EQ(saved.GetWidth(), 120);
        EXPECT_EQ(saved.GetHeight(), 80);
    }
    // A successful save posts no message.
    EXPECT_TRUE(messages.texts.empty());
    {
        // The folder "missing" does not exist, so the write fails. One message reports it, and the
        // editor does not create the folder.
        FileNameAnswer answer((folder.Path() / "missing" / "p.bmp").string());
        EXPECT_FALSE(editor.SavePattern());
    }
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("無法儲存"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

TEST(TilePatternEditor, RefusedSizesAndPatternsSayWhy) {
    LibraryPlacement placement;
    CTilePatternEditor editor(placement);
    RecordedMessages messages;
    // A texture without a tile size cannot become a tile.
    DragTexture(placement, 0.0f, 0.0f, {0, 150, 0});
    editor.DropAt(10, 10);
    EXPECT_TRUE(editor.Pattern().Tiles().empty());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], kBadTileSize);

    DragTexture(placement, 60.0f, 30.0f, {0, 150, 0});
    editor.DropAt(0, 0);
    editor.Fields().offsetOn = true;
    // With the offset on and set to 0.01 on a 60 cm tile, the mode 1 preview is refused as too
    // large.
    editor.Fields().offset = "0.01";
    editor.SetMode(1);
    EXPECT_FALSE(editor.Preview().image.IsValid());
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[1], kPatternTooLarge);

    editor.SetMode(0);
    editor.LeftDown(5, 5);
    ASSERT_NE(editor.Pattern().Selected(), nullptr);
    // A width of 1e9 is refused, and the selected tile keeps its 60 cm width.
    editor.Fields().width = "1e9";
    editor.Apply();
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_EQ(messages.texts[2], kBadTileSize);
    EXPECT_FLOAT_EQ(editor.Pattern().Selected()->width, 60.0f);
}
