/*
 * Turns the window's clicks, drags and control changes into changes to the tile pattern, keeping
 * every value as the text its control shows. Settings parses those texts whenever the pattern is
 * composed or a tile is applied or added. Mouse points are shifted by the scroll and divided by
 * the zoom to reach canvas units. A texture drag started by the library browser shares m_placement
 * with the editor: moves size and place a drag rectangle, and LeftUp turns it into a tile.
 */
#include "library/tiles/TilePatternEditor.h"

#include <algorithm>
#include <cmath>

#include "document/DocumentRecords.h"
#include "foundation/DecimalText.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "library/LibraryDrag.h"
#include "objects/TextureMappingRecord.h"

namespace tiles {

namespace {

float Number(const std::string& text) {
    return static_cast<float>(ParseDecimalText(text));
}

std::string Cm(float value) {
    return FormatString("%.1f", value);
}

std::string Whole(int value) {
    return std::to_string(value);
}

}  // namespace

// Read afresh from the texts on each call, so an edit takes effect at the next compose, apply or
// add.
TilePatternSettings CTilePatternEditor::Settings() const {
    TilePatternSettings s;
    s.seams = m_fields.seams;
    s.upDownSeam = Number(m_fields.upDownSeam);
    s.leftRightSeam = Number(m_fields.leftRightSeam);
    s.seamColour = m_fields.seamColour;
    s.seamAlignment = m_fields.seamAlignment;
    s.arrangement = static_cast<Arrangement>(m_fields.arrangement);
    s.offsetOn = m_fields.offsetOn;
    s.offset = Number(m_fields.offset);
    return s;
}

// The range is kCanvasSide times the zoom index: at X3 the view is 1200 pixels and the scroll runs
// from 0 to 800, and at X1 there is no scroll.
void CTilePatternEditor::SetScroll(int x, int y) {
    m_scrollX = std::clamp(x, 0, ScrollRange());
    m_scrollY = std::clamp(y, 0, ScrollRange());
}

bool CTilePatternEditor::IsTextureDragged() const {
    return m_placement.textureDrag != 0 || m_placement.textureDragCtrl != 0;
}

// The footprint a drag places: the pending mapping's tile size while a texture is dragged,
// otherwise the selected tile's, widened by the seams. For example, 30 × 20 with seams of 0.3 and
// 0.2 gives 30.3 × 20.2.
std::pair<float, float> CTilePatternEditor::DragSize() const {
    float w = 0.0f;
    float h = 0.0f;
    if (IsTextureDragged() && m_placement.pendingMapping) {
        w = m_placement.pendingMapping->tileWidth;
        h = m_placement.pendingMapping->tileHeight;
    } else if (const PatternTile* tile = m_pattern.Selected()) {
        w = tile->width;
        h = tile->height;
    }
    if (m_fields.seams) {
        w += Number(m_fields.upDownSeam);
        h += Number(m_fields.leftRightSeam);
    }
    return {w, h};
}

void CTilePatternEditor::ClearTiles() {
    m_pattern.ClearTiles();
    m_pattern.ClearNotch();
}

bool CTilePatternEditor::SavePattern() {
    const ComposedPattern composed = m_pattern.ComposePattern(Settings());
    // A refused compose is reported; an image missing without an error ends with no message.
    if (!composed.error.empty()) {
        ShowMessage(composed.error, PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    if (!composed.image.IsValid()) {
        return false;
    }
    FileNameRequest request;
    request.save = true;
    request.filter = "BMP 圖檔 (*.bmp)|*.bmp||";
    request.defaultName = kDefaultFileName;
    const std::optional<std::string> path = AskNonEmptyFileName(request);
    if (!path) {
        return false;
    }
    if (!composed.image.Save(*path, image::ImageFormat::Bmp)) {
        ShowMessage("拼花圖檔無法儲存：" + *path, PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    return true;
}

void CTilePatternEditor::Apply() {
    if (m_pattern.Selected() == nullptr) {
        return;
    }
    const float width = Number(m_fields.width);
    const float height = Number(m_fields.height);
    m_placement.textureDrag = 0;
    if (m_placement.pendingMapping) {
        m_placement.pendingMapping->tileWidth = width;
        m_placement.pendingMapping->tileHeight = height;
    }
    std::string message;
    m_pattern.ApplyToSelected(static_cast<int>(Number(m_fields.x)),
                              static_cast<int>(Number(m_fields.y)), width, height, Settings(),
                              message);
    if (!message.empty()) {
        ShowMessage(message, PromptButtons::Ok, PromptIcon::Warning);
    }
}

void CTilePatternEditor::SetArrangement(int arrangement) {
    m_fields.arrangement = arrangement;
    // Index 2 is the diagonal arrangement, whose composition needs a chosen notch, so the
    // candidates are found afresh here.
    if (arrangement == 2) {
        m_pattern.FindNotchCandidates();
    }
}

void CTilePatternEditor::SetOffsetFraction(float fraction) {
    const auto [w, h] = m_pattern.GetPatternSize();
    // Vertical bands (1) shift along the height and the others along the width: a pattern 60 wide
    // with fraction 0.5 gives "30.0".
    m_fields.offset = Cm((m_fields.arrangement == 1 ? h : w) * fraction);
}

void CTilePatternEditor::NextNotch() {
    m_pattern.NextNotchCandidate();
}

void CTilePatternEditor::SetMode(int mode) {
    m_fields.mode = mode;
    if (mode == 1) {
        BuildPreview();
    }
}

void CTilePatternEditor::BuildPreview() {
    m_preview = m_pattern.ComposePattern(Settings());
    // The generation grows even when the compose is refused, so the window also redraws after a
    // refusal.
    ++m_previewGeneration;
    if (!m_preview.error.empty()) {
        ShowMessage(m_preview.error, PromptButtons::Ok, PromptIcon::Warning);
    }
}

void CTilePatternEditor::SetZoom(int index) {
    m_fields.zoomIndex = std::clamp(index, 0, 3);
    // Re-clamps the scroll to the new range: going from X4 to X2 brings a scroll of 900 down to
    // 400.
    SetScroll(m_scrollX, m_scrollY);
}

void CTilePatternEditor::ShowTileFields(const PatternTile& tile) {
    m_fields.x = Whole(tile.rect.left);
    m_fields.y = Whole(tile.rect.top);
    m_fields.width = Cm(tile.width);
    m_fields.height = Cm(tile.height);
    m_fields.seams = tile.seams;
    m_fields.upDownSeam = Cm(tile.upDownSeam);
    m_fields.leftRightSeam = Cm(tile.leftRightSeam);
    m_fields.seamColour = tile.seamColour;
    m_fields.seamAlignment = tile.seamAlignment;
}

void CTilePatternEditor::LeftDown(int viewX, int viewY) {
    if (m_fields.mode != 0) {
        return;
    }
    // Deselects and drops the notch candidates before the hit test, so a click on empty canvas
    // leaves nothing selected.
    m_pattern.Select(nullptr);
    m_pattern.ClearNotch();
    PatternTile* tile = m_pattern.TileAtViewPoint(viewX + m_scrollX, viewY + m_scrollY, Zoom());
    m_pattern.Select(tile);
    if (tile != nullptr) {
        ShowTileFields(*tile);
        m_pattern.ResetSnap();
    }
}

void CTilePatternEditor::MouseMove(int viewX, int viewY, bool leftDown) {
    if (m_fields.mode != 0) {
        return;
    }
    if (IsTextureDragged()) {
        m_pattern.Select(nullptr);
    }
    // A point left of or above the view stops the tile at the canvas edge.
    const int x = viewX < 0 ? 0 : (viewX + m_scrollX) / Zoom();
    const int y = viewY < 0 ? 0 : (viewY + m_scrollY) / Zoom();
    PatternTile* selected = m_pattern.Selected();
    // With no button held, or nothing to drag, only the pointer's canvas position is shown; e.g.
    // at X2 with scroll 100, view x 300 is canvas x 200.
    if (!leftDown || (!IsTextureDragged() && selected == nullptr)) {
        m_fields.x = Whole(x);
        m_fields.y = Whole(y);
        return;
    }
    const auto [w, h] = DragSize();
    m_dragRect = m_pattern.DragRectangle(x, y, w, h, ViewSize(), selected);
    m_fields.x = Whole(m_dragRect.left);
    m_fields.y = Whole(m_dragRect.top);
    // The tile's own size, without the seams the footprint adds.
    const float seamW = m_fields.seams ? Number(m_fields.upDownSeam) : 0.0f;
    const float seamH = m_fields.seams ? Number(m_fields.leftRightSeam) : 0.0f;
    m_fields.width = Cm(w - seamW);
    m_fields.height = Cm(h - seamH);
    if (selected != nullptr) {
        // A selected tile follows the drag at once; a dragged texture becomes a tile only in
        // LeftUp.
        selected->rect = m_dragRect;
    }
}

void CTilePatternEditor::LeftUp() {
    // Only in edit mode, with no tile selected and a dragged texture's image present, is a tile
    // added at the last drag rectangle.
    if (m_fields.mode == 0 && m_pattern.Selected() == nullptr && IsTextureDragged() &&
        m_placement.pendingTextureImage) {
        const std::optional<std::string> refused =
            m_pattern.AddTile(*m_placement.pendingTextureImage, Number(m_fields.width),
                              Number(m_fields.height), Settings(), m_dragRect);
        if (refused) {
            ShowMessage(*refused, PromptButtons::Ok, PromptIcon::Warning);
        }
    }
    EndLibraryDrag(m_placement, BrowserLibrary::Texture);
}

void CTilePatternEditor::DropAt(int viewX, int viewY) {
    // A drop is a last move with the button held, which places the drag rectangle, followed by the
    // release that adds the tile.
    MouseMove(viewX, viewY, true);
    LeftUp();
}

}  // namespace tiles
