#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "DesignFileFixture.h"
#include "document/ActiveDocumentServices.h"
#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/FaceEditorSeam.h"
#include "objects/2DPictureShape.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "objects/ModelObject.h"
#include "objects/ModelObjectTestPackage.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "platform/gfx/Mesh.h"
#include "support/ByteDifference.h"

namespace {

class DesignSceneFaceEditorTest : public DesignFileTest {
protected:
    void SetUp() override {
        DesignFileTest::SetUp();
        // The wall's records reach this document's history.
        SetActiveHousDocAccessor([this] { return doc.get(); });
        previousServices = SetDocumentServices(&services);
        planView.frame.wallBar = {{1002, "280"}, {1003, "0"}, {1004, "15"}};
        wall = scene->AddWallFromOutline({{0, 0}, {0, 400}, {400, 400}, {400, 0}});
        ASSERT_NE(wall, nullptr);
        scene->SelectObject(kWallObjectType, wall);
    }

    void TearDown() override {
        SetDocumentServices(previousServices);
        SetActiveHousDocAccessor({});
        DesignFileTest::TearDown();
    }

    // A square surface of the type, selected alone, in the wall's place.
    void UseSurface(int type) {
        const std::vector<CVector2D> square = {{0, 0}, {0, 400}, {400, 400}, {400, 0}};
        scene->ClearSelection();
        if (type == kFloorObjectType) {
            wall = scene->AddFloorFromOutline(square);
        } else if (type == kCeilingObjectType) {
            wall = scene->AddCeilingFromOutline(square);
        } else {
            wall = scene->AddWallFromOutline(square);
        }
        ASSERT_NE(wall, nullptr);
        scene->SelectObject(type, wall);
    }

    // A wall of 5461 outline points, selected alone: its 65,520 mesh
    // indices leave no room for a cut.
    void UseWallAtTheIndexLimit() {
        std::vector<CVector2D> points;
        constexpr int kPoints = 5461;
        for (int i = 0; i < kPoints; ++i) {
            const double angle = -2.0 * M_PI * i / kPoints;
            points.emplace_back(5000.0 * std::cos(angle), 5000.0 * std::sin(angle));
        }
        scene->ClearSelection();
        wall = scene->AddWallFromOutline(points);
        ASSERT_NE(wall, nullptr);
        scene->SelectObject(kWallObjectType, wall);
    }

    // A triangle of the face.
    int TriangleOfFace(int face) const {
        const std::vector<uint32_t>& attributes = wall->GetMeshAttributes();
        for (std::size_t t = 0; t < attributes.size(); ++t) {
            if (static_cast<int>(attributes[t]) == face) {
                return static_cast<int>(t);
            }
        }
        return -1;
    }

    bool Edit(const std::function<void(CWallObject&, int)>& change, int face = 2) {
        CScopedFaceEditor editor([&](CWallObject& surface, int face) {
            if (!change) {
                return FaceEditorAnswer::Cancel;
            }
            change(surface, face);
            return FaceEditorAnswer::Ok;
        });
        return scene->OpenSurfaceFaceEditor(TriangleOfFace(face));
    }

    CActiveDocumentServices services;
    IDocumentServices* previousServices = nullptr;
    CWallObject* wall = nullptr;
};

// Items placed by fractions of the face's size.
void AddWindowAndSplitLine(CWallObject& surface, int face) {
    const CVector2F size = surface.GetFaceSize(face);
    auto at = [&size](float x, float y) { return CVector2F(size.x * x, size.y * y); };
    auto window = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kRectangle);
    window->SetCorners(at(0.25f, 0.3f), at(0.5f, 0.6f));
    surface.AddFaceItem(std::move(window));
    auto area = std::make_unique<WallFaceItem>(face, 0, WallFaceItem::kRectangle);
    area->SetCorners(at(0.6f, 0.1f), at(0.9f, 0.4f));
    surface.AddFaceItem(std::move(area));
    auto line = std::make_unique<WallFaceItem>(face, 0, WallFaceItem::kHorizontalSplitLine);
    line->SetCorners(at(0.0f, 0.7f), at(0.0f, 0.7f));
    surface.AddFaceItem(std::move(line));
}

