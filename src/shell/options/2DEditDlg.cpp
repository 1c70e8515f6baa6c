/*
 * Holds the 2D edit options in a Values copy and moves them between that copy and the document's
 * settings. KeepOpeningValues takes a snapshot that RestoreOpeningValues writes back. The draw
 * unit goes straight to the document, and the arrow angle enters the copy only after a range
 * check.
 */
#include "shell/options/2DEditDlg.h"

#include <algorithm>

#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "shell/options/OptionEditText.h"

namespace {

// Positional: each setting fills the Values member at the same place, in the order WriteValues
// uses.
C2DEditDlg::Values ValuesOf(const HousSettings& s) {
    return {s.lineStyle,  s.circleStyle, s.arcStyle,    s.curveStyle, s.level,
            s.growStruct, s.arrowAngle,  s.arrowLength, s.lineWidth};
}

void WriteValues(const C2DEditDlg::Values& v, HousSettings& s) {
    s.lineStyle = v.lineStyle;
    s.circleStyle = v.circleStyle;
    s.arcStyle = v.arcStyle;
    s.curveStyle = v.curveStyle;
    s.level = v.level;
    s.growStruct = v.growStruct;
    s.arrowAngle = v.arrowAngle;
    s.arrowLength = v.arrowLength;
    s.lineWidth = v.lineWidth;
}

}  // namespace

void C2DEditDlg::LoadFromDocument() {
    m_values = ValuesOf(m_doc.Settings());
}

void C2DEditDlg::KeepOpeningValues() {
    m_opening = m_values;
}

void C2DEditDlg::StoreToDocument() {
    WriteValues(m_values, m_doc.Settings());
}

void C2DEditDlg::RestoreOpeningValues() {
    WriteValues(m_opening, m_doc.Settings());
}

bool C2DEditDlg::AreStylesEnabled() const {
    const int mode = m_doc.GetEditMode();
    return mode != EditMode::kLine + 1 && mode != EditMode::kArc + 1 &&
           mode != EditMode::kCircle + 1 && mode != EditMode::kCurve + 1;
}

int C2DEditDlg::GetDrawUnitSelection() const {
    // A stored index outside the list is pulled back into it, so -1 gives 0.
    return std::clamp(m_doc.Settings().drawUnitCombo, 0, kDrawUnitCount - 1);
}

void C2DEditDlg::SelectDrawUnit(int index) {
    if (index < 0 || index >= kDrawUnitCount) {
        return;
    }
    // Written to the document at once, not to m_values, so RestoreOpeningValues does not undo it;
    // the draw step is recomputed right after.
    m_doc.Settings().drawUnitCombo = index;
    m_doc.UpdateDrawUnitStep();
}

bool C2DEditDlg::AcceptArrowAngle(std::string_view text) {
    const double angle = ReadDecimalNumber(text);
    // Both ends are excluded: 45 is taken, while 0 and 90 are refused with a warning and leave
    // m_values as it was.
    if (angle > 0.0 && angle < 90.0) {
        m_values.arrowAngle = static_cast<float>(angle);
        return true;
    }
    ShowMessage("角度範圍(>0...<90)", PromptButtons::Ok, PromptIcon::Warning);
    return false;
}
