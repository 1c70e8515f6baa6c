// Adding, modifying and deleting the face's items under the placement rules.

#include <algorithm>

#include "plan2d/faceedit/FaceOpeningModels.h"
#include "plan2d/faceedit/WallFaceDivisions.h"
#include "plan2d/faceedit/WallFaceEditModel.h"
#include "plan2d/faceedit/WallFacePlacementRules.h"
#include "plan2d/faceedit/WallFaceSurface.h"

namespace {

constexpr const char* kOutsideFace = "超過牆邊界";
constexpr const char* kMeetsItem = "不合法的分割/挖洞區域.";
constexpr const char* kAcrossDivision = "跨越分牆線，無法設定!";
constexpr const char* kBadSplitLine = "分割線重疊或設置錯誤";

}  // namespace

// Add and Modify stay enabled while at most one list line is selected.
bool CWallFaceEditModel::IsAddEnabled() const {
    return m_selectedLines.size() < 2;
}

bool CWallFaceEditModel::IsModifyEnabled() const {
    return m_selectedLines.size() < 2;
}

void CWallFaceEditModel::Add() {
    if (!IsAddEnabled()) {
        return;
    }
    // With no item given, the size comes from the size mode and the references. FitsFace is
    // strict, so a shape touching an edge is refused.
    const EditPlacement p = GetEditPlacement(nullptr);
    if (!FitsFace(p)) {
        Refuse(kOutsideFace);
        return;
    }
    switch (m_tool) {
        case Tool::Rectangle:
            AddFromCorners({p.x, p.y}, {p.x + p.width, p.y + p.height});
            break;
        case Tool::Circle:
            // A circle is kept as centre and rim point. Placement 10, 20 with size 40 x 40 gives
            // centre (30, 40) and rim (50, 40), so the radius is half the width.
            AddFromCorners({p.x + p.width / 2.0f, p.y + p.height / 2.0f},
                           {p.x + p.width, p.y + p.height / 2.0f});
            break;
        case Tool::HorizontalLine:
        case Tool::VerticalLine:
            // Both coordinates are passed, and AddSplitLine keeps the one that matches the line's
            // direction.
            AddSplitLine(p.x, p.y);
            break;
        case Tool::Polygon:
            // Polygons are built vertex by vertex and stored by ClosePolygon, so Add does nothing
            // for them.
            break;
    }
}

bool CWallFaceEditModel::MeetsItem(const WallFaceItem& item, int skip) const {
    // A hole with no way through would only slit the face.
    return MeetsOtherItem(item, m_items, skip) ||
           (item.cutOut == 1 &&
            (!m_surface.HoleGoesThrough(item) || m_surface.TwinMeetsItem(item)));
}

bool CWallFaceEditModel::AddFromCorners(CVector2F first, CVector2F second) {
    // Both corners are clamped before any test, so the tests and the stored item use the same
    // shape.
    first = ClampCornerToFace(first, m_width, m_height);
    second = ClampCornerToFace(second, m_width, m_height);
    // The tool's value is used as the item kind, so Tool must keep the same order as the
    // WallFaceItem kinds.
    const int kind = static_cast<int>(m_tool);
    // Split areas may cross division lines; only door and window or hole shapes are refused for
    // it.
    if (m_type != ItemType::Split && ShapeCrossesDivision(kind, first, second, m_divisions)) {
        Refuse(kAcrossDivision);
        return false;
    }
    // The second argument is cutOut: 0 for a split area, 1 for a door, window or hole.
    WallFaceItem item(m_face, m_type == ItemType::Split ? 0 : 1, kind);
    item.SetCorners(first, second);
    if (MeetsItem(item)) {
        Refuse(kMeetsItem);
        return false;
    }
    if (m_type == ItemType::DoorWindow && m_tool == Tool::Rectangle) {
        // Models are chosen only for a door or window rectangle, before the item is moved into the
        // list.
        m_openings.ChooseModels(m_face, item);
    }
    m_items.push_back(std::move(item));
    return true;
}

bool CWallFaceEditModel::AddSplitLine(float x, float y) {
    if (m_tool != Tool::HorizontalLine && m_tool != Tool::VerticalLine) {
        return false;
    }
    const int kind = static_cast<int>(m_tool);
    // A horizontal line is tested by its y, a vertical one by its x.
    const float value = m_tool == Tool::HorizontalLine ? y : x;
    if (IsSplitLineRefused(kind, value, m_width, m_height, m_items)) {
        Refuse(kBadSplitLine);
        return false;
    }
    WallFaceItem item(m_face, 0, kind);
    // A second corner of (-1, -1) marks a one-point line, which ModifyItem keeps when it moves it.
    item.SetCorners({x, y}, {-1.0f, -1.0f});
    m_items.push_back(std::move(item));
    return true;
}

