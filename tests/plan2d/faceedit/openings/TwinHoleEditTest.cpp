// A hole's twin edited in the face editor of the far side of a straight
// wall, through the editor's own rules and the real surface: the pair stays
// whole, and one undo gives both faces back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FaceOpeningFixture.h"
#include "foundation/BinaryReader.h"
#include "foundation/GeometryMath.h"
#include "objects/ModelObject.h"
#include "plan2d/faceedit/WallFaceEditModel.h"
#include "support/ByteDifference.h"
#include "support/WallFaceHoles.h"

namespace openings_test {
namespace {

using Model = CWallFaceEditModel;

// The long sides of a straight wall 400 long and 20 thick.
constexpr int kNearFace = 3;
constexpr int kFarFace = 5;
constexpr float kThickness = 20.0f;

// Whether a mesh triangle of any part covers the point of the face.
bool AnyTriangleCovers(const CWallObject& wall, int face, const CVector2F& at) {
    const std::array<float, 3> p = wall.GetFacePlacing(face).Place(at);
    const auto& vertices = wall.GetMeshVertices();
    const auto& indices = wall.GetMeshIndices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const MeshVertex& a = vertices[indices[t]];
        const MeshVertex& b = vertices[indices[t + 1]];
        const MeshVertex& c = vertices[indices[t + 2]];
        const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        const double w[3] = {p[0] - a.x, p[1] - a.y, p[2] - a.z};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
        const double area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (area <= 0.0 || std::fabs(n[0] * w[0] + n[1] * w[1] + n[2] * w[2]) / area > 0.01) {
            continue;
        }
        // Barycentric weights from the dot products.
        const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
        const double vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        const double uv = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
        const double wu = w[0] * u[0] + w[1] * u[1] + w[2] * u[2];
        const double wv = w[0] * v[0] + w[1] * v[1] + w[2] * v[2];
        const double d = uv * uv - uu * vv;
        const double s = (uv * wv - vv * wu) / d;
        const double r = (uv * wu - uu * wv) / d;
        if (s >= 0.0 && r >= 0.0 && s + r <= 1.0) {
            return true;
        }
    }
    return false;
}

class TwinHoleEditTest : public FaceOpeningTest {
protected:
    void SetUp() override {
        FaceOpeningTest::SetUp();
        scene->ClearSelection();
        wall = scene->AddWallFromOutline({{0, 0}, {0, kThickness}, {400, kThickness}, {400, 0}});
        ASSERT_NE(wall, nullptr);
        scene->SelectObject(kWallObjectType, wall);
    }

    // The face editor opened on the face from the 3D view and worked by
    // work as a person works it, then closed with OK.
    bool EditFace(int face, const std::function<void(Model&)>& work,
                  FaceEditorAnswer close = FaceEditorAnswer::Ok) {
        CScopedFaceEditor editor([&](CWallObject& surface, int edited) {
            CWallObjectFaceSurface faceSurface(surface);
            CDocumentFaceOpeningModels openings(*doc, surface,
                                                [this](int mode) { return Browse(mode); });
            Model model(faceSurface, edited, openings);
            model.SetVisible(true);
            work(model);
            if (close == FaceEditorAnswer::Cancel) {
                model.Cancel();
                return FaceEditorAnswer::Cancel;
            }
            return model.Ok() ? FaceEditorAnswer::Ok : FaceEditorAnswer::Cancel;
        });
        return scene->OpenSurfaceFaceEditor(TriangleOfFace(face));
    }

