#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CBitmapTileJoin;
class CHousDoc;
class CHousViewRenderer;
class IOperationProgress;

// Sub-pixel offset of one anti-alias pass, in pixels of the back buffer.
struct JitterOffset {
    float x;
    float y;
};

enum class ImageOutputResult { Written, Cancelled, Failed };

// Stills of the 3D view larger and smoother than the window: the view is
// rendered as a grid of back-buffer tiles through a post-projection zoom and
// offset, each tile averaged over jittered renders, and the tiles are joined
// into one BMP resampled to the asked size. The same averaging smooths the
// frame shown in the window.
class CHousViewImageOutput {
public:
    CHousViewImageOutput(CHousDoc& doc, CHousViewRenderer& renderer);
    virtual ~CHousViewImageOutput() = default;
    CHousViewImageOutput(const CHousViewImageOutput&) = delete;
    CHousViewImageOutput& operator=(const CHousViewImageOutput&) = delete;

    // The offsets of each pass for a pass count; empty for counts that have
    // none (0, 1, 7 and above 9).
    static std::span<const JitterOffset> GetJitterOffsets(int passes);

    // One frame averaged over the passes. zoom 0 smooths the window's frame:
    // the mean goes into the back buffer and is presented; zoom > 0 renders a
    // tile at that zoom and offset, its mean kept in memory to be saved. Fewer than 2 passes do
    // nothing. False, after "執行平滑功能失敗", when a render or a read of the buffer failed.
    bool RenderAntialiased(int passes, int zoom, float offsetX, float offsetY);

    // Folds frame number pass (from 1) into the running mean of the frames
    // before it, byte by byte and truncated: the first frame is copied.
    static void AccumulateFrame(int pass, int width, int height, const std::uint8_t* source,
                                std::uint8_t* accumulation);

    // Asks for a file when path is empty, then for the size, and writes the
    // view there as a BMP. The user is told why when it failed; a cancelled
    // or failed output leaves no file.
    ImageOutputResult RenderToImageFile(const std::string& path);

    // Joins the BMP tiles tilePath's stem + "_k" + extension, k = column +
    // row * columns with row 0 at the top, into one BMP. False, with no file
    // written, for a bad grid (more than 400 tiles) or any tile that is
    // missing, short, not an uncompressed 24- or 32-bit BMP, or does not
    // line up with its row and column; also when the output cannot be
    // written. The output is scratch, put in place whole but not forced to
    // disk. An image output joins its tiles the same way, a row of them at a
    // time as they are saved.
    static bool JoinBitmapTiles(const std::string& tilePath, const std::string& outputPath,
                                int columns, int rows);

    // The image at source resampled bicubically to width x height and saved
    // as a BMP at target; when the save failed, its reason in writeError.
    static bool ResampleImageFile(const std::string& source, int width, int height,
                                  const std::string& target, std::string* writeError = nullptr);

    // Tiles per side of the last image output; 1 after a camera reset.
    [[nodiscard]] int GetTileCount() const { return m_tileCount; }
    void ResetTileCount() { m_tileCount = 1; }
    // The folder of the last chosen output file, kept for the run.
    [[nodiscard]] static const std::string& GetRememberedFolder();

protected:
    // The steps of an output, replaced by tests that make one fail.
    // SaveTile and JoinTileRow run on the tile-saving thread: frame is the
    // tile's BGRA rows, top-down and tight; a row of tiles is joined once its
    // last tile is saved, while the next row renders.
    virtual bool SaveTile(const std::filesystem::path& path, const std::vector<std::uint8_t>& frame,
                          int width, int height);
    virtual bool JoinTileRow(CBitmapTileJoin& join, int row);
    virtual bool ResampleTiles(const std::filesystem::path& joined, int width, int height,
                               const std::string& target, std::string& writeError);
    // The bytes free to the user on the disk of folder; nothing when unknown.
    virtual std::optional<std::uint64_t> FreeBytesIn(const std::filesystem::path& folder) const;

private:
    // The output once its file and size are known.
    ImageOutputResult WriteImageFile(const std::string& target, int tiles, int passes, int width,
                                     int height);
    // Renders and saves the tiles into folder, joining them into join's
    // file as they come; the window is painted again at the end.
    ImageOutputResult RenderTiles(const std::filesystem::path& folder, int tiles, int passes,
                                  IOperationProgress& progress, CBitmapTileJoin& join);
    [[nodiscard]] bool Aborted() const;
    // Why a picture of width x height cannot be written at target, told
    // before the long render; nothing when it can.
    [[nodiscard]] std::optional<std::string> TargetProblem(const std::string& target, int width,
                                                           int height) const;

    // Gives back the memory of the frames read while averaging.
    void ReleaseReadFrames();

    CHousDoc& m_doc;
    CHousViewRenderer& m_renderer;
    int m_tileCount = 1;
    // The last averaged frame; empty after a plain render.
    std::vector<std::uint8_t> m_averagedFrame;
    // The frames read while averaging, kept from one tile to the next.
    std::array<std::vector<std::uint8_t>, 2> m_readFrames;
    // A tile's file as it is written, kept from one tile to the next.
    std::vector<std::uint8_t> m_tileFile;
};
