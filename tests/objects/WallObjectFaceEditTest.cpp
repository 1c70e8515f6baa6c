/*
 * Tests EditFaceOpenings, which runs a face editor on face 2 and then recuts the face. The editor
 * is installed through CScopedFaceEditor with a callback that changes the items and answers Ok.
 * The results are compared with a plain RebuildFace cut: the same cells, mapping and texture
 * coordinates. A refused edit must leave the arrays, the items and the undo history unchanged. An
 * uncut item must leave no history record. The cells' textures must come back by centre under the
 * scene cache's path. ExpectMeshEqualsArrays checks after each edit that the device mesh shows the
 * arrays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FakeDocumentServices.h"
#include "FakeSceneServices.h"
#include "OffscreenDevice.h"
#include "TestWall.h"
#include "foundation/FaceEditorSeam.h"
#include "objects/HistoryRecord.h"
#include "platform/gfx/Mesh.h"
#include "support/TempFolder.h"

namespace {

constexpr float kFaceEditWallHeight = 280.0f;
constexpr int kFace = 2;

std::unique_ptr<CTestWall> MakeWall(const std::vector<CVector2D>& points) {
    auto wall = std::make_unique<CTestWall>();
    wall->SetName("牆");
    EXPECT_EQ(wall->Build(points, kFaceEditWallHeight), 1);
    return wall;
}

// Every item goes on kFace; the returned reference lets a caller change the item after the wall
// owns it.
WallFaceItem& AddItem(CWallObject& wall, int cutOut, int kind, CVector2F a, CVector2F b) {
    auto item = std::make_unique<WallFaceItem>(kFace, cutOut, kind);
    item->SetCorners(a, b);
    WallFaceItem& added = *item;
    wall.AddFaceItem(std::move(item));
    return added;
}

// The face editor on the face, changing its items as change says.
int Edit(CWallObject& wall, const std::function<void(CWallObject&)>& change) {
    // The int the editor receives is unused; change runs on the surface, and the answer is always
    // Ok.
    CScopedFaceEditor editor([&change](CWallObject& surface, int) {
        change(surface);
        return FaceEditorAnswer::Ok;
    });
    const std::vector<uint32_t>& attributes = wall.GetMeshAttributes();
    // The first triangle whose attribute is the face's part identifies the face to edit; the face
    // must have one, or the index passed becomes the attribute count.
    const auto triangle = std::find(attributes.begin(), attributes.end(), kFace);
    return wall.EditFaceOpenings(static_cast<int>(triangle - attributes.begin()));
}

// Every byte is compared, so all fields must match, including the rotation.
bool SameMapping(const TextureMappingRecord& a, const TextureMappingRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The Direct3D mesh holds what the arrays hold.
void ExpectMeshEqualsArrays(const CTestWall& wall) {
    // Positions are checked by x only; u and v come from the texture records. ASSERT stops at the
    // first mismatching vertex.
    const gfx::Mesh& mesh = *wall.GetMesh();
    const std::span<const MeshVertex> vertices = mesh.VerticesAs<MeshVertex>();
    ASSERT_EQ(vertices.size(), wall.m_meshVertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        ASSERT_EQ(vertices[i].x, wall.m_meshVertices[i].x) << i;
        ASSERT_EQ(vertices[i].u, wall.m_vertexTextureRecords[i].u) << i;
        ASSERT_EQ(vertices[i].v, wall.m_vertexTextureRecords[i].v) << i;
    }
    EXPECT_TRUE(std::ranges::equal(mesh.Indices16(), wall.m_meshIndices));
    EXPECT_TRUE(std::ranges::equal(mesh.Attributes(), wall.m_meshAttributes));
}

int CountOperation(const FakeDocumentServices& services, int operation) {
    // Counts the undo records with the given operation code.
    return static_cast<int>(
        std::count_if(services.undo.begin(), services.undo.end(),
                      [operation](const auto& record) { return record->operation == operation; }));
}

class WallObjectFaceEditTest : public testing::Test {
protected:
    FakeDocumentServices services;
    MessageRecorder messages;
};

// The cells a new split line makes take the face's mapping, whether the face
// editor cuts them or the face alone is cut again.
TEST_F(WallObjectFaceEditTest, NewCellsTakeTheFacesMappingAsACutOfTheFaceGivesThem) {
    TextureMappingRecord mapping;
    mapping.offsetU = 0.25f;
    mapping.offsetV = 0.5f;
    mapping.rotation = 90.0f;
    // Two split lines at y 100 and x 150 make four cells, three of them new.
    const auto addLines = [](CWallObject& wall) {
        AddItem(wall, 0, WallFaceItem::kHorizontalSplitLine, {100, 100}, {100, 100});
        AddItem(wall, 0, WallFaceItem::kVerticalSplitLine, {150, 150}, {150, 150});
    };
    const std::unique_ptr<CTestWall> cut = MakeWall(CTestWall::Square(400));
    cut->ApplyTextureMapping(kFace, mapping, false);
    addLines(*cut);
    ASSERT_EQ(cut->RebuildFace(kFace), 1);
    cut->MarkOpeningsApplied();
    const std::unique_ptr<CTestWall> edited = MakeWall(CTestWall::Square(400));
    edited->ApplyTextureMapping(kFace, mapping, false);
    // The same walls and lines, but cut through the face editor; both must end with the same parts
    // and texture coordinates.
    ASSERT_EQ(Edit(*edited, addLines), 1);

    ASSERT_EQ(edited->m_cellParts[kFace].size(), 3u);
    // The new cells take the same part numbers as the plain cut gives them.
    ASSERT_EQ(edited->m_cellParts[kFace], cut->m_cellParts[kFace]);
    for (const int part : edited->m_cellParts[kFace]) {
        EXPECT_TRUE(SameMapping(edited->GetMappingRecord(part), mapping)) << part;
    }
    ASSERT_EQ(edited->m_vertexTextureRecords.size(), cut->m_vertexTextureRecords.size());
    for (std::size_t i = 0; i < cut->m_vertexTextureRecords.size(); ++i) {
        // Texture coordinates are compared exactly, vertex by vertex.
        EXPECT_EQ(edited->m_vertexTextureRecords[i].u, cut->m_vertexTextureRecords[i].u) << i;
        EXPECT_EQ(edited->m_vertexTextureRecords[i].v, cut->m_vertexTextureRecords[i].v) << i;
    }
    ExpectMeshEqualsArrays(*edited);
}

// 5461 outline points make 65,520 indices: a window's few more are more
// than a 16-bit mesh takes.
std::vector<CVector2D> OutlineAtTheIndexLimit() {
    std::vector<CVector2D> points;
    constexpr int kPoints = 5461;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = -2.0 * M_PI * i / kPoints;
        points.emplace_back(5000.0 * std::cos(angle), 5000.0 * std::sin(angle));
    }
    return points;
}

// An edit the mesh cannot hold is no edit: the surface keeps what it had,
// items included, the mesh shows it, and no record reaches the history.
TEST_F(WallObjectFaceEditTest, AnEditTheMeshCannotHoldLeavesSurfaceAndHistoryAsTheyWere) {
    const std::unique_ptr<CTestWall> wall = MakeWall(OutlineAtTheIndexLimit());
    ASSERT_EQ(wall->m_meshIndices.size(), 65520u);
    const float side = wall->GetFaceSize(kFace).x;
    // The arrays and part count are copied so the refused edit can be checked against them.
    const std::vector<MeshVertex> vertices = wall->m_meshVertices;
    const std::vector<uint16_t> indices = wall->m_meshIndices;
    const std::vector<uint32_t> attributes = wall->m_meshAttributes;
    const int parts = wall->GetMaterialCount();

    // The edit returns 0 when the recut cannot fit the mesh.
    EXPECT_EQ(Edit(*wall,
                   [side](CWallObject& surface) {
                       AddItem(surface, 1, WallFaceItem::kRectangle, {side * 0.25f, 50},
                               {side * 0.75f, 100});
                   }),
              0);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"模型的點或面太多無法產生"});
    EXPECT_TRUE(services.undo.empty());
    EXPECT_EQ(wall->GetMaterialCount(), parts);
    EXPECT_EQ(wall->m_meshIndices, indices);
    EXPECT_EQ(wall->m_meshAttributes, attributes);
    EXPECT_EQ(wall->m_meshVertices.size(), vertices.size());
    // The window added in the callback is taken out again, leaving no items.
    EXPECT_TRUE(wall->GetFaceItems().empty());
    ExpectMeshEqualsArrays(*wall);
}

// A cut the face refuses records nothing: neither the item it could not
// cut nor the removal that was to be cut with it, which did not happen.
TEST_F(WallObjectFaceEditTest, AnItemThatCannotBeCutLeavesNoRecord) {
    const std::unique_ptr<CTestWall> wall = MakeWall(CTestWall::Square(400));
    AddItem(*wall, 0, WallFaceItem::kRectangle, {250, 20}, {350, 120});
    // The split area takes part 6 before the edit.
    ASSERT_EQ(wall->RebuildFace(kFace), 1);
    wall->MarkOpeningsApplied();
    const std::vector<uint16_t> indices = wall->m_meshIndices;

    // The edit deletes the split area and adds a polygon with a point at infinity; it still
    // returns 1, though the cut is refused.
    ASSERT_EQ(Edit(*wall,
                   [](CWallObject& surface) {
                       surface.EditFaceItems().front()->deleted = 1;
                       WallFaceItem& broken =
                           AddItem(surface, 1, WallFaceItem::kPolygon, {100, 50}, {300, 200});
                       broken.outline = {{100, 50}, {300, 200}, {INFINITY, 50}};
                   }),
              1);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"無法切割「牆」的開口或分割區域, 該面維持原狀."});
    EXPECT_EQ(CountOperation(services, kHistoryFaceItemRemoved), 0);
    EXPECT_EQ(CountOperation(services, kHistoryFaceItemAdded), 0);
    EXPECT_EQ(wall->m_meshIndices, indices);
    // The deleted item is still on the list with its part, and the broken one stays unapplied.
    ASSERT_EQ(wall->GetFaceItems().size(), 2u);
    EXPECT_EQ(wall->GetFaceItems().front()->parts, std::vector<int>{6});
    EXPECT_EQ(wall->GetFaceItems().back()->applied, 0);
    ExpectMeshEqualsArrays(*wall);
}

class WallObjectFaceEditTextureTest : public OffscreenDeviceTest {
protected:
    FakeSceneServices scene;
    FakeDocumentServices services;
    MessageRecorder messages;
    TempFolder folder;
};

// While the split lines stay, each cell gets back the texture it had, found
// by its centre; the name is the path the scene's texture cache gives, not
// the one the cell held.
TEST_F(WallObjectFaceEditTextureTest, RestoredCellTexturesTakeTheScenesPath) {
    // A file is written so the path exists, then the texture is put in the scene's cache under
    // that path.
    const std::string path = (folder.Path() / "tile.bmp").string();
    std::ofstream(path) << "bmp";
    gfx::Texture* tile = MakeTexture(2, 2, 1);
    scene.cache.Add(path, 0, 0, tile, nullptr);

    const std::unique_ptr<CTestWall> wall = MakeWall(CTestWall::Square(400));
    AddItem(*wall, 0, WallFaceItem::kHorizontalSplitLine, {0, 100}, {0, 100});
    AddItem(*wall, 0, WallFaceItem::kVerticalSplitLine, {200, 0}, {200, 0});
    ASSERT_EQ(wall->RebuildFace(kFace), 1);
    wall->MarkOpeningsApplied();
    const std::vector<int> cells = wall->m_cellParts[kFace];
    ASSERT_EQ(cells.size(), 3u);
    // The textured cell's centre is recorded before the edit and used to find that cell
    // afterwards.
    const std::array<float, 3> texturedCentre = wall->GetPartCentre(cells[0]);
    wall->SetTexture(cells[0], tile);
    // Names unrelated to the cache: after the edit, the textured cell must get the cache's path
    // and the untextured one the no-texture name.
    wall->TextureNames()[static_cast<std::size_t>(cells[0])] = "/moved/away/tile.bmp";
    wall->TextureNames()[static_cast<std::size_t>(cells[1])] = "/named/without/texture.bmp";

    // A split area in the face's own cell: the cells are cut again.
    ASSERT_EQ(Edit(*wall,
                   [](CWallObject& surface) {
                       AddItem(surface, 0, WallFaceItem::kRectangle, {20, 20}, {120, 80});
                   }),
              1);
    ASSERT_EQ(wall->m_cellParts[kFace].size(), 3u);
    int found = 0;
    for (const int cell : wall->m_cellParts[kFace]) {
        const std::string& name = wall->GetTextureNames()[static_cast<std::size_t>(cell)];
        // Centres are compared exactly, so only the cell at the recorded centre counts as the
        // textured one.
        if (wall->GetPartCentre(cell) == texturedCentre) {
            ++found;
            EXPECT_EQ(wall->GetTexture(cell), tile);
            EXPECT_EQ(name, path);
        } else {
            EXPECT_EQ(wall->GetTexture(cell), nullptr);
            EXPECT_EQ(name, C3DObject::kNoTextureName);
        }
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