    // A hole of the custom size typed in, at the typed place.
    static void AddHole(Model& editor, float x, float y, float width, float height) {
        editor.SetType(Model::ItemType::Hole);
        editor.ClickTool(Model::Tool::Rectangle);
        editor.SetSizeMode(Model::SizeMode::Custom);
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::Width, width));
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::Height, height));
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosX, x));
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosY, y));
        editor.Add();
    }

    // The lower-left corners of each hole on the near side and of its twin.
    std::vector<std::pair<CVector2F, CVector2F>> HolesAcross() const {
        std::vector<std::pair<CVector2F, CVector2F>> pairs;
        const auto low = [](const WallFaceItem& item) {
            return CVector2F{std::min(item.firstCorner.x, item.secondCorner.x),
                             std::min(item.firstCorner.y, item.secondCorner.y)};
        };
        for (const WallFaceItem* hole : HolesOn(kNearFace)) {
            if (const WallFaceItem* twin = wall->FindTwinItem(*hole)) {
                pairs.emplace_back(low(*hole), low(*twin));
            }
        }
        return pairs;
    }

    std::vector<const WallFaceItem*> HolesOn(int face) const { return HolesOnFace(*wall, face); }

    // A door with its frame in a hole of the near side, kept in door and
    // doorFrame.
    void CutDoor() {
        ASSERT_TRUE(EditFace(kNearFace, [](Model& editor) {
            editor.SetType(Model::ItemType::DoorWindow);
            editor.ClickTool(Model::Tool::Rectangle);
            editor.SetSizeMode(Model::SizeMode::Custom);
            ASSERT_TRUE(editor.CommitEdit(Model::Edit::Width, 90));
            ASSERT_TRUE(editor.CommitEdit(Model::Edit::Height, 210));
            ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosX, 100));
            ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosY, 0.1f));
            editor.Add();
        }));
        ASSERT_EQ(HolesOn(kNearFace).size(), 1u);
        door = HolesOn(kNearFace).front()->model1;
        doorFrame = HolesOn(kNearFace).front()->model2;
        ASSERT_NE(door, nullptr);
        ASSERT_NE(doorFrame, nullptr);
    }

    // One hole on each long side, each the other's twin, with one set of
    // inner faces across the wall; the far one where the editor put it.
    void ExpectMirroredPair(const CVector2F& farFirst, const CVector2F& farSecond) {
        const std::vector<const WallFaceItem*> near = HolesOn(kNearFace);
        const std::vector<const WallFaceItem*> far = HolesOn(kFarFace);
        ASSERT_EQ(near.size(), 1u);
        ASSERT_EQ(far.size(), 1u);
        EXPECT_EQ(wall->FindTwinItem(*near.front()), far.front());
        EXPECT_EQ(wall->FindTwinItem(*far.front()), near.front());
        EXPECT_EQ(near.front()->twinCreated + far.front()->twinCreated, 1);
        const WallFaceItem& owner = near.front()->twinCreated == 0 ? *near.front() : *far.front();
        EXPECT_EQ(owner.parts.size(), 4u);
        EXPECT_EQ(wall->GetMaterialCount(), 6 + 4);
        EXPECT_NEAR(wall->GetHoleThickness(owner), kThickness, 0.01f);
        const CVector2F low = {std::min(farFirst.x, farSecond.x),
                               std::min(farFirst.y, farSecond.y)};
        const CVector2F high = {std::max(farFirst.x, farSecond.x),
                                std::max(farFirst.y, farSecond.y)};
        const WallFaceItem& twin = *far.front();
        EXPECT_NEAR(std::min(twin.firstCorner.x, twin.secondCorner.x), low.x, 0.01f);
        EXPECT_NEAR(std::min(twin.firstCorner.y, twin.secondCorner.y), low.y, 0.01f);
        EXPECT_NEAR(std::max(twin.firstCorner.x, twin.secondCorner.x), high.x, 0.01f);
        EXPECT_NEAR(std::max(twin.firstCorner.y, twin.secondCorner.y), high.y, 0.01f);
        // The near hole mirrors the far one across the wall.
        const WallFaceItem& hole = *near.front();
        const float length = wall->GetFaceSize(kNearFace).x;
        EXPECT_NEAR(std::min(hole.firstCorner.x, hole.secondCorner.x), length - high.x, 0.01f);
        EXPECT_NEAR(std::max(hole.firstCorner.x, hole.secondCorner.x), length - low.x, 0.01f);
    }

    // Which way a model's width runs and which way it looks, in the world:
    // a door keeps its hinge at one end and opens one way while both stay.
    struct Facing {
        double heading = 0.0;
        gfx::Vector3 across;
        gfx::Vector3 forward;
    };

    static Facing FacingOf(const C3DObject& model) {
        return {model.GetHeading(), gfx::Vec3Normalize(model.ScaleRotatePoint({1, 0, 0})),
                gfx::Vec3Normalize(model.ScaleRotatePoint({0, 0, 1}))};
    }

    static void ExpectFacing(const C3DObject& model, const Facing& before) {
        const Facing now = FacingOf(model);
        EXPECT_NEAR(std::remainder(now.heading - before.heading, 2.0 * kPi), 0.0, 1e-4);
        EXPECT_NEAR(gfx::Vec3Dot(now.across, before.across), 1.0f, 1e-4f)
            << "the hinge went to the other end";
        EXPECT_NEAR(gfx::Vec3Dot(now.forward, before.forward), 1.0f, 1e-4f)
            << "it opens the other way";
    }

    // The design read back from its bytes, the wall picked again and the
    // door and frame found again among the models, by their places.
    void ReadAgain(const std::string& bytes) {
        const std::filesystem::path path = PathOf("again.dg6");
        {
            pfs::AtomicFileWriter sink(path);
            sink.Write(bytes.data(), bytes.size());
            ASSERT_TRUE(sink.Commit().Ok());
        }
        const std::vector<double> doorAt = PlacementOf(*door);
        const std::vector<double> frameAt = PlacementOf(*doorFrame);
        scene->ClearScene();
        CBinaryReader reader(path.string());
        FakeDesignFileView view;
        int32_t wireframe = -1;
        ASSERT_TRUE(scene->ReadDesignFile(reader, view, true, wireframe));
        ASSERT_FALSE(scene->Objects(kWallObjectType).empty());
        wall = static_cast<CWallObject*>(scene->Objects(kWallObjectType).back());
        scene->ClearSelection();
        scene->SelectObject(kWallObjectType, wall);
        door = nullptr;
        doorFrame = nullptr;
        for (CDesignObject* object : scene->Objects(kModelObjectType)) {
            auto* model = static_cast<CModelObject*>(object);
            if (PlacementOf(*model) == doorAt) {
                door = model;
            } else if (PlacementOf(*model) == frameAt) {
                doorFrame = model;
            }
        }
        ASSERT_NE(door, nullptr);
        ASSERT_NE(doorFrame, nullptr);
    }

    CModelObject* door = nullptr;
    CModelObject* doorFrame = nullptr;
};