// A hole, two split areas and a split line above them.
void AddHoleAreasAndLine(CWallObject& surface, int face) {
    const CVector2F size = surface.GetFaceSize(face);
    auto at = [&size](float x, float y) { return CVector2F(size.x * x, size.y * y); };
    auto add = [&](int cutOut, int kind, CVector2F first, CVector2F second) {
        auto item = std::make_unique<WallFaceItem>(face, cutOut, kind);
        item->SetCorners(first, second);
        surface.AddFaceItem(std::move(item));
    };
    add(1, WallFaceItem::kRectangle, at(0.1f, 0.2f), at(0.3f, 0.6f));
    add(0, WallFaceItem::kRectangle, at(0.4f, 0.1f), at(0.6f, 0.4f));
    add(0, WallFaceItem::kRectangle, at(0.7f, 0.1f), at(0.9f, 0.4f));
    add(0, WallFaceItem::kHorizontalSplitLine, at(0.0f, 0.7f), at(0.0f, 0.7f));
}

// Takes out the hole (which), else the which-th split area.
std::function<void(CWallObject&, int)> DeleteItem(int which) {
    return [which](CWallObject& surface, int) {
        int area = 0;
        for (const auto& item : surface.GetFaceItems()) {
            if (which == 0 ? item->cutOut != 0 && item->twinCreated == 0
                           : item->IsSplitArea() && ++area == which) {
                item->deleted = 1;
            }
        }
    };
}

// Undo of a removal gives every part back its place and material, ahead of
// the parts cut later: the cells, a hole's inner faces, the other areas.
TEST_F(DesignSceneFaceEditorTest, UndoingARemovalRestoresTheDesignExactly) {
    const struct {
        const char* name;
        int type;
        int removed;  // 0 the hole, else the split area of that number
    } cases[] = {
        {"wall hole", kWallObjectType, 0},
        {"wall first area", kWallObjectType, 1},
        {"wall second area", kWallObjectType, 2},
        {"floor hole", kFloorObjectType, 0},
        {"floor first area", kFloorObjectType, 1},
        {"floor second area", kFloorObjectType, 2},
        {"ceiling first area", kCeilingObjectType, 1},
        {"ceiling second area", kCeilingObjectType, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseSurface(c.type);
        const int face = c.type == kWallObjectType ? 2 : 0;
        ASSERT_TRUE(Edit(AddHoleAreasAndLine, face));
        const int parts = wall->GetMaterialCount();
        const std::string edited = WriteDesignBytes();
        ASSERT_TRUE(Edit(DeleteItem(c.removed), face));
        const std::string removed = WriteDesignBytes();
        EXPECT_NE(removed, edited);

        doc->Undo();
        const std::string undone = WriteDesignBytes();
        EXPECT_TRUE(undone == edited) << DifferenceOf(undone, edited);
        EXPECT_EQ(wall->GetMaterialCount(), parts);
        doc->Redo();
        const std::string redone = WriteDesignBytes();
        EXPECT_TRUE(redone == removed) << DifferenceOf(redone, removed);
    }
}

// A cut the mesh cannot hold, by the face editor or by a paste, leaves the
// design, the mesh and both history lists as they were.
TEST_F(DesignSceneFaceEditorTest, ACutTheMeshCannotHoldLeavesDesignAndHistoryAsTheyWere) {
    CWallObject* const small = wall;
    UseWallAtTheIndexLimit();
    CWallObject* const big = wall;
    // Steps to undo and to redo on the small wall.
    scene->ClearSelection();
    scene->SelectObject(kWallObjectType, wall = small);
    ASSERT_TRUE(Edit(AddWindowAndSplitLine));
    ASSERT_TRUE(Edit(DeleteItem(1)));
    doc->Undo();
    scene->ClearSelection();
    scene->SelectObject(kWallObjectType, wall = big);
    const std::size_t undoCount = doc->HistoryList(0).size();
    const std::size_t redoCount = doc->HistoryList(1).size();
    ASSERT_GT(redoCount, 0u);
    const std::string before = WriteDesignBytes();
    const std::vector<uint16_t> indices = wall->GetMeshIndices();
    messages.clear();

    EXPECT_FALSE(Edit([](CWallObject& surface, int face) {
        const float side = surface.GetFaceSize(face).x;
        auto window = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kRectangle);
        window->SetCorners({side * 0.25f, 50.0f}, {side * 0.75f, 100.0f});
        surface.AddFaceItem(std::move(window));
    }));
    std::vector<WallFaceItem> lines;
    for (const float y : {50.0f, 100.0f, 150.0f}) {
        WallFaceItem& line = lines.emplace_back(2, 0, WallFaceItem::kHorizontalSplitLine);
        line.SetCorners({0, y}, {0, y});
    }
    EXPECT_FALSE(scene->PasteSplitLines(*wall, 2, lines));

    EXPECT_EQ(messages, std::vector<std::string>(2, "模型的點或面太多無法產生"));
    EXPECT_EQ(doc->HistoryList(0).size(), undoCount);
    EXPECT_EQ(doc->HistoryList(1).size(), redoCount);
    const std::string after = WriteDesignBytes();
    EXPECT_TRUE(after == before) << DifferenceOf(after, before);
    EXPECT_EQ(wall->GetMeshIndices(), indices);
    const std::span<const uint16_t> shown = wall->GetMesh()->Indices16();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), indices.begin(), indices.end()));
}

