#pragma once

// The plan the plan benchmarks draw: 840 walls, 400 floors and 400 ceilings
// on a 1280 x 1024 back buffer at 100 %, with its scene reached through a
// 3D view that has no window.

#include <memory>
#include <vector>

#include "Bench3DView.h"
#include "ScopedProgramFolder.h"
#include "document/ActiveDocumentServices.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/Vector2D.h"
#include "platform/draw/DrawTypes.h"

namespace plan_bench {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 1024;
inline constexpr int kRuler = 24;
inline constexpr int kWalls = 840;
inline constexpr int kSlabs = 400;
inline constexpr int kWallColumns = 30;
inline constexpr int kSlabColumns = 20;
inline constexpr draw::COLORREF kFloorFill = draw::Rgb(149, 255, 202);
inline constexpr draw::COLORREF kCeilingFill = draw::Rgb(202, 255, 255);

}  // namespace plan_bench

// The design with its scene reached through the 3D view: thin walls in rows,
// floors and ceilings as tiles under them, filled solid.
class CPlanDesign {
public:
    CPlanDesign();
    ~CPlanDesign();
    CPlanDesign(const CPlanDesign&) = delete;
    CPlanDesign& operator=(const CPlanDesign&) = delete;

    CHousDoc& Doc() { return m_doc; }
    CDesignScene& Scene() { return m_scene; }

private:
    void Add(int type, const std::vector<CVector2D>& points);

    ScopedProgramFolder m_folder;
    CHousDoc m_doc;
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = SetDocumentServices(&m_services);
    CDesignScene m_scene;
    CBench3DView m_view{&m_scene};
};