TEST_F(TwinHoleEditTest, AnEditedTwinKeepsItsHoleAndOneUndoGivesBothFacesBack) {
    ASSERT_TRUE(EditFace(kNearFace, [](Model& editor) { AddHole(editor, 100, 90, 40, 60); }));
    ASSERT_EQ(HolesOn(kFarFace).size(), 1u);
    const WallFaceItem farHole = *HolesOn(kFarFace).front();
    ASSERT_EQ(farHole.twinCreated, 1);
    const CVector2F farLow = {std::min(farHole.firstCorner.x, farHole.secondCorner.x),
                              std::min(farHole.firstCorner.y, farHole.secondCorner.y)};
    const std::string cut = WriteDesignBytes();

    const struct {
        const char* name;
        std::function<void(Model&)> work;
        bool removed;
        CVector2F farFirst;
        CVector2F farSecond;
    } cases[] = {
        {"moved 1 cm",
         [&](Model& editor) {
             ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosX, farLow.x + 1.0f));
             editor.Modify();
         },
         false, farLow + CVector2F{1, 0}, farLow + CVector2F{41, 60}},
        {"made wider",
         [](Model& editor) {
             ASSERT_TRUE(editor.CommitEdit(Model::Edit::Width, 50.0f));
             editor.Modify();
         },
         false, farLow, farLow + CVector2F{50, 60}},
        {"deleted", [](Model& editor) { editor.Delete(); }, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ASSERT_TRUE(EditFace(kFarFace, [&](Model& editor) {
            ASSERT_EQ(editor.GetListLines().size(), 1u);
            editor.SelectLines({0});
            c.work(editor);
        }));
        EXPECT_TRUE(messages.empty());
        if (c.removed) {
            EXPECT_TRUE(HolesOn(kNearFace).empty());
            EXPECT_TRUE(HolesOn(kFarFace).empty());
            EXPECT_EQ(wall->GetMaterialCount(), 6);
        } else {
            ExpectMirroredPair(c.farFirst, c.farSecond);
        }
        const std::string edited = WriteDesignBytes();

        doc->Undo();
        const std::string undone = WriteDesignBytes();
        EXPECT_TRUE(undone == cut) << DifferenceOf(undone, cut);
        doc->Redo();
        const std::string redone = WriteDesignBytes();
        EXPECT_TRUE(redone == edited) << DifferenceOf(redone, edited);
        doc->Undo();
    }
}

