#include "document/HousDoc.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanInput.h"
#include "plan2d/PlanViewState.h"

void CPlanInput::GrowStructureOnRelease(const CVector2D& point) {
    m_state.SetCursorPoint(point);
    m_doc.BeginUndoGroup();
    // A wall grows along the region's own outline, never as a thick band.
    const double thickness = m_doc.GetWallThickness();
    m_doc.SetWallValues(m_doc.GetWallTop(), m_doc.GetWallBottom(), 0.0);
    // The lines are searched in drawing coordinates.
    m_view.GrowStructureAt(CVector2D(point.x, -point.y));
    m_doc.SetWallValues(m_doc.GetWallTop(), m_doc.GetWallBottom(), thickness);
    m_doc.EndUndoGroup();
    m_view.RedrawNow();
}