TEST_F(DesignSceneFaceEditorTest, AnEditIsOneUndoStepExactBothWays) {
    const std::string plain = WriteDesignBytes();
    ASSERT_TRUE(Edit(AddWindowAndSplitLine));
    const int parts = wall->GetMaterialCount();
    EXPECT_GT(parts, 6);
    const std::string edited = WriteDesignBytes();
    EXPECT_NE(edited, plain);

    doc->Undo();
    const std::string undone = WriteDesignBytes();
    EXPECT_TRUE(undone == plain)
        << "first difference at "
        << std::mismatch(undone.begin(), undone.end(), plain.begin()).first - undone.begin()
        << " of " << plain.size() << " / " << undone.size();
    EXPECT_EQ(wall->GetMaterialCount(), 6);
    doc->Redo();
    EXPECT_TRUE(WriteDesignBytes() == edited);
    EXPECT_EQ(wall->GetMaterialCount(), parts);

    // Removing the split area in a second edit, and undoing that.
    ASSERT_TRUE(Edit([](CWallObject& surface, int) {
        for (const auto& item : surface.GetFaceItems()) {
            if (item->IsSplitArea()) {
                item->deleted = 1;
            }
        }
    }));
    const std::string removed = WriteDesignBytes();
    EXPECT_NE(removed, edited);
    doc->Undo();
    const std::string back = WriteDesignBytes();
    EXPECT_TRUE(back == edited) << "first difference at "
                                << std::mismatch(back.begin(), back.end(), edited.begin()).first -
                                       back.begin()
                                << " of " << edited.size() << " / " << back.size();
    doc->Redo();
    EXPECT_TRUE(WriteDesignBytes() == removed);
}

// A refined face is cut from its plain triangles; the edit's undo brings
// the refinement back with the uncut face.
TEST_F(DesignSceneFaceEditorTest, ARefinedFaceIsUnrefinedBeforeItsCut) {
    wall->SetRefineLevel(2, 1);
    ASSERT_EQ(wall->ToggleRefinement(2, 1, 1), 1);
    const std::string refined = WriteDesignBytes();
    ASSERT_TRUE(Edit(AddWindowAndSplitLine));
    EXPECT_EQ(wall->GetRefineRecords()[2].flag, 0);
    doc->Undo();
    EXPECT_EQ(wall->GetRefineRecords()[2].flag, 1);
    EXPECT_TRUE(WriteDesignBytes() == refined);
}

TEST_F(DesignSceneFaceEditorTest, CancelOrNoEditorChangesNothing) {
    const std::string plain = WriteDesignBytes();
    const bool undoEmpty = doc->IsUndoEmpty();
    EXPECT_FALSE(Edit(nullptr));
    EXPECT_FALSE(IsFaceEditorInstalled());
    EXPECT_FALSE(scene->OpenSurfaceFaceEditor(TriangleOfFace(2)));
    EXPECT_TRUE(WriteDesignBytes() == plain);
    EXPECT_EQ(doc->IsUndoEmpty(), undoEmpty);
}