// The door stands in the hole, not in its twin: moved from the far side,
// the opening takes its door and frame along, and they keep the side they
// look out of and the end their hinge is at, also when the design is read
// again; one undo puts them back.
TEST_F(TwinHoleEditTest, ADoorGoesWithItsOpeningMovedFromTheFarSide) {
    ASSERT_NO_FATAL_FAILURE(CutDoor());
    const std::string cut = WriteDesignBytes();
    const Facing doorFacing = FacingOf(*door);
    const Facing frameFacing = FacingOf(*doorFrame);
    const auto moveFromFarSide = [this] {
        return EditFace(kFarFace, [](Model& editor) {
            editor.SelectLines({0});
            ASSERT_TRUE(
                editor.CommitEdit(Model::Edit::PosX, editor.GetEditValue(Model::Edit::PosX) + 5));
            editor.Modify();
        });
    };
    const auto expectMovedDoor = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(HolesOn(kFarFace).size(), 1u);
        const WallFaceItem& moved = *HolesOn(kFarFace).front();
        ASSERT_EQ(moved.model1, door);
        ASSERT_EQ(moved.model2, doorFrame);
        EXPECT_TRUE(wall->StandsInOpening(moved, *door));
        EXPECT_TRUE(wall->StandsInOpening(moved, *doorFrame));
        ExpectFacing(*door, doorFacing);
        ExpectFacing(*doorFrame, frameFacing);
    };

    ASSERT_TRUE(moveFromFarSide());
    ASSERT_NO_FATAL_FAILURE(expectMovedDoor("moved"));
    const std::string moved = WriteDesignBytes();

    doc->Undo();
    ASSERT_EQ(HolesOn(kNearFace).size(), 1u);
    const WallFaceItem& back = *HolesOn(kNearFace).front();
    EXPECT_EQ(back.model1, door);
    EXPECT_TRUE(wall->StandsInOpening(back, *door));
    EXPECT_TRUE(wall->StandsInOpening(back, *doorFrame));
    ExpectFacing(*door, doorFacing);
    EXPECT_TRUE(WriteDesignBytes() == cut);
    doc->Redo();
    ASSERT_NO_FATAL_FAILURE(expectMovedDoor("redone"));
    EXPECT_TRUE(WriteDesignBytes() == moved);

    // The file keeps no link: read again, the door finds its opening by
    // where it stands and how it looks, and goes on with it.
    ASSERT_NO_FATAL_FAILURE(ReadAgain(moved));
    ASSERT_NO_FATAL_FAILURE(expectMovedDoor("read again"));
    ASSERT_TRUE(moveFromFarSide());
    ASSERT_NO_FATAL_FAILURE(expectMovedDoor("read again and moved"));
}

