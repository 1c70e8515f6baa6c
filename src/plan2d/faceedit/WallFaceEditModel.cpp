/*
 * Holds the editing state of one face of a wall, floor or ceiling, and the dialog reads and drives
 * it. The constructor copies the face's size, origin, divisions and items from the surface. All
 * edits then work on that local item list, and only Ok writes it back. A list line is a
 * non-deleted item; selections are kept as line numbers and mapped to item indices whenever they
 * are used. A new item's placement comes from the size mode, the two references and the position
 * edits. Ok and Cancel settle the door and window models through the openings object.
 */
#include "plan2d/faceedit/WallFaceEditModel.h"

#include <algorithm>
#include <cmath>

#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "plan2d/faceedit/FaceOpeningModels.h"
#include "plan2d/faceedit/WallFaceDivisions.h"
#include "plan2d/faceedit/WallFaceItemText.h"
#include "plan2d/faceedit/WallFacePlacementRules.h"
#include "plan2d/faceedit/WallFaceSurface.h"

namespace {

// Both custom sizes fall back to this whenever a width or a height is refused.
constexpr float kDefaultSize = 10.0f;
// The smallest accepted size or position, and the floor a spin cannot go below.
constexpr float kMinimumValue = 0.1f;

// The item's lower-left corner and size, as the edits show it.
struct ItemBounds {
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

ItemBounds GetItemBounds(const WallFaceItem& item) {
    const CVector2F& a = item.firstCorner;
    const CVector2F& b = item.secondCorner;
    switch (item.kind) {
        case WallFaceItem::kRectangle:
            // A hole's twin is the hole mirrored: its first corner is not
            // always the lower left one.
            return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                    std::fabs(b.y - a.y)};
        case WallFaceItem::kCircle: {
            // A circle is stored as its centre and a point on its rim, so it is bounded by a
            // square. Centre (30, 40) with rim (50, 40) gives r 20, left 10, bottom 20 and a size
            // of 40 x 40.
            const float r = (b - a).GetLength();
            return {a.x - r, a.y - r, 2.0f * r, 2.0f * r};
        }
        case WallFaceItem::kPolygon: {
            if (item.outline.empty()) {
                return {};
            }
            CVector2F low = item.outline.front();
            CVector2F high = low;
            for (const CVector2F& p : item.outline) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
            return {low.x, low.y, high.x - low.x, high.y - low.y};
        }
        default:
            // Split lines, and any other kind, report only their first corner, with no size.
            return {a.x, a.y, 0.0f, 0.0f};
    }
}

// Rounds to one decimal, the same precision the edits show with "%.1f".
float RoundToTenth(float value) {
    return static_cast<float>(RoundToDecimals(value, 1));
}

}  // namespace

CWallFaceEditModel::CWallFaceEditModel(IWallFaceSurface& surface, int face,
                                       IFaceOpeningModels& openings)
    : m_surface(surface), m_openings(openings), m_face(face) {
    const CVector2F size = surface.GetFaceSize(face);
    m_width = size.x;
    m_height = size.y;
    m_origin = surface.GetFaceOrigin(face);
    m_outline = surface.GetOutline();
    // The fixed sizes are filled before SetType, because pressing the rectangle tool picks Fixed
    // mode only when that list is not empty.
    FillFixedSizes();
    SetType(ItemType::DoorWindow);
    ApplyZoom();
    m_divisions = ComputeDivisionPositions(m_outline, face);
    m_items = surface.CopyFaceItems(face);
}

std::string CWallFaceEditModel::GetFaceSizeText() const {
    return FormatString("W:%.1f, H:%.1f", m_width, m_height);
}

void CWallFaceEditModel::Refuse(const std::string& text) const {
    // While the model is hidden, a refusal shows nothing, but the caller still gets the same
    // failed result.
    if (m_visible) {
        ShowMessage(text, PromptButtons::Ok, PromptIcon::Warning);
    }
}

// ---- Items and the list

std::vector<std::string> CWallFaceEditModel::GetListLines() const {
    std::vector<std::string> lines;
    for (const WallFaceItem& item : m_items) {
        if (item.deleted == 0) {
            lines.push_back(FormatWallFaceItemLine(item));
        }
    }
    return lines;
}

int CWallFaceEditModel::ItemOfLine(int line) const {
    if (line < 0) {
        return -1;
    }
    int shown = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].deleted != 0) {
            continue;
        }
        if (shown == line) {
            return static_cast<int>(i);
        }
        ++shown;
    }
    return -1;
}

