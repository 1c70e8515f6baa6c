/*
 * Unit tests for CDesignScene that place test objects at chosen heights and check the results.
 * They cover how floor and ceiling heights become storeys and floor levels, how heights map back
 * to those levels, and the cap on the number of levels. They also cover list and selection
 * bookkeeping, the object factory, lookup by number, clearing, missing-file lookup, mirror culling
 * and mesh edge extraction. Most tests build a bare scene. The PlanTest ones attach a document
 * first, because clearing empties the document's history and copy buffer, and file lookup reads
 * its resource folder and missing-file list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "DocumentFixture.h"
#include "document/DesignScene.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "platform/gfx/MatrixMath.h"
#include "platform/gfx/PlaneMath.h"

namespace {

// A 3D object that counts its deletions.
class CountedObject : public CTest3DObject {
public:
    // Keeps only the counter's address, so the counter must outlive the object; the destructor
    // bumps it once per deletion.
    CountedObject(int type, int* deletions) : CTest3DObject(type), m_deletions(deletions) {}
    ~CountedObject() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// Makes a test object at (0, height, 0) and gives it to the scene, which frees it on ClearScene;
// the pointer is returned so a test can still adjust the object afterwards.
CTest3DObject* AddAt(CDesignScene& scene, int type, float height) {
    auto* object = new CTest3DObject(type);
    object->SetPosition(0, height, 0);
    scene.AddObjectIfAbsent(type, object);
    return object;
}

}  // namespace

TEST(DesignSceneTest, StoreysRiseFromFloorsAboveCeilings) {
    // Each case gives floor heights and ceiling heights, then the storey bases and floor levels
    // the scene should derive from them.
    const struct {
        std::vector<float> floors;
        std::vector<float> ceilings;
        std::vector<float> storeyBases;
        std::vector<float> floorLevels;
    } cases[] = {
        {{}, {280}, {0}, {0}},
        {{0, 300}, {280}, {0, 300}, {0, 300}},
        {{0}, {280}, {0}, {0}},
        {{300, 0, 300, 600}, {280, 580, 900}, {0, 300, 600}, {0, 300, 600}},
        {{50, 400}, {50, 390}, {50, 400}, {50, 400}},
    };
    // In the fourth case, floors 300, 0, 300, 600 with ceilings 280, 580, 900 give bases 0, 300,
    // 600, so heights end sorted and the repeated 300 counts once. In the first case, with no
    // floor at all, one storey still starts at 0.
    for (const auto& c : cases) {
        CDesignScene scene;
        for (float height : c.floors) {
            AddAt(scene, kFloorObjectType, height);
        }
        for (float height : c.ceilings) {
            AddAt(scene, kCeilingObjectType, height);
        }
        scene.RebuildFloorLevels();
        // The index getters return the last valid index rather than a count, hence the +1.
        ASSERT_EQ(scene.GetStoreyIndex() + 1, static_cast<int>(c.storeyBases.size()));
        for (std::size_t i = 0; i < c.storeyBases.size(); ++i) {
            EXPECT_EQ(scene.GetStoreyBase(static_cast<int>(i)), c.storeyBases[i]);
        }
        ASSERT_EQ(scene.GetFloorLevelIndex() + 1, static_cast<int>(c.floorLevels.size()));
        for (std::size_t i = 0; i < c.floorLevels.size(); ++i) {
            EXPECT_EQ(scene.GetFloorLevel(static_cast<int>(i)), c.floorLevels[i]);
        }
        // One combo entry is expected per storey base.
        EXPECT_EQ(scene.GetFloorComboTexts().size(), c.storeyBases.size());
    }
}

TEST(DesignSceneTest, HeightsFindTheirStoreyWithCeilingsBelongingBelow) {
    CDesignScene scene;
    AddAt(scene, kFloorObjectType, 0);
    AddAt(scene, kFloorObjectType, 300);
    AddAt(scene, kCeilingObjectType, 280);
    scene.RebuildFloorLevels();
    // With floors at 0 and 300, a model at 299 is still in the first storey and one at exactly 300
    // is in the second.
    EXPECT_EQ(scene.GetFloorOfHeight(299, kModelObjectType), 0);
    EXPECT_EQ(scene.GetFloorOfHeight(300, kModelObjectType), 1);
    // A ceiling at exactly 300 belongs to the storey below, since it closes that storey rather
    // than opening the next.
    EXPECT_EQ(scene.GetFloorOfHeight(300, kCeilingObjectType), 0);
    // A height under the lowest floor maps to storey 0, and one far above the top maps to the last
    // level.
    EXPECT_EQ(scene.GetFloorOfHeight(-50, kModelObjectType), 0);
    EXPECT_EQ(scene.GetFloorLevelOfHeight(1000, kWallObjectType), 1);
    EXPECT_EQ(scene.GetFloorComboTexts(), (std::vector<std::string>{"第1層", "第2層"}));
}

TEST(DesignSceneTest, MoreThanTwoHundredLevelsKeepTheFirstTwoHundred) {
    CDesignScene scene;
    // This makes 250 floor/ceiling pairs 300 apart, more than kMaxFloorLevels, so the level lists
    // must be cut off.
    for (int i = 0; i < 250; ++i) {
        AddAt(scene, kFloorObjectType, static_cast<float>(i * 300));
        AddAt(scene, kCeilingObjectType, static_cast<float>(i * 300 + 280));
    }
    scene.RebuildFloorLevels();
    EXPECT_EQ(scene.GetFloorLevelIndex(), CDesignScene::kMaxFloorLevels - 1);
    EXPECT_EQ(scene.GetStoreyIndex(), CDesignScene::kMaxFloorLevels - 1);
    // A height above every kept level maps to the last kept index, not to one of the dropped ones.
    EXPECT_EQ(scene.GetFloorOfHeight(1e6f, kModelObjectType), CDesignScene::kMaxFloorLevels - 1);
}

TEST(DesignSceneTest, ListsKeepEachObjectOnceAndSelectionFlagsFollow) {
    CDesignScene scene;
    CTest3DObject* model = AddAt(scene, kModelObjectType, 0);
    // Adding the same pointer a second time leaves a single entry.
    scene.AddObjectIfAbsent(kModelObjectType, model);
    EXPECT_EQ(scene.Objects(kModelObjectType).size(), 1u);
    EXPECT_TRUE(scene.IsModelInScene(model));
    EXPECT_FALSE(scene.IsModelInScene(nullptr));

    scene.SelectObject(kModelObjectType, model);
    // Selecting twice keeps one entry in the selected list and sets the object's flag to 1.
    scene.SelectObject(kModelObjectType, model);
    EXPECT_EQ(scene.Selected(kModelObjectType).size(), 1u);
    EXPECT_EQ(model->IsSelected(), 1);
    scene.DeselectObject(kModelObjectType, model);
    EXPECT_EQ(model->IsSelected(), 0);

    // Taken out, the object is the caller's.
    scene.SelectObject(kModelObjectType, model);
    // After removal the scene no longer reaches the object, so the later deselect leaves its flag
    // at 1, and the test must delete it itself.
    scene.RemoveObject(kModelObjectType, model);
    scene.DeselectObject(kModelObjectType, model);
    EXPECT_EQ(model->IsSelected(), 1);
    EXPECT_FALSE(scene.IsModelInScene(model));
    delete model;

    // A fresh scene hands out ids counting up by one from 1.
    EXPECT_EQ(scene.NextObjectId(), 1.0);
    EXPECT_EQ(scene.NextObjectId(), 2.0);
}

TEST(DesignSceneTest, FactoryMakesOnlyTheClassesItHas) {
    // The range -1 to 21 runs past both ends of the type codes so that the null results outside
    // them are checked too.
    for (int type = -1; type <= 21; ++type) {
        const std::unique_ptr<CDesignObject> object = CreateDesignObject(type);
        // The base drawing is a selection kind only.
        const bool made =
            type >= kModelObjectType && type <= kGroupShapeType && type != kBaseDrawingType;
        if (made) {
            ASSERT_NE(object, nullptr) << type;
            // Each object made reports the type it was asked for.
            EXPECT_EQ(object->GetType(), type);
        } else {
            EXPECT_EQ(object, nullptr) << type;
        }
    }
}

TEST(DesignSceneTest, LightsAreFoundByNumber) {
    CDesignScene scene;
    CTest3DObject* first = AddAt(scene, kLightObjectType, 0);
    CTest3DObject* second = AddAt(scene, kLightObjectType, 0);
    // Numbers are set after the objects are added, so the lookup must read each light's current
    // number.
    first->SetNumber(3);
    second->SetNumber(4);
    EXPECT_EQ(scene.FindObjectByNumber(4), second);
    // An unknown number yields null rather than any light.
    EXPECT_EQ(scene.FindObjectByNumber(5), nullptr);
}

TEST_F(PlanTest, SceneClearingDeletesObjectsButNotPlanSymbolsAndEmptiesHistory) {
    int deletions = 0;
    CDesignScene scene;
    scene.SetDocument(doc.get());
    // Each of the seven counted objects goes into both its type list and its hidden list. Seven
    // deletions afterwards means each was freed exactly once, even though it was listed twice.
    for (const int type : {kModelObjectType, kWallObjectType, kLightObjectType, kText3DObjectType,
                           kPhotoObjectType, kFloorObjectType, kCeilingObjectType}) {
        auto* object = new CountedObject(type, &deletions);
        scene.AddObjectIfAbsent(type, object);
        scene.Hidden(type).push_back(object);
    }
    // A copied object about to be deleted must not stay in the copy buffer.
    doc->GetCopyBuffer().Add(kWallObjectType, scene.Objects(kWallObjectType).front());
    // The symbol owner lives on the stack; the scene must only empty the icon-shape list, not
    // delete it, or the test would crash.
    CTest3DObject symbolOwner;
    scene.AddToTypeList(kModelIconShapeType, &symbolOwner);
    // A history record is pushed so that ClearScene's emptying of history list 0 can be seen.
    doc->PushUndoRecord(std::make_unique<HistoryRecord>());

    scene.ClearScene();
    EXPECT_EQ(deletions, 7);
    EXPECT_TRUE(scene.Objects(kModelIconShapeType).empty());
    EXPECT_TRUE(scene.Hidden(kWallObjectType).empty());
    EXPECT_TRUE(doc->HistoryList(0).empty());
    EXPECT_TRUE(doc->GetCopyBuffer().IsEmpty());
}

TEST_F(PlanTest, MissingFilesAreFoundInTheLibraryOrReportedUntilSilenced) {
    const std::filesystem::path models(doc->GetResourceFolder(kModelObjectType));
    std::filesystem::create_directories(models / "椅子");
    WriteBytes(models / "椅子" / "chair.qvx", "x");
    CDesignScene scene;
    scene.SetDocument(doc.get());

    // The stale path uses Windows separators and a drive that is not there. The lookup finds
    // chair.qvx under the model library's sub-folder and rewrites the path in place to that file.
    std::string path = "D:\\old\\chair.qvx";
    EXPECT_EQ(scene.LocateMissingFile(kModelObjectType, path), S_OK);
    EXPECT_EQ(path, (models / "椅子" / "chair.qvx").string());

    std::vector<std::string> warnings;
    bool silence = false;
    // The handler gets the warning format and the missing path. Its return value is the silence
    // flag, which asks for later warnings to be suppressed.
    SetLoadWarningHandler([&](std::string_view format, std::string_view missing) {
        warnings.push_back(std::string(format) + "|" + std::string(missing));
        return silence;
    });
    std::string gone = "D:\\old\\table.qvx";
    EXPECT_EQ(scene.LocateMissingFile(kModelObjectType, gone), E_FAIL);
    std::string photo = "D:\\old\\sky.jpg";
    silence = true;
    // The handler answers true for sky.jpg, so the photo after it raises no warning.
    EXPECT_EQ(scene.LocateMissingFile(kPhotoObjectType, photo), E_FAIL);
    std::string other = "D:\\old\\more.jpg";
    EXPECT_EQ(scene.LocateMissingFile(kPhotoObjectType, other), E_FAIL);
    std::string sound = "D:\\old\\ding.wav";
    // A sound missing for a light fails too, but in this run it is neither warned about nor added
    // to the missing list.
    EXPECT_EQ(scene.LocateMissingFile(kLightObjectType, sound), E_FAIL);
    // The handler captures local vectors by reference, so it is cleared before they go out of
    // scope.
    SetLoadWarningHandler({});

    EXPECT_EQ(warnings, (std::vector<std::string>{"找不到模型檔案 - %s|D:\\old\\table.qvx",
                                                  "找不到照片檔案 - %s|D:\\old\\sky.jpg"}));
    // Every failed model or photo lookup is recorded, including the one whose warning was
    // silenced.
    EXPECT_EQ(doc->GetMissingFiles(), (std::vector<std::string>{gone, photo, other}));
}

TEST(DesignSceneTest, MirrorCullingSkipsObjectsBehindOrDeepBehindTheMirror) {
    CDesignScene scene;
    CTest3DObject box;
    // The box runs from y 0 to 2 in object space, spanning x and z from -1 to 1.
    box.MakeBox({-1, 0, -1}, {1, 2, 1}, 1);
    const gfx::Plane floor = gfx::PlaneFromPointNormal({0, 0, 0}, {0, 1, 0});
    const gfx::Matrix reflection = gfx::MatrixReflect(floor);
    const gfx::Vector3 eye = {0, 100, -300};

    box.SetPosition(0, 10, 0);
    // Raised 10 above the floor plane, the box is on the kept side and is not culled.
    EXPECT_FALSE(scene.IsBoxOutsidePlaneAndSphere(box, floor, reflection, eye));
    // With a default plane in place of the floor, the same box is culled.
    EXPECT_TRUE(scene.IsBoxOutsidePlaneAndSphere(box, gfx::Plane{}, reflection, eye));
    box.SetPosition(0, -10, 0);
    // Lowered by 10, the whole box lies below the floor plane and is culled.
    EXPECT_TRUE(scene.IsBoxOutsidePlaneAndSphere(box, floor, reflection, eye));
    // Reaching 50 cm through the floor: farther than the tolerance of 10.
    box.SetScale(1, 50, 1);
    box.SetPosition(0, -50, 0);
    EXPECT_TRUE(scene.IsBoxOutsidePlaneAndSphere(box, floor, reflection, eye));
}

TEST(DesignSceneTest, EdgeListKeepsBordersAndFoldsButNotFlatSeams) {
    // Two triangles meeting in a flat square, then folded along the seam.
    CTest3DObject sheet;
    std::unique_ptr<gfx::Mesh> mesh;
    // The mesh is made with two faces and four vertices.
    gfx::Mesh::Create(2, 4, 0, 0x112, nullptr, &mesh);
    // The vertex buffer is written as MeshVertex positions: a unit square on y 0.
    auto vertices = mesh->EditVerticesAs<MeshVertex>();
    vertices[0] = {0, 0, 0};
    vertices[1] = {0, 0, 1};
    vertices[2] = {1, 0, 1};
    vertices[3] = {1, 0, 0};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    // The two triangles share the diagonal from vertex 0 to vertex 2.
    std::copy(indices, indices + 6, mesh->EditIndices16().begin());
    sheet.SetMesh(std::move(mesh));
    // Flat, the shared diagonal is dropped and only the four border edges remain.
    EXPECT_EQ(CDesignScene::BuildMeshEdgeList(sheet).size(), 4u);

    // Lifting the fourth corner to y 1 bends the second triangle against the first along the 0–2
    // seam.
    sheet.GetMesh()->EditVerticesAs<MeshVertex>()[3].y = 1;
    const std::vector<OutlineRecord> folded = CDesignScene::BuildMeshEdgeList(sheet);
    ASSERT_EQ(folded.size(), 6u);
    // Heights are measured from the middle of the mesh box.
    for (const OutlineRecord& record : folded) {
        EXPECT_GE(record.pointA.y, -0.5f);
        EXPECT_LE(record.pointA.y, 0.5f);
    }
    // The mesh box spans y 0 to 1 with its middle at 0.5, so the first record's corner at y 0 is
    // reported at -0.5.
    EXPECT_FLOAT_EQ(folded[0].pointA.y, -0.5f);
}