TEST_F(DesignSceneFaceEditorTest, PastedSplitLinesAreCutAsOneStep) {
    const std::string plain = WriteDesignBytes();
    WallFaceItem line(5, 0, WallFaceItem::kHorizontalSplitLine);
    const float y = wall->GetFaceSize(3).y * 0.5f;
    line.SetCorners({0, y}, {0, y});
    ASSERT_TRUE(scene->PasteSplitLines(*wall, 3, {line}));
    EXPECT_EQ(wall->GetMaterialCount(), 7);
    const std::string pasted = WriteDesignBytes();
    doc->Undo();
    EXPECT_EQ(wall->GetMaterialCount(), 6);
    EXPECT_EQ(wall->GetFaceItems().size(), 0u);
    EXPECT_TRUE(WriteDesignBytes() == plain);
    doc->Redo();
    EXPECT_TRUE(WriteDesignBytes() == pasted);
}

}  // namespace

namespace {

// A model of the box package written at path, in the scene with its plan
// symbol.
CModelObject* AddBoxModel(CDesignScene& scene, const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary) << model_test::MakePackage({});
    auto* model = new CModelObject();
    EXPECT_EQ(model->LoadModelFile(path.string()), S_OK);
    model->SetObjectNumber(scene.NextObjectId());
    model->SetScale(50.0f, 40.0f, 30.0f);
    scene.AddObjectIfAbsent(kModelObjectType, model);
    scene.AddObjectIfAbsent(kModelIconShapeType, model->GetPlanIcon());
    return model;
}

// A 90 x 210 opening cut in the face, with a door and its frame standing in
// it and linked to it, as the face editor leaves them.
struct DoorInOpening {
    WallFaceItem* opening = nullptr;
    CModelObject* door = nullptr;
    CModelObject* frame = nullptr;
};
void AddDoorInOpening(CDesignScene& scene, CWallObject& wall, int face,
                      const std::filesystem::path& doorPath, const std::filesystem::path& framePath,
                      DoorInOpening& added) {
    auto item = std::make_unique<WallFaceItem>(face, 1, WallFaceItem::kRectangle);
    item->SetCorners({100, 0}, {190, 210});
    added.opening = item.get();
    wall.AddFaceItem(std::move(item));
    ASSERT_EQ(wall.RebuildFace(face), 1);
    wall.MarkOpeningsApplied();
    added.door = AddBoxModel(scene, doorPath);
    added.frame = AddBoxModel(scene, framePath);
    wall.PlaceOpeningModel(*added.opening, *added.door);
    wall.PlaceOpeningModel(*added.opening, *added.frame);
    added.opening->model1 = added.door;
    added.opening->model2 = added.frame;
}

WallFaceItem* OpeningOn(CWallObject& surface, int face) {
    for (const auto& item : surface.GetFaceItems()) {
        if (item->face == face && item->cutOut == 1 && item->twinCreated == 0 &&
            item->deleted == 0) {
            return item.get();
        }
    }
    return nullptr;
}

}  // namespace

