#include "plan2d/faceedit/openings/OpeningModelFit.h"

#include <array>
#include <cmath>

#include "foundation/GeometryMath.h"
#include "foundation/WallFaceItem.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/WallObject.h"

namespace {

// A mesh without extent on an axis cannot be fitted along it: a factor of
// 1 rather than an infinite one.
float FitFactor(float size, float extent) {
    return extent != 0.0f ? size / extent : 1.0f;
}

}  // namespace

void FitModelToOpening(const CWallObject& surface, int face, const WallFaceItem& item,
                       C3DObject& model) {
    // The face's turn comes as (elevation, heading, roll); the model takes
    // (heading, elevation, roll).
    const CWallObject::FaceRotation rotation =
        surface.GetOpeningRotation(face, item.modelsFaceTwinSide);
    model.SetRotation(rotation.heading, rotation.elevation, rotation.roll);

    const std::array<float, 3>& extent = model.GetExtent();  // x, z, y
    model.SetScale(FitFactor(std::fabs(item.secondCorner.x - item.firstCorner.x), extent[0]),
                   FitFactor(std::fabs(item.secondCorner.y - item.firstCorner.y), extent[2]), 1.0f);

    const CVector2F centre = (item.firstCorner + item.secondCorner) / 2.0f;
    const CVector2F scale = surface.GetFaceScale(face);
    model.MoveCentreTo(
        surface.FacePointToWorld(face, centre.x / scale.x, centre.y / scale.y, 0.0f));
    model.UpdateWorldMatrix();
    model.UpdatePlanIcon();
    if (C2DPictureShape* icon = model.GetPlanIcon()) {
        const std::array<float, 3>& size = model.GetRealSize();  // x, z, y
        icon->SetSize(RoundToInt(size[0]), RoundToInt(size[1]));
    }
}

COpeningModelPlacement::COpeningModelPlacement(const C3DObject& model) : m_transform(model) {
    if (const C2DPictureShape* icon = model.GetPlanIcon()) {
        m_hasIcon = true;
        m_iconWidth = icon->GetWidth();
        m_iconHeight = icon->GetHeight();
        m_iconAngle = icon->GetAngle();
        m_iconPosition = icon->GetPosition();
    }
}

void COpeningModelPlacement::Restore(C3DObject& model) const {
    model.RestoreTransformFromSnapshot(m_transform);
    model.UpdateWorldMatrix();
    C2DPictureShape* icon = model.GetPlanIcon();
    if (!m_hasIcon || icon == nullptr) {
        return;
    }
    // The position is kept in drawing coordinates (y down).
    icon->SetPosition(m_iconPosition.x, -m_iconPosition.y);
    icon->SetAngle(m_iconAngle);
    icon->SetSize(m_iconWidth, m_iconHeight);
    // Drawn afresh from its source, not moved back step by step.
    icon->RenderSymbol();
}
