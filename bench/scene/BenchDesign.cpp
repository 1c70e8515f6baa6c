/*
 * Builds and stores the designs the scene benchmarks use. CBenchDesign ties its scene, document
 * and 3D view together and saves or loads the scene as a design file. BuildSurface turns one
 * SurfacePlan into a wall, floor or ceiling with mesh, plan outline and openings; BuildCutSurface
 * also recuts their faces, and BuildDesign numbers surfaces from 1 in plan order as it adds them
 * to a scene.
 */
#include "BenchDesign.h"

#include <set>
#include <utility>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "platform/fs/AtomicFileWriter.h"

CBenchDesign::CBenchDesign() {
    m_scene.SetDocument(&m_doc);
    m_doc.Attach3DView(&m_view);
}

bool CBenchDesign::Save(const std::filesystem::path& path) {
    pfs::AtomicFileWriter sink(path);
    CBinaryWriter writer(sink);
    // Commit is reached only when the scene wrote the file and the writer saw no error, by the &&
    // short-circuit.
    return m_scene.WriteDesignFile(writer, m_fileView) && !writer.HasError() && sink.Commit().Ok();
}

bool CBenchDesign::Load(const std::filesystem::path& path) {
    CBinaryReader reader(path.string());
    int32_t wireframe = 0;
    // The wireframe value the read reports is not used.
    return m_scene.ReadDesignFile(reader, m_fileView, true, wireframe);
}

namespace {

// Any type other than floor or ceiling gives a plain wall.
std::unique_ptr<CWallObject> MakeSurface(int type) {
    if (type == kFloorObjectType) {
        return std::make_unique<CFloorObject>();
    }
    if (type == kCeilingObjectType) {
        return std::make_unique<CCeilingObject>();
    }
    return std::make_unique<CWallObject>();
}

// A U-shaped wall of eight points at a grid place, clockwise on the plan
// as the plan tools store outlines.
std::vector<CVector2D> UWallOutline(double x, double y) {
    // 400 across and 300 deep, with the back and both legs one wall thickness thick; the open side
    // faces y + d.
    const double w = 400.0;
    const double d = 300.0;
    const double t = kBenchWallThickness;
    return {{x, y},         {x, y + d},         {x + t, y + d},
            {x + t, y + t}, {x + w - t, y + t}, {x + w - t, y + d},
            {x + w, y + d}, {x + w, y}};
}

// The rectangle of plan corners (x right, y down) as a surface outline in
// the scene's x and z, where z = -y, turning the way the plan tools store it.
std::vector<CVector2D> Rectangle(double x0, double y0, double x1, double y1) {
    // Rectangle(0, 0, 400, 400) gives (400, 0), (400, -400), (0, -400), (0, 0).
    return {{x1, -y0}, {x1, -y1}, {x0, -y1}, {x0, -y0}};
}

}  // namespace

std::unique_ptr<CWallObject> BuildSurface(const SurfacePlan& plan, int number,
                                          gfx::Device* device) {
    std::unique_ptr<CWallObject> surface = MakeSurface(plan.type);
    surface->SetDevice(device);
    surface->SetNumber(number);
    // Ceilings sit at the plan's top and everything else at its bottom; walls are built with the
    // height between the two, floors and ceilings flat.
    const float level = plan.type == kCeilingObjectType ? plan.top : plan.bottom;
    surface->SetPosition(static_cast<float>(plan.outline[0].x), level,
                         static_cast<float>(plan.outline[0].y));
    surface->SetOutline(plan.outline);
    const bool wall = plan.type == kWallObjectType;
    surface->BuildMesh(wall ? 1 : 0, wall ? plan.top - plan.bottom : 0.0f);
    surface->SetUniformScale(1.0f);
    surface->UpdatePlanOutline();
    // Door and window openings on the long outer side.
    for (int k = 0; k < plan.openings; ++k) {
        auto item = std::make_unique<WallFaceItem>(2, 1, WallFaceItem::kRectangle);
        // Openings are 60 wide, run from 80 to 200 up the face and lie 90 apart: the fourth spans
        // 290 to 350.
        const float left = 20.0f + 90.0f * static_cast<float>(k);
        item->SetCorners(CVector2F(left, 80.0f), CVector2F(left + 60.0f, 200.0f));
        surface->AddFaceItem(std::move(item));
    }
    return surface;
}

std::unique_ptr<CWallObject> BuildCutSurface(const SurfacePlan& plan, int number) {
    std::unique_ptr<CWallObject> surface = BuildSurface(plan, number);
    // The set holds each face once however many openings it has, so each is recut once; the mesh
    // is rebuilt only when some face was recut.
    std::set<int> faces;
    for (const std::unique_ptr<WallFaceItem>& item : surface->GetFaceItems()) {
        faces.insert(item->face);
    }
    for (const int face : faces) {
        surface->ReCutFace(face);
    }
    if (!faces.empty()) {
        surface->RebuildD3DMesh();
    }
    return surface;
}

std::vector<SurfacePlan> ThousandUWalls() {
    std::vector<SurfacePlan> plans;
    // Forty walls to a row on a 500 by 400 pitch give 25 rows: wall 41 sits at (500, 400).
    for (int k = 0; k < 1000; ++k) {
        SurfacePlan plan;
        plan.outline = UWallOutline(500.0 * (k % 40), 400.0 * (k / 40));
        plan.openings = 4;
        plans.push_back(std::move(plan));
    }
    return plans;
}

std::vector<SurfacePlan> GridOfRooms(int rooms) {
    constexpr double kRoom = 400.0;
    const double half = kBenchWallThickness / 2.0;
    std::vector<SurfacePlan> plans;
    // rooms + 1 lines each way, each cut into rooms wall pieces centred on the line: rooms = 2
    // gives 12 walls, then 4 floors and 4 ceilings.
    for (int line = 0; line <= rooms; ++line) {
        for (int k = 0; k < rooms; ++k) {
            const double along = kRoom * k;
            const double across = kRoom * line;
            SurfacePlan horizontal;
            horizontal.outline = Rectangle(along, across - half, along + kRoom, across + half);
            plans.push_back(horizontal);
            SurfacePlan vertical;
            vertical.outline = Rectangle(across - half, along, across + half, along + kRoom);
            plans.push_back(vertical);
        }
    }
    for (int row = 0; row < rooms; ++row) {
        for (int column = 0; column < rooms; ++column) {
            const std::vector<CVector2D> room =
                Rectangle(kRoom * column, kRoom * row, kRoom * (column + 1), kRoom * (row + 1));
            plans.push_back({kFloorObjectType, room, 0.0f, 0.0f, 0});
            plans.push_back({kCeilingObjectType, room, 0.0f, kBenchWallHeight, 0});
        }
    }
    return plans;
}

void BuildDesign(CBenchDesign& design, const std::vector<SurfacePlan>& plans) {
    int number = 1;
    for (const SurfacePlan& plan : plans) {
        design.Scene().AddObjectIfAbsent(plan.type, BuildSurface(plan, number++).release());
    }
}
