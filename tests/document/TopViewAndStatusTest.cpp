/*
 * Checks two things the document shows in its views: the top view, which ToggleTopView switches on
 * and off by moving the 3D view's camera over the plan and later restoring it, and the status
 * pane's line about picked objects. The fixtures supply the document and a recording 3D view whose
 * eye, heading, pitch, hints and status the tests read back, and for the picked tests a scene that
 * holds the objects. Each picked case clears the picks, sets them in order, then calls
 * ShowPickedStatus and reads both the status and the top picked object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "document/DocumentViews.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "objects/WallObject.h"

namespace {

// The pitch the top view sets, compared exactly rather than within a tolerance.
constexpr double kTopViewPitch = 1.57079630001;

class TopViewTest : public PlanTest {
protected:
    // Gives the camera a pose unlike the top view's, so a toggle that left any part of it
    // unchanged would fail.
    void PlaceCamera() {
        view3D.eye = {123.25f, 170.5f, -456.75f};
        view3D.heading = 0.3;
        view3D.pitch = -0.1;
    }
};

TEST_F(TopViewTest, TopViewLooksDownOnTheWholePlanFromItsHeight) {
    struct Case {
        int length;
        int width;
        float x;
        float z;
    };
    // The expected eye matches a quarter of the plan's length and minus a quarter of its width, in
    // integer division that truncates toward zero: a length of 3001 gives 750, -3001 gives -750,
    // and a width of 10 gives -2.
    for (const Case c : {Case{3000, 3000, 750.0f, -750.0f}, Case{3001, 3002, 750.0f, -750.0f},
                         Case{-3001, 10, -750.0f, -2.0f}}) {
        doc->Settings().length = c.length;
        doc->Settings().width = c.width;
        // Forces the view off so that each ToggleTopView here turns it on.
        doc->SetTopView(0);
        PlaceCamera();
        doc->ToggleTopView();
        EXPECT_EQ(view3D.eye.x, c.x) << c.length;
        EXPECT_EQ(view3D.eye.z, c.z) << c.width;
        EXPECT_EQ(view3D.heading, 0.0);
        EXPECT_EQ(view3D.pitch, kTopViewPitch);
        EXPECT_EQ(doc->GetTopView(), 1);
    }
    doc->Settings().length = 3000;
    doc->Settings().width = 3000;
    doc->SetTopView(0);
    doc->ToggleTopView();
    EXPECT_FLOAT_EQ(view3D.eye.y, 1810.0f) << "walls 130 high on a 30 m plan";
}

TEST_F(TopViewTest, TogglingTwiceGivesTheCameraBackExactly) {
    PlaceCamera();
    const CameraPosition eye = view3D.eye;
    doc->ToggleTopView();
    // Drops the first toggle's hints so only those of the restoring toggle are checked.
    view3D.hints.clear();
    doc->ToggleTopView();

    // Compared exactly, so the restore must give back the very values held before the first
    // toggle.
    EXPECT_EQ(view3D.eye.x, eye.x);
    EXPECT_EQ(view3D.eye.y, eye.y);
    EXPECT_EQ(view3D.eye.z, eye.z);
    EXPECT_EQ(view3D.heading, 0.3);
    EXPECT_EQ(view3D.pitch, -0.1);
    EXPECT_EQ(doc->GetTopView(), 0);
    EXPECT_EQ(view3D.hints, std::vector<int>{kFullRefreshHint});
    EXPECT_EQ(view3D.status.rfind("攝影機", 0), 0u) << "the status pane shows the camera";
}

// ---- Picked-object status

class PickedStatusTest : public SceneTest {
protected:
    // Hands the object to the scene through AddObjectIfAbsent and returns a raw pointer for the
    // checks, usable only while the scene still keeps the object.
    template <typename Object>
    Object* Keep(std::unique_ptr<Object> object, int type) {
        Object* raw = object.get();
        scene->AddObjectIfAbsent(type, object.release());
        return raw;
    }
    // Builds the model several cases use; the folder in its file path, its name and its number
    // make up the start of its status line.
    C3DObject* MakeModel() {
        auto model = std::make_unique<CTest3DObject>(kModelObjectType);
        model->SetFilePath("Z:\\Model\\椅子\\chair.x");
        model->SetName("餐椅");
        model->SetObjectNumber(3.0);
        model->SetPosition(100.0f, 50.0f, -200.0f);
        model->SetRotation(0.5f, 0.0f, 0.0f);
        return Keep(std::move(model), kModelObjectType);
    }
};

TEST_F(PickedStatusTest, TheLastPickedObjectsLineStaysInTheStatusPane) {
    using Kind = CHousDoc::PickedKind;
    C3DObject* model = MakeModel();
    auto text = std::make_unique<CTest3DObject>(kText3DObjectType);
    text->SetName("標題");
    text->SetPosition(-1.25f, 0.0f, 2.0f);
    C3DObject* title = Keep(std::move(text), kText3DObjectType);
    auto photo = std::make_unique<CTest3DObject>(kPhotoObjectType);
    photo->SetFilePath("Z:\\Picture\\風景\\sea.jpg");
    photo->SetName("海");
    photo->SetObjectNumber(12.0);
    photo->SetPosition(10.0f, 20.0f, -30.0f);
    C3DObject* picture = Keep(std::move(photo), kPhotoObjectType);
    C3DObject* light = Keep(std::make_unique<CLightObject>(), kLightObjectType);
    C3DObject* wall = Keep(std::make_unique<CWallObject>(), kWallObjectType);

    struct Case {
        const char* what;
        std::vector<std::pair<Kind, C3DObject*>> picked;
        std::string status;
        C3DObject* top;
    };
    // In the first case the rotation 0.5 shows as 28.6 degrees, and the position (100, 50, -200)
    // shows as (100.0, 200.0) with a height of 50.0; in the second the text at (-1.25, 0, 2) shows
    // as (-1.2, -2.0).
    const std::vector<Case> cases = {
        {"a model: its folder, name and number, then its place in tenths",
         {{Kind::Model, model}},
         "椅子-餐椅-3    位置(100.0, 200.0) 高度50.0公分 方向角28.6度 仰角0.0度 側角0.0度",
         model},
        {"a 3D text is written last",
         {{Kind::Model, model}, {Kind::Text3D, title}},
         "標題   位置(-1.2, -2.0) 高度0.0公分 方向角0.0度 仰角0.0度 側角0.0度",
         title},
        {"a photo after the model",
         {{Kind::Model, model}, {Kind::Photo, picture}},
         "風景-海-12    位置(10.0, 30.0) 高度20.0公分 方向角0.0度 仰角0.0度 側角0.0度",
         picture},
        {"a light shows its own description",
         {{Kind::Light, light}},
         light->GetDescription(),
         light},
        {"a wall without a picked face of its own writes nothing",
         {{Kind::Wall, wall}},
         "before",
         wall},
    };
    for (const Case& c : cases) {
        doc->ClearPickedObjects();
        for (const auto& [kind, object] : c.picked) {
            doc->SetPickedObject(kind, object);
        }
        // Seeds the status so that a case which writes nothing, such as the wall, shows as the
        // seed left in place.
        view3D.status = "before";
        doc->ShowPickedStatus();
        EXPECT_EQ(view3D.status, c.status) << c.what;
        EXPECT_EQ(doc->GetTopPickedObject(), c.top) << c.what;
    }
}

TEST_F(PickedStatusTest, ADeletedObjectIsPickedNoLonger) {
    using Kind = CHousDoc::PickedKind;
    C3DObject* model = MakeModel();
    doc->SetPickedObject(Kind::Model, model);
    doc->SetTopPickedObject(model);
    scene->SelectObject(kModelObjectType, model);
    scene->DeleteSelectedObjects(true, true, kModelObjectType);
    // Only the history keeps it now, and clearing that frees it.
    doc->ClearHistoryList(0);

    view3D.status = "before";
    // ShowPickedStatus must find the freed model's picks already cleared and write nothing over
    // the seeded status.
    doc->ShowPickedStatus();
    EXPECT_EQ(doc->GetPickedObject(Kind::Model), nullptr);
    EXPECT_EQ(doc->GetTopPickedObject(), nullptr);
    EXPECT_EQ(view3D.status, "before");
}

// The status pane's line about a picked object goes with the object; a line
// written since by anything else stays.
TEST_F(PickedStatusTest, ALineAboutAPickedObjectGoesWithIt) {
    using Kind = CHousDoc::PickedKind;
    const struct {
        const char* what;
        const char* writtenSince;
        std::string status;
    } cases[] = {
        {"the model's own line", nullptr, ""},
        {"a line written since", "請選擇動作", "請選擇動作"},
    };
    // A new model each round, since the previous round deleted its own.
    for (const auto& c : cases) {
        C3DObject* model = MakeModel();
        doc->SetPickedObject(Kind::Model, model);
        doc->ShowPickedStatus();
        ASSERT_NE(view3D.status.find("餐椅"), std::string::npos) << c.what;
        if (c.writtenSince != nullptr) {
            doc->SetStatusText(c.writtenSince);
        }
        scene->SelectObject(kModelObjectType, model);
        // Deletion is the only step between the check above and the one below, so it alone clears
        // or keeps the line.
        scene->DeleteSelectedObjects(true, true, kModelObjectType);
        EXPECT_EQ(view3D.status, c.status) << c.what;
    }
}

}  // namespace
