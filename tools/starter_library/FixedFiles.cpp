/*
 * Writes the program's fixed support files through a LibraryOutput: a drawn placeholder bitmap,
 * the default ambient settings, the estimate stylesheet, the help page, the plan icons as DXF and
 * the light glyph meshes as .x files. Files are written in that order. If a glyph mesh fails to
 * encode, the run stops with a Fail message, and the files written before it stay written.
 */
#include "FixedFiles.h"

#include <cstdlib>
#include <string>

#include "EstimateStylesheet.h"
#include "GlyphMeshes.h"
#include "HelpPage.h"
#include "IconSymbols.h"
#include "LibraryOutput.h"
#include "foundation/AmbientDefaultFile.h"
#include "platform/gfx/XFileWriter.h"
#include "platform/image/BmpWriter.h"
#include "platform/image/Raster.h"

namespace {

// The placeholder card is 128 by 96 pixels, a 4:3 ratio.
constexpr int kThumbnailWidth = 128;
constexpr int kThumbnailHeight = 96;

// Finds a pixel's four bytes at (y * width + x) * 4 in the BGRA buffer, then writes the same grey
// to blue, green and red and sets alpha opaque. x and y must lie inside the raster, because
// nothing here checks them.
void SetPixel(image::Raster& raster, int x, int y, std::uint8_t grey) {
    std::uint8_t* pixel = raster.bgra.data() + (static_cast<std::size_t>(y) * raster.width + x) * 4;
    pixel[0] = pixel[1] = pixel[2] = grey;
    pixel[3] = 255;
}

// A light grey card with a frame and a cross: "no picture".
std::string NoPictureBmp() {
    image::Raster raster;
    image::AllocateRaster(raster, kThumbnailWidth, kThumbnailHeight);
    for (int y = 0; y < kThumbnailHeight; ++y) {
        for (int x = 0; x < kThumbnailWidth; ++x) {
            const bool frame =
                x < 2 || y < 2 || x >= kThumbnailWidth - 2 || y >= kThumbnailHeight - 2;
            // The two diagonals, two pixels wide.
            const int down = x * kThumbnailHeight - y * kThumbnailWidth;
            // down is zero on the line from the top-left corner to the bottom-right one, since at
            // x = 64 and y = 48 it is 64*96 - 48*128 = 0. For a fixed x it changes by 128 for each
            // row, so the test below, |down| < 128, holds on at most two rows, one each side of
            // the exact line. up mirrors this using the row counted from the bottom, which gives
            // the other diagonal.
            const int up = x * kThumbnailHeight - (kThumbnailHeight - 1 - y) * kThumbnailWidth;
            // A pixel is drawn dark grey (150) if it lies on either diagonal or within the
            // two-pixel frame, and light grey (225) otherwise.
            const bool cross = std::abs(down) < kThumbnailWidth || std::abs(up) < kThumbnailWidth;
            SetPixel(raster, x, y, frame || cross ? 150 : 225);
        }
    }
    // The encoded BMP bytes are copied into a string because output.Write takes file contents as a
    // string.
    const std::vector<std::uint8_t> bmp = image::EncodeBmp24(raster);
    return std::string(bmp.begin(), bmp.end());
}

}  // namespace

// Every file goes to a path relative to the output root. Only the glyph meshes can fail here.
void WriteFixedFiles(LibraryOutput& output) {
    output.Write("NoPic.bmp", NoPictureBmp());
    // The ambient page's "設成預設值" rewrites only a file that has its lines.
    output.Write(std::string(kSettingsFileName), FormatAmbientDefault(AmbientDefault{}));
    output.Write(kEstimateStylesheetFileName, CostEstimateStylesheet());
    output.Write(kHelpPageFileName, HelpPage());
    for (const NamedDrawing& icon : MakeIconSymbols()) {
        // Each icon goes to kIconFolder/<fileName> as DXF text.
        output.Write(std::string(kIconFolder) + "/" + icon.fileName, EncodeDxf(icon.drawing));
    }
    for (const GlyphMesh& glyph : MakeLightGlyphs()) {
        std::string file;
        std::string error;
        // On failure EncodeMeshToX returns a negative value and fills error. The message joins the
        // glyph's file name and that error.
        if (gfx::EncodeMeshToX(*glyph.mesh, glyph.materials, &file, &error) < 0) {
            output.Fail(glyph.fileName + "：" + error);
            return;
        }
        output.Write(glyph.fileName, file);
    }
}
