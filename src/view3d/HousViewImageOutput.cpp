#include "view3d/HousViewImageOutput.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/BackgroundFileRelease.h"
#include "platform/fs/RunScratch.h"
#include "platform/fs/ScratchNames.h"
#include "platform/fs/UserEnvironment.h"
#include "platform/fs/UserFolders.h"
#include "platform/gfx/Device.h"
#include "platform/image/BmpWriter.h"
#include "platform/image/Image.h"
#include "platform/image/Raster.h"
#include "view3d/BitmapTileHeader.h"
#include "view3d/BitmapTileJoin.h"
#include "view3d/HousViewRenderer.h"
#include "view3d/ImageOutputSizeRequest.h"
#include "view3d/PlainBitmapResample.h"
#include "view3d/TileSaveWorker.h"

namespace {

constexpr char kCannotWriteImage[] = "無法寫入圖檔 ";
constexpr char kCannotJoin[] = "無法合併暫存圖檔, 輸出圖檔失敗";

constexpr std::array<JitterOffset, 2> kJitter2 = {{{0.25f, 0.75f}, {0.75f, 0.25f}}};
constexpr std::array<JitterOffset, 3> kJitter3 = {
    {{0.5033923f, 0.8317967f}, {0.7806016f, 0.2504381f}, {0.2261829f, 0.4131553f}}};
constexpr std::array<JitterOffset, 4> kJitter4 = {
    {{0.375f, 0.25f}, {0.125f, 0.75f}, {0.875f, 0.25f}, {0.625f, 0.75f}}};
constexpr std::array<JitterOffset, 5> kJitter5 = {
    {{0.5f, 0.5f}, {0.3f, 0.1f}, {0.7f, 0.9f}, {0.9f, 0.3f}, {0.1f, 0.7f}}};
constexpr std::array<JitterOffset, 6> kJitter6 = {{{0.4646465f, 0.4646465f},
                                                   {0.1313131f, 0.7979798f},
                                                   {0.5353535f, 0.8686869f},
                                                   {0.8686869f, 0.5353535f},
                                                   {0.7979798f, 0.1313131f},
                                                   {0.2020202f, 0.2020202f}}};
constexpr std::array<JitterOffset, 8> kJitter8 = {{{0.5625f, 0.4375f},
                                                   {0.0625f, 0.9375f},
                                                   {0.3125f, 0.6875f},
                                                   {0.6875f, 0.8125f},
                                                   {0.8125f, 0.1875f},
                                                   {0.9375f, 0.5625f},
                                                   {0.4375f, 0.0625f},
                                                   {0.1875f, 0.3125f}}};
constexpr std::array<JitterOffset, 9> kJitter9 = {{{0.5f, 0.5f},
                                                   {0.1666667f, 0.9444444f},
                                                   {0.5f, 0.1666667f},
                                                   {0.5f, 0.8333333f},
                                                   {0.1666667f, 0.2777778f},
                                                   {0.8333333f, 0.3888889f},
                                                   {0.1666667f, 0.6111111f},
                                                   {0.8333333f, 0.7222222f},
                                                   {0.8333333f, 0.05555556f}}};

constexpr const char* kSmoothingFailed = "執行平滑功能失敗";
constexpr const char* kDefaultFileName = "DEFAULT.BMP";
constexpr const char* kBitmapFilter = "Bitmap File (*.bmp)|*.bmp||";
constexpr int kMaxTilesPerSide = 10;
constexpr std::uint32_t kMaxShiftedPasses = 16;

std::string Format(const char* format, int a, int b) {
    std::array<char, 256> text{};
    std::snprintf(text.data(), text.size(), format, a, b);
    return text.data();
}

// A folder of its own for one output's tiles, gone with the object however
// the output ends, and swept at the next start when the program was killed;
// two outputs never share one.
std::optional<pfs::LockedScratchFolder> CreateTileFolder() {
    const pfs::Result<std::filesystem::path> cache =
        pfs::CacheFolder(pfs::UserEnvironment::FromProcess());
    if (!cache) {
        return std::nullopt;
    }
    return pfs::LockedScratchFolder::Create(cache.Value(), pfs::scratch_names::kImageTiles);
}

// Painting stays as it was before the scope.
class CPaintingSuspension {
public:
    explicit CPaintingSuspension(CHousViewRenderer& renderer)
        : m_renderer(renderer), m_was(renderer.IsPaintingSuspended()) {
        renderer.SetPaintingSuspended(true);
    }
    ~CPaintingSuspension() { m_renderer.SetPaintingSuspended(m_was); }
    CPaintingSuspension(const CPaintingSuspension&) = delete;
    CPaintingSuspension& operator=(const CPaintingSuspension&) = delete;

private:
    CHousViewRenderer& m_renderer;
    bool m_was;
};

// The tiles joined into one picture, the resample's source.
std::filesystem::path JoinedFile(const std::filesystem::path& folder) {
    return folder / "testtemp.bmp";
}

// The joined picture holds a row of tiles once it is joined. They go before
// the resampled copy, the largest write of an output, is made: its pages
// then come from theirs, just freed, rather than from memory not touched yet.
void RemoveTileRow(const CBitmapTileJoin& join, int row, int tiles) {
    for (int k = row * tiles; k < (row + 1) * tiles; ++k) {
        std::error_code ignored;
        std::filesystem::remove(join.TileFile(k), ignored);
    }
}

// The header of every tile the output saves.
std::optional<BitmapTileHeader> SavedTileHeader(int width, int height) {
    const std::vector<std::uint8_t> bytes = image::EncodeBmp24Header(width, height);
    if (bytes.empty()) {
        return std::nullopt;
    }
    return ParseBitmapTileHeader(
        bytes.data(), bytes.size(),
        bytes.size() + image::Bmp24RowSize(width) * static_cast<std::size_t>(height));
}

std::string& RememberedFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

CHousViewImageOutput::CHousViewImageOutput(CHousDoc& doc, CHousViewRenderer& renderer)
    : m_doc(doc), m_renderer(renderer) {}

std::span<const JitterOffset> CHousViewImageOutput::GetJitterOffsets(int passes) {
    switch (passes) {
        case 2:
            return kJitter2;
        case 3:
            return kJitter3;
        case 4:
            return kJitter4;
        case 5:
            return kJitter5;
        case 6:
            return kJitter6;
        case 8:
            return kJitter8;
        case 9:
            return kJitter9;
        default:
            return {};
    }
}

const std::string& CHousViewImageOutput::GetRememberedFolder() {
    return RememberedFolder();
}

void CHousViewImageOutput::AccumulateFrame(int pass, int width, int height,
                                           const std::uint8_t* source, std::uint8_t* accumulation) {
    if (pass <= 0 || width <= 0 || height <= 0) {
        return;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (pass == 1) {
        std::copy(source, source + bytes, accumulation);
        return;
    }
    // (s + (n - 1) a) / n as a multiplication by a reciprocal just above
    // 2^16 / n and a shift. Its error stays below 1 / n, so the quotient is
    // exact, while 255 n^2 < 2^16: up to n = 16. The sum and the reciprocal
    // then fit 16 bits each, and the product's high half is one vector
    // instruction over eight bytes at a time.
    const auto n = static_cast<std::uint32_t>(pass);
    if (n <= kMaxShiftedPasses) {
        const auto reciprocal = static_cast<std::uint16_t>((std::uint32_t{1} << 16) / n + 1);
        const auto keep = static_cast<std::uint16_t>(n - 1);
        for (std::size_t i = 0; i < bytes; ++i) {
            const auto sum = static_cast<std::uint16_t>(source[i] + keep * accumulation[i]);
            accumulation[i] = static_cast<std::uint8_t>((std::uint32_t{sum} * reciprocal) >> 16);
        }
        return;
    }
    for (std::size_t i = 0; i < bytes; ++i) {
        accumulation[i] = static_cast<std::uint8_t>((source[i] + (n - 1) * accumulation[i]) / n);
    }
}

bool CHousViewImageOutput::RenderAntialiased(int passes, int zoom, float offsetX, float offsetY) {
    if (passes < 2) {
        return true;
    }
    const bool standAlone = zoom == 0;
    if (standAlone) {
        zoom = 1;
        offsetX = 0.0f;
        offsetY = 0.0f;
    }
    m_averagedFrame.clear();
    gfx::Device* device = m_renderer.GetEngine().GetDevice();
    const std::span<const JitterOffset> offsets = GetJitterOffsets(passes);
    bool ok = device != nullptr && !offsets.empty();
    if (ok) {
        const gfx::PresentParameters& buffer = device->GetPresentParameters();
        const auto width = static_cast<int>(buffer.backBufferWidth);
        const auto height = static_cast<int>(buffer.backBufferHeight);
        const std::size_t bytes =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        // A pixel is 2 / width of the normalised device coordinates across.
        const float halfWidth = static_cast<float>(width) / 2.0f;
        const float halfHeight = static_cast<float>(height) / 2.0f;
        // The mean builds up in m_averagedFrame and the frames are read into
        // the two read buffers, all three kept from tile to tile: memory
        // touched for the first time is slow to write.
        std::vector<std::uint8_t>& accumulation = m_averagedFrame;
        std::vector<std::uint8_t>& frame = m_readFrames[0];
        std::vector<std::uint8_t>& previous = m_readFrames[1];
        // Folds frame number pass into the mean. The first frame is the mean
        // so far: it is swapped in, not copied.
        const auto fold = [&](std::size_t pass, std::vector<std::uint8_t>& folded) {
            if (pass == 1) {
                std::swap(accumulation, folded);
            } else {
                AccumulateFrame(static_cast<int>(pass), width, height, folded.data(),
                                accumulation.data());
            }
        };
        {
            // A paint meanwhile would overwrite the buffer being read.
            CPaintingSuspension suspended(m_renderer);
            for (std::size_t i = 0; ok && i < offsets.size(); ++i) {
                ok = m_renderer.RenderFrameNoPresent(static_cast<float>(zoom),
                                                     offsets[i].x / halfWidth + offsetX,
                                                     offsets[i].y / halfHeight + offsetY);
                // The frame's drawing has been handed to the renderer's own
                // threads: the pass before is folded in meanwhile.
                if (ok && i > 0) {
                    fold(i, previous);
                }
                ok = ok && gfx::Succeeded(device->GetBackBufferPixels(&frame)) &&
                     frame.size() == bytes;
                std::swap(previous, frame);
            }
            if (ok) {
                fold(offsets.size(), previous);
            }
        }
        // The mean goes to the window as it is: a paint would render the scene
        // over it again. A tile's mean is only saved, from memory.
        if (ok && standAlone) {
            ok = gfx::Succeeded(device->SetBackBufferPixels(accumulation)) &&
                 gfx::Succeeded(device->Present());
        }
        if (!ok) {
            accumulation.clear();
        }
        if (standAlone) {
            ReleaseReadFrames();
        }
    }
    if (!ok) {
        ShowMessage(kSmoothingFailed);
    }
    return ok;
}

void CHousViewImageOutput::ReleaseReadFrames() {
    for (std::vector<std::uint8_t>& frame : m_readFrames) {
        frame = {};
    }
}

bool CHousViewImageOutput::Aborted() const {
    return m_doc.GetAbort() != 0;
}

ImageOutputResult CHousViewImageOutput::RenderToImageFile(const std::string& path) {
    std::string target = path;
    if (target.empty()) {
        FileNameRequest request;
        request.save = true;
        request.filter = kBitmapFilter;
        request.defaultName = kDefaultFileName;
        request.folder = RememberedFolder();
        const std::optional<std::string> chosen = AskFileName(request);
        if (!chosen || chosen->empty()) {
            return ImageOutputResult::Cancelled;
        }
        target = *chosen;
        RememberedFolder() = std::filesystem::path(target).parent_path().string();
    }

    ImageOutputSizeRequest size;
    size.viewWidth = m_renderer.GetCamera().GetWindowWidth();
    size.viewHeight = m_renderer.GetCamera().GetWindowHeight();
    if (!RunDialog(size)) {
        return ImageOutputResult::Cancelled;
    }
    if (size.tiles < 1 || size.tiles > kMaxTilesPerSide || size.width <= 0 || size.height <= 0) {
        ShowMessage("輸出的圖片尺寸不正確, 無法輸出圖檔", PromptButtons::Ok, PromptIcon::Warning);
        return ImageOutputResult::Failed;
    }
    // The picture is held whole in memory at the end; beyond what the image
    // layer takes it would fail only after every tile was rendered.
    if (size.width > image::kMaxSide || size.height > image::kMaxSide ||
        static_cast<std::int64_t>(size.width) * size.height > image::kMaxPixels) {
        ShowMessage(Format("輸出的圖片尺寸 %d X %d 過大, 請選擇較小的尺寸或調整3D視窗的寬高比例",
                           size.width, size.height),
                    PromptButtons::Ok, PromptIcon::Warning);
        return ImageOutputResult::Failed;
    }
    m_tileCount = size.tiles;
    return WriteImageFile(target, size.tiles, size.passes, size.width, size.height);
}

// The target takes a save only if its folder takes a file and the file
// takes bytes: a probe writes a little and is thrown away. The disk must
// also hold the whole picture, which is known before a tile is rendered.
std::optional<std::string> CHousViewImageOutput::TargetProblem(const std::string& target, int width,
                                                               int height) const {
    constexpr std::size_t kProbeBytes = 64 * 1024;
    const std::uint64_t pictureBytes =
        image::EncodeBmp24Header(width, height).size() +
        static_cast<std::uint64_t>(image::Bmp24RowSize(width)) * static_cast<std::uint64_t>(height);
    {
        pfs::AtomicFileWriter probe{std::filesystem::path(target)};
        const std::vector<char> zeros(
            static_cast<std::size_t>(std::min<std::uint64_t>(pictureBytes, kProbeBytes)), 0);
        if (!probe.Write(zeros.data(), zeros.size())) {
            return probe.Error();
        }
    }
    const std::filesystem::path folder = std::filesystem::absolute(target).parent_path();
    const std::optional<std::uint64_t> free = FreeBytesIn(folder);
    if (free && *free < pictureBytes) {
        constexpr double kMegabyte = 1024.0 * 1024.0;
        return FormatString("磁碟空間不足：圖檔需要 %.1f MB，「%s」所在的磁碟只剩 %.1f MB。",
                            static_cast<double>(pictureBytes) / kMegabyte, folder.c_str(),
                            static_cast<double>(*free) / kMegabyte);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> CHousViewImageOutput::FreeBytesIn(
    const std::filesystem::path& folder) const {
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
}

ImageOutputResult CHousViewImageOutput::WriteImageFile(const std::string& target, int tiles,
                                                       int passes, int width, int height) {
    if (const std::optional<std::string> problem = TargetProblem(target, width, height)) {
        ShowMessage(kCannotWriteImage + target + "\n" + *problem, PromptButtons::Ok,
                    PromptIcon::Error);
        return ImageOutputResult::Failed;
    }
    std::optional<pfs::LockedScratchFolder> scratch = CreateTileFolder();
    if (!scratch) {
        ShowMessage("無法建立暫存資料夾, 無法輸出圖檔", PromptButtons::Ok, PromptIcon::Error);
        return ImageOutputResult::Failed;
    }
    const int wasBusy = m_doc.GetBusy();
    m_doc.SetBusy(1);
    // An abort of an earlier operation is not this one's.
    m_doc.SetAbort(0);
    const std::unique_ptr<IOperationProgress> progress =
        OpenProgressWindow({"檔案產生中, 請稍候 ...", tiles * tiles, 1, true});
    // Tile k is "test_k.bmp".
    CBitmapTileJoin join(scratch->Path() / "test.bmp", tiles, tiles);
    ImageOutputResult result = RenderTiles(scratch->Path(), tiles, passes, *progress, join);
    if (result == ImageOutputResult::Written) {
        progress->SetText("正在輸出檔案 ...");
        progress->KeepResponsive();
        if (Aborted()) {
            result = ImageOutputResult::Cancelled;
        } else if (!join.Finish()) {
            ShowMessage(kCannotJoin, PromptButtons::Ok, PromptIcon::Error);
            result = ImageOutputResult::Failed;
        }
    }
    if (result == ImageOutputResult::Written) {
        progress->KeepResponsive();
        std::string writeError;
        if (Aborted()) {
            result = ImageOutputResult::Cancelled;
        } else if (!ResampleTiles(JoinedFile(scratch->Path()), width, height, target, writeError)) {
            ShowMessage(kCannotWriteImage + target + (writeError.empty() ? "" : "\n" + writeError),
                        PromptButtons::Ok, PromptIcon::Error);
            result = ImageOutputResult::Failed;
        }
    }
    {
        // The joined picture's pages are freed after the output has returned.
        const pfs::BackgroundFileRelease joinedPages(JoinedFile(scratch->Path()));
        scratch.reset();
    }
    m_doc.SetBusy(wasBusy);
    return result;
}

ImageOutputResult CHousViewImageOutput::RenderTiles(const std::filesystem::path& folder, int tiles,
                                                    int passes, IOperationProgress& progress,
                                                    CBitmapTileJoin& join) {
    gfx::Device* device = m_renderer.GetEngine().GetDevice();
    if (device == nullptr) {
        ShowMessage("無法產生3D畫面, 輸出圖檔失敗", PromptButtons::Ok, PromptIcon::Error);
        m_renderer.RenderFrame();
        return ImageOutputResult::Failed;
    }
    const gfx::PresentParameters& buffer = device->GetPresentParameters();
    const auto width = static_cast<int>(buffer.backBufferWidth);
    const auto height = static_cast<int>(buffer.backBufferHeight);
    const std::optional<BitmapTileHeader> tile = SavedTileHeader(width, height);
    if (!tile || !join.PlanForTilesLike(*tile) || !join.Open(JoinedFile(folder))) {
        ShowMessage(kCannotJoin, PromptButtons::Ok, PromptIcon::Error);
        m_renderer.RenderFrame();
        return ImageOutputResult::Failed;
    }
    m_renderer.RenderFrame();
    ImageOutputResult result = ImageOutputResult::Written;
    bool rendered = true;
    std::atomic<bool> joinFailed = false;
    {
        // Each tile's file is written while the next one renders, and each
        // row of tiles is joined, its tiles then removed, while the next row
        // renders. Tiles are saved in the order they are posted.
        int saved = 0;
        CTileSaveWorker saver(
            [&](const std::filesystem::path& path, const std::vector<std::uint8_t>& frame) {
                const int k = saved++;
                if (!SaveTile(path, frame, width, height)) {
                    return false;
                }
                if (k % tiles != tiles - 1) {
                    return true;
                }
                const bool joined = JoinTileRow(join, k / tiles);
                RemoveTileRow(join, k / tiles, tiles);
                joinFailed = !joined;
                return joined;
            });
        std::optional<CPaintingSuspension> suspended(std::in_place, m_renderer);
        for (int i = 0; i < tiles && rendered && result == ImageOutputResult::Written; ++i) {
            for (int j = 0; j < tiles && rendered && result == ImageOutputResult::Written; ++j) {
                const auto offsetX = static_cast<float>((tiles - 1) - 2 * j);
                const auto offsetY = static_cast<float>(2 * i - (tiles - 1));
                // A tile that cannot be averaged is rendered plain. Its frame
                // takes the memory of a tile already saved.
                std::vector<std::uint8_t> frame = saver.TakeSaved();
                bool averaged = false;
                if (passes >= 2) {
                    m_averagedFrame = std::move(frame);
                    averaged = RenderAntialiased(passes, tiles, offsetX, offsetY);
                    frame = std::move(m_averagedFrame);
                }
                if (!averaged) {
                    rendered = m_renderer.RenderFrameNoPresent(static_cast<float>(tiles), offsetX,
                                                               offsetY) &&
                               gfx::Succeeded(device->GetBackBufferPixels(&frame));
                }
                if (!rendered) {
                    break;
                }
                saver.Post(join.TileFile(j + i * tiles), std::move(frame));
                progress.StepIt();
                if (saver.Failed()) {
                    rendered = false;
                } else if (Aborted()) {
                    result = ImageOutputResult::Cancelled;
                }
            }
        }
        // The window is painted again while the last tiles are saved and
        // joined.
        suspended.reset();
        m_renderer.RenderFrame();
        rendered = saver.Finish() && rendered;
    }
    // The buffers kept from tile to tile go with the output.
    ReleaseReadFrames();
    m_averagedFrame = {};
    m_tileFile = {};
    if (!rendered) {
        ShowMessage(joinFailed ? kCannotJoin : "無法儲存暫存圖檔, 輸出圖檔失敗", PromptButtons::Ok,
                    PromptIcon::Error);
        result = ImageOutputResult::Failed;
    }
    return result;
}

bool CHousViewImageOutput::SaveTile(const std::filesystem::path& path,
                                    const std::vector<std::uint8_t>& frame, int width, int height) {
    const auto stride = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0 || frame.size() != stride * static_cast<std::size_t>(height)) {
        return false;
    }
    // One buffer serves every tile of an output: only the saving thread
    // uses it.
    std::vector<std::uint8_t>& file = m_tileFile;
    image::EncodeBmp24(width, height, frame.data(), stride, file);
    if (file.empty()) {
        return false;
    }
    pfs::AtomicFileWriter out{path, pfs::AtomicFileWriter::Durability::Scratch};
    return out.Write(file.data(), file.size()) && out.Commit().Ok();
}

bool CHousViewImageOutput::JoinBitmapTiles(const std::string& tilePath,
                                           const std::string& outputPath, int columns, int rows) {
    CBitmapTileJoin join(tilePath, columns, rows);
    if (!join.PlanFromTiles() || !join.Open(outputPath)) {
        return false;
    }
    for (int row = rows - 1; row >= 0; --row) {
        if (!join.JoinRow(row)) {
            return false;
        }
    }
    return join.Finish();
}

bool CHousViewImageOutput::JoinTileRow(CBitmapTileJoin& join, int row) {
    return join.JoinRow(row);
}

bool CHousViewImageOutput::ResampleTiles(const std::filesystem::path& joined, int width, int height,
                                         const std::string& target, std::string& writeError) {
    return ResampleImageFile(joined.string(), width, height, target, &writeError);
}

bool CHousViewImageOutput::ResampleImageFile(const std::string& source, int width, int height,
                                             const std::string& target, std::string* writeError) {
    if (const std::optional<bool> plain =
            ResamplePlainBitmap(source, width, height, target, writeError)) {
        return *plain;
    }
    image::CImage picture;
    if (!picture.Load(source, image::ImageFormat::Bmp) ||
        !((picture.GetWidth() == width && picture.GetHeight() == height) ||
          picture.Resample2(width, height))) {
        return false;
    }
    if (!picture.Save(target, image::ImageFormat::Bmp)) {
        if (writeError != nullptr) {
            *writeError = picture.GetLastError();
        }
        return false;
    }
    return true;
}
