/*
 * Checks that an open object page or light page reloads after its object is moved by another
 * route. Each entry of kMoves performs one kind of move: a drag, plan and 3D keys, a move to a
 * height or a whole-design shift. For each entry, a test opens a page and registers
 * ReloadingSheets, which counts refreshes and reloads the page. After the move it expects one
 * refresh and texts equal to those of a freshly opened page. Other tests check that a move refused
 * under the wall lock refreshes nothing, and that ShiftDesign is one history step covering objects
 * and view points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "document/AttributeSheetLink.h"
#include "document/SelectionInput.h"
#include "document/ViewPointTable.h"
#include "foundation/DefaultLightPreset.h"
#include "library/LightAttr.h"
#include "library/ModelAttr1.h"
#include "library/placing/LibraryPlacing.h"
#include "library/placing/PlacingFixture.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

using placing_test::PlacingTest;

// The catalog model that PlaceChair places.
constexpr const char* kFollowMovesChair = "扶手椅.qvx";

// Windows virtual-key codes of the nudge keys used here.
constexpr int kUpKey = 38;
constexpr int kRightKey = 39;
constexpr int kHomeKey = 36;

// The open sheet as the main frame keeps it: a refresh reloads the page
// that is up.
class ReloadingSheets : public IAttributeSheets {
public:
    explicit ReloadingSheets(std::function<void()> reload) : m_reload(std::move(reload)) {}
    void OpenPropertySheet(C3DObject&, int) override {}
    void CloseSheet() override {}
    void ObjectLeaving(const CDesignObject*) override {}
    void RefreshAttributePages() override {
        ++refreshes;
        m_reload();
    }

    int refreshes = 0;

private:
    std::function<void()> m_reload;
};

// A move of the selection made outside the sheet, as a view makes it.
struct MoveElsewhere {
    const char* name;
    // Each move gets the document, scene, object and picked kind; only the drag uses the object
    // and the kind.
    std::function<void(CHousDoc&, CDesignScene&, C3DObject&, CHousDoc::PickedKind)> move;
};

const MoveElsewhere kMoves[] = {
    {"a mouse drag in the 3D view",
     [](CHousDoc& doc, CDesignScene& scene, C3DObject& object, CHousDoc::PickedKind kind) {
         // A drag acts on the picked object, so that object is set first; the second call moves
         // the pointer by 40 and 30 pixels from the first.
         doc.SetPickedObject(kind, &object);
         SelectionDrag drag;
         scene.DragSelection(drag, kMouseLeftButton, 100, 100);
         scene.DragSelection(drag, kMouseLeftButton, 140, 130);
         // If the drag did not move anything, the page checks that follow would prove nothing.
         ASSERT_TRUE(drag.moved);
     }},
    {"an arrow key in the plan",
     [](CHousDoc&, CDesignScene& scene, C3DObject&, CHousDoc::PickedKind) {
         // Arrow keys in the plan go through TransformSelection; the 3D keys below go through
         // TransformSelected3DObjects.
         scene.TransformSelection(scene.GetKeyboardNudge(kUpKey, 2, {}));
     }},
    {"a turning key in the 3D view",
     [](CHousDoc&, CDesignScene& scene, C3DObject&, CHousDoc::PickedKind) {
         scene.TransformSelected3DObjects(scene.GetKeyboardNudge(kRightKey, 0, {}));
     }},
    {"a rising key in the 3D view",
     [](CHousDoc&, CDesignScene& scene, C3DObject&, CHousDoc::PickedKind) {
         scene.TransformSelected3DObjects(scene.GetKeyboardNudge(kHomeKey, 0, {}));
     }},
    {"a move to the floor", [](CHousDoc&, CDesignScene& scene, C3DObject&,
                               CHousDoc::PickedKind) { scene.MoveSelectionBottomTo(75.0f); }},
    {"a whole-design shift", [](CHousDoc& doc, CDesignScene&, C3DObject&,
                                CHousDoc::PickedKind) { doc.ShiftDesign(100.0, 50.0); }},
};

class PagesFollowMovesTest : public PlacingTest {
protected:
    void SetUp() override {
        PlacingTest::SetUp();
        // Unlocked so the moves go ahead; ARefusedMoveLeavesThePageAlone sets the lock again.
        doc->Settings().wallLock = 0;
    }

    void TearDown() override {
        // Sheet hosts are locals of the tests, so the document's pointer to them is cleared before
        // they go out of scope.
        doc->SetAttributeSheets(nullptr);
        PlacingTest::TearDown();
    }

    C3DObject& PlaceChair(float x = 500.0f) {
        ModelCatalogEntry entry = ModelEntry(kFollowMovesChair);
        LibraryPlacingOptions options;
        // Drops the model at (x, -300); PlaceChair returns a reference, so a failed placement is
        // also flagged by the EXPECT.
        C3DObject* placed = PlaceModelEntry(*doc, entry, Drop(x, -300.0f, 0.0f, 0), options).placed;
        EXPECT_NE(placed, nullptr);
        return *placed;
    }

    CLightObject& AddLight() {
        auto light = std::make_unique<CLightObject>();
        light->SetDevice(target.device);
        light->SetNumber(static_cast<int>(scene->NextObjectId()));
        light->LightSettings() = GetDefaultPointLight().light;
        light->SetLightType(static_cast<int>(gfx::LightType::Spot));
        light->SetPositionVector({100.0f, 200.0f, -300.0f});
        light->UpdateLight();
        // The light is released from the unique_ptr and kept through the raw pointer added to the
        // scene's light list.
        CLightObject* added = light.release();
        scene->AddObjectIfAbsent(kLightObjectType, added);
        return *added;
    }

    void SelectOnly(int type, C3DObject& object) {
        scene->ClearSelection();
        // All four picked kinds are reset along with the selection, so a move can reach only the
        // object selected next.
        for (const CHousDoc::PickedKind kind :
             {CHousDoc::PickedKind::Model, CHousDoc::PickedKind::Text3D,
              CHousDoc::PickedKind::Photo, CHousDoc::PickedKind::Light}) {
            doc->SetPickedObject(kind, nullptr);
        }
        scene->SelectObject(type, &object);
    }
};

}  // namespace

TEST_F(PagesFollowMovesTest, TheObjectPageShowsWhereAMoveElsewhereLeftItsObject) {
    for (const MoveElsewhere& way : kMoves) {
        SCOPED_TRACE(way.name);
        // Each way gets a new chair, page and host; SCOPED_TRACE names the way in any failure.
        C3DObject& chair = PlaceChair();
        SelectOnly(kModelObjectType, chair);
        CModelAttr1 page;
        page.SetObject(doc.get(), &chair);
        page.Open();
        ReloadingSheets sheets([&page] { page.LoadFromObject(); });
        doc->SetAttributeSheets(&sheets);
        const ObjectPageTexts before = page.Texts();

        way.move(*doc, *scene, chair, CHousDoc::PickedKind::Model);

        // What a page freshly opened on the moved chair shows.
        CModelAttr1 fresh;
        fresh.SetObject(doc.get(), &chair);
        fresh.Open();
        // The fresh page differs from the earlier texts, so the move changed what is shown, and
        // the open page matching it shows it was reloaded.
        EXPECT_NE(fresh.Texts(), before);
        EXPECT_EQ(page.Texts(), fresh.Texts());
        // Exactly one refresh per move.
        EXPECT_EQ(sheets.refreshes, 1);
        // Cleared inside the loop because sheets is destroyed at the end of each pass.
        doc->SetAttributeSheets(nullptr);
    }
}

TEST_F(PagesFollowMovesTest, TheLightPageShowsWhereAMoveElsewhereLeftItsLight) {
    for (const MoveElsewhere& way : kMoves) {
        SCOPED_TRACE(way.name);
        CLightObject& light = AddLight();
        SelectOnly(kLightObjectType, light);
        CLightAttr1 page;
        page.SetLight(doc.get(), &light);
        page.Open();
        // For lights, the reload goes through LoadFromLight.
        ReloadingSheets sheets([&page] { page.LoadFromLight(); });
        doc->SetAttributeSheets(&sheets);
        const LightPageTexts before = page.Texts();

        way.move(*doc, *scene, light, CHousDoc::PickedKind::Light);

        CLightAttr1 fresh;
        fresh.SetLight(doc.get(), &light);
        fresh.Open();
        EXPECT_NE(fresh.Texts(), before);
        EXPECT_EQ(page.Texts(), fresh.Texts());
        EXPECT_EQ(sheets.refreshes, 1);
        doc->SetAttributeSheets(nullptr);
    }
}

TEST_F(PagesFollowMovesTest, ARefusedMoveLeavesThePageAlone) {
    doc->Settings().wallLock = 1;
    C3DObject& chair = PlaceChair();
    // This second placed model is used only as the entry pushed into the floor selection below.
    C3DObject& floor = PlaceChair();
    SelectOnly(kModelObjectType, chair);
    // A selected floor under the lock stops every move of the selection.
    scene->Selected(kFloorObjectType).push_back(&floor);
    int refreshes = 0;
    // This host only counts refreshes; no page is open.
    ReloadingSheets sheets([&refreshes] { ++refreshes; });
    doc->SetAttributeSheets(&sheets);

    scene->TransformSelection(scene->GetKeyboardNudge(kUpKey, 2, {}));
    // Both the plan route and the 3D route are tried under the lock.
    scene->TransformSelected3DObjects(scene->GetKeyboardNudge(kRightKey, 0, {}));

    EXPECT_EQ(refreshes, 0);
    // Empties the floor selection so the pushed model does not stay selected as a floor.
    scene->Selected(kFloorObjectType).clear();
}

// Every record before a whole-design shift holds places from before it: the
// shift is one step that undo and redo take whole, before any of them.
TEST_F(PagesFollowMovesTest, AWholeDesignShiftIsOneStepOfTheHistory) {
    C3DObject& nudged = PlaceChair();
    SelectOnly(kModelObjectType, nudged);
    // The chair is nudged before its position is taken, so that nudge is in the history ahead of
    // the shift.
    scene->TransformSelection(scene->GetKeyboardNudge(kUpKey, 2, {}));
    const gfx::Vector3 nudgedAt = nudged.GetPosition();
    C3DObject& deleted = PlaceChair(900.0f);
    const gfx::Vector3 deletedAt = deleted.GetPosition();
    SelectOnly(kModelObjectType, deleted);
    // Only the second chair stays selected, so only it is deleted.
    scene->DeselectObject(kModelObjectType, &nudged);
    ASSERT_GT(scene->DeleteSelectedObjects(true, true, kModelObjectType), 0);
    auto point = std::make_shared<ViewPointRecord>();
    point->x = 5.0f;
    point->z = -5.0f;
    doc->ViewPoints() = {point};

    doc->ShiftDesign(100.0, 50.0);
    // ShiftDesign(100, 50) adds 100 to x and subtracts 50 from z: the view point goes from (5, -5)
    // to (105, -55).
    const gfx::Vector3 shift{100.0f, 0.0f, -50.0f};
    auto expectAt = [&](const C3DObject& object, const gfx::Vector3& at) {
        EXPECT_NEAR(object.GetPosition().x, at.x, 0.01f);
        EXPECT_NEAR(object.GetPosition().y, at.y, 0.01f);
        EXPECT_NEAR(object.GetPosition().z, at.z, 0.01f);
    };
    auto inScene = [&](const C3DObject& object) {
        const std::vector<CDesignObject*>& models = scene->Objects(kModelObjectType);
        return std::find(models.begin(), models.end(), &object) != models.end();
    };
    ASSERT_TRUE(inScene(nudged));
    ASSERT_FALSE(inScene(deleted));
    expectAt(nudged, nudgedAt + shift);
    EXPECT_EQ(point->x, 105.0f);

    // One undo takes the whole shift back, the view points too.
    doc->Undo();
    expectAt(nudged, nudgedAt);
    // The first Undo takes back only the shift, so the deleted chair stays out.
    EXPECT_FALSE(inScene(deleted));
    EXPECT_EQ(point->x, 5.0f);
    EXPECT_EQ(point->z, -5.0f);
    doc->Redo();
    expectAt(nudged, nudgedAt + shift);
    EXPECT_EQ(point->z, -55.0f);

    // The deletion before the shift comes back where it stood then, with
    // the rest of the design as it was then.
    doc->Undo();
    // The first Undo reverts the shift and the second brings back the deleted chair at its
    // unshifted place.
    doc->Undo();
    ASSERT_TRUE(inScene(deleted));
    expectAt(deleted, deletedAt);
    expectAt(nudged, nudgedAt);
    // Two redos delete the chair again and then apply the shift again.
    doc->Redo();
    doc->Redo();
    EXPECT_FALSE(inScene(deleted));
    expectAt(nudged, nudgedAt + shift);
}