bool CWallFaceEditModel::IsItemSelected(int item) const {
    if (item < 0 || item >= static_cast<int>(m_items.size()) || m_items[item].deleted != 0) {
        return false;
    }
    const int line = static_cast<int>(
        std::count_if(m_items.begin(), m_items.begin() + item,
                      [](const WallFaceItem& other) { return other.deleted == 0; }));
    return m_selectedLines.contains(line);
}

int CWallFaceEditModel::SelectedItem() const {
    return m_selectedLines.size() == 1 ? ItemOfLine(*m_selectedLines.begin()) : -1;
}

void CWallFaceEditModel::SelectLines(const std::set<int>& lines) {
    m_selectedLines.clear();
    // Lines that no longer map to an item are dropped from the selection.
    for (int line : lines) {
        if (ItemOfLine(line) >= 0) {
            m_selectedLines.insert(line);
        }
    }
    // Every new selection resets the references to Near for X and Far for Y. This is what makes
    // the edits below show the plain left and bottom values.
    m_refX = Reference::Near;
    m_refY = Reference::Far;
    if (!m_selectedLines.empty()) {
        ShowItemInEdits(m_items[ItemOfLine(*m_selectedLines.begin())]);
    }
}

void CWallFaceEditModel::SelectAll() {
    m_selectedLines.clear();
    const int count = static_cast<int>(GetListLines().size());
    for (int line = 0; line < count; ++line) {
        m_selectedLines.insert(line);
    }
}

void CWallFaceEditModel::ShowItemInEdits(const WallFaceItem& item) {
    // The type is read back from the item. A cutOut of 0 is a split, a hole with a first model is
    // a door or window, and any other cut is a plain hole.
    if (item.cutOut == 0) {
        m_type = ItemType::Split;
    } else {
        m_type = item.model1 != nullptr ? ItemType::DoorWindow : ItemType::Hole;
    }
    if (item.kind >= WallFaceItem::kRectangle && item.kind <= WallFaceItem::kVerticalSplitLine) {
        // Relies on the item kinds and Tool sharing the same values. PressTool also drops any
        // polygon in progress and resets the size mode.
        PressTool(static_cast<Tool>(item.kind));
    }
    const ItemBounds bounds = GetItemBounds(item);
    switch (item.kind) {
        case WallFaceItem::kRectangle:
            // Set after PressTool, so a selected rectangle always shows its own size rather than a
            // fixed entry.
            m_sizeMode = SizeMode::Custom;
            [[fallthrough]];
        case WallFaceItem::kCircle:
        case WallFaceItem::kPolygon:
            m_posX = RoundToTenth(bounds.left);
            m_posY = RoundToTenth(bounds.bottom);
            m_customWidth = RoundToTenth(bounds.width);
            m_customHeight = RoundToTenth(bounds.height);
            break;
        case WallFaceItem::kHorizontalSplitLine:
            m_posY = RoundToTenth(bounds.bottom);
            break;
        case WallFaceItem::kVerticalSplitLine:
            m_posX = RoundToTenth(bounds.left);
            break;
        default:
            break;
    }
}

// ---- Type, tools and size mode

void CWallFaceEditModel::SetType(ItemType type) {
    m_type = type;
    // The rectangle tool is allowed for every type, so switching types always leaves an enabled
    // tool pressed.
    PressTool(Tool::Rectangle);
    m_selectedLines.clear();
}

bool CWallFaceEditModel::IsToolEnabled(Tool tool) const {
    switch (m_type) {
        case ItemType::DoorWindow:
            return tool == Tool::Rectangle;
        case ItemType::Hole:
            return tool == Tool::Rectangle || tool == Tool::Circle || tool == Tool::Polygon;
        case ItemType::Split:
            // Split areas and lines may use any tool.
            break;
    }
    return true;
}

void CWallFaceEditModel::ClickTool(Tool tool) {
    if (!IsToolEnabled(tool)) {
        return;
    }
    PressTool(tool);
    m_selectedLines.clear();
}

void CWallFaceEditModel::PressTool(Tool tool) {
    m_tool = tool;
    ClearDrag();
    // Vertices of another tool or type would join the next polygon untested.
    m_polygon.clear();
    m_closing = false;
    switch (tool) {
        case Tool::Rectangle:
            // Each tool sets its own size mode. Rectangle uses Fixed when there are catalogue
            // sizes, otherwise Custom. Circle uses Custom, and lines and polygons use None.
            m_sizeMode = m_fixedSizes.empty() ? SizeMode::Custom : SizeMode::Fixed;
            break;
        case Tool::Circle:
            m_sizeMode = SizeMode::Custom;
            break;
        default:
            m_sizeMode = SizeMode::None;
            break;
    }
}

