#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FaceOpeningFixture.h"
#include "foundation/GeometryMath.h"
#include "objects/ModelObject.h"
#include "support/ByteDifference.h"

namespace openings_test {
namespace {

using DocumentFaceOpeningModelsTest = FaceOpeningTest;

const CVector2F kDoorFirst(100.0f, 10.0f);
const CVector2F kDoorSecond(220.0f, 220.0f);

// The model's box centre in the world.
gfx::Vector3 CentreOf(const C3DObject& model) {
    return model.LocalToWorld((model.GetBoxMin() + model.GetBoxMax()) * 0.5f);
}

// A chosen model stands in its opening before the face is cut: turned to
// the face by the names of the angles, as wide and high as the opening, its
// centre on the opening's centre on the face, its icon as large as it.
TEST_F(DocumentFaceOpeningModelsTest, AChosenDoorAndFrameStandInTheOpening) {
    const CWallObject::FaceRotation turn = wall->GetFaceRotation(kFace);
    // The face's heading and elevation differ, so a swap would show.
    ASSERT_GT(std::fabs(turn.heading - turn.elevation), 0.1f);
    const gfx::Vector3 centre = wall->FacePointToWorld(kFace, 160.0f, 115.0f, 0.0f);

    EXPECT_FALSE(
        Edit([&](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items, int face) {
            const WallFaceItem& item = AddOpening(openings, items, face, kDoorFirst, kDoorSecond);
            EXPECT_EQ(browserModes, (std::vector<int>{2, 3}));
            for (const CModelObject* model : {item.model1, item.model2}) {
                EXPECT_TRUE(InScene(model));
                if (model == nullptr) {
                    continue;
                }
                EXPECT_FLOAT_EQ(static_cast<float>(model->GetHeading()), turn.heading);
                EXPECT_FLOAT_EQ(static_cast<float>(model->GetElevation()), turn.elevation);
                EXPECT_FLOAT_EQ(static_cast<float>(model->GetRoll()), turn.roll);
                EXPECT_FLOAT_EQ(model->GetRealSize()[0], 120.0f);
                EXPECT_FLOAT_EQ(model->GetRealSize()[2], 210.0f);
                EXPECT_FLOAT_EQ(model->GetRealSize()[1], model->GetExtent()[1]);
                const gfx::Vector3 at = CentreOf(*model);
                EXPECT_NEAR(at.x, centre.x, 1e-3);
                EXPECT_NEAR(at.y, centre.y, 1e-3);
                EXPECT_NEAR(at.z, centre.z, 1e-3);
                const C2DPictureShape* icon = model->GetPlanIcon();
                EXPECT_NE(icon, nullptr);
                if (icon != nullptr) {
                    EXPECT_EQ(icon->GetWidth(), RoundToInt(model->GetRealSize()[0]));
                    EXPECT_EQ(icon->GetHeight(), RoundToInt(model->GetRealSize()[1]));
                }
            }
            return FaceEditorAnswer::Cancel;
        }));
}

// The wall resized on its sheet, 1.25 across plan y and 1.1 in height: the
// editor measures its face as drawn, and a door chosen for an opening
// 120 x 210 there fills it as drawn, before the face is cut and after.
TEST_F(DocumentFaceOpeningModelsTest, OnAResizedWallAChosenDoorFillsItsOpeningAsDrawn) {
    wall->SetScale(1.0f, 1.1f, 1.25f);
    // The face runs from plan y 400 down to 0 at plan x 0: its point
    // (160, 115) as drawn is the mesh's (0, 115 / 1.1, 400 - 160 / 1.25).
    const gfx::Vector3 centre = wall->LocalToWorld({0.0f, 115.0f / 1.1f, 400.0f - 128.0f});
    const auto expectFilled = [&](const CModelObject* model) {
        ASSERT_NE(model, nullptr);
        EXPECT_NEAR(model->GetRealSize()[0], 120.0f, 1e-3f);
        EXPECT_NEAR(model->GetRealSize()[2], 210.0f, 1e-3f);
    };

    ASSERT_TRUE(
        Edit([&](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items, int face) {
            const WallFaceItem& item = AddOpening(openings, items, face, kDoorFirst, kDoorSecond);
            expectFilled(item.model1);
            if (item.model1 != nullptr) {
                const gfx::Vector3 at = CentreOf(*item.model1);
                EXPECT_NEAR(at.x, centre.x, 1e-2);
                EXPECT_NEAR(at.y, centre.y, 1e-2);
                EXPECT_NEAR(at.z, centre.z, 1e-2);
            }
            return FaceEditorAnswer::Ok;
        }));

    const std::vector<WallFaceItem*> cut = wall->GetFaceItemsOf(kFace);
    ASSERT_EQ(cut.size(), 1u);
    expectFilled(cut[0]->model1);
    ASSERT_NE(cut[0]->model1, nullptr);
    EXPECT_TRUE(wall->StandsInOpening(*cut[0], *cut[0]->model1));
}

// Cancel after choosing models for a new opening takes them out of the
// design and their add records out of the history; a window asks for no
// frame.
TEST_F(DocumentFaceOpeningModelsTest, CancelTakesTheModelsOfANewOpeningAway) {
    // A window accepted earlier: the history and the design are not empty.
    offered = &window;
    ASSERT_TRUE(
        Edit([](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items, int face) {
            AddOpening(openings, items, face, {260.0f, 100.0f}, {360.0f, 200.0f});
            return FaceEditorAnswer::Ok;
        }));
    const std::string before = WriteDesignBytes();
    const std::vector<CModelObject*> models = Models();
    const auto history = UndoRecords();
    ASSERT_EQ(models.size(), 1u);

    const struct {
        const char* name;
        ModelCatalogEntry* offered;
        std::vector<int> modes;
        int chosen;
    } cases[] = {
        {"door and frame", &door, {2, 3}, 2},
        {"window", &window, {2}, 1},
        {"nothing placed", nullptr, {2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offered = c.offered;
        browserModes.clear();
        EXPECT_FALSE(Edit([&](CDocumentFaceOpeningModels& openings,
                              std::vector<WallFaceItem>& items, int face) {
            const WallFaceItem& item = AddOpening(openings, items, face, kDoorFirst, kDoorSecond);
            EXPECT_EQ((item.model1 != nullptr) + (item.model2 != nullptr), c.chosen);
            EXPECT_EQ(Models().size(), models.size() + c.chosen);
            return FaceEditorAnswer::Cancel;
        }));
        EXPECT_EQ(browserModes, c.modes);
        EXPECT_EQ(Models(), models);
        EXPECT_EQ(scene->Objects(kModelIconShapeType).size(), models.size());
        EXPECT_EQ(UndoRecords(), history);
        EXPECT_EQ(doc->GetCurrentFurniture(), nullptr);
        const std::string after = WriteDesignBytes();
        EXPECT_TRUE(after == before) << DifferenceOf(after, before);
    }
}

// An applied door deleted, modified or nudged in the editor, and the
// editor cancelled: the door and its frame are back where they stood, as
// large as they were, and the history is as it was.
TEST_F(DocumentFaceOpeningModelsTest, CancelPutsAnAppliedDoorBackExactly) {
    // A chair ahead of the door in the furniture list, one behind it.
    const auto placeChair = [this] {
        ModelCatalogEntry chair = ModelEntry("餐椅.qvx");
        ASSERT_NE(PlaceModelEntry(*doc, chair, LibraryDropPoint{}, {}).placed, nullptr);
    };
    placeChair();
    ASSERT_TRUE(
        Edit([](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items, int face) {
            AddOpening(openings, items, face, kDoorFirst, kDoorSecond);
            return FaceEditorAnswer::Ok;
        }));
    placeChair();
    const std::vector<CModelObject*> models = Models();
    ASSERT_EQ(models.size(), 4u);
    const std::vector<CDesignObject*> symbols = scene->Objects(kModelIconShapeType);
    CModelObject* const placedDoor = models[1];
    CModelObject* const placedFrame = models[2];
    const std::vector<double> doorAt = PlacementOf(*placedDoor);
    const std::vector<double> frameAt = PlacementOf(*placedFrame);
    const std::string before = WriteDesignBytes();
    const auto history = UndoRecords();

    // The applied door in the working copies.
    const auto doorIn = [](std::vector<WallFaceItem>& items) -> std::size_t {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].model1 != nullptr && items[i].twinCreated == 0) {
                return i;
            }
        }
        ADD_FAILURE() << "no door on the face";
        return 0;
    };
    // The editor's modify: the old shape is marked removed and the new one,
    // carrying the same models, follows it.
    const auto modify = [](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items,
                           std::size_t at, CVector2F first, CVector2F second) -> WallFaceItem& {
        WallFaceItem changed = items[at];
        changed.SetCorners(first, second);
        changed.applied = 0;
        changed.twinFace = -1;
        items[at].deleted = 1;
        WallFaceItem& inserted = *items.insert(items.begin() + static_cast<long>(at) + 1, changed);
        openings.RefitModels(changed.face, inserted);
        return inserted;
    };
    const auto takeOut = [&](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items,
                             std::size_t at) {
        openings.TakeOutModels(items[at]);
        EXPECT_FALSE(InScene(placedDoor));
        EXPECT_FALSE(InScene(placedFrame));
        if (items[at].applied != 0) {
            items[at].deleted = 1;
        } else {
            items.erase(items.begin() + static_cast<long>(at));
        }
    };

