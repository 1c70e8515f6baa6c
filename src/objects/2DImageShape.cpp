/*
 * Places a raster picture on the plan at its top-left position, with a displayed size and the
 * picture's own size. Read restores the fixed fields, then looks for the picture file through
 * FindStoredFile and then a fallback folder under the program folder. LoadImageFile decodes the
 * file by its extension, re-encodes it as BMP and loads that into the DIB that Draw stretches. A
 * picture that cannot be found or decoded is listed as missing, and the shape keeps its path with
 * no picture. Draw outlines the rectangle when there is no picture, when full drawing is off, and
 * over the picture when selected.
 */
#include "objects/2DImageShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "foundation/ApplicationValues.h"
#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/DCStateSaver.h"
#include "foundation/DrawingToolkit.h"
#include "foundation/GeometryMath.h"
#include "foundation/LinePen.h"
#include "foundation/Prompt.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/fs/StoredPath.h"
#include "platform/image/Image.h"
#include "platform/image/ImageFormat.h"

namespace {

// p + d for drawing: far-off values stop at the int range instead of
// wrapping.
int32_t OffsetCoordinate(int32_t p, int32_t d) {
    // The sum is formed in 64 bits and clamped. Example: p = INT32_MAX - 5 and d = 10 give
    // INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{p} + d, INT32_MIN, INT32_MAX));
}

// Where pictures of older designs were moved to.
constexpr const char* kPictureFallbackFolder = "2DMap\\Der6Era\\";

// Only the file name of the stored path is kept; an empty name finds nothing.
std::optional<std::string> FindInFallbackFolder(const std::string& storedPath) {
    const std::string fileName = pfs::FromStoredPath(storedPath).fileName;
    if (fileName.empty()) {
        return std::nullopt;
    }
    const std::string path = GetProgramFilePath(kPictureFallbackFolder + fileName);
    std::error_code ec;
    // Only a regular file counts. The error code keeps filesystem errors from throwing, and they
    // count as not found.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

C2DImageShape::C2DImageShape() : C2DPictureShape(kImage, kImageShapeType) {}

std::unique_ptr<CDesignObject> C2DImageShape::Clone() const {
    return std::make_unique<C2DImageShape>(*this);
}

int C2DImageShape::HitTestPoint(POINT point, int /*tolerance*/) const {
    const POINT p = m_position.ToPoint();
    // PtInRect: the right and bottom edges are outside.
    const bool inX = point.x >= p.x && int64_t{point.x} < int64_t{p.x} + m_width;
    // The sums are 64-bit so that a large position plus the height cannot overflow.
    const bool inY = point.y >= p.y && int64_t{point.y} < int64_t{p.y} + m_height;
    return inX && inY ? 1 : 0;
}

void C2DImageShape::Draw(draw::DrawContext& dc, int rop2) const {
    int32_t w = m_width;
    int32_t h = m_height;
    const draw::Size natural = m_image.GetSize();
    // When the displayed size equals the picture's own size, one is taken off each side before
    // drawing.
    if (w == natural.cx && h == natural.cy) {
        --w;
        --h;
    }
    const bool selected = IsSelected() != 0;
    const draw::COLORREF color =
        selected && !dc.IsPrinting() ? draw::Rgb(255, 0, 0) : draw::Rgb(0, 0, 0);
    const PlanDrawOrigin origin = GetDocumentServices().GetPlanDrawOrigin(dc);

    CDCStateSaver saver(dc);
    saver.SelectPen(CLinePen(draw::PS_SOLID, 1, color, origin.zoomPercent));
    saver.SetROP2(rop2);
    saver.SetBkColor(0);
    // The position is shifted by the plan origin and rounded to device points.
    const POINT p = (m_position - CVector2D(origin.x, origin.y)).ToPoint();
    // The picture is drawn only when full drawing is on and a picture is loaded. An unselected
    // shape stops there; a selected one also gets the outline on top.
    if (GetDocumentServices().Get2DViewFullDrawFlag() && m_image.HasImage()) {
        m_image.SetPosition(p.x, p.y);
        m_image.Draw(dc, w, h, false);
        if (!selected) {
            return;
        }
    }
    // The far corners are clamped instead of wrapping.
    DrawRectOutline(dc, p.x, p.y, OffsetCoordinate(p.x, m_width), OffsetCoordinate(p.y, m_height));
}

HRESULT C2DImageShape::Write(CBinaryWriter& writer) const {
    // The leading byte and the zero fields are placeholders that Read skips; y is stored negated.
    writer.WriteByte(0);
    writer.WriteInt(m_moveLock);
    writer.WriteZeros(4);
    writer.WriteInt(m_onAllFloors);
    writer.WriteZeros(4);
    writer.WriteDouble(m_levelHeight);
    writer.WriteInt(m_height);
    writer.WriteInt(m_width);
    writer.WriteInt(m_naturalHeight);
    writer.WriteInt(m_naturalWidth);
    writer.WriteInt(RoundToInt(m_position.x));
    writer.WriteInt(RoundToInt(-m_position.y));
    writer.WriteString(pfs::ToStoredPath(m_sourcePath));
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DImageShape::Read(CBinaryReader& reader) {
    // Fields are read in the order Write writes them.
    reader.ReadByte();
    const int32_t moveLock = reader.ReadInt();
    reader.ReadInt();
    const int32_t onAllFloors = reader.ReadInt();
    reader.ReadInt();
    const double levelHeight = reader.ReadDouble();
    const int32_t height = reader.ReadInt();
    const int32_t width = reader.ReadInt();
    const int32_t naturalHeight = reader.ReadInt();
    const int32_t naturalWidth = reader.ReadInt();
    const int32_t x = reader.ReadInt();
    const int32_t y = reader.ReadInt();
    // Nothing is assigned until every fixed field is read and the level height is finite.
    if (reader.HasError() || !std::isfinite(levelHeight)) {
        return E_FAIL;
    }
    m_moveLock = moveLock;
    m_onAllFloors = onAllFloors;
    m_levelHeight = levelHeight;
    m_height = height;
    m_width = width;
    m_naturalHeight = naturalHeight;
    m_naturalWidth = naturalWidth;
    // Negated as a double: the least int has no positive int.
    m_position = CVector2D(x, -static_cast<double>(y));

    std::string stored;
    const HRESULT result = reader.ReadString(stored);
    if (FAILED(result)) {
        // A failed path read returns its own code, after the fixed fields are already set.
        return result;
    }

    IDocumentServices& document = GetDocumentServices();
    std::optional<std::string> path = FindStoredFile(stored);
    if (!path) {
        path = FindInFallbackFolder(stored);
    }
    // Cleared before any of the outcomes below.
    m_selected = 0;
    if (!path) {
        // Kept under the name the design gave and drawn as its outline, so
        // that saving keeps the picture for when its file is back; the
        // missing-file list names it once the design is read.
        document.AddMissingFile(stored);
        m_image.Free();
        m_sourcePath = stored;
        return S_FALSE;
    }
    // LoadImageFile has already kept the found path, so a file that does not decode is still
    // listed as missing.
    if (FAILED(LoadImageFile(*path))) {
        document.AddMissingFile(stored);
        return S_FALSE;
    }
    return S_OK;
}

HRESULT C2DImageShape::LoadImageFile(const std::string& path) {
    // The old picture is freed first, so every failure below leaves the shape without a picture.
    m_image.Free();
    // Kept whatever comes of decoding, so that saving the design keeps the picture's file.
    m_sourcePath = path;
    const image::ImageFormat format = image::GetImageFormatByExtension(path);
    if (format == image::ImageFormat::Unknown) {
        ShowMessage("Not supported file format!", PromptButtons::Ok, PromptIcon::Warning);
        return E_FAIL;
    }
    image::CImage picture;
    if (!picture.Load(path, format)) {
        return E_FAIL;
    }
    // The decoded picture goes through a BMP encoding before it is loaded into the DIB.
    const std::optional<std::vector<uint8_t>> bmp = picture.Encode(image::ImageFormat::Bmp);
    if (!bmp || !m_image.LoadFromMemory(*bmp)) {
        return E_FAIL;
    }
    return S_OK;
}

// Only stored here, beside the displayed size.
void C2DImageShape::SetNaturalSize(int32_t width, int32_t height) {
    m_naturalWidth = width;
    m_naturalHeight = height;
}