bool CWallFaceEditModel::IsFixedModeEnabled() const {
    return m_tool == Tool::Rectangle && !m_fixedSizes.empty();
}

bool CWallFaceEditModel::IsCustomModeEnabled() const {
    return m_tool == Tool::Rectangle || m_tool == Tool::Circle;
}

void CWallFaceEditModel::SetSizeMode(SizeMode mode) {
    // A mode the current tool cannot use is ignored without a message.
    if ((mode == SizeMode::Fixed && !IsFixedModeEnabled()) ||
        (mode == SizeMode::Custom && !IsCustomModeEnabled())) {
        return;
    }
    m_sizeMode = mode;
    ClearDrag();
}

// ---- Edits

float CWallFaceEditModel::GetEditValue(Edit edit) const {
    switch (edit) {
        case Edit::Width:
            return m_customWidth;
        case Edit::Height:
            return m_customHeight;
        case Edit::PosX:
            return m_posX;
        case Edit::PosY:
            break;
    }
    return m_posY;
}

std::string CWallFaceEditModel::GetEditText(Edit edit) const {
    return FormatString("%.1f", GetEditValue(edit));
}

bool CWallFaceEditModel::IsEditEnabled(Edit edit) const {
    switch (edit) {
        case Edit::Width:
        case Edit::Height:
            // Width and height are typed only in custom mode. A position edit is locked while its
            // reference is the centre, since the centre is computed.
            return m_sizeMode == SizeMode::Custom;
        case Edit::PosX:
            return IsReferenceEnabled(Axis::X) && m_refX != Reference::Centre;
        case Edit::PosY:
            break;
    }
    return IsReferenceEnabled(Axis::Y) && m_refY != Reference::Centre;
}

bool CWallFaceEditModel::CommitEdit(Edit edit, std::optional<float> value) {
    // An empty or unreadable value becomes 0 and so fails the lower bound.
    const float v = value.value_or(0.0f);
    switch (edit) {
        case Edit::Width:
        case Edit::Height: {
            // Sizes must leave at least 0.1 on the far side: on a face 300 wide, the width range
            // is 0.1 to 299.9. A refused width or height resets both to 10.
            const float bound = (edit == Edit::Width ? m_width : m_height) - kMinimumValue;
            if (!(v >= kMinimumValue && v <= bound)) {
                m_customWidth = kDefaultSize;
                m_customHeight = kDefaultSize;
                Refuse(FormatString("輸入值超出範圍！(%.1f - %.1f)", kMinimumValue, bound));
                return false;
            }
            (edit == Edit::Width ? m_customWidth : m_customHeight) = v;
            return true;
        }
        case Edit::PosX:
        case Edit::PosY: {
            const float bound = edit == Edit::PosX ? m_width : m_height;
            // Positions run from 0.1 up to the face size inclusive.
            if (!(v >= kMinimumValue && v <= bound)) {
                Refuse("輸入資料不正確或不可為0");
                return false;
            }
            (edit == Edit::PosX ? m_posX : m_posY) = v;
            return true;
        }
    }
    return false;
}

CWallFaceEditModel::Reference CWallFaceEditModel::GetReference(Axis axis) const {
    return axis == Axis::X ? m_refX : m_refY;
}

bool CWallFaceEditModel::IsReferenceEnabled(Axis axis) const {
    const Tool lineAlong = axis == Axis::X ? Tool::HorizontalLine : Tool::VerticalLine;
    // A horizontal line has only a y, so the X reference is disabled while drawing one, and the
    // reverse holds for vertical lines. Both references are disabled when several lines are
    // selected.
    return m_tool != lineAlong && m_selectedLines.size() <= 1;
}

void CWallFaceEditModel::SetReference(Axis axis, Reference reference) {
    (axis == Axis::X ? m_refX : m_refY) = reference;
    if (SelectedItem() >= 0) {
        RefillPositionEdit(axis);
    }
}

void CWallFaceEditModel::RefillPositionEdit(Axis axis) {
    // Needs exactly one selected item, which SetReference checks before calling.
    const ItemBounds bounds = GetItemBounds(m_items[SelectedItem()]);
    if (axis == Axis::X) {
        const float x =
            m_refX == Reference::Far ? m_width - bounds.left - bounds.width : bounds.left;
        m_posX = RoundToTenth(x);
    } else {
        const float y =
            m_refY == Reference::Near ? m_height - bounds.bottom - bounds.height : bounds.bottom;
        m_posY = RoundToTenth(y);
    }
}

