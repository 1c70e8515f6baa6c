/*
 * Turns document state into plan-view values: the drawing origin and scale, the zoom percent, the
 * pick tolerance, the shape kind for the active drawing mode, the draw-unit step and the plan
 * extent. Wall top, bottom and thickness are stored halved and shown doubled on the wall bar, so
 * UpdateWallBarFields doubles them and ApplyWallBarFields halves checked input. ShiftDesign moves
 * scene objects, saved view points and recorded browse poses together, then records the shift as a
 * single undo step.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"

#include "document/BrowseRecorder.h"
#include "document/PlanZoom.h"
#include "document/ViewPointTable.h"
#include "foundation/EditValidation.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/DrawContext.h"

namespace {

// Draw unit steps in centimetres, by DRAW_UNIT_COMBO.
constexpr std::array<double, 6> kDrawUnits = {1.0, 2.0, 5.0, 10.0, 20.0, 50.0};

// A selection outside the table takes its nearest end.
int DrawUnitIndex(int combo) {
    // e.g. a combo of -1 gives index 0, and 9 gives index 5, the 50 cm step.
    return std::clamp(combo, 0, static_cast<int>(kDrawUnits.size()) - 1);
}

}  // namespace

POINT CHousDoc::GetPlanOrigin(const draw::DrawContext* dc) const {
    // The ruler margin is added to the stored origin before the device-to-logical conversion, so
    // both are converted together.
    POINT origin = m_planViewOrigin;
    origin.x += GetRulerMargin();
    origin.y += GetRulerMargin();
    if (dc != nullptr) {
        const draw::Point logical = dc->DPtoLP(draw::Point{origin.x, origin.y});
        origin = POINT{logical.x, logical.y};
    }
    return origin;
}

double CHousDoc::GetPlanScale(const draw::DrawContext& dc) const {
    // Printing uses its own scale, so the zoom chosen on screen does not change the printout.
    return dc.IsPrinting() ? m_printScale : m_planZoomFactor;
}

int CHousDoc::GetZoomPercent(const draw::DrawContext* dc) const {
    if (dc != nullptr && dc->IsPrinting()) {
        return 100;
    }
    const IPlanFrame* frame = Get2DFrame();
    const int selection = frame != nullptr ? frame->GetZoomSelection() : -1;
    // No frame, no selection, or a selection outside the zoom table all give 100 percent.
    if (selection < 0 || selection >= PlanZoom::kLevelCount) {
        return 100;
    }
    return PlanZoom::GetLevelPercent(selection);
}

int CHousDoc::GetPickTolerance() const {
    // In DXF-to-structure mode the tolerance is 1 whatever the snap setting.
    if (m_snapToTolerance != 0 && m_editMode != EditMode::kDxfToStructure) {
        return m_settings.selectSense;
    }
    return 1;
}

bool CHousDoc::IsWithinPickTolerance(POINT p, POINT q, int tolerance) const {
    if (tolerance == 0) {
        // Zero asks for the default; unlike GetPickTolerance, this default ignores the edit mode.
        tolerance = m_snapToTolerance != 0 ? m_settings.selectSense : 1;
    }
    // Differences are taken in 64 bits so they cannot overflow near the int limits. The test is a
    // strict square on both axes: with tolerance 3, offsets up to 2 are accepted.
    const int64_t dx = std::llabs(int64_t{p.x} - q.x);
    const int64_t dy = std::llabs(int64_t{p.y} - q.y);
    return dx < tolerance && dy < tolerance;
}

int CHousDoc::GetDrawShapeKind(bool flag) const {
    switch (m_editMode) {
        case EditMode::kCeilingDrawing:
            return 50;
        case EditMode::kWallDrawing:
            return m_wallThickness != 0.0 ? 52 : 49;
        case EditMode::kFloorDrawing:
            return 51;
        case EditMode::kArcDrawing:
            // Arc style 0 gives 1. Style 1 gives 2 or 3 by the 2D view's arc direction, and 3 when
            // there is no view. Any other style gives 0.
            if (m_settings.arcStyle == 0) {
                return 1;
            }
            if (m_settings.arcStyle == 1) {
                return (m_p2DView != nullptr && m_p2DView->GetArcDirection() == 1) ? 2 : 3;
            }
            return 0;
        case EditMode::kRectangleDrawing:
            return 25;
        case EditMode::kCircleDrawing: {
            // Three points fix a circle; the other styles take the flag.
            const int style = m_settings.circleStyle;
            if (style < 0 || style > 3) {
                return 0;
            }
            // Styles 0 to 3 map to kinds 6 to 9; e.g. style 1 with the flag set gives 7 + 4096 =
            // 4103, while style 2 stays 8 either way.
            const int kind = 6 + style;
            return (flag && style != 2) ? kind + 4096 : kind;
        }
        default:
            return 0;
    }
}

POINT CHousDoc::GetMapImageSize() const {
    return POINT{m_settings.mapWidth, m_settings.mapHeight};
}

void CHousDoc::UpdateDrawUnitStep() {
    // The clamped index is written back, so the stored combo always names a table entry.
    m_settings.drawUnitCombo = DrawUnitIndex(m_settings.drawUnitCombo);
}

double CHousDoc::GetDrawUnit() const {
    // Clamped again because the combo may have been set without passing through
    // UpdateDrawUnitStep.
    return kDrawUnits[static_cast<std::size_t>(DrawUnitIndex(m_settings.drawUnitCombo))];
}

void CHousDoc::UpdateWallBarFields() {
    IPlanFrame* frame = Get2DFrame();
    if (frame == nullptr) {
        return;
    }
    // Fields show twice the stored value; e.g. a stored top of 120 appears as 240.
    frame->SetWallBarText(IPlanFrame::kWallTopEdit, FormatNumberText(m_wallTop * 2.0));
    frame->SetWallBarText(IPlanFrame::kWallBottomEdit, FormatNumberText(m_wallBottom * 2.0));
    frame->SetWallBarText(IPlanFrame::kWallThicknessEdit, FormatNumberText(m_wallThickness * 2.0));
}

CHousDoc::WallBarValues CHousDoc::ReadWallBarFields() const {
    const IPlanFrame* frame = Get2DFrame();
    if (frame == nullptr) {
        return {};
    }
    // These are the raw doubled field values, not halved. With no frame, the struct is
    // value-initialised.
    return WallBarValues{
        ParseFloatText(frame->GetWallBarText(IPlanFrame::kWallTopEdit)),
        ParseFloatText(frame->GetWallBarText(IPlanFrame::kWallBottomEdit)),
        ParseFloatText(frame->GetWallBarText(IPlanFrame::kWallThicknessEdit)),
    };
}

void CHousDoc::ApplyWallBarFields() {
    const IPlanFrame* frame = Get2DFrame();
    if (frame == nullptr) {
        return;
    }
    constexpr float kLargest = std::numeric_limits<float>::max();
    const std::optional<float> top =
        CheckFloatEdit(frame->GetWallBarText(IPlanFrame::kWallTopEdit), 0.0f, kLargest);
    const std::optional<float> bottom =
        CheckFloatEdit(frame->GetWallBarText(IPlanFrame::kWallBottomEdit), 0.0f, kLargest);
    const std::optional<float> thickness =
        CheckFloatEdit(frame->GetWallBarText(IPlanFrame::kWallThicknessEdit), 0.0f, kLargest);
    // If any field fails the check, the stored values stay unchanged and no message is shown.
    if (top && bottom && thickness) {
        // Top must be strictly above bottom; equal values are refused with the warning.
        if (*top > *bottom) {
            // Halved back to stored form: fields 240, 0 and 20 store 120, 0 and 10.
            SetWallValues(*top / 2.0, *bottom / 2.0, *thickness / 2.0);
        } else {
            ShowMessage("下限值高於上限值!", PromptButtons::Ok, PromptIcon::Warning);
        }
    }
    // Runs in every case, so rejected or unparsable text is replaced by the stored values.
    UpdateWallBarFields();
}

void CHousDoc::SetWallValues(double top, double bottom, double thickness) {
    m_wallTop = top;
    m_wallBottom = bottom;
    m_wallThickness = thickness;
}

int CHousDoc::GetRulerMargin() const {
    return m_settings.rulerShow != 0 ? kRulerWidth : 0;
}

POINT CHousDoc::GetPlanExtent(double scale) const {
    const int margin = GetRulerMargin();
    // e.g. length 1000, width 800 and scale 0.5 with the ruler shown give (500 + kRulerWidth, 400
    // + kRulerWidth).
    return POINT{RoundToInt(m_settings.length * scale + margin),
                 RoundToInt(m_settings.width * scale + margin)};
}

void CHousDoc::UpdatePlanScrollSize() {
    m_planScrollSize = GetPlanExtent(m_planZoomFactor);
}

void CHousDoc::ShiftDesign(double dx, double dy) {
    // A zero shift changes nothing and adds no undo record.
    if (dx == 0.0 && dy == 0.0) {
        return;
    }
    MoveWholeDesign(dx, dy);
    // Every earlier record holds places from before the move: as one step
    // of its own the move is undone before any of them is replayed.
    auto record = std::make_unique<HistoryRecord>();
    record->objectType = kNoObjectType;
    record->operation = kHistoryDesignShift;
    record->before = DesignShift{dx, dy};
    PushUndoRecord(std::move(record));
    TrimUndoHistory();
    RefreshAttributePages();
}

void CHousDoc::MoveWholeDesign(double dx, double dy) {
    // The design is marked modified even when there is no scene.
    m_designModified = 1;
    if (CDesignScene* scene = GetScene()) {
        scene->ShiftDesign(static_cast<float>(dx), static_cast<float>(dy));
    }
    for (const std::shared_ptr<ViewPointRecord>& point : m_viewPoints) {
        point->x = static_cast<float>(point->x + dx);
        // x follows dx but z takes the negative of dy; e.g. a shift of (10, 5) moves a view point
        // at (0, 0) to (10, -5).
        point->z = static_cast<float>(point->z - dy);
    }
    m_pBrowseRecorder->OffsetPoses(dx, dy);
}