void CWallFaceEditModel::ClosePolygon() {
    const bool hole = m_type != ItemType::Split;
    // The check runs before the vertices are cleared. The polygon is always cleared and closing
    // reset, whether it is stored or refused, so a refused one must be drawn again.
    const PolygonRefusal refusal = CheckPolygonClosing(m_polygon, hole, m_divisions, m_items);
    WallFaceItem item(m_face, hole ? 1 : 0, WallFaceItem::kPolygon);
    item.SetCorners({-1.0f, -1.0f}, {-1.0f, -1.0f});
    for (const POINT& vertex : m_polygon) {
        item.outline.emplace_back(static_cast<float>(vertex.x), static_cast<float>(vertex.y));
    }
    m_polygon.clear();
    m_closing = false;
    if (refusal == PolygonRefusal::Division) {
        Refuse(kAcrossDivision);
    } else if (refusal == PolygonRefusal::Crossing || MeetsItem(item)) {
        Refuse(kMeetsItem);
    } else {
        m_items.push_back(std::move(item));
    }
}

void CWallFaceEditModel::Modify() {
    if (!IsModifyEnabled()) {
        return;
    }
    // SelectedItem is -1 unless exactly one line is selected, so Modify does nothing otherwise.
    if (const int item = SelectedItem(); item >= 0) {
        ModifyItem(item);
    }
}

bool CWallFaceEditModel::ModifyItem(int index) {
    const WallFaceItem before = m_items[index];
    // Passing the item lets a polygon keep its own extent instead of taking the edit's size.
    const EditPlacement p = GetEditPlacement(&before);
    if (!FitsFace(p)) {
        Refuse(kOutsideFace);
        return false;
    }
    const CVector2F position{p.x, p.y};
    WallFaceItem moved = before;
    switch (moved.kind) {
        case WallFaceItem::kCircle:
            moved.firstCorner = position + CVector2F{p.width / 2.0f, p.height / 2.0f};
            moved.secondCorner = position + CVector2F{p.width, p.height / 2.0f};
            break;
        case WallFaceItem::kPolygon: {
            // The polygon is shifted so its lowest x and lowest y land on the new position. An
            // outline whose minimum is (12, 30), placed at (20, 35), moves every vertex by (8, 5).
            CVector2F low = moved.outline.empty() ? position : moved.outline.front();
            for (const CVector2F& vertex : moved.outline) {
                low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
            }
            const CVector2F offset = position - low;
            for (CVector2F& vertex : moved.outline) {
                vertex += offset;
            }
            break;
        }
        default:
            moved.firstCorner = position;
            // A one-point split line keeps its (-1, -1) second corner.
            if (moved.secondCorner.x != -1.0f) {
                moved.secondCorner = position + CVector2F{p.width, p.height};
            }
            break;
    }
    // The item's own index is skipped, so the moved shape is not refused against its old one.
    if (MeetsItem(moved, index)) {
        Refuse(kMeetsItem);
        return false;
    }
    if (m_type != ItemType::Split && ItemCrossesDivision(moved, m_divisions)) {
        Refuse(kAcrossDivision);
        return false;
    }
    // The moved shape is new to the surface, so its twin link is dropped and it counts as not yet
    // applied.
    moved.twinFace = -1;
    moved.applied = 0;
    if (before.applied != 0) {
        // The surface un-cuts the old shape and cuts the new one.
        m_items[index].deleted = 1;
        // The old item is hidden from the list once flagged, so the new one inserted right after
        // it takes over the same list line.
        m_items.insert(m_items.begin() + index + 1, moved);
    } else {
        m_items[index] = moved;
    }
    if (m_type == ItemType::DoorWindow) {
        // The models are refitted according to the type shown in the dialog.
        m_openings.RefitModels(m_face, moved);
    }
    return true;
}

void CWallFaceEditModel::Delete() {
    std::vector<int> chosen;
    // m_selectedLines is a std::set, and ItemOfLine rises with the line number, so the chosen
    // indices come in increasing order, as the reverse erase below needs.
    for (int line : m_selectedLines) {
        if (const int item = ItemOfLine(line); item >= 0) {
            chosen.push_back(item);
        }
    }
    for (int item : chosen) {
        WallFaceItem& gone = m_items[item];
        // A twin goes with its hole, and so do the hole's door and frame:
        // the twin takes them, so that Cancel gives them back as well.
        if (gone.twinCreated != 0 && gone.model1 == nullptr && gone.model2 == nullptr) {
            if (const std::optional<WallFaceItem> hole = m_surface.CopyHoleOfTwin(gone)) {
                gone.model1 = hole->model1;
                gone.model2 = hole->model2;
            }
        }
        // Every chosen item gives up its models, whether or not it has been applied yet.
        m_openings.TakeOutModels(gone);
        if (m_items[item].applied != 0) {
            m_items[item].deleted = 1;
        }
    }
    // Erased from the back, so the indices still to erase stay valid.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        // Applied items stay, flagged as deleted, so the surface still sees them. Only items never
        // applied are erased.
        if (m_items[*it].applied == 0) {
            m_items.erase(m_items.begin() + *it);
        }
    }
    // The line numbers have shifted, so the old selection is dropped.
    m_selectedLines.clear();
}