// Deleted from the far side, the opening takes its door and frame out of the
// design; Cancel, or one undo after OK, brings all of it back.
TEST_F(TwinHoleEditTest, ADoorLeavesWithItsOpeningDeletedFromTheFarSide) {
    ASSERT_NO_FATAL_FAILURE(CutDoor());
    const std::string cut = WriteDesignBytes();
    const auto deleteTwin = [](Model& editor) {
        editor.SelectLines({0});
        editor.Delete();
    };

    EditFace(kFarFace, deleteTwin, FaceEditorAnswer::Cancel);
    EXPECT_TRUE(InScene(door));
    EXPECT_TRUE(InScene(doorFrame));
    std::string now = WriteDesignBytes();
    EXPECT_TRUE(now == cut) << DifferenceOf(now, cut);

    ASSERT_TRUE(EditFace(kFarFace, deleteTwin));
    EXPECT_TRUE(HolesOn(kNearFace).empty());
    EXPECT_TRUE(HolesOn(kFarFace).empty());
    EXPECT_FALSE(InScene(door));
    EXPECT_FALSE(InScene(doorFrame));

    doc->Undo();
    EXPECT_TRUE(InScene(door));
    EXPECT_TRUE(InScene(doorFrame));
    ASSERT_EQ(HolesOn(kNearFace).size(), 1u);
    EXPECT_EQ(HolesOn(kNearFace).front()->model1, door);
    now = WriteDesignBytes();
    EXPECT_TRUE(now == cut) << DifferenceOf(now, cut);
}

// A split area on the far side is a piece of its own that a later cut never
// cuts again: a hole whose twin would land on it is refused, and a hole
// that is let through is open on both sides.
TEST_F(TwinHoleEditTest, AHoleWhoseTwinWouldMeetAnAreaAcrossTheWallIsRefused) {
    ASSERT_TRUE(EditFace(kFarFace, [](Model& editor) {
        editor.SetType(Model::ItemType::Split);
        editor.SetSizeMode(Model::SizeMode::Custom);
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::Width, 100));
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::Height, 100));
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosX, 100));
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosY, 50));
        editor.Add();
    }));
    ASSERT_EQ(wall->GetMaterialCount(), 7);
    const float length = wall->GetFaceSize(kNearFace).x;

    // Holes 40 x 40 at 80 cm, by where their twins land on the far side.
    const struct {
        const char* name;
        float twinX;
        bool refused;
    } cases[] = {
        {"twin inside the area", 130, true},
        {"twin across its edge", 180, true},
        {"twin beside it", 250, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const float x = length - c.twinX - 40.0f;
        EditFace(kNearFace, [x](Model& editor) { AddHole(editor, x, 80, 40, 40); });
        if (c.refused) {
            EXPECT_EQ(messages, std::vector<std::string>{"不合法的分割/挖洞區域."});
            EXPECT_TRUE(HolesOn(kNearFace).empty());
            EXPECT_EQ(wall->GetMaterialCount(), 7);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(HolesOn(kNearFace).size(), 1u);
        }
        for (const auto& [near, far] : HolesAcross()) {
            for (const CVector2F inside : {CVector2F{1, 1}, CVector2F{20, 20}, CVector2F{39, 39}}) {
                SCOPED_TRACE(testing::Message() << inside.x << ", " << inside.y);
                EXPECT_FALSE(AnyTriangleCovers(*wall, kNearFace, near + inside));
                EXPECT_FALSE(AnyTriangleCovers(*wall, kFarFace, far + inside));
            }
        }
        if (!HolesOn(kNearFace).empty()) {
            doc->Undo();
        }
    }
}

