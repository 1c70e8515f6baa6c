/*
 * Builds the plan the plan benchmarks draw. The constructor ties scene, document and the
 * windowless 3D view together, makes the document the active one, and fills the scene through Add,
 * which turns each outline into a finished wall, floor or ceiling object. The destructor undoes
 * both global registrations.
 */
#include "PlanBenchDesign.h"

#include "foundation/ActiveDocument.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"

using namespace plan_bench;

namespace {

// A rectangle in stored points (x, -y).
std::vector<CVector2D> Box(double x, double y, double w, double h) {
    return {{x, -y}, {x, -(y + h)}, {x + w, -(y + h)}, {x + w, -y}};
}

}  // namespace

CPlanDesign::CPlanDesign() {
    m_scene.SetDocument(&m_doc);
    m_doc.Attach3DView(&m_view);
    SetActiveHousDocAccessor([this] { return &m_doc; });
    m_doc.Settings().gridGap = 50;
    for (int k = 0; k < kWalls; ++k) {
        // Walls are 80 by 12 on a pitch of 95 across and 105 down, 30 to a row, so wall 31 starts
        // at (115, 125).
        Add(kWallObjectType,
            Box(20.0 + (k % kWallColumns) * 95.0, 20.0 + (k / kWallColumns) * 105.0, 80.0, 12.0));
    }
    for (int k = 0; k < kSlabs; ++k) {
        const std::vector<CVector2D> tile =
            Box(10.0 + (k % kSlabColumns) * 140.0, 10.0 + (k / kSlabColumns) * 140.0, 120.0, 120.0);
        // Each tile is added twice with the same outline, once as a floor and once as a ceiling.
        Add(kFloorObjectType, tile);
        Add(kCeilingObjectType, tile);
    }
}

CPlanDesign::~CPlanDesign() {
    SetActiveHousDocAccessor({});
    SetDocumentServices(m_previousServices);
}

void CPlanDesign::Add(int type, const std::vector<CVector2D>& points) {
    std::unique_ptr<CWallObject> surface;
    if (type == kFloorObjectType) {
        surface = std::make_unique<CFloorObject>();
        surface->SetFillColour(kFloorFill);
    } else if (type == kCeilingObjectType) {
        surface = std::make_unique<CCeilingObject>();
        surface->SetFillColour(kCeilingFill);
    } else {
        surface = std::make_unique<CWallObject>();
    }
    surface->SetFillMode(type == kWallObjectType ? 0 : 1);
    surface->SetPosition(static_cast<float>(points.front().x), 0.0f,
                         static_cast<float>(points.front().y));
    surface->SetOutline(points);
    surface->BuildMesh(type == kWallObjectType ? 1 : 0, 260.0f);
    surface->SetUniformScale(1.0f);
    surface->UpdatePlanOutline();
    // The unique_ptr gives up the object as it is handed to the scene.
    m_scene.AddObjectIfAbsent(type, surface.release());
}
