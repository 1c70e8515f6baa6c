#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "foundation/MeshVertex.h"
#include "platform/gfx/DeviceCallLog.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/ResourceRef.h"
#include "platform/gfx/Texture.h"

namespace {

// A room of a floor, a ceiling and walls in two colours and a texture, and
// two pieces of furniture, turned and scaled so that merged vertices and
// normals must be placed as the objects' own matrices place them; the frame
// drawn from merged buffers is compared with the frame drawn object by
// object.
class MergedSurfacesFrameTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        renderer->OnSize(kWindowWidth, kWindowHeight);
        const uint32_t checks[4] = {0xFFC03020, 0xFF20A0E0, 0xFF20A0E0, 0xFFC03020};
        gfx::Texture* texture = nullptr;
        ASSERT_EQ(gfx::kOk, Device()->CreateTextureFromPixels(2, 2, checks, 0,
                                                              gfx::Format::X8R8G8B8, &texture));
        m_texture = gfx::ResourceRef<gfx::Texture>::Adopt(texture);

        m_floor = AddSolid(kFloorObjectType, {-200, -2, -50}, {200, 0, 300}, kSand);
        m_ceiling = AddSolid(kCeilingObjectType, {-200, 250, -50}, {200, 252, 300}, kStone);
        m_back = AddSolid(kWallObjectType, {-200, 0, 300}, {200, 250, 320}, kStone);
        m_left = AddSolid(kWallObjectType, {-20, 0, -50}, {0, 250, 320}, kSand);
        m_left->SetPosition(-200, 0, 0);
        m_left->SetRotation(0.2f, 0.0f, 0.0f);
        m_left->UpdateWorldMatrix();
        m_right = AddSolid(kWallObjectType, {0, 0, -50}, {20, 125, 320}, kStone);
        m_right->SetPosition(180, 0, 0);
        m_right->SetScale(1.0f, 2.0f, 1.0f);
        m_right->UpdateWorldMatrix();
        for (int i = 0; i < 2; ++i) {
            m_right->SetTexture(i, m_texture.Get());
            m_floor->SetTexture(i, m_texture.Get());
        }
        m_chest = AddSolid(kModelObjectType, {-50, 0, -40}, {50, 70, 40}, {60, 110, 170});
        m_chest->SetPosition(-90, 0, 190);
        m_chest->SetRotation(0.5f, 0.0f, 0.0f);
        m_chest->UpdateWorldMatrix();
        m_cabinet = AddSolid(kModelObjectType, {-30, 0, -20}, {30, 50, 20}, kSand);
        m_cabinet->SetPosition(90, 0, 120);
        m_cabinet->SetScale(1.5f, 2.0f, 1.0f);
        m_cabinet->UpdateWorldMatrix();
        m_cabinet->SetTexture(1, m_texture.Get());

        CHousViewCamera& camera = renderer->GetCamera();
        camera.SetCameraAngles(0.0, 0.0);
        camera.SetCameraPosition({0, 125, -500});
        camera.UpdateCamera();
    }

    CTest3DObject* AddSolid(int type, const gfx::Vector3& min, const gfx::Vector3& max,
                            const Rgb& colour) {
        auto* box = new CTest3DObject(type);
        box->MakeBox(min, max, 2, Device());
        for (int i = 0; i < 2; ++i) {
            const float shade = i == 0 ? 300.0f : 400.0f;
            gfx::Material material;
            material.diffuse = {colour.r / shade, colour.g / shade, colour.b / shade, 1.0f};
            material.ambient = {colour.r / 450.0f, colour.g / 450.0f, colour.b / 450.0f, 1.0f};
            box->SetMaterial(i, material);
        }
        box->UpdateTranslucency();
        box->UpdateWorldMatrix();
        renderer->GetScene().AddObjectIfAbsent(type, box);
        return box;
    }

    gfx::Device* Device() { return renderer->GetEngine().GetDevice(); }

    std::vector<uint8_t> Frame(bool merged) {
        renderer->GetScene().SetMergeSurfaces(merged);
        EXPECT_TRUE(renderer->RenderFrame());
        std::vector<uint8_t> pixels;
        EXPECT_EQ(gfx::kOk, Device()->GetBackBufferPixels(&pixels));
        return pixels;
    }

    // Pixels whose channels differ by more than a rounding step.
    static int CountDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int differing = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) {
                if (std::abs(int{a[i + c]} - int{b[i + c]}) > 1) {
                    ++differing;
                    break;
                }
            }
        }
        return differing;
    }

    static constexpr int kEdgePixels = 2;
    static constexpr Rgb kSand = {170, 140, 100};
    static constexpr Rgb kStone = {225, 220, 200};
    gfx::ResourceRef<gfx::Texture> m_texture;
    CTest3DObject* m_floor = nullptr;
    CTest3DObject* m_ceiling = nullptr;
    CTest3DObject* m_back = nullptr;
    CTest3DObject* m_left = nullptr;
    CTest3DObject* m_right = nullptr;
    CTest3DObject* m_chest = nullptr;
    CTest3DObject* m_cabinet = nullptr;
};