// A hole that finds no face across the wall to come out of, beside a
// corner or in a wall's end cap, would only slit the face open onto the
// wall's hollow inside: it is refused, added or moved there, and the face
// stays whole where it would have been.
TEST_F(TwinHoleEditTest, AHoleWithNoWayThroughIsRefusedAndLeavesNoSlit) {
    // Three sides 15 thick, open to the north: the outer south side is 400
    // long, the east side's open end 15 wide.
    scene->ClearSelection();
    wall = scene->AddWallFromOutline({{215, 600},
                                      {215, 215},
                                      {585, 215},
                                      {585, 600},
                                      {600, 600},
                                      {600, 200},
                                      {200, 200},
                                      {200, 600}});
    ASSERT_NE(wall, nullptr);
    scene->SelectObject(kWallObjectType, wall);
    constexpr int kSouth = 7;
    constexpr int kEndCap = 5;
    ASSERT_NEAR(wall->GetFaceSize(kSouth).x, 400.0f, 0.01f);
    ASSERT_NEAR(wall->GetFaceSize(kEndCap).x, 15.0f, 0.01f);
    const std::vector<std::string> refusal = {"不合法的分割/挖洞區域."};

    const struct {
        const char* name;
        int face;
        Model::Tool tool;
        CVector2F at;
        CVector2F size;
        bool refused;
    } cases[] = {
        {"beside the west corner", kSouth, Model::Tool::Rectangle, {3, 100}, {10, 100}, true},
        {"beside the east corner", kSouth, Model::Tool::Rectangle, {388, 100}, {10, 100}, true},
        {"round, beside a corner", kSouth, Model::Tool::Circle, {2, 100}, {12, 12}, true},
        {"in the open end", kEndCap, Model::Tool::Rectangle, {5, 100}, {5, 50}, true},
        {"in the middle", kSouth, Model::Tool::Rectangle, {195, 100}, {10, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EditFace(c.face, [&c](Model& editor) {
            editor.SetType(Model::ItemType::Hole);
            editor.ClickTool(c.tool);
            editor.SetSizeMode(Model::SizeMode::Custom);
            ASSERT_TRUE(editor.CommitEdit(Model::Edit::Width, c.size.x));
            ASSERT_TRUE(editor.CommitEdit(Model::Edit::Height, c.size.y));
            ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosX, c.at.x));
            ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosY, c.at.y));
            editor.Add();
        });
        if (c.refused) {
            EXPECT_EQ(messages, refusal);
            EXPECT_TRUE(HolesOn(c.face).empty());
        } else {
            EXPECT_TRUE(messages.empty());
            ASSERT_EQ(HolesOn(c.face).size(), 1u);
            EXPECT_NE(wall->FindTwinItem(*HolesOn(c.face).front()), nullptr);
            EXPECT_EQ(HolesOn(c.face).front()->parts.size(), 4u);
        }
        for (const CVector2F inside :
             {CVector2F{0.3f, 0.3f}, CVector2F{0.5f, 0.5f}, CVector2F{0.7f, 0.9f}}) {
            const CVector2F point = c.at + c.size.Scale(inside.x, inside.y);
            SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
            EXPECT_EQ(AnyTriangleCovers(*wall, c.face, point), c.refused);
        }
    }

    // The hole in the middle moved beside the corner stays where it was.
    messages.clear();
    EditFace(kSouth, [](Model& editor) {
        editor.SelectLines({0});
        ASSERT_TRUE(editor.CommitEdit(Model::Edit::PosX, 3));
        editor.Modify();
    });
    EXPECT_EQ(messages, refusal);
    ASSERT_EQ(HolesOn(kSouth).size(), 1u);
    EXPECT_NEAR(
        std::min(HolesOn(kSouth).front()->firstCorner.x, HolesOn(kSouth).front()->secondCorner.x),
        195.0f, 0.01f);
    EXPECT_TRUE(AnyTriangleCovers(*wall, kSouth, {8, 150}));
}

}  // namespace
}  // namespace openings_test
