/*
 * Fits 3D models into the rectangular openings of a wall's faces. PlaceOpeningModel turns a model
 * to the opening's face, scales it to the opening's size and centres it there. UpdateOpeningModels
 * re-places the two model slots of every face item and clears slots whose model has left the
 * current scene. After a read, LinkOpeningModels attaches loose models to openings that have none,
 * using StandsInOpeningTurned, which checks the scaled size, the heading and the centre against
 * the opening within a tolerance. modelsFaceTwinSide records which side's rotation an opening's
 * models take.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/GeometryMath.h"
#include "objects/2DPictureShape.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SceneServices.h"
#include "objects/WallObject.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"

namespace {

// The factor that gives a mesh of extent the size wanted; a mesh without
// extent on the axis keeps its own size.
float FitFactor(float size, float extent) {
    // For example, size 200 over extent 50 gives factor 4.
    return extent > 0.0f ? size / extent : 1.0f;
}

// How far a read model may stand from its opening's fit and still be its.
constexpr float kOpeningFitTolerance = 1.0f;

// The model is only compared by pointer, never dereferenced, so a model that no longer exists can
// be passed.
bool IsInCurrentScene(const CModelObject* model) {
    if (g_pCurrentScene == nullptr) {
        return false;
    }
    const std::vector<CDesignObject*>& models = g_pCurrentScene->GetObjectList(kModelObjectType);
    return std::find(models.begin(), models.end(), model) != models.end();
}

}  // namespace

void CWallObject::PlaceOpeningModel(const WallFaceItem& item, C3DObject& model) const {
    // The opening's middle in face coordinates.
    const CVector2F centre = (item.firstCorner + item.secondCorner) / 2.0f;
    // Only an item with a twin face gets a hole thickness; the model is centred at that depth.
    const float thickness = item.twinFace >= 0 ? GetHoleThickness(item) : 0.0f;
    const FaceRotation rotation = GetOpeningRotation(item.face, item.modelsFaceTwinSide);
    const gfx::Vector3 point = FacePointToWorld(item.face, centre.x, centre.y, thickness);

    model.SetRotation(rotation.heading, rotation.elevation, rotation.roll);
    const std::array<float, 3>& extent = model.GetExtent();
    const CVector2F size = GetOpeningSize(item);
    // The opening's width is matched to extent[0] and its height to extent[2]; the third scale
    // stays 1.
    model.SetScale(FitFactor(size.x, extent[0]), FitFactor(size.y, extent[2]), 1.0f);
    // Moved after rotating and scaling, so the centre is placed with the final size.
    model.MoveCentreTo(point);
    if (model.GetPlanSymbolShown() != 0 && model.GetPlanOutlineShown() != 0) {
        model.UpdatePlanOutline();
    }
    if (C2DPictureShape* icon = model.GetPlanIcon()) {
        icon->SetAngle(rotation.heading);
        icon->SetPosition(point.x, point.z);
        // The opening may have changed its width with its surface: the
        // symbol is drawn at the model's width and depth as it now stands.
        const std::array<float, 3>& real = model.GetRealSize();  // x, z, y
        icon->SetSize(RoundToInt(real[0]), RoundToInt(real[1]));
    }
}

CVector2F CWallObject::GetOpeningSize(const WallFaceItem& item) const {
    const CVector2F scale = GetFaceScale(item.face);
    return {std::fabs(item.secondCorner.x - item.firstCorner.x) * scale.x,
            std::fabs(item.secondCorner.y - item.firstCorner.y) * scale.y};
}

void CWallObject::UpdateOpeningModels() {
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        // Both slots are handled alike; the pointer to each slot lets a vanished model be cleared
        // in place.
        for (CModelObject** model : {&item->model1, &item->model2}) {
            if (*model == nullptr) {
                continue;
            }
            // A model the scene let go (deleted, or undone) may be gone.
            if (IsInCurrentScene(*model)) {
                PlaceOpeningModel(*item, **model);
            } else {
                *model = nullptr;
            }
        }
    }
}

bool CWallObject::StandsInOpening(const WallFaceItem& item, const C3DObject& model) const {
    return StandsInOpeningTurned(item, model,
                                 GetOpeningRotation(item.face, item.modelsFaceTwinSide));
}

bool CWallObject::StandsInOpeningTurned(const WallFaceItem& item, const C3DObject& model,
                                        const FaceRotation& rotation) const {
    // A model without a mesh never counts as standing in an opening.
    const gfx::Mesh* mesh = model.GetMesh();
    if (mesh == nullptr) {
        return false;
    }
    const CVector2F size = GetOpeningSize(item);
    const std::array<float, 3>& extent = model.GetExtent();
    const std::array<float, 3>& scale = model.GetScale();
    // An axis without extent passes; otherwise the scaled extent must lie within 1 of the
    // opening's size. For example, size 90 with extent 45 at scale 2 fits.
    const auto fits = [](float size, float extent, float factor) {
        return !(extent > 0.0f) || std::fabs(extent * factor - size) <= kOpeningFitTolerance;
    };
    if (!fits(size.x, extent[0], scale[0]) || !fits(size.y, extent[2], scale[1])) {
        return false;
    }
    // std::remainder brings the difference into [-π, π], so headings that differ by a whole turn
    // count as equal.
    const float turn =
        std::remainder(model.GetHeading() - rotation.heading, static_cast<float>(2.0 * kPi));
    if (std::fabs(turn) > 0.01f) {
        return false;
    }
    gfx::Vector3 min;
    gfx::Vector3 max;
    mesh->ComputeBoundingBox(min, max);
    // The mesh's bounding-box middle, scaled, rotated and offset by the position, is compared with
    // the opening's middle at the same depth PlaceOpeningModel uses.
    const gfx::Vector3 centre =
        model.GetPosition() +
        model.ScaleRotatePoint(
            {(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f, (min.z + max.z) / 2.0f});
    const CVector2F middle = (item.firstCorner + item.secondCorner) / 2.0f;
    const float thickness = item.twinFace >= 0 ? GetHoleThickness(item) : 0.0f;
    const gfx::Vector3 d = centre - FacePointToWorld(item.face, middle.x, middle.y, thickness);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= kOpeningFitTolerance;
}

void CWallObject::LinkOpeningModels(std::vector<CModelObject*>& unlinked) {
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        // Only rectangular cut-outs that are not twin-created, not deleted and have no models yet
        // are matched.
        if (item->cutOut != 1 || item->kind != WallFaceItem::kRectangle || item->twinCreated != 0 ||
            item->deleted != 0 || item->model1 != nullptr || item->model2 != nullptr) {
            continue;
        }
        // The models of a hole the far side's editor moved look out of the
        // twin's side; both models of an opening look out of one side.
        const FaceRotation out = GetOpeningRotation(item->face, false);
        const FaceRotation across = GetOpeningRotation(item->face, true);
        // The loop stops once the second slot is filled; a matched model is erased from unlinked
        // so no other opening can take it.
        for (auto it = unlinked.begin(); it != unlinked.end() && item->model2 == nullptr;) {
            const bool first = item->model1 == nullptr;
            // The own side is tried first. A second model must match the side the first one set.
            const bool facesOut =
                (first || !item->modelsFaceTwinSide) && StandsInOpeningTurned(*item, **it, out);
            const bool facesAcross = !facesOut && item->twinFace >= 0 &&
                                     (first || item->modelsFaceTwinSide) &&
                                     StandsInOpeningTurned(*item, **it, across);
            if (!facesOut && !facesAcross) {
                ++it;
                continue;
            }
            // Set on every match, so after the first model it stays as that model found it.
            item->modelsFaceTwinSide = facesAcross;
            (first ? item->model1 : item->model2) = *it;
            it = unlinked.erase(it);
        }
    }
}