bool CWallFaceEditModel::IsSpinEnabled(Axis axis) const {
    return IsEditEnabled(axis == Axis::X ? Edit::PosX : Edit::PosY);
}

void CWallFaceEditModel::Spin(Axis axis, int delta) {
    if (!IsSpinEnabled(axis)) {
        return;
    }
    float& value = axis == Axis::X ? m_posX : m_posY;
    const float before = value;
    // The delta is subtracted, so a negative delta raises the value. Any result at or below zero
    // is raised to 0.1.
    value = before - static_cast<float>(delta);
    if (value <= 0.0f) {
        value = kMinimumValue;
    }
    // Up from the 0.1 floor lands on whole centimetres again.
    if (delta < 0 && before <= 0.5f) {
        value = 1.0f;
    }
    // Moves the selected item at once. With no single selection only the value changes.
    Modify();
}

void CWallFaceEditModel::SetGridIndex(int index) {
    // Keeps the index within the four grid steps.
    m_gridIndex = std::clamp(index, 0, 3);
}

// ---- Placement from the edits

std::optional<FixedSize> CWallFaceEditModel::GetFixedSize() const {
    if (m_fixedSizeIndex < 0 || m_fixedSizeIndex >= static_cast<int>(m_fixedSizes.size())) {
        return std::nullopt;
    }
    return ParseFixedSize(m_fixedSizes[m_fixedSizeIndex]);
}

CWallFaceEditModel::EditPlacement CWallFaceEditModel::GetEditPlacement(
    const WallFaceItem* item) const {
    EditPlacement placement;
    // An edited polygon uses its own extent. Otherwise the size comes from the size mode, and it
    // stays 0 for None or for a fixed mode with no valid entry.
    if (item != nullptr && item->kind == WallFaceItem::kPolygon) {
        // A polygon keeps its shape, so its own extent must fit the face.
        const ItemBounds bounds = GetItemBounds(*item);
        placement.width = bounds.width;
        placement.height = bounds.height;
    } else if (m_sizeMode == SizeMode::Fixed) {
        if (const std::optional<FixedSize> size = GetFixedSize()) {
            placement.width = static_cast<float>(size->width);
            placement.height = static_cast<float>(size->height);
        }
    } else if (m_sizeMode == SizeMode::Custom) {
        placement.width = m_customWidth;
        placement.height = m_customHeight;
    }
    switch (m_refX) {
        case Reference::Near:
            placement.x = m_posX;
            break;
        case Reference::Centre:
            placement.x = (m_width - placement.width) / 2.0f;
            break;
        case Reference::Far:
            // For a face 300 wide and an item 100 wide at position 50, Near gives x 50, Far gives
            // 150 and Centre gives 100.
            placement.x = m_width - m_posX - placement.width;
            break;
    }
    switch (m_refY) {
        case Reference::Near:
            // Near y measures down from the top: a face 250 high, position 30 and height 40 give y
            // 180.
            placement.y = m_height - m_posY - placement.height;
            break;
        case Reference::Centre:
            placement.y = (m_height - placement.height) / 2.0f;
            break;
        case Reference::Far:
            placement.y = m_posY;
            break;
    }
    return placement;
}

bool CWallFaceEditModel::FitsFace(const EditPlacement& p) const {
    // The bounds are strict. An item at x 200 and 100 wide on a face 300 wide reaches 300, which
    // is not less than 300, so it is refused, as is an item at x or y 0.
    return p.x > 0.0f && p.y > 0.0f && p.x + p.width < m_width && p.y + p.height < m_height;
}

// ---- Closing

bool CWallFaceEditModel::Ok() {
    // New or moved items have applied 0, and deleted ones are flagged. So "unchanged" means
    // nothing was added, moved or deleted, and an empty list also counts as unchanged.
    const bool unchanged = std::all_of(m_items.begin(), m_items.end(), [](const WallFaceItem& i) {
        return i.applied != 0 && i.deleted == 0;
    });
    if (unchanged) {
        // Nothing is written; the models are settled as on Cancel, and the caller gets false.
        Cancel();
        return false;
    }
    // Deleted items go back still flagged, so the surface receives them with the rest of the list.
    m_surface.ReplaceFaceItems(m_face, m_items);
    return true;
}

void CWallFaceEditModel::Cancel() {
    // Hands the whole item list to the openings object to settle the models that the edits took or
    // chose.
    m_openings.CancelModels(m_items);
}