    const struct {
        const char* name;
        std::function<void(CDocumentFaceOpeningModels&, std::vector<WallFaceItem>&)> edit;
    } cases[] = {
        {"deleted",
         [&](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items) {
             takeOut(openings, items, doorIn(items));
             // Each model in the keeping of its delete record.
             const auto& undo = doc->HistoryList(0);
             ASSERT_GE(undo.size(), 2u);
             for (std::size_t k = 0; k < 2; ++k) {
                 const HistoryRecord& record = *undo[undo.size() - 2 + k];
                 EXPECT_EQ(record.operation, kHistoryDelete);
                 EXPECT_EQ(std::get<HistoryObject>(record.before).owned.get(),
                           k == 0 ? placedDoor : placedFrame);
             }
         }},
        {"modified and nudged",
         [&](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items) {
             const std::size_t at = doorIn(items);
             WallFaceItem& changed = modify(openings, items, at, {110.0f, 10.0f}, {250.0f, 230.0f});
             EXPECT_FLOAT_EQ(placedDoor->GetRealSize()[0], 140.0f);
             // A spin click moves it again.
             changed.SetCorners({111.0f, 10.0f}, {251.0f, 230.0f});
             openings.RefitModels(changed.face, changed);
             EXPECT_NE(PlacementOf(*placedDoor), doorAt);
             EXPECT_NE(PlacementOf(*placedFrame), frameAt);
         }},
        {"modified, then deleted",
         [&](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items) {
             const std::size_t at = doorIn(items);
             modify(openings, items, at, {90.0f, 10.0f}, {200.0f, 200.0f});
             takeOut(openings, items, at + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(
            Edit([&](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items, int) {
                c.edit(openings, items);
                return FaceEditorAnswer::Cancel;
            }));
        EXPECT_EQ(Models(), models);
        EXPECT_EQ(scene->Objects(kModelIconShapeType), symbols);
        EXPECT_EQ(PlacementOf(*placedDoor), doorAt);
        EXPECT_EQ(PlacementOf(*placedFrame), frameAt);
        EXPECT_EQ(UndoRecords(), history);
        const std::string after = WriteDesignBytes();
        EXPECT_TRUE(after == before) << DifferenceOf(after, before);
    }
}

// The editor's OK cuts the face and leaves the door and its frame in the
// opening; one undo takes the opening and the models away, and redo brings
// both back.
TEST_F(DocumentFaceOpeningModelsTest, AnAcceptedDoorIsCutAndPlacedAsOneStep) {
    const std::string plain = WriteDesignBytes();
    const double plainNumber = scene->GetObjectIdCounter();
    const int parts = wall->GetMaterialCount();

    ASSERT_TRUE(
        Edit([](CDocumentFaceOpeningModels& openings, std::vector<WallFaceItem>& items, int face) {
            AddOpening(openings, items, face, kDoorFirst, kDoorSecond);
            return FaceEditorAnswer::Ok;
        }));
    EXPECT_GT(wall->GetMaterialCount(), parts);
    const std::vector<WallFaceItem*> onFace = wall->GetFaceItemsOf(kFace);
    ASSERT_EQ(onFace.size(), 1u);
    EXPECT_EQ(onFace[0]->applied, 1);
    ASSERT_EQ(Models().size(), 2u);
    EXPECT_EQ(onFace[0]->model1, Models()[0]);
    EXPECT_EQ(onFace[0]->model2, Models()[1]);
    for (const CModelObject* model : Models()) {
        EXPECT_FLOAT_EQ(model->GetRealSize()[0], 120.0f);
        EXPECT_FLOAT_EQ(model->GetRealSize()[2], 210.0f);
    }
    const std::string edited = WriteDesignBytes();

    doc->Undo();
    EXPECT_TRUE(Models().empty());
    EXPECT_EQ(wall->GetMaterialCount(), parts);
    // Numbers once given are not given again: redo brings the models back
    // with theirs.
    const double nextNumber = scene->GetObjectIdCounter();
    scene->SetObjectIdCounter(plainNumber);
    const std::string undone = WriteDesignBytes();
    scene->SetObjectIdCounter(nextNumber);
    EXPECT_TRUE(undone == plain) << DifferenceOf(undone, plain);

    doc->Redo();
    EXPECT_EQ(Models().size(), 2u);
    const std::string redone = WriteDesignBytes();
    EXPECT_TRUE(redone == edited) << DifferenceOf(redone, edited);
}

}  // namespace
}  // namespace openings_test