// The file keeps no link between an opening and its door: reading finds the
// door and its frame standing in the opening again, so that moving the
// opening takes them along. A model standing elsewhere stays unlinked.
TEST_F(DesignSceneFaceEditorTest, DoorAndFrameFindTheirOpeningAgainAfterReading) {
    constexpr int kFace = 2;
    DoorInOpening added;
    ASSERT_NO_FATAL_FAILURE(
        AddDoorInOpening(*scene, *wall, kFace, PathOf("door.qvx"), PathOf("frame.qvx"), added));
    CModelObject* chair = AddBoxModel(*scene, PathOf("chair.qvx"));
    chair->SetPositionVector(added.door->GetPosition() + gfx::Vector3{30.0f, -105.0f, -150.0f});
    const std::string bytes = WriteDesignBytes();

    ASSERT_TRUE(Read(bytes));
    ASSERT_EQ(scene->Objects(kWallObjectType).size(), 1u);
    ASSERT_EQ(scene->Objects(kModelObjectType).size(), 3u);
    wall = static_cast<CWallObject*>(scene->Objects(kWallObjectType)[0]);
    const auto* readDoor = static_cast<CModelObject*>(scene->Objects(kModelObjectType)[0]);
    const auto* readFrame = static_cast<CModelObject*>(scene->Objects(kModelObjectType)[1]);
    WallFaceItem* read = OpeningOn(*wall, kFace);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->model1, readDoor);
    EXPECT_EQ(read->model2, readFrame);
    for (const auto& other : wall->GetFaceItems()) {
        if (other.get() != read) {
            EXPECT_EQ(other->model1, nullptr);
            EXPECT_EQ(other->model2, nullptr);
        }
    }
    // The header aside (its object-number counter moves on a read), the
    // links change nothing that is written.
    constexpr std::size_t kHeader = 200;
    const std::string again = WriteDesignBytes();
    EXPECT_TRUE(again.substr(kHeader) == bytes.substr(kHeader)) << DifferenceOf(again, bytes);

    // The face editor's move: a copy in the new place carries the models,
    // the old opening goes.
    scene->ClearSelection();
    scene->SelectObject(kWallObjectType, wall);
    const gfx::Vector3 before = readDoor->GetPosition();
    ASSERT_TRUE(Edit(
        [](CWallObject& surface, int face) {
            WallFaceItem* old = OpeningOn(surface, face);
            auto moved = std::make_unique<WallFaceItem>(*old);
            moved->SetCorners({200, 0}, {290, 210});
            moved->applied = 0;
            moved->twinFace = -1;
            moved->recordKind = 0;
            moved->parts.clear();
            old->deleted = 1;
            old->model1 = nullptr;
            old->model2 = nullptr;
            surface.AddFaceItem(std::move(moved));
        },
        kFace));
    const gfx::Vector3 after = readDoor->GetPosition();
    EXPECT_NEAR(std::hypot(after.x - before.x, after.z - before.z), 100.0f, 0.01f);
    EXPECT_NEAR(readFrame->GetPosition().x - after.x, 0.0f, 0.01f);
}

// The face editor's deletion of a door's opening after reading: the door
// and its frame, found again in the opening, leave with it, and one undo
// brings the opening and both models back as they were read.
TEST_F(DesignSceneFaceEditorTest, ReadDoorLeavesWithItsOpeningInOneUndoStep) {
    constexpr int kFace = 2;
    DoorInOpening added;
    ASSERT_NO_FATAL_FAILURE(
        AddDoorInOpening(*scene, *wall, kFace, PathOf("door.qvx"), PathOf("frame.qvx"), added));
    ASSERT_TRUE(Read(WriteDesignBytes()));
    wall = static_cast<CWallObject*>(scene->Objects(kWallObjectType)[0]);
    const std::string read = WriteDesignBytes();
    const int readParts = wall->GetMaterialCount();
    const std::size_t records = doc->HistoryList(0).size();
    scene->ClearSelection();
    scene->SelectObject(kWallObjectType, wall);

    // As the editor deletes: the opening's models leave the scene with a
    // record each, then the opening is marked gone.
    ASSERT_TRUE(Edit(
        [this](CWallObject& surface, int face) {
            WallFaceItem* old = OpeningOn(surface, face);
            ASSERT_NE(old, nullptr);
            ASSERT_NE(old->model1, nullptr);
            ASSERT_NE(old->model2, nullptr);
            scene->SelectObject(kModelObjectType, old->model1);
            scene->SelectObject(kModelObjectType, old->model2);
            EXPECT_EQ(scene->DeleteSelectedObjects(true, true, kModelObjectType), 2);
            old->deleted = 1;
        },
        kFace));
    EXPECT_TRUE(scene->Objects(kModelObjectType).empty());
    EXPECT_EQ(OpeningOn(*wall, kFace), nullptr);
    EXPECT_LT(wall->GetMaterialCount(), readParts);

    doc->Undo();
    EXPECT_EQ(scene->Objects(kModelObjectType).size(), 2u);
    EXPECT_EQ(doc->HistoryList(0).size(), records);
    constexpr std::size_t kHeader = 200;
    const std::string undone = WriteDesignBytes();
    EXPECT_TRUE(undone.substr(kHeader) == read.substr(kHeader)) << DifferenceOf(undone, read);
}