TEST_F(MergedSurfacesFrameTest, MergedFrameIsTheObjectByObjectFrame) {
    const std::vector<uint8_t> merged = Frame(true);
    const std::vector<uint8_t> single = Frame(false);
    ASSERT_EQ(merged.size(), single.size());
    EXPECT_EQ(CountDiffering(merged, single), 0);
    // The walls were drawn at all: the frame is not the bare background.
    doc->Settings().showTexture = 0;
    EXPECT_GT(CountDiffering(Frame(true), merged), 1000);
    EXPECT_EQ(CountDiffering(Frame(true), Frame(false)), 0);
}

TEST_F(MergedSurfacesFrameTest, AnEditShowsInTheNextMergedFrame) {
    const struct {
        const char* edit;
        bool shows;
        std::function<void()> apply;
    } cases[] = {
        {"moved", true,
         [this] {
             m_back->SetPosition(0, 40, 30);
             m_back->UpdateWorldMatrix();
         }},
        {"recoloured", true,
         [this] {
             gfx::Material red;
             red.diffuse = {0.9f, 0.1f, 0.1f, 1.0f};
             m_left->SetMaterial(0, red);
             m_left->SetMaterial(1, red);
         }},
        {"texture removed", true,
         [this] {
             m_right->SetTexture(0, nullptr);
             m_right->SetTexture(1, nullptr);
         }},
        {"hidden", true, [this] { m_ceiling->SetHidden(1); }},
        // No selection box style is set: nothing shows, but the floor leaves
        // the merged buffer.
        {"selected", false, [this] { m_floor->SetSelected(1); }},
        {"made see-through", true,
         [this] {
             for (int i = 0; i < 2; ++i) {
                 gfx::Material glass = m_back->GetMaterial(i);
                 glass.diffuse.a = 0.4f;
                 m_back->SetMaterial(i, glass);
             }
             m_back->UpdateTranslucency();
         }},
        {"moved to the storey above", true, [this] { m_left->SetFloorIndex(1); }},
        {"furniture turned", true,
         [this] {
             m_chest->SetRotation(-0.4f, 0.0f, 0.0f);
             m_chest->UpdateWorldMatrix();
         }},
        {"furniture recoloured", true,
         [this] {
             gfx::Material red;
             red.diffuse = {0.9f, 0.1f, 0.1f, 1.0f};
             m_cabinet->SetMaterial(0, red);
         }},
        {"furniture selected", false, [this] { m_cabinet->SetSelected(1); }},
        {"reshaped", true,
         [this] {
             for (MeshVertex& v : m_right->GetMesh()->EditVerticesAs<MeshVertex>()) {
                 v.y *= 0.5f;
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const std::vector<uint8_t> before = Frame(true);
        c.apply();
        const std::vector<uint8_t> after = Frame(true);
        if (c.shows) {
            EXPECT_GT(CountDiffering(after, before), 100);
        }
        // Merged vertices are placed in the world before the view takes
        // them, in another rounding order: a turned piece may put an edge
        // pixel the other way, never more.
        EXPECT_LE(CountDiffering(after, Frame(false)), kEdgePixels);
    }
}

// Columns and pieces in a ring around the eye, each in a plan cell of its
// own: as the view turns, what lies behind the eye or beside the view is not
// sent, and the frame is still the one drawn object by object, the pieces
// the frame's edges cut through included.
TEST_F(MergedSurfacesFrameTest, ATurningViewSendsOnlyWhatItCanShow) {
    for (CTest3DObject* part : {m_floor, m_ceiling, m_back, m_left, m_right, m_chest, m_cabinet}) {
        part->SetHidden(1);
    }
    constexpr int kColumns = 12;
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    uint64_t triangles = 0;
    for (int k = 0; k < kColumns; ++k) {
        const float angle = kTurn * static_cast<float>(k) / kColumns;
        const float x = 1500.0f * std::sin(angle);
        const float z = 1500.0f * std::cos(angle);
        const CTest3DObject* column = AddSolid(kWallObjectType, {x - 60, 0, z - 60},
                                               {x + 60, 250, z + 60}, k % 2 == 0 ? kSand : kStone);
        CTest3DObject* piece = AddSolid(kModelObjectType, {-40, 0, -40}, {40, 80, 40}, kSand);
        piece->SetPosition(800.0f * std::sin(angle + kTurn / 24), 0.0f,
                           800.0f * std::cos(angle + kTurn / 24));
        piece->SetRotation(angle, 0.0f, 0.0f);
        piece->UpdateWorldMatrix();
        triangles += column->GetMesh()->GetNumFaces() + piece->GetMesh()->GetNumFaces();
    }
    CHousViewCamera& camera = renderer->GetCamera();
    camera.SetCameraPosition({0, 125, 0});
    for (int step = 0; step < 16; ++step) {
        SCOPED_TRACE(step);
        camera.SetCameraAngles(kTurn * static_cast<float>(step) / 16 + 0.1f, 0.0);
        camera.UpdateCamera();
        gfx::DeviceCallLog log;
        Device()->SetCallLog(&log);
        const std::vector<uint8_t> merged = Frame(true);
        Device()->SetCallLog(nullptr);
        uint64_t sent = 0;
        for (const gfx::DeviceCall& call : log) {
            if (call.kind == gfx::DeviceCall::Kind::Draw &&
                call.what == static_cast<uint32_t>(gfx::PrimitiveType::TriangleList)) {
                sent += call.value;
            }
        }
        EXPECT_GT(sent, 0u);
        EXPECT_LT(sent, triangles / 2);
        EXPECT_LE(CountDiffering(merged, Frame(false)), kEdgePixels);
    }
}

// A closed room around the eye, pieces of furniture beyond its walls, one
// of them see-through: nothing beyond the walls is sent, and the frame is
// the one drawn object by object. A selected piece, whose box shows through
// walls, a wall that lets light through where its texture does, a wall
// taken away, and a room seen from inside a box whose backs the pipeline
// drops, all let what lies beyond show again.
TEST_F(MergedSurfacesFrameTest, WhatTheRoomsWallsHideIsNotSent) {
    for (CTest3DObject* part : {m_floor, m_ceiling, m_back, m_left, m_right, m_chest, m_cabinet}) {
        part->SetHidden(1);
    }
    std::vector<CTest3DObject*> room = {
        AddSolid(kFloorObjectType, {-300, -20, -300}, {300, 0, 300}, kSand),
        AddSolid(kCeilingObjectType, {-300, 250, -300}, {300, 270, 300}, kStone),
        AddSolid(kWallObjectType, {-300, 0, 280}, {300, 250, 300}, kStone),
        AddSolid(kWallObjectType, {-300, 0, -300}, {300, 250, -280}, kSand),
        AddSolid(kWallObjectType, {280, 0, -300}, {300, 250, 300}, kStone),
        AddSolid(kWallObjectType, {-300, 0, -300}, {-280, 250, 300}, kSand)};
    uint64_t roomTriangles = 0;
    for (const CTest3DObject* part : room) {
        roomTriangles += part->GetMesh()->GetNumFaces();
    }
    std::vector<CTest3DObject*> beyond;
    for (int k = 0; k < 8; ++k) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 8;
        CTest3DObject* piece = AddSolid(kModelObjectType, {-40, 0, -40}, {40, 80, 40}, kSand);
        piece->SetPosition(600.0f * std::sin(angle), 0.0f, 600.0f * std::cos(angle));
        piece->UpdateWorldMatrix();
        beyond.push_back(piece);
    }
    // A piece in the room and four just beyond its wall fall in one plan
    // cell, so one run holds them all: those beyond are still not sent.
    CTest3DObject* inside = AddSolid(kModelObjectType, {-40, 0, -40}, {40, 80, 40}, kSand);
    inside->SetPosition(0.0f, 0.0f, 200.0f);
    inside->UpdateWorldMatrix();
    for (const float x : {-50.0f, 50.0f, 150.0f, 250.0f}) {
        CTest3DObject* justBeyond = AddSolid(kModelObjectType, {-40, 0, -40}, {40, 80, 40}, kSand);
        justBeyond->SetPosition(x, 0.0f, 380.0f);
        justBeyond->UpdateWorldMatrix();
    }
    const uint64_t inRoom = roomTriangles + inside->GetMesh()->GetNumFaces();
    gfx::Material glass;
    glass.diffuse = {0.3f, 0.6f, 0.9f, 0.4f};
    beyond[0]->SetMaterial(0, glass);
    beyond[0]->UpdateTranslucency();

    CHousViewCamera& camera = renderer->GetCamera();
    camera.SetCameraPosition({0, 125, 0});
    struct Sent {
        uint64_t merged = 0;
        uint64_t own = 0;
    };
    // A frame from each of four headings: what each sent, and whether
    // every one was the object-by-object frame.
    auto turn = [&] {
        std::vector<Sent> sent;
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(step);
            camera.SetCameraAngles(std::numbers::pi_v<float> * static_cast<float>(step) / 2 + 0.2f,
                                   -0.1);
            camera.UpdateCamera();
            gfx::DeviceCallLog log;
            Device()->SetCallLog(&log);
            const std::vector<uint8_t> merged = Frame(true);
            Device()->SetCallLog(nullptr);
            Sent frame;
            for (const gfx::DeviceCall& call : log) {
                if (call.what != static_cast<uint32_t>(gfx::PrimitiveType::TriangleList)) {
                    continue;
                }
                if (call.kind == gfx::DeviceCall::Kind::Draw) {
                    frame.merged += call.value;
                } else if (call.kind == gfx::DeviceCall::Kind::DrawIndexed) {
                    frame.own += call.value;
                }
            }
            sent.push_back(frame);
            EXPECT_LE(CountDiffering(merged, Frame(false)), kEdgePixels);
        }
        return sent;
    };
    const std::vector<Sent> closed = turn();
    for (const Sent& frame : closed) {
        EXPECT_GT(frame.merged, 0u);
        EXPECT_LE(frame.merged, inRoom);
        EXPECT_EQ(frame.own, 0u);
    }

    // A selection box shows through walls, so the selected piece is drawn.
    beyond[1]->SetSelected(1);
    EXPECT_GT(turn()[0].own, 0u);
    beyond[1]->SetSelected(0);

    // Clear texels in the wall ahead of the first heading: it hides nothing.
    const uint32_t lattice[4] = {0xFFC03020, 0x00000000, 0x00000000, 0xFFC03020};
    gfx::Texture* texture = nullptr;
    ASSERT_EQ(gfx::kOk,
              Device()->CreateTextureFromPixels(2, 2, lattice, 0, gfx::Format::A8R8G8B8, &texture));
    const auto latticeTexture = gfx::ResourceRef<gfx::Texture>::Adopt(texture);
    for (int i = 0; i < 2; ++i) {
        room[2]->SetTexture(i, latticeTexture.Get());
    }
    const Sent seenThrough = turn()[0];
    EXPECT_GT(seenThrough.merged, closed[0].merged);
    EXPECT_GT(seenThrough.own, 0u);
    for (int i = 0; i < 2; ++i) {
        room[2]->SetTexture(i, nullptr);
    }

    room[2]->SetHidden(1);
    // What lies beyond is sent in the wall's place.
    const Sent open = turn()[0];
    EXPECT_GT(open.merged + room[2]->GetMesh()->GetNumFaces(), closed[0].merged);
    EXPECT_GT(open.own, 0u);
    room[2]->SetHidden(0);

    // From inside one box the room is all backs.
    for (CTest3DObject* part : room) {
        part->SetHidden(1);
    }
    inside->SetHidden(1);
    const CTest3DObject* box = AddSolid(kWallObjectType, {-300, 0, -300}, {300, 250, 300}, kStone);
    const std::vector<Sent> fromInside = turn();
    for (const Sent& frame : fromInside) {
        EXPECT_GT(frame.merged, box->GetMesh()->GetNumFaces());
    }
    EXPECT_GT(fromInside[0].own, 0u);
}

// Walls placed nowhere, a corner not a number or a whole wall out at
// infinity, neither hide nor stop what the frame draws.
TEST_F(MergedSurfacesFrameTest, AWallAtNoFinitePlaceHidesNothing) {
    CTest3DObject* broken = AddSolid(kWallObjectType, {-100, 0, 100}, {100, 250, 120}, kStone);
    CTest3DObject* far = AddSolid(kWallObjectType, {-100, 0, 100}, {100, 250, 120}, kSand);
    broken->GetMesh()->EditVerticesAs<MeshVertex>()[0].x = std::numeric_limits<float>::quiet_NaN();
    far->SetPosition(std::numeric_limits<float>::infinity(), 0, 0);
    far->UpdateWorldMatrix();
    const std::vector<uint8_t> merged = Frame(true);
    EXPECT_LE(CountDiffering(merged, Frame(false)), kEdgePixels);
}

}  // namespace
