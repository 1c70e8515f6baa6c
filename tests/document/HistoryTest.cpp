/*
 * Undo and redo are exercised through the document's history lists, with list 0 as undo and list 1
 * as redo, as the moves between them after each Undo and Redo show. Each test puts objects into
 * the scene and selects them, then records an edit in one of three ways: between BeginEditSnapshot
 * and EndEditSnapshot, between SnapshotSelectionProperties and CommitSelectionProperties, or by
 * pushing a HistoryRecord built by hand. It then steps back and forth and checks the objects and
 * the two lists. CountedModel counts destructor runs, so a test can see when a record frees an
 * object it owns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DocumentFixture.h"
#include "document/DesignScene.h"
#include "objects/2DLineShape.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "objects/Text3DObject.h"
#include "objects/WallObject.h"

namespace {

// A model that counts its deletions.
class CountedModel : public CTest3DObject {
public:
    // The counter must outlive the model, since the destructor writes through the pointer; type
    // defaults to a model but wall-typed instances are made too.
    explicit CountedModel(int* deletions, int type = kModelObjectType)
        : CTest3DObject(type), m_deletions(deletions) {}
    // Each destruction adds one, so a test sees exactly when the history or scene lets go of an
    // object it was given.
    ~CountedModel() override { ++*m_deletions; }

private:
    int* m_deletions;
};

class HistoryTest : public SceneTest {
protected:
    // Builds a two-unit cube centred on the origin, moves it to x and both adds and selects it, so
    // the edit snapshots and selection transforms below act on it.
    CTest3DObject* AddSelected(int type, float x) {
        auto* object = new CTest3DObject(type);
        object->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
        object->SetPosition(x, 0, 0);
        scene->AddObjectIfAbsent(type, object);
        scene->SelectObject(type, object);
        return object;
    }

    // Drags the selection by dx as the 3D view does.
    void Drag(const std::vector<CTest3DObject*>& objects, float dx) {
        // The snapshot opened before the move and closed after it gives the history the placement
        // of every selected object on both sides of the drag; both calls take the same group
        // argument.
        doc->BeginEditSnapshot(3);
        for (CTest3DObject* object : objects) {
            const gfx::Vector3 p = object->GetPosition();
            object->SetPosition(p.x + dx, p.y, p.z);
        }
        doc->EndEditSnapshot(3);
    }

    // A record with only an operation and the model type, used as a filler step or filled in
    // further by the test.
    std::unique_ptr<HistoryRecord> SingleStep(int operation) {
        auto record = std::make_unique<HistoryRecord>();
        record->operation = operation;
        record->objectType = kModelObjectType;
        return record;
    }

    // Lists 0 and 1 are the undo and redo lists; Undo() moves records from the first to the second
    // and Redo() back.
    const std::vector<std::unique_ptr<HistoryRecord>>& Undo() { return doc->HistoryList(0); }
    const std::vector<std::unique_ptr<HistoryRecord>>& Redo() { return doc->HistoryList(1); }
};

}  // namespace

// Three objects of three types moved in one snapshot give three placement records, each with count
// 3, so a single Undo or Redo moves all of them: x 0, 10, 20 becomes 5, 15, 25 and back.
TEST_F(HistoryTest, ObjectsDraggedTogetherAreOneStepBothWays) {
    std::vector<CTest3DObject*> objects = {AddSelected(kModelObjectType, 0),
                                           AddSelected(kWallObjectType, 10),
                                           AddSelected(kFloorObjectType, 20)};
    Drag(objects, 5);
    ASSERT_EQ(Undo().size(), 3u);
    for (const auto& record : Undo()) {
        EXPECT_EQ(record->operation, kHistoryPlacement);
        EXPECT_EQ(record->count, 3);
    }
    doc->Undo();
    EXPECT_TRUE(Undo().empty());
    EXPECT_EQ(Redo().size(), 3u);
    EXPECT_EQ(objects[1]->GetPosition().x, 10.0f);
    // Undoing a placement asks the 3D view for a full refresh as its last hint.
    EXPECT_EQ(view3D.hints.back(), kFullRefreshHint);
    doc->Redo();
    EXPECT_EQ(objects[0]->GetPosition().x, 5.0f);
    EXPECT_EQ(objects[2]->GetPosition().x, 25.0f);
    EXPECT_EQ(Undo().size(), 3u);
}

TEST_F(HistoryTest, RepeatedDragsMergeAndStillDragsLeaveNothing) {
    CTest3DObject* object = AddSelected(kModelObjectType, 0);
    doc->PushUndoRecord(SingleStep(kHistorySeparator));
    // A redo entry is put in directly so the test can see whether a drag clears it.
    doc->HistoryList(1).push_back(SingleStep(kHistoryMirrorImage));

    // A drag of 0 moves nothing, so no record is added and the redo list survives.
    Drag({object}, 0);
    EXPECT_EQ(Undo().size(), 1u);
    EXPECT_EQ(Redo().size(), 1u);  // nothing moved: the redo list stays

    // Two real drags, 3 then 4, merge into one record from 0 to 7, and a real change empties the
    // redo list; the undo list holds the separator plus the merged record.
    Drag({object}, 3);
    Drag({object}, 4);
    ASSERT_EQ(Undo().size(), 2u);
    EXPECT_TRUE(Redo().empty());
    const HistoryRecord& merged = *Undo().back();
    EXPECT_EQ(std::get<PlacementRecord>(merged.before)[0], 0.0f);
    EXPECT_EQ(std::get<PlacementRecord>(merged.after)[0], 7.0f);
    // One press goes all the way back to 0, not to the 3 in between.
    doc->Undo();
    EXPECT_EQ(object->GetPosition().x, 0.0f);
}

TEST_F(HistoryTest, EveryPressUndoesAnEditAndSeparatorsGoAlongWithIt) {
    CTest3DObject* object = AddSelected(kModelObjectType, 0);
    Drag({object}, 2);
    doc->PushUndoSeparator();
    doc->PushUndoSeparator();
    // Two separators in a row after the drag leave only one behind them: drag record plus one
    // separator.
    ASSERT_EQ(Undo().size(), 2u);
    // One Undo takes the drag and the separator after it together, emptying the list.
    doc->Undo();
    EXPECT_TRUE(Undo().empty());
    EXPECT_EQ(object->GetPosition().x, 0.0f);
    EXPECT_FALSE(doc->IsRedoEmpty());
    doc->Redo();
    EXPECT_EQ(object->GetPosition().x, 2.0f);
    EXPECT_TRUE(doc->IsRedoEmpty());

    // A model placed in the 3D view, then a click on it that moves
    // nothing: the release leaves a separator after the placing.
    auto* placed = new CTest3DObject(kModelObjectType);
    placed->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
    scene->AddObjectIfAbsent(kModelObjectType, placed);
    auto add = SingleStep(kHistoryAdd);
    add->after = HistoryObject{placed, nullptr};
    add->object = placed;
    doc->PushUndoRecord(std::move(add));
    scene->DeselectAll(kModelObjectType);
    scene->SelectObject(kModelObjectType, placed);
    // An empty snapshot around a click that moves nothing adds no placement record; only the
    // separator follows the add.
    doc->BeginEditSnapshot(3);
    doc->EndEditSnapshot(3);
    doc->PushUndoSeparator();

    // The first press undoes the add past the trailing separator, and the second reaches the
    // earlier drag, so the separator costs no press.
    doc->Undo();
    EXPECT_FALSE(scene->IsModelInScene(placed));
    // What the record keeps is no longer selected either.
    EXPECT_TRUE(scene->Selected(kModelObjectType).empty());
    doc->Undo();
    EXPECT_EQ(object->GetPosition().x, 0.0f);
}

TEST_F(HistoryTest, UndoOfATurnBringsBackEachAngleInItsPlace) {
    std::vector<CTest3DObject*> objects = {AddSelected(kModelObjectType, 0),
                                           AddSelected(kWallObjectType, 10),
                                           AddSelected(kText3DObjectType, 20)};
    // The start angles are set before the snapshot opens, so they are what the record keeps as
    // "before".
    for (CTest3DObject* object : objects) {
        object->SetRotation(0.5f, 0.25f, 0.125f);
    }
    // Turn and move share one snapshot, so a single Undo restores both the angles and x for every
    // type, the text object included.
    doc->BeginEditSnapshot(3);
    for (CTest3DObject* object : objects) {
        object->SetRotation(1.0f, 0.75f, 0.375f);
        object->SetPosition(object->GetPosition().x + 5, 0, 0);
    }
    doc->EndEditSnapshot(3);
    const auto expectAngles = [&](double heading, double elevation, double roll) {
        for (CTest3DObject* object : objects) {
            EXPECT_FLOAT_EQ(object->GetHeading(), heading);
            EXPECT_FLOAT_EQ(object->GetElevation(), elevation);
            EXPECT_FLOAT_EQ(object->GetRoll(), roll);
        }
    };
    doc->Undo();
    expectAngles(0.5, 0.25, 0.125);
    EXPECT_EQ(objects[2]->GetPosition().x, 20.0f);
    doc->Redo();
    expectAngles(1.0, 0.75, 0.375);
    EXPECT_EQ(objects[2]->GetPosition().x, 25.0f);
}

TEST_F(HistoryTest, ObjectsMovedBetweenStoreysAreDrawnOnTheirStoreyAfterUndoAndRedo) {
    // Two storeys: floors at 0 and 300.
    for (const float level : {0.0f, 300.0f}) {
        auto* floor = new CTest3DObject(kFloorObjectType);
        floor->MakeBox({0, 0, 0}, {100, 1, 100}, 1);
        floor->SetPosition(0, level, 0);
        scene->AddObjectIfAbsent(kFloorObjectType, floor);
    }
    // The floor levels must be rebuilt after the floors are added and before UpdateFloorIndex, so
    // the model starts on storey 0.
    scene->RebuildFloorLevels();
    CTest3DObject* model = AddSelected(kModelObjectType, 0);
    model->UpdateFloorIndex();
    // Each move is its own step because of the separator; TransformSelected3DObjects moves the
    // model by dy on y.
    const auto move = [&](float dy) {
        doc->BeginEditSnapshot(3);
        scene->TransformSelected3DObjects({0, dy, 0, 0, 0, 0});
        doc->EndEditSnapshot(3);
        doc->PushUndoSeparator();
    };
    move(300);
    ASSERT_EQ(model->GetFloorIndex(), 1);
    move(-300);
    ASSERT_EQ(model->GetFloorIndex(), 0);

    const struct {
        bool undo;
        float height;
        int storey;
    } steps[] = {{true, 300, 1}, {true, 0, 0}, {false, 300, 1}, {false, 0, 0}, {true, 300, 1}};
    for (const auto& step : steps) {
        step.undo ? doc->Undo() : doc->Redo();
        EXPECT_EQ(model->GetPosition().y, step.height);
        EXPECT_EQ(model->GetFloorIndex(), step.storey) << "at height " << step.height;
    }
}

TEST_F(HistoryTest, DeletedObjectsComeBackAsOneStepAndAreFreedWithTheirRecord) {
    int deletions = 0;
    std::vector<CountedModel*> objects;
    for (int i = 0; i < 5; ++i) {
        const int type = i < 3 ? kModelObjectType : kWallObjectType;
        auto* object = new CountedModel(&deletions, type);
        objects.push_back(object);
        // Deleting takes the object out of the scene into the record.
        auto record = SingleStep(kHistoryDelete);
        record->objectType = type;
        // The record owns the object through the unique_ptr in before, which is why nothing is
        // deleted until the history drops it.
        record->before = HistoryObject{object, std::unique_ptr<CDesignObject>(object)};
        record->object = object;
        doc->PushUndoRecord(std::move(record));
    }
    // Joining the five trailing delete records (three models, two walls) gives each count 5, so
    // one Undo restores all of them.
    doc->JoinTrailingDeleteRecords();
    for (const auto& record : Undo()) {
        EXPECT_EQ(record->count, 5);
    }
    doc->GetCopyBuffer().Add(kModelObjectType, objects[0]);

    doc->Undo();
    EXPECT_EQ(scene->Objects(kModelObjectType).size(), 3u);
    EXPECT_EQ(scene->Objects(kWallObjectType).size(), 2u);
    // Redo deletes the five again, the records taking them back without destroying them, and the
    // copy buffer loses its copy of objects[0].
    doc->Redo();
    EXPECT_TRUE(scene->Objects(kModelObjectType).empty());
    EXPECT_EQ(deletions, 0);
    // Deleting again let go of the copy.
    EXPECT_TRUE(doc->GetCopyBuffer().IsEmpty());

    // A copy of an object the history keeps is released with it.
    doc->GetCopyBuffer().Add(kModelObjectType, objects[1]);
    ASSERT_FALSE(doc->GetCopyBuffer().IsEmpty());
    // Clearing the undo list destroys all five owned objects and also empties the copy buffer that
    // held objects[1].
    doc->ClearHistoryList(0);
    EXPECT_EQ(deletions, 5);
    EXPECT_TRUE(doc->GetCopyBuffer().IsEmpty());
}

TEST_F(HistoryTest, UndoneAddIsOwnedByRedoUntilANewEditDropsIt) {
    int deletions = 0;
    auto* object = new CountedModel(&deletions);
    scene->AddObjectIfAbsent(kModelObjectType, object);
    auto add = SingleStep(kHistoryAdd);
    // The add record keeps no ownership (nullptr), so undoing it only takes the model out of the
    // scene.
    add->after = HistoryObject{object, nullptr};
    add->object = object;
    doc->PushUndoRecord(std::move(add));

    doc->Undo();
    EXPECT_FALSE(scene->IsModelInScene(object));
    EXPECT_EQ(deletions, 0);
    doc->Redo();
    EXPECT_TRUE(scene->IsModelInScene(object));
    doc->Undo();
    // A new edit after the undo drops the redo record, which now owns the object and destroys it:
    // deletions goes to 1.
    doc->PushUndoRecord(SingleStep(kHistoryMirrorImage));
    EXPECT_EQ(deletions, 1);
}

TEST_F(HistoryTest, TrimmingKeepsTheNewestStepsCountingGroupsOnce) {
    // 51 single steps are trimmed to 50, which shows the limit.
    for (int i = 0; i < 51; ++i) {
        doc->PushUndoRecord(SingleStep(kHistoryMirrorImage));
    }
    doc->TrimUndoHistory();
    EXPECT_EQ(Undo().size(), 50u);

    // A group of three records, each followed by a separator, adds three entries: 50 + 3 = 53.
    doc->BeginUndoGroup();
    for (int i = 0; i < 3; ++i) {
        doc->PushUndoRecord(SingleStep(kHistoryShadow));
        doc->PushUndoSeparator();
    }
    doc->EndUndoGroup();
    EXPECT_EQ(Undo().size(), 53u);
    // The group counts as one step, so trimming to the limit removes one more single step, 53 to
    // 52, and keeps the group whole with count 3.
    doc->TrimUndoHistory();
    // The group of three is one step: one more single step goes.
    ASSERT_EQ(Undo().size(), 52u);
    EXPECT_EQ(Undo().back()->count, 3);
    EXPECT_EQ(Undo().front()->operation, kHistoryMirrorImage);
}

TEST_F(HistoryTest, MarkersAndGroups) {
    EXPECT_TRUE(doc->IsUndoEmpty());
    // On an empty list BeginUndoGroup adds no marker; after one record, two nested calls add just
    // one marker, as the size of 2 shows.
    doc->BeginUndoGroup();  // an empty list takes no marker
    EXPECT_TRUE(Undo().empty());
    doc->PushUndoRecord(SingleStep(kHistoryShadow));
    doc->BeginUndoGroup();
    doc->BeginUndoGroup();
    ASSERT_EQ(Undo().size(), 2u);
    // With the record erased, only the marker is left and IsUndoEmpty is true, so a marker is not
    // a step; EndUndoGroup then removes it.
    doc->HistoryList(0).erase(doc->HistoryList(0).begin());
    EXPECT_TRUE(doc->IsUndoEmpty());
    doc->EndUndoGroup();
    EXPECT_TRUE(Undo().empty());

    doc->PushUndoRecord(SingleStep(kHistoryShadow));
    doc->BeginUndoGroup();
    CTest3DObject* object = AddSelected(kModelObjectType, 0);
    auto drop = SingleStep(kHistoryAdd);
    drop->after = HistoryObject{object, nullptr};
    doc->PushUndoRecord(std::move(drop));
    doc->PushUndoRecord(SingleStep(kHistoryShadow));
    // A deleted object comes back with its record, alive.
    auto deleted = std::make_unique<CTest3DObject>(kModelObjectType);
    CTest3DObject* kept = deleted.get();
    auto deletion = SingleStep(kHistoryDelete);
    deletion->before = HistoryObject{nullptr, std::move(deleted)};
    doc->PushUndoRecord(std::move(deletion));
    // DropUndoRecord finds a record by operation, type and object and removes it from the list;
    // asking again finds nothing.
    const std::unique_ptr<HistoryRecord> dropped =
        doc->DropUndoRecord(kHistoryAdd, kModelObjectType, object);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(std::get<HistoryObject>(dropped->after).Get(), object);
    EXPECT_EQ(doc->DropUndoRecord(kHistoryAdd, kModelObjectType, object), nullptr);
    std::unique_ptr<HistoryRecord> back =
        doc->DropUndoRecord(kHistoryDelete, kModelObjectType, kept);
    ASSERT_NE(back, nullptr);
    // The owned object is moved out of the record before the record is reset, so it survives the
    // record and is handed back alive.
    const std::unique_ptr<CDesignObject> alive =
        std::move(std::get<HistoryObject>(back->before).owned);
    back.reset();
    EXPECT_EQ(alive.get(), kept);
    doc->EndUndoGroup();
    // What is left is the first shadow record and the group's remaining shadow record, whose count
    // is 1.
    ASSERT_EQ(Undo().size(), 2u);
    EXPECT_EQ(Undo().back()->count, 1);
}

TEST_F(HistoryTest, PropertyEditsRecordChangesOfTheSelection) {
    // Nothing selected: pending snapshots are dropped, the list stays.
    doc->PushUndoRecord(SingleStep(kHistoryShadow));
    doc->HistoryList(3).push_back(SingleStep(kHistoryProperties));
    // Nothing is selected, so the pending snapshots in list 3 are dropped and no record is added.
    doc->CommitSelectionProperties();
    EXPECT_EQ(Undo().size(), 1u);
    EXPECT_TRUE(doc->HistoryList(3).empty());

    CTest3DObject* first = AddSelected(kModelObjectType, 0);
    CTest3DObject* second = AddSelected(kModelObjectType, 0);
    doc->SnapshotSelectionProperties(4);
    first->SetWebLink("http://a");
    // Only the first of the two selected objects changed, so the committed record names it alone.
    doc->CommitSelectionProperties();
    ASSERT_EQ(Undo().size(), 2u);
    EXPECT_EQ(Undo().back()->object, first);

    doc->SnapshotSelectionProperties(4);
    first->SetWebLink("http://b");
    second->SetPrice(10);
    doc->CommitSelectionProperties();
    doc->SnapshotSelectionProperties(4);
    first->SetWebLink("http://c");
    doc->CommitSelectionProperties();
    // Undoing the last commit restores only that change: the link goes back to the earlier one,
    // and the price set in the commit before stays 10.
    doc->Undo();
    EXPECT_EQ(first->GetWebLink(), "http://b");
    EXPECT_EQ(second->GetPrice(), 10.0f);
}

TEST_F(HistoryTest, EditsOfOnePropertyGroupMergeAndOfTwoGroupsStayTwoSteps) {
    CTest3DObject* object = AddSelected(kModelObjectType, 0);
    const auto edit = [&](int group, auto change) {
        // The group argument chooses the property group snapshotted; two commits in the same group
        // merge into one step, while a different group starts a new step.
        doc->SnapshotSelectionProperties(group);
        change();
        doc->CommitSelectionProperties();
    };
    edit(4, [&] { object->SetWebLink("http://a"); });
    edit(4, [&] { object->SetWebLink("http://b"); });
    EXPECT_EQ(Undo().size(), 1u);
    edit(1, [&] { object->SetPrice(10); });
    ASSERT_EQ(Undo().size(), 2u);

    // The first Undo takes back the price; the second takes back both merged link edits at once,
    // leaving the empty link and an empty list.
    doc->Undo();
    EXPECT_EQ(object->GetPrice(), 0.0f);
    EXPECT_EQ(object->GetWebLink(), "http://b");
    doc->Undo();
    EXPECT_EQ(object->GetWebLink(), "");
    EXPECT_TRUE(doc->IsUndoEmpty());
}

TEST_F(HistoryTest, UndoOfATextEditBringsBackTheWordsWithTheirMesh) {
    auto* text = new CText3DObject();
    text->SetText("AB");
    text->Rebuild();
    text->SetScale(40.0f, 25.0f, 5.0f);
    scene->AddObjectIfAbsent(kText3DObjectType, text);
    scene->SelectObject(kText3DObjectType, text);
    const float shortWidth = text->GetRealSize()[0];

    // The text edit is snapshotted under group 6; undoing it must bring back both the text and the
    // narrower mesh width, with scale 40 kept.
    doc->SnapshotSelectionProperties(6);
    text->SetText("ABCDEFGH");
    text->CreateTextMesh();
    text->SetScale(40.0f, 25.0f, 5.0f);
    doc->CommitSelectionProperties();
    const float longWidth = text->GetRealSize()[0];
    ASSERT_GT(longWidth, shortWidth);

    doc->Undo();
    EXPECT_EQ(text->GetText(), "AB");
    EXPECT_FLOAT_EQ(text->GetRealSize()[0], shortWidth);
    EXPECT_FLOAT_EQ(text->GetScale()[0], 40.0f);
    doc->Redo();
    EXPECT_EQ(text->GetText(), "ABCDEFGH");
    EXPECT_FLOAT_EQ(text->GetRealSize()[0], longWidth);
}

TEST_F(HistoryTest, MaterialRecordsBringBackTextureNameAndMapping) {
    CTest3DObject* object = AddSelected(kModelObjectType, 0);
    object->MakeBox({-1, -1, -1}, {1, 1, 1}, 2);
    MaterialSnapshot before;
    // Material index 1 is one of the two materials the box was just rebuilt with.
    before.material = object->GetMaterial(1);
    before.textureName = "";
    MaterialSnapshot after = before;
    after.textureName = "/tex/oak.jpg";
    after.mapping.offsetU = 0.5f;
    after.material.diffuse.a = 0.5f;
    auto record = SingleStep(kHistoryMaterial);
    // value is the material index the record applies to.
    record->value = 1;
    record->before = before;
    record->after = after;
    record->object = object;
    doc->PushUndoRecord(std::move(record));
    // A second record names index 7, past the box's materials; the checks below look only at index
    // 1.
    auto outOfRange = SingleStep(kHistoryMaterial);
    outOfRange->value = 7;
    outOfRange->after = after;
    outOfRange->object = object;
    doc->PushUndoRecord(std::move(outOfRange));
    doc->EndUndoGroup();

    doc->Undo();
    doc->Redo();
    EXPECT_EQ(object->GetTextureNames()[1], "/tex/oak.jpg");
    EXPECT_EQ(object->GetMappingRecord(1).offsetU, 0.5f);
    EXPECT_EQ(object->GetMaterial(1).diffuse.a, 0.5f);
    doc->Undo();
    // Undo brings back the texture name the box was built with and a zero mapping offset.
    EXPECT_EQ(object->GetTextureNames()[1], "材質");
    EXPECT_EQ(object->GetMappingRecord(1).offsetU, 0.0f);
}

TEST_F(HistoryTest, DoorGoesBackIntoItsOpeningWhenAWallMoveIsUndone) {
    // The wall lock is switched off so the selected wall can be moved and turned.
    doc->Settings().wallLock = 0;
    auto* wall = new CWallObject();
    wall->SetOutline({{0, 0}, {0, 20}, {300, 20}, {300, 0}});
    ASSERT_EQ(wall->BuildMesh(1, 280.0f), 1);
    wall->SetUniformScale(1.0f);
    scene->AddObjectIfAbsent(kWallObjectType, wall);
    scene->SelectObject(kWallObjectType, wall);
    auto* door = new CTest3DObject(kModelObjectType);
    door->MakeBox({-50, 0, -5}, {50, 200, 5}, 1);
    scene->AddObjectIfAbsent(kModelObjectType, door);
    auto opening = std::make_unique<WallFaceItem>(3, 1, WallFaceItem::kRectangle);
    opening->SetCorners({100, 0}, {190, 210});
    // The door model class is not needed here; the opening names it by address.
    opening->model1 = reinterpret_cast<CModelObject*>(door);
    wall->AddFaceItem(std::move(opening));
    // UpdateOpeningModels places the door in the opening, 100 to 190 along the wall's face.
    wall->UpdateOpeningModels();
    const auto doorCentre = [door] { return door->LocalToWorld({0, 100, 0}); };
    const gfx::Vector3 before = doorCentre();

    doc->BeginEditSnapshot(3);
    // Moves the wall 25 on x and turns it by 0.5; the door's centre must move more than one unit
    // with it.
    scene->TransformSelected3DObjects({25, 0, 0, 0.5f, 0, 0});
    doc->EndEditSnapshot(3);
    doc->PushUndoSeparator();
    const gfx::Vector3 moved = doorCentre();
    EXPECT_GT(std::fabs(moved.x - before.x) + std::fabs(moved.z - before.z), 1.0f);

    // Undo and Redo must carry the door with the wall, within 1e-3 of each recorded centre.
    doc->Undo();
    EXPECT_NEAR(doorCentre().x, before.x, 1e-3f);
    EXPECT_NEAR(doorCentre().z, before.z, 1e-3f);
    doc->Redo();
    EXPECT_NEAR(doorCentre().x, moved.x, 1e-3f);
    EXPECT_NEAR(doorCentre().z, moved.z, 1e-3f);
}

// A step may take a plan line away or bring it back: the plan view builds
// its network of lines again, whichever way the step runs, and a step
// refused while the document is busy leaves it.
TEST_F(HistoryTest, UndoAndRedoDropThePlanLineNetwork) {
    auto* line = new C2DLineShape();
    line->SetPoints(POINT{0, 0}, POINT{100, 0});
    scene->AddObjectIfAbsent(kLineShapeType, line);
    auto add = std::make_unique<HistoryRecord>();
    add->operation = kHistoryAdd;
    add->objectType = kLineShapeType;
    add->after = HistoryObject{line, nullptr};
    add->object = line;
    doc->PushUndoRecord(std::move(add));

    // While the document is busy, Undo does nothing, so no cache of the plan view is dropped.
    doc->SetBusy(1);
    doc->Undo();
    EXPECT_TRUE(planView.invalidatedCaches.empty());
    doc->SetBusy(0);
    doc->Undo();
    // Each step that runs drops the cache for the line type once, whichever way it goes.
    EXPECT_EQ(planView.invalidatedCaches, std::vector<int>{kLineShapeType});
    doc->Redo();
    EXPECT_EQ(planView.invalidatedCaches, (std::vector<int>{kLineShapeType, kLineShapeType}));
}
