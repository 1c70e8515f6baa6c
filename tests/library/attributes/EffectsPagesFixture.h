/*
 * Builds on PlacingTest. SetUp sets up the light objects' shared resources, fills the wall bar's
 * top, bottom and thickness edits, then places the armchair entry at a drop point and clears the
 * messages. Each test therefore starts with the chair in the scene and an empty message list.
 * TearDown runs the base teardown before it releases the light resources. AddLight and AddWall add
 * new objects to the scene and return pointers to them.
 */
#pragma once

// A placed starter-library armchair, with walls, floors and lights at hand,
// for the effects, multimedia, shadow and information pages.

#include <memory>

#include "library/placing/LibraryPlacing.h"
#include "library/placing/PlacingFixture.h"
#include "objects/FloorObject.h"
#include "objects/LightObject.h"
#include "objects/WallObject.h"

namespace attributes_test {

class EffectsPagesTest : public placing_test::PlacingTest {
protected:
    void SetUp() override {
        PlacingTest::SetUp();
        CLightObject::InitSharedResources(nullptr);
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "15");
        ModelCatalogEntry entry = ModelEntry("扶手椅.qvx");
        chair = PlaceModelEntry(*doc, entry, Drop(500.0f, -300.0f, 0.0f, 0), {}).placed;
        ASSERT_NE(chair, nullptr);
        messages.clear();
    }
    void TearDown() override {
        PlacingTest::TearDown();
        CLightObject::ReleaseSharedResources();
    }

    CLightObject* AddLight(float x) {
        auto light = std::make_unique<CLightObject>();
        light->SetNumber(static_cast<int>(scene->NextObjectId()));
        light->SetPosition(x, 200.0f, 0.0f);
        light->RebuildPlanIcon();
        CLightObject* added = light.release();
        scene->AddObjectIfAbsent(kLightObjectType, added);
        return added;
    }

    CWallObject* AddWall() {
        // The outline is 15 wide and 300 long, matching the thickness of 15 typed into the wall
        // bar.
        return scene->AddWallFromOutline({{0, 0}, {0, -300}, {15, -300}, {15, 0}});
    }

    C3DObject* chair = nullptr;
};

}  // namespace attributes_test
