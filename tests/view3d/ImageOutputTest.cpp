/*
 * Tests rendering the scene of a frame into a picture file: after a file and a size are chosen,
 * the output renders tiles squared tiles under a progress window, saves each, joins them row by
 * row and resamples the join into the target. TestImageOutput overrides the save, join, resample
 * and free-space steps so each can fail or be watched. The fixture points XDG_CACHE_HOME at a
 * temporary folder, so a test can tell whether scratch folders were removed. The cases cover
 * picture sizes, tile geometry, each failing step and its message, refusals before any tile is
 * rendered, cancel and abort, and the mean of jittered frames.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "FrameFixture.h"
#include "foundation/DialogSeam.h"
#include "platform/image/Image.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"
#include "view3d/BitmapTileJoin.h"
#include "view3d/HousViewImageOutput.h"
#include "view3d/ImageOutputSizeRequest.h"

namespace {

// The output with steps that can be made to fail, and a copy of tile 0 kept.
class TestImageOutput : public CHousViewImageOutput {
public:
    using CHousViewImageOutput::CHousViewImageOutput;

    // Each flag makes its step report failure; for save and join the base step is then not run at
    // all.
    bool failSave = false;
    bool failJoin = false;
    bool failResample = false;
    // The disk as full as this.
    std::optional<std::uint64_t> freeBytes;
    // Runs at the start of ResampleTiles, after every tile is rendered, so a test can change the
    // target late.
    std::function<void()> beforeResample;
    // Tile files still beside the joined picture when it was resampled.
    int tilesAtResample = -1;
    // When set, tile 0 is copied here right after it is saved, since the scratch tiles are gone
    // once the output finishes.
    std::optional<std::filesystem::path> keepTile0;

protected:
    bool SaveTile(const std::filesystem::path& path, const std::vector<std::uint8_t>& frame,
                  int width, int height) override {
        if (failSave || !CHousViewImageOutput::SaveTile(path, frame, width, height)) {
            return false;
        }
        // Tiles are saved as test_ followed by their index; only tile 0 is copied.
        if (keepTile0 && path.filename() == "test_0.bmp") {
            std::filesystem::copy_file(path, *keepTile0,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return true;
    }
    bool JoinTileRow(CBitmapTileJoin& join, int row) override {
        return !failJoin && CHousViewImageOutput::JoinTileRow(join, row);
    }
    bool ResampleTiles(const std::filesystem::path& joined, int width, int height,
                       const std::string& target, std::string& writeError) override {
        if (beforeResample) {
            beforeResample();
        }
        // Counts entries starting with test_ beside the joined picture; 0 means the join removed
        // every tile file.
        tilesAtResample = 0;
        for (const auto& entry : std::filesystem::directory_iterator(joined.parent_path())) {
            tilesAtResample += entry.path().filename().string().starts_with("test_") ? 1 : 0;
        }
        // The hook and the count run even when this step is made to fail.
        return !failResample &&
               CHousViewImageOutput::ResampleTiles(joined, width, height, target, writeError);
    }
    std::optional<std::uint64_t> FreeBytesIn(const std::filesystem::path& folder) const override {
        // An empty value falls through to the real free space of the folder.
        return freeBytes ? freeBytes : CHousViewImageOutput::FreeBytesIn(folder);
    }
};

// A generated room: a floor seen from the front, with a box of its own
// colour in each quarter of the view.
class ImageOutputTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        // The earlier value is saved so TearDown can restore it, or unset it if there was none.
        const char* cache = getenv("XDG_CACHE_HOME");
        m_savedCache = cache != nullptr ? std::optional<std::string>(cache) : std::nullopt;
        setenv("XDG_CACHE_HOME", m_cache.Path().c_str(), 1);
        // Sizes the renderer to the window, so view sizes and WindowPointOf agree with
        // kWindowWidth and kWindowHeight.
        renderer->OnSize(kWindowWidth, kWindowHeight);
        for (const Corner& corner : kCorners) {
            AddBox(corner.centre, 6, corner.colour);
        }
        LookAtOriginFromTheFront();
        // Built last, after the scene and camera are set, and reset first in TearDown, before the
        // environment is restored.
        output = std::make_unique<TestImageOutput>(*doc, *renderer);
    }
    void TearDown() override {
        output.reset();
        if (m_savedCache) {
            setenv("XDG_CACHE_HOME", m_savedCache->c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        SceneFrameTest::TearDown();
    }

    // The size dialog answered with these values, or cancelled.
    void AnswerSize(std::optional<ImageOutputSizeRequest> answer) {
        // Replaces any earlier runner; each call records the request as the output filled it,
        // including the view size, before the answer overwrites tiles, passes, width and height;
        // no answer returns false, which cancels.
        m_sizeRunner.emplace([this, answer](ImageOutputSizeRequest& request) {
            sizeRequests.push_back(request);
            if (!answer) {
                return false;
            }
            request.tiles = answer->tiles;
            request.passes = answer->passes;
            request.width = answer->width;
            request.height = answer->height;
            return true;
        });
    }

    // tiles is the count per side, so 2 gives a 2 x 2 grid of 4 tiles.
    static ImageOutputSizeRequest Size(int tiles, int passes, int width, int height) {
        ImageOutputSizeRequest request;
        request.tiles = tiles;
        request.passes = passes;
        request.width = width;
        request.height = height;
        return request;
    }

    // No scratch folder outlives its output.
    bool ScratchLeft() const {
        // Looks for entries whose name starts with outtemp; a missing subfolder means nothing was
        // left.
        const std::filesystem::path velmora = m_cache.Path() / "velmora";
        if (!std::filesystem::exists(velmora)) {
            return false;
        }
        for (const auto& entry : std::filesystem::directory_iterator(velmora)) {
            if (entry.path().filename().string().rfind("outtemp", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    // Where the world point lands in a picture of the view of the given
    // width.
    POINT PicturePointOf(const gfx::Vector3& world, int pictureWidth) const {
        const POINT window = WindowPointOf(world);
        // Both axes scale by the width ratio, which holds because every picture here keeps the
        // window's aspect ratio.
        return {window.x * pictureWidth / kWindowWidth, window.y * pictureWidth / kWindowWidth};
    }

    // Alpha is dropped; only colour is compared.
    static Rgb ImagePixel(const image::CImage& picture, POINT at) {
        const image::Color c = picture.GetPixelColor(at.x, at.y);
        return {c.r, c.g, c.b};
    }

    struct Corner {
        gfx::Vector3 centre;
        Rgb colour;
    };
    // One box per quarter of the view, in colours far enough apart that a distance of 8 tells them
    // apart.
    static constexpr std::array<Corner, 4> kCorners = {{
        {{-30, 20, 0}, {220, 40, 40}},
        {{30, 20, 0}, {40, 200, 60}},
        {{-30, -20, 0}, {40, 60, 220}},
        {{30, -20, 0}, {230, 210, 30}},
    }};

    TempFolder files;
    std::unique_ptr<TestImageOutput> output;
    std::vector<ImageOutputSizeRequest> sizeRequests;

private:
    TempFolder m_cache;
    std::optional<std::string> m_savedCache;
    std::optional<CScopedDialogRunner<ImageOutputSizeRequest>> m_sizeRunner;
};

TEST_F(ImageOutputTest, OneTileAndTwoByTwoTilesGiveTheViewAtTheirSize) {
    const struct {
        ImageOutputSizeRequest size;
    } cases[] = {
        {Size(1, 2, 1024, 768)},
        {Size(2, 3, 2048, 1536)},
        {Size(2, 4, 1000, 750)},
    };
    for (const auto& c : cases) {
        // The trace label is tiles times 100 plus passes, e.g. 203 for 2 tiles and 3 passes.
        SCOPED_TRACE(c.size.tiles * 100 + c.size.passes);
        const std::filesystem::path target =
            files.Path() / ("view" + std::to_string(c.size.width) + ".bmp");
        chosenFile = target.string();
        AnswerSize(c.size);
        RecordingProgress progress;
        // An empty path makes the output ask for a file, which the fixture answers with
        // chosenFile.
        ASSERT_EQ(output->RenderToImageFile(""), ImageOutputResult::Written) << messages.size();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(output->GetTileCount(), c.size.tiles);

        ASSERT_EQ(sizeRequests.back().viewWidth, kWindowWidth);
        ASSERT_EQ(sizeRequests.back().viewHeight, kWindowHeight);
        ASSERT_EQ(progress.windows.size(), 1u);
        EXPECT_EQ(progress.windows[0].request.text, "檔案產生中, 請稍候 ...");
        // Range and steps are tiles squared: 1 for one tile, 4 for 2 x 2.
        EXPECT_EQ(progress.windows[0].request.range, c.size.tiles * c.size.tiles);
        EXPECT_EQ(progress.windows[0].steps, c.size.tiles * c.size.tiles);
        EXPECT_EQ(progress.windows[0].texts, std::vector<std::string>{"正在輸出檔案 ..."});
        EXPECT_TRUE(progress.windows[0].closed);
        EXPECT_FALSE(ScratchLeft());
        EXPECT_EQ(output->tilesAtResample, 0) << "the tiles go once joined";

        // A BMP starts with a 14 byte file header and a 40 byte info header; bytes 2 to 5 hold the
        // file size little-endian, which must match the bytes read.
        const std::string bytes = ReadBytes(target);
        ASSERT_GT(bytes.size(), 54u);
        const auto bfSize =
            static_cast<std::uint8_t>(bytes[2]) | static_cast<std::uint8_t>(bytes[3]) << 8 |
            static_cast<std::uint8_t>(bytes[4]) << 16 | static_cast<std::uint8_t>(bytes[5]) << 24;
        EXPECT_EQ(static_cast<std::size_t>(bfSize), bytes.size());
        image::CImage picture;
        ASSERT_TRUE(picture.Load(target.string(), image::ImageFormat::Bmp));
        ASSERT_EQ(picture.GetWidth(), c.size.width);
        ASSERT_EQ(picture.GetHeight(), c.size.height);
        for (const Corner& corner : kCorners) {
            EXPECT_LE(Distance(ImagePixel(picture, PicturePointOf(corner.centre, c.size.width)),
                               corner.colour),
                      8);
        }
        // A point 3 rows from the top in the middle shows the background, above every box.
        EXPECT_LE(Distance(ImagePixel(picture, {c.size.width / 2, 3}), kBackground), 8);
    }
    // The folder of the file chosen is where the next proposal starts.
    EXPECT_EQ(fileRequests.back().folder, files.Path().string());
    EXPECT_EQ(fileRequests.back().defaultName, "DEFAULT.BMP");
    EXPECT_EQ(CHousViewImageOutput::GetRememberedFolder(), files.Path().string());
    // The window paints again afterwards.
    EXPECT_TRUE(renderer->RenderFrame());
}

TEST_F(ImageOutputTest, TileZeroIsTheTopLeftQuarterOfTheLargeView) {
    // The whole view is first rendered as one tile at 2048 x 1536, then as 2 x 2 with tile 0 kept,
    // so the tile can be laid over the top-left quarter.
    const std::filesystem::path whole = files.Path() / "whole.bmp";
    AnswerSize(Size(1, 2, 2048, 1536));
    ASSERT_EQ(output->RenderToImageFile(whole.string()), ImageOutputResult::Written);

    const std::filesystem::path tile0 = files.Path() / "tile0.bmp";
    output->keepTile0 = tile0;
    AnswerSize(Size(2, 2, 2048, 1536));
    ASSERT_EQ(output->RenderToImageFile((files.Path() / "tiled.bmp").string()),
              ImageOutputResult::Written);

    image::CImage large;
    image::CImage tile;
    ASSERT_TRUE(large.Load(whole.string(), image::ImageFormat::Bmp));
    ASSERT_TRUE(tile.Load(tile0.string(), image::ImageFormat::Bmp));
    ASSERT_EQ(tile.GetWidth(), 1024);
    ASSERT_EQ(tile.GetHeight(), 768);
    // The large view is the window's frame enlarged, so edges are soft
    // there and sharp in the tile: most pixels agree, every box is there.
    int different = 0;
    // Every second pixel is sampled, 512 x 384 samples in all.
    for (int y = 0; y < 768; y += 2) {
        for (int x = 0; x < 1024; x += 2) {
            if (Distance(ImagePixel(tile, {x, y}), ImagePixel(large, {x, y})) > 40) {
                ++different;
            }
        }
    }
    // The bound is 2 percent of the samples, 3932 pixels.
    EXPECT_LT(different, 512 * 384 / 50);
    const Corner& topLeft = kCorners[0];
    EXPECT_LE(Distance(ImagePixel(tile, PicturePointOf(topLeft.centre, 2048)), topLeft.colour), 8);
    for (const Corner& corner : {kCorners[1], kCorners[2], kCorners[3]}) {
        const POINT at = PicturePointOf(corner.centre, 2048);
        // The other boxes must fall outside the 1024 x 768 quarter.
        EXPECT_TRUE(at.x >= 1024 || at.y >= 768) << "only the top-left box is in tile 0";
    }
}

TEST_F(ImageOutputTest, AFailedStepIsToldAndLeavesNoFile) {
    const struct {
        const char* what;
        bool save, join, resample;
        const char* message;
    } cases[] = {
        {"tile save", true, false, false, "無法儲存暫存圖檔, 輸出圖檔失敗"},
        {"join", false, true, false, "無法合併暫存圖檔, 輸出圖檔失敗"},
        {"resample", false, false, true, nullptr},
    };
    // Each case sets all three flags, so the one failing step is never left over from the case
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        output->failSave = c.save;
        output->failJoin = c.join;
        output->failResample = c.resample;
        const std::filesystem::path target = files.Path() / "failed.bmp";
        AnswerSize(Size(2, 2, 2048, 1536));
        RecordingProgress progress;
        EXPECT_EQ(output->RenderToImageFile(target.string()), ImageOutputResult::Failed);
        ASSERT_EQ(messages.size(), 1u);
        if (c.message != nullptr) {
            EXPECT_EQ(messages[0], c.message);
        } else {
            // A failed resample is told as a failure to write the target, with its path.
            EXPECT_EQ(messages[0], "無法寫入圖檔 " + target.string());
        }
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(ScratchLeft());
        ASSERT_EQ(progress.windows.size(), 1u);
        EXPECT_TRUE(progress.windows[0].closed);
        // The document is no longer busy after a failure.
        EXPECT_EQ(doc->GetBusy(), 0);
        EXPECT_TRUE(renderer->RenderFrame()) << "painting goes on";
    }
}

TEST_F(ImageOutputTest, AnUnwritableTargetIsToldWithItsCauseBeforeAnyTileIsRendered) {
    const std::filesystem::path readOnly = files.Path() / "kept.bmp";
    // An existing 15 byte file made read-only for its owner.
    std::ofstream(readOnly) << "earlier picture";
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const struct {
        const char* what;
        std::filesystem::path target;
        std::optional<std::uint64_t> freeBytes;
        std::string cause;
    } cases[] = {
        {"read-only file", readOnly, std::nullopt, "唯讀"},
        {"missing folder", files.Path() / "gone" / "out.bmp", std::nullopt,
         std::generic_category().message(ENOENT)},
        // 2048 x 1536 takes 9 MB.
        {"full disk", files.Path() / "out.bmp", 1024 * 1024, "磁碟空間不足"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        output->freeBytes = c.freeBytes;
        AnswerSize(Size(2, 2, 2048, 1536));
        RecordingProgress progress;
        // progress.windows stays empty in every case, so each refusal comes before any tile is
        // rendered.
        EXPECT_EQ(output->RenderToImageFile(c.target.string()), ImageOutputResult::Failed);
        ASSERT_EQ(messages.size(), 1u);
        // rfind from position 0 checks the message starts with the target line and a newline, with
        // the cause after it.
        EXPECT_EQ(messages[0].rfind("無法寫入圖檔 " + c.target.string() + "\n", 0), 0u)
            << messages[0];
        EXPECT_NE(messages[0].find(c.cause), std::string::npos) << messages[0];
        EXPECT_TRUE(progress.windows.empty()) << "tiles were rendered";
        EXPECT_FALSE(ScratchLeft());
    }
    // The read-only file keeps its earlier 15 bytes.
    EXPECT_EQ(std::filesystem::file_size(readOnly), std::string("earlier picture").size());
    EXPECT_EQ(std::filesystem::directory_iterator(files.Path())->path(), readOnly);

    // A target that turns read-only while the tiles render is told with its
    // cause at the end.
    messages.clear();
    output->freeBytes.reset();
    const std::filesystem::path late = files.Path() / "late.bmp";
    // The target is created read-only only after the single tile is rendered, so the refusal must
    // come from the final write.
    output->beforeResample = [&] {
        std::ofstream(late) << "taken";
        std::filesystem::permissions(late, std::filesystem::perms::owner_read);
    };
    AnswerSize(Size(1, 1, 1024, 768));
    EXPECT_EQ(output->RenderToImageFile(late.string()), ImageOutputResult::Failed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("無法寫入圖檔 " + late.string() + "\n", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("唯讀"), std::string::npos) << messages[0];
}

TEST_F(ImageOutputTest, CancelOrAnOversizedPictureWritesNothing) {
    const std::filesystem::path target = files.Path() / "out.bmp";

    // No file chosen: the size is not asked.
    AnswerSize(Size(1, 2, 1024, 768));
    // With no file chosen the output returns Cancelled before the size dialog is reached.
    chosenFile.reset();
    EXPECT_EQ(output->RenderToImageFile(""), ImageOutputResult::Cancelled);
    EXPECT_TRUE(sizeRequests.empty());

    // The size dialog cancelled.
    AnswerSize(std::nullopt);
    EXPECT_EQ(output->RenderToImageFile(target.string()), ImageOutputResult::Cancelled);
    EXPECT_TRUE(messages.empty());

    // A tall window at 10 tiles asks for more than a picture can hold: refused
    // before any tile is rendered.
    {
        // The message names the size asked for, so the user sees what was refused.
        AnswerSize(Size(10, 2, 10240, 40960));
        RecordingProgress progress;
        EXPECT_EQ(output->RenderToImageFile(target.string()), ImageOutputResult::Failed);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("10240 X 40960"), std::string::npos) << messages[0];
        EXPECT_TRUE(progress.windows.empty());
        messages.clear();
    }

    // The abort of the progress window after the first tile.
    {
        AnswerSize(Size(2, 3, 2048, 1536));
        RecordingProgress progress;
        // Setting abort at the first step stops the render after one tile; the window is still
        // closed, nothing is told, and abort is cleared so later calls run.
        progress.onStep = [this](const RecordingProgress::Window&) { doc->SetAbort(1); };
        EXPECT_EQ(output->RenderToImageFile(target.string()), ImageOutputResult::Cancelled);
        ASSERT_EQ(progress.windows.size(), 1u);
        EXPECT_EQ(progress.windows[0].steps, 1);
        EXPECT_TRUE(progress.windows[0].closed);
        EXPECT_TRUE(messages.empty());
        doc->SetAbort(0);
    }
    // None of the cancelled or refused outputs created the target.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(ScratchLeft());
}

TEST_F(ImageOutputTest, SmoothingShowsTheMeanOfTheJitteredFrames) {
    std::vector<std::vector<std::uint8_t>> frames;
    // Each jitter offset for two passes is rendered directly, with x scaled by 512 and y by 384,
    // to get the frames smoothing should average.
    for (const JitterOffset& offset : CHousViewImageOutput::GetJitterOffsets(2)) {
        ASSERT_TRUE(renderer->RenderFrameNoPresent(1.0f, offset.x / 512.0f, offset.y / 384.0f));
        frames.emplace_back();
        ASSERT_EQ(gfx::kOk, renderer->GetEngine().GetDevice()->GetBackBufferPixels(&frames.back()));
    }
    // Equal frames would make the mean check prove nothing.
    ASSERT_NE(frames[0], frames[1]) << "the jitter moves the picture";

    ASSERT_TRUE(output->RenderAntialiased(2, 0, 0.0f, 0.0f));
    std::vector<std::uint8_t> shown;
    ASSERT_EQ(gfx::kOk, renderer->GetEngine().GetDevice()->GetBackBufferPixels(&shown));
    ASSERT_EQ(shown.size(), frames[0].size());
    std::size_t off = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Each byte must equal the integer mean of the two frames, rounding down.
        off += shown[i] != (frames[0][i] + frames[1][i]) / 2 ? 1 : 0;
    }
    EXPECT_EQ(off, 0u);
    EXPECT_TRUE(messages.empty());
    // Painting resumes once smoothing is done.
    EXPECT_FALSE(renderer->IsPaintingSuspended());

    // Fewer than two passes leave the buffer alone.
    EXPECT_TRUE(output->RenderAntialiased(1, 0, 0.0f, 0.0f));
    std::vector<std::uint8_t> after;
    ASSERT_EQ(gfx::kOk, renderer->GetEngine().GetDevice()->GetBackBufferPixels(&after));
    EXPECT_EQ(after, shown);
}

}  // namespace
