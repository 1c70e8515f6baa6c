/*
 * Tests the design scene's commands that act on the selection and its options. These are the
 * mirror and shadow toggles and their undo, the choice of the nearest light for a shadow caster,
 * and the removal of lights from casters' light lists. They also cover the rebuilding of shadow
 * volumes when a light moves, hiding and showing, background photo sizing, placement and
 * scrolling, plan icon modes, selecting a wall's opening models, and sorting by camera distance.
 * The fixture adds walls, models loaded from a written package file, and lights with a given type,
 * position and range. Undo is checked by comparing the saved design bytes before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "DesignFileFixture.h"
#include "foundation/BoundingBox3D.h"
#include "foundation/WallFaceItem.h"
#include "objects/2DModelIconShape.h"
#include "objects/2DPictureShape.h"
#include "objects/LightObject.h"
#include "objects/ModelObject.h"
#include "objects/ModelObjectTestPackage.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/PhotoObject.h"
#include "objects/Test3DObject.h"
#include "objects/WallObject.h"

namespace {

class SceneOptionsTest : public DesignFileTest {
protected:
    // The shared light resources are set up after the base fixture. The wall bar is given a top of
    // 260, a bottom of 0 and a thickness of 15 before any test adds a wall. Messages are cleared
    // so each test sees only its own.
    void SetUp() override {
        DesignFileTest::SetUp();
        CLightObject::InitSharedResources(nullptr);
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "15");
        messages.clear();
    }
    // Tears down in the reverse order of SetUp.
    void TearDown() override {
        DesignFileTest::TearDown();
        CLightObject::ReleaseSharedResources();
    }

    // Puts the light at (x, 0, 0) with white diffuse and the given range. The plan icon is rebuilt
    // after the settings are in place, and the unique_ptr releases the light only once the scene
    // is about to take it.
    CLightObject* AddLight(int type, float x, float range) {
        auto light = std::make_unique<CLightObject>();
        light->SetNumber(static_cast<int>(scene->NextObjectId()));
        light->SetLightType(type);
        light->SetPosition(x, 0.0f, 0.0f);
        light->LightSettings().diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        light->LightSettings().range = range;
        light->RebuildPlanIcon();
        CLightObject* added = light.release();
        scene->AddObjectIfAbsent(kLightObjectType, added);
        return added;
    }

    // Rewrites the same box package at the same path on every call, then loads it as a fresh
    // model. If the model has a plan icon, the icon is added under its own type code as well.
    CModelObject* AddModel(float x) {
        const std::filesystem::path path = PathOf("box.qvx");
        WriteBytes(path, model_test::MakePackage({}));
        auto* model = new CModelObject();
        EXPECT_EQ(model->LoadModelFile(path.string()), S_OK);
        model->SetNumber(static_cast<int>(scene->NextObjectId()));
        model->SetPosition(x, 0.0f, 0.0f);
        scene->AddObjectIfAbsent(kModelObjectType, model);
        if (model->GetPlanIcon() != nullptr) {
            scene->AddObjectIfAbsent(kModelIconShapeType, model->GetPlanIcon());
        }
        return model;
    }

    CWallObject* AddWall() {
        // A wall outline 15 wide and 300 long, running from the origin toward negative y.
        return scene->AddWallFromOutline({{0, 0}, {0, -300}, {15, -300}, {15, 0}});
    }

    void SelectAll(std::initializer_list<std::pair<int, CDesignObject*>> objects) {
        for (const auto& [type, object] : objects) {
            scene->SelectObject(type, object);
        }
    }
};

TEST_F(SceneOptionsTest, MirrorToggleTurnsAllOnThenAllOffAndUndoesExactly) {
    CWallObject* wall = AddWall();
    CModelObject* model = AddModel(100.0f);
    CLightObject* light = AddLight(1, 50.0f, 500.0f);
    SelectAll({{kWallObjectType, wall}, {kModelObjectType, model}, {kLightObjectType, light}});
    const std::string before = WriteDesignBytes();

    // The first toggle turns mirror images on for the wall and the model. The light is selected
    // but is not changed.
    scene->ToggleMirrorOfSelection();
    EXPECT_EQ(wall->GetMirrorImages(), 1);
    EXPECT_EQ(model->GetMirrorImages(), 1);
    EXPECT_EQ(light->GetMirrorImages(), 0);
    const std::string on = WriteDesignBytes();
    ASSERT_FALSE(on == before);

    scene->ToggleMirrorOfSelection();
    EXPECT_EQ(wall->GetMirrorImages(), 0);
    EXPECT_EQ(model->GetMirrorImages(), 0);

    // Each toggle is one undo step, so two undos get back to the original bytes and a redo brings
    // the first toggle back.
    doc->Undo();
    EXPECT_TRUE(WriteDesignBytes() == on);
    doc->Undo();
    EXPECT_TRUE(WriteDesignBytes() == before);
    doc->Redo();
    EXPECT_TRUE(WriteDesignBytes() == on);

    // One object showing them is enough to turn them off for all.
    model->SetMirrorImages(0);
    // With the model off and the wall on, the mixed selection counts as showing, so this toggle
    // turns everything off.
    scene->ToggleMirrorOfSelection();
    EXPECT_EQ(wall->GetMirrorImages(), 0);
}

// Turning shadows on gives a caster without lights the nearest light;
// one undo takes the light back with the flag.
TEST_F(SceneOptionsTest, ShadowToggleGivesTheNearestLightAndUndoesExactly) {
    // The model stands at x = 0, so the light at 200 is nearer than the one at 400. Both lights
    // have a range of 1000, so both can reach it.
    AddLight(1, 400.0f, 1000.0f);
    CLightObject* near = AddLight(1, 200.0f, 1000.0f);
    CWallObject* wall = AddWall();
    CModelObject* model = AddModel(0.0f);
    SelectAll({{kWallObjectType, wall}, {kModelObjectType, model}});
    const std::string before = WriteDesignBytes();

    scene->ToggleShadowOfSelection();
    CDesignScene::CommandUiState shadowCommand;
    scene->UpdateShadowCommand(shadowCommand);
    EXPECT_TRUE(shadowCommand.checked);
    // The model was given the nearest light because it had none. The wall's flag is checked on its
    // own.
    EXPECT_EQ(model->GetShadowLights(), std::vector<C3DObject*>{near});
    EXPECT_EQ(wall->GetShadow(), 1);
    const std::string on = WriteDesignBytes();

    // A single undo removes both the flag and the assigned light, leaving the design bytes exactly
    // as they were.
    doc->Undo();
    EXPECT_TRUE(model->GetShadowLights().empty());
    EXPECT_TRUE(WriteDesignBytes() == before);
    doc->Redo();
    EXPECT_TRUE(WriteDesignBytes() == on);
    // Off again keeps the lights: they are the object's shadow settings.
    scene->ToggleShadowOfSelection();
    EXPECT_EQ(model->GetShadow(), 0);
    EXPECT_EQ(model->GetShadowLights(), std::vector<C3DObject*>{near});
}

TEST_F(SceneOptionsTest, NearestLightThatReachesTheObjectIsChosen) {
    struct Light {
        int type;
        float x;
        float range;
    };
    struct Case {
        const char* name;
        std::vector<Light> lights;
        std::optional<std::size_t> chosen;
    };
    // The model is at the origin, so each light's distance is |x|. A range equal to the distance
    // still reaches (100 against 100), but 99 does not. Of two lights at distance 100, the later
    // in the list is chosen. The type-3 light at 9000 with range 0 is chosen over a nearer type-1
    // light that is out of range.
    const Case cases[] = {
        {"nearer wins", {{1, 300, 1000}, {1, 100, 1000}}, 1},
        {"equal distance: the later wins", {{1, 100, 1000}, {2, -100, 1000}}, 1},
        {"out of range", {{1, 100, 99}}, std::nullopt},
        {"range exactly the distance", {{2, 100, 100}}, 0},
        {"directional reaches from afar", {{1, 500, 100}, {3, 9000, 0}}, 1},
        {"no lights", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the scene keeps the lights of earlier cases out of this case's choice.
        scene->ClearScene();
        std::vector<CLightObject*> lights;
        for (const Light& light : c.lights) {
            lights.push_back(AddLight(light.type, light.x, light.range));
        }
        CModelObject* model = AddModel(0.0f);
        scene->AssignNearestLight(*model);
        if (c.chosen) {
            EXPECT_EQ(model->GetShadowLights(), std::vector<C3DObject*>{lights[*c.chosen]});
        } else {
            EXPECT_TRUE(model->GetShadowLights().empty());
        }
    }
}

// A light leaving the design leaves every caster's list; the other lights
// keep their places.
TEST_F(SceneOptionsTest, DetachedLightLeavesEveryCasterAndTheOthersMoveUp) {
    CLightObject* first = AddLight(1, 0.0f, 100.0f);
    CLightObject* second = AddLight(3, 0.0f, 0.0f);
    CWallObject* wall = AddWall();
    CModelObject* model = AddModel(0.0f);
    for (C3DObject* caster : std::initializer_list<C3DObject*>{wall, model}) {
        // Both casters list the same two lights in the same order, so detaching the first should
        // leave only the second in each.
        caster->ShadowLights() = {first, second};
    }
    scene->DetachLightFromObjects(first);
    EXPECT_EQ(wall->GetShadowLights(), std::vector<C3DObject*>{second});
    EXPECT_EQ(model->GetShadowLights(), std::vector<C3DObject*>{second});
}

// A floor read from a design can hold shadow lights too; a deleted light
// must not stay behind in it.
TEST_F(SceneOptionsTest, DeletedLightLeavesFloorsToo) {
    CLightObject* light = AddLight(1, 0.0f, 100.0f);
    auto* floor = new CTest3DObject(kFloorObjectType);
    scene->AddObjectIfAbsent(kFloorObjectType, floor);
    floor->ShadowLights() = {light};
    scene->SelectObject(kLightObjectType, light);
    // Deleting the selected light must also remove it from the floor's list, and undo must put it
    // back.
    ASSERT_EQ(scene->DeleteSelectedObjects(true, true, kLightObjectType), 1);
    EXPECT_TRUE(floor->GetShadowLights().empty());
    doc->Undo();
    EXPECT_EQ(floor->GetShadowLights(), std::vector<C3DObject*>{light});
}

// A caster's volume follows its light when the light is dragged, nudged or
// turned while shadows are shown; with shadows off it waits for the switch.
TEST_F(SceneOptionsTest, MovingOrTurningALightRebuildsTheVolumesOfItsCasters) {
    struct Case {
        const char* name;
        int lightType;
        std::function<void(CLightObject&)> move;
    };
    const Case cases[] = {
        {"dragged lamp", 1,
         [this](CLightObject& light) {
             // The light is picked as the dragged object, and the eye is set back along z so a
             // 30-pixel horizontal drag moves it.
             doc->SetPickedObject(CHousDoc::PickedKind::Light, &light);
             view3D.eye = {0, 0, -600};
             SelectionDrag drag;
             scene->DragSelection(drag, kMouseLeftButton, 100, 100);
             scene->DragSelection(drag, kMouseLeftButton, 130, 100);
         }},
        {"nudged lamp", 1,
         [this](CLightObject&) {
             scene->TransformSelected3DObjects({30, 0, 0, 0, 0, 0});
         }},
        {"turned sun", 3,
         [this](CLightObject&) {
             scene->TransformSelected3DObjects({0, 0, 0, 0.5f, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        // Each move runs once with shadows shown and once hidden. The volume must change only in
        // the first run.
        for (const int shown : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (shown != 0 ? ", shadows shown" : ", hidden"));
            scene->ClearScene();
            scene->ClearPickedObjects();
            // Each run starts from an empty scene with no picked objects, and sets the options the
            // move depends on.
            doc->Settings().wallLock = 0;
            doc->Settings().showShadow = shown;
            CLightObject* light = AddLight(c.lightType, 0.0f, 1000.0f);
            light->SetPosition(40.0f, 100.0f, 10.0f);
            light->SetRotation(0.3f, 0.8f, 0.0f);
            // The light's pose is applied before the volume is built, so the volume recorded as
            // "before" reflects the starting position.
            light->UpdateLight();
            scene->SelectObject(kLightObjectType, light);
            auto* caster = new CTest3DObject(kModelObjectType);
            caster->MakeBox({-10, 0, -10}, {10, 20, 10}, 1);
            caster->UpdateWorldMatrix();
            caster->SetShadow(1);
            caster->ShadowLights() = {light};
            // Built once by hand so there is a volume to compare. The move itself is what must
            // rebuild it.
            caster->BuildShadowVolume();
            scene->AddObjectIfAbsent(kModelObjectType, caster);
            const std::vector<gfx::Vector3> before = caster->GetShadowVolume().GetVertices();
            ASSERT_FALSE(before.empty());

            c.move(*light);
            const std::vector<gfx::Vector3> after = caster->GetShadowVolume().GetVertices();
            ASSERT_EQ(after.size(), before.size());
            // A bitwise comparison of the vertex arrays, which have equal length: any change to
            // any coordinate counts as changed.
            const bool changed =
                std::memcmp(after.data(), before.data(), before.size() * sizeof(gfx::Vector3)) != 0;
            EXPECT_EQ(changed, shown != 0);
        }
    }
}

TEST_F(SceneOptionsTest, HideNeverHidesLightsAndShowAllBringsEverythingBack) {
    CWallObject* wall = AddWall();
    CModelObject* model = AddModel(0.0f);
    CLightObject* light = AddLight(1, 50.0f, 500.0f);
    SelectAll({{kWallObjectType, wall}, {kModelObjectType, model}, {kLightObjectType, light}});
    const std::size_t records = doc->HistoryList(0).size();

    // The wall and model are hidden and leave the selection. The light stays visible and selected,
    // and hiding adds no history record.
    scene->HideSelection();
    EXPECT_EQ(wall->IsHidden(), 1);
    EXPECT_EQ(model->IsHidden(), 1);
    EXPECT_EQ(light->IsHidden(), 0);
    EXPECT_EQ(scene->Hidden(kWallObjectType), std::vector<CDesignObject*>{wall});
    EXPECT_TRUE(scene->Selected(kWallObjectType).empty());
    EXPECT_EQ(scene->Selected(kLightObjectType), std::vector<CDesignObject*>{light});
    EXPECT_TRUE(scene->HasHiddenObjects());
    EXPECT_EQ(doc->HistoryList(0).size(), records);

    // Showing everything clears the hidden flags and puts the wall back in the scene's object
    // list.
    scene->ShowAllObjects();
    EXPECT_EQ(wall->IsHidden(), 0);
    EXPECT_EQ(model->IsHidden(), 0);
    EXPECT_FALSE(scene->HasHiddenObjects());
    EXPECT_EQ(scene->Objects(kWallObjectType), std::vector<CDesignObject*>{wall});
}

TEST_F(SceneOptionsTest, BackgroundPictureStandsWithinTheFarPlane) {
    struct Case {
        float far;
        float ahead;
    };
    // A far plane between 62.5 and 250 leaves no room: the picture stands
    // at the eye instead of at a point that is not a number.
    const Case cases[] = {{15000.0f, 11874.0f}, {1000.0f, 670.0f}, {62.0f, 7.0f},
                          {100.0f, 0.0f},       {200.0f, 0.0f},    {250.0f, 0.0f}};
    // The cases cover a large far plane, a middle one, one below 62.5, and three from 62.5 to 250
    // where the photo stays at the eye.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.far);
        const CDesignScene::BackgroundCamera camera{
            {10.0f, 150.0f, -20.0f}, {0.0f, 0.0f, 2.0f}, c.far};
        // The view direction is along z, so only z moves: x and y must equal the eye exactly.
        const gfx::Vector3 at = CDesignScene::ComputeBackgroundPhotoPosition(camera);
        EXPECT_EQ(at.x, 10.0f);
        EXPECT_EQ(at.y, 150.0f);
        EXPECT_EQ(at.z, -20.0f + c.ahead);
    }
}

// The plan-icon commands set the flags of every selected model, 3D text and
// photo; the queries answer for the first selected object of the first of
// those types with a selection.
TEST_F(SceneOptionsTest, PlanIconModesSetTheSelectionAndTheFirstSelectedAnswers) {
    auto* model = new CTest3DObject(kModelObjectType);
    model->SetPlanIcon(std::make_unique<C2DModelIconShape>());
    // One outline point record makes query 4 answer 1 for the model. The text has neither an icon
    // nor points, so it answers 0.
    model->SetPointRecords({OutlineRecord{}});
    auto* text = new CTest3DObject(kText3DObjectType);
    auto* photo = new CTest3DObject(kPhotoObjectType);
    const std::pair<int, CTest3DObject*> objects[] = {
        {kModelObjectType, model}, {kText3DObjectType, text}, {kPhotoObjectType, photo}};
    for (const auto& [type, object] : objects) {
        scene->AddObjectIfAbsent(type, object);
    }
    struct Case {
        const char* name;
        std::vector<CTest3DObject*> selected;
        int mode;
        // Queries 0 icon shown, 1 outline hidden, 2 outline shown, 3 has an
        // icon, 4 photo or outline points, 5 unknown.
        std::array<int, 6> answers;
    };
    const Case cases[] = {
        {"model, hidden", {model}, 0, {0, 1, 0, 1, 1, 0}},
        {"model, icon", {model}, 1, {1, 1, 0, 1, 1, 0}},
        {"model, icon and outline", {model}, 2, {1, 0, 1, 1, 1, 0}},
        {"model, unknown mode", {model}, 3, {1, 0, 1, 1, 1, 0}},
        {"3D text without icon or points", {text}, 2, {1, 0, 1, 0, 0, 0}},
        {"photo", {photo}, 1, {1, 1, 0, 0, 1, 0}},
        {"text answers before photo", {photo, text}, 0, {0, 1, 0, 0, 0, 0}},
        {"model answers before both", {text, photo, model}, 1, {1, 1, 0, 1, 1, 0}},
        {"nothing selected", {}, 1, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [type, object] : objects) {
            // Before each case, every object is deselected and both of its flags are reset to
            // shown, so only this case's mode changes them.
            scene->DeselectAll(type);
            object->SetPlanSymbolShown(1);
            object->SetPlanOutlineShown(1);
        }
        for (CTest3DObject* object : c.selected) {
            scene->SelectObject(object->GetType(), object);
        }
        // Mode 0 hides the symbol, mode 1 shows the symbol only, and mode 2 shows both. Other
        // modes leave the flags alone, as the "unknown mode" case shows.
        scene->SetPlanIconModeOfSelection(c.mode);
        for (int query = 0; query < 6; ++query) {
            // The answer comes from the first selected object of the first selected type, in the
            // order model, 3D text, photo. With nothing selected, every query answers 0.
            EXPECT_EQ(scene->GetPlanIconModeOfSelection(query), c.answers[query])
                << "query " << query;
        }
        // Every selected object took the mode; the others kept their flags.
        const bool known = c.mode >= 0 && c.mode <= 2;
        for (const auto& [type, object] : objects) {
            const bool set = known && std::find(c.selected.begin(), c.selected.end(), object) !=
                                          c.selected.end();
            // The expected flags are computed from the mode for selected objects, and stay at the
            // reset value of 1 for the rest.
            EXPECT_EQ(object->GetPlanSymbolShown(), set ? (c.mode != 0 ? 1 : 0) : 1);
            EXPECT_EQ(object->GetPlanOutlineShown(), set ? (c.mode == 2 ? 1 : 0) : 1);
        }
    }
}

TEST_F(SceneOptionsTest, OpeningModelsOfSelectedWallsJoinTheSelectionOnce) {
    CWallObject* wall = AddWall();
    CWallObject* other = AddWall();
    CModelObject* door = AddModel(0.0f);
    CModelObject* window = AddModel(50.0f);
    CModelObject* picked = AddModel(100.0f);
    CModelObject* elsewhere = AddModel(150.0f);
    // This model is never added to the design, so the opening that refers to it should drop the
    // reference.
    CModelObject gone;
    const auto addOpening = [](CWallObject* surface, CModelObject* first, CModelObject* second) {
        auto opening = std::make_unique<WallFaceItem>(0, 1, WallFaceItem::kRectangle);
        opening->model1 = first;
        opening->model2 = second;
        WallFaceItem* added = opening.get();
        surface->EditFaceItems().push_back(std::move(opening));
        return added;
    };
    WallFaceItem* first = addOpening(wall, door, &gone);
    WallFaceItem* second = addOpening(wall, window, picked);
    addOpening(other, elsewhere, nullptr);
    // Only the first wall is selected, and one of its opening models is already selected, so only
    // the door and the window are new.
    SelectAll({{kWallObjectType, wall}, {kModelObjectType, picked}});

    // The count is of newly selected models. They are appended after the model already selected,
    // which is not listed twice.
    EXPECT_EQ(scene->SelectOpeningModels(), 2);
    EXPECT_EQ(scene->Selected(kModelObjectType),
              (std::vector<CDesignObject*>{picked, door, window}));
    EXPECT_EQ(door->IsSelected(), 1);
    EXPECT_EQ(elsewhere->IsSelected(), 0);
    // A model that left the design is forgotten by its opening.
    EXPECT_EQ(first->model2, nullptr);
    EXPECT_EQ(second->model2, picked);
    // A second call finds nothing new to select.
    EXPECT_EQ(scene->SelectOpeningModels(), 0);
}

TEST_F(SceneOptionsTest, SortByCameraDistanceSwapsByTheFarthestCorner) {
    struct Case {
        int order;
        std::vector<int> keys;
    };
    // Squared distances 4, 9 and 1 from the origin, in list order.
    const Case cases[] = {{0, {9, 4, 1}}, {1, {1, 4, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        scene->ClearScene();
        // Photos at x = 2, 3 and 1 give squared distances of 4, 9 and 1 from the origin.
        for (const float x : {2.0f, 3.0f, 1.0f}) {
            auto* photo = new CTest3DObject(kPhotoObjectType);
            photo->SetPosition(x, 0.0f, 0.0f);
            scene->AddObjectIfAbsent(kPhotoObjectType, photo);
        }
        // Order 0 sorts farthest first, giving 9, 4, 1, and order 1 sorts nearest first, giving 1,
        // 4, 9.
        scene->SortTypeByCameraDistance(kPhotoObjectType, {0, 0, 0}, c.order);
        std::vector<int> keys;
        for (CDesignObject* photo : scene->Objects(kPhotoObjectType)) {
            keys.push_back(static_cast<int>(
                std::lround(static_cast<C3DObject*>(photo)->GetMaxSquaredDistanceTo({0, 0, 0}))));
        }
        EXPECT_EQ(keys, c.keys);
    }
}

// The picture fills the far plane's height with some to spare, keeps the
// picture's proportions and shows its colours unlit and unblended.
TEST_F(SceneOptionsTest, BackgroundPhotoIsSizedByTheFarPlaneAndGlowsInFull) {
    const CDesignScene::BackgroundCamera camera{{0.0f, 150.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 15000.9f};
    const std::string file = PathOf("sky.bmp").string();
    // The height is fixed at 18000, and the width follows the picture's proportions: 400 x 300
    // gives 18000 × 400 / 300 = 24000.
    scene->CreateBackgroundPhoto(camera, file, 400, 300);
    C3DObject* photo = scene->GetBackgroundPhoto();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(scene->Objects(kPhotoObjectType), std::vector<CDesignObject*>{photo});
    EXPECT_EQ(photo->IsCameraAttached(), 1);
    EXPECT_EQ(photo->IsFacingViewer(), 0);
    EXPECT_EQ(photo->GetScale(), (std::array<float, 3>{24000.0f, 18000.0f, 1.0f}));
    const CBoundingBox3D box = photo->GetWorldBoundingBox();
    EXPECT_FLOAT_EQ(box.maxY - box.minY, 18000.0f);
    EXPECT_FLOAT_EQ(box.maxX - box.minX, 24000.0f);
    // The same z of 11874 as the far plane of 15000 in the placement test, since the eye is at z =
    // 0.
    EXPECT_EQ(photo->GetPosition().z, 11874.0f);
    const gfx::Material& material = photo->GetMaterial(0);
    // White diffuse and emissive colours with zero power show the picture's own colours whatever
    // the lighting.
    for (const gfx::ColorValue& colour : {material.diffuse, material.emissive}) {
        EXPECT_EQ(colour.r, 1.0f);
        EXPECT_EQ(colour.g, 1.0f);
        EXPECT_EQ(colour.b, 1.0f);
        EXPECT_EQ(colour.a, 1.0f);
    }
    EXPECT_EQ(material.power, 0.0f);

    // A new picture replaces the old one; no file name changes nothing.
    scene->CreateBackgroundPhoto(camera, file, 300, 600);
    C3DObject* replaced = scene->GetBackgroundPhoto();
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(scene->Objects(kPhotoObjectType), std::vector<CDesignObject*>{replaced});
    EXPECT_EQ(replaced->GetScale(), (std::array<float, 3>{9000.0f, 18000.0f, 1.0f}));
    // An empty file name leaves the current photo in place.
    scene->CreateBackgroundPhoto(camera, "", 400, 300);
    EXPECT_EQ(scene->GetBackgroundPhoto(), replaced);
}

// The picture turns against the camera and stands with its horizon (BG_RATIO
// percent up from its bottom) at the point ahead of the eye.
TEST_F(SceneOptionsTest, PlacedBackgroundPhotoHasItsHorizonAheadOfTheEye) {
    const CDesignScene::BackgroundCamera camera{
        {10.0f, 150.0f, -20.0f}, {0.0f, 0.0f, 1.0f}, 1000.0f};
    scene->CreateBackgroundPhoto(camera, PathOf("sky.bmp").string(), 400, 300);
    C3DObject* photo = scene->GetBackgroundPhoto();
    ASSERT_NE(photo, nullptr);
    const gfx::Vector3 ahead = CDesignScene::ComputeBackgroundPhotoPosition(camera);
    for (const int ratio : {0, 50, 100}) {
        SCOPED_TRACE(ratio);
        doc->Settings().bgRatio = ratio;
        // Heading 0.4 and pitch -0.2 give the photo a heading of -0.4 (checked modulo a full
        // turn), an elevation of +0.2 and no roll.
        scene->PlaceBackgroundPhoto(camera, 0.4f, -0.2f);
        // Turns are kept within one full turn.
        EXPECT_NEAR(std::remainder(photo->GetHeading() + 0.4, 2 * std::numbers::pi), 0.0, 1e-6);
        EXPECT_FLOAT_EQ(static_cast<float>(photo->GetElevation()), 0.2f);
        EXPECT_EQ(photo->GetRoll(), 0.0);
        // The quad runs from 0 to 1 up its middle.
        const gfx::Vector3 horizon = photo->LocalToWorld({0.0f, ratio / 100.0f, 0.0f});
        EXPECT_NEAR(horizon.x, ahead.x, 0.01f);
        EXPECT_NEAR(horizon.y, ahead.y, 0.01f);
        EXPECT_NEAR(horizon.z, ahead.z, 0.01f);
    }
}

TEST_F(SceneOptionsTest, ScrolledBackgroundPhotoOffsetsItsTextureByTheCameraAngles) {
    constexpr double kPi = std::numbers::pi;
    // A plain photo before it in the list is left alone.
    auto plain = std::make_unique<CPhotoObject>();
    // The plain photo gets a mesh so it has a mapping record, whose offsets must stay zero while
    // the background photo scrolls.
    ASSERT_EQ(plain->BuildMesh(), 1);
    CPhotoObject* first = plain.get();
    scene->AddObjectIfAbsent(kPhotoObjectType, plain.release());
    const CDesignScene::BackgroundCamera camera{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1000.0f};
    scene->CreateBackgroundPhoto(camera, PathOf("sky.bmp").string(), 400, 300);
    C3DObject* photo = scene->GetBackgroundPhoto();
    ASSERT_NE(photo, nullptr);
    struct Case {
        double heading;
        double pitch;
        float u;
        float v;
    };
    // u is the heading divided by a full turn: π gives 0.5, π/2 gives 0.25 and π/3 gives 1/6. v is
    // not proportional to pitch, since π/2 and π/3 both give 0.125 and -π/2 gives -0.125.
    const Case cases[] = {
        {0.0, 0.0, 0.0f, 0.0f},
        {kPi, kPi / 2, 0.5f, 0.125f},
        {kPi / 2, -kPi / 2, 0.25f, -0.125f},
        {kPi / 3, kPi / 3, 1.0f / 6.0f, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << ", " << c.pitch);
        scene->ScrollBackgroundPhoto(static_cast<float>(c.heading), static_cast<float>(c.pitch));
        EXPECT_NEAR(photo->GetMappingRecord(0).offsetU, c.u, 1e-6f);
        EXPECT_NEAR(photo->GetMappingRecord(0).offsetV, c.v, 1e-6f);
        EXPECT_EQ(first->GetMappingRecord(0).offsetU, 0.0f);
        EXPECT_EQ(first->GetMappingRecord(0).offsetV, 0.0f);
    }
}

}  // namespace
