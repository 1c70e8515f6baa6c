// The 3D view of the running program beside its plan, used as a person uses
// them: the orthographic and isometric presets chosen from the view menu,
// walls clicked there, show mode chosen from the mode menu, and a picture
// that faces the viewer dragged with the mouse.

#include <climits>
#include <cmath>

#include "PlanProgramFixture.h"
#include "foundation/BoundingBox3D.h"
#include "foundation/FaceEditorSeam.h"
#include "foundation/GeometryMath.h"
#include "library/PictureCatalogEntry.h"
#include "library/placing/LibraryPlacing.h"
#include "objects/2DPictureShape.h"
#include "objects/PhotoObject.h"

namespace {

using namespace plan_program;
using namespace std::chrono_literals;

class View3DInputProgramTest : public PlanProgramTest {
protected:
    // 檢視 > 正交模式 > the preset's item.
    void ChoosePreset(char item) {
        Key('v', wxMOD_ALT);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
        Key('h');
        std::this_thread::sleep_for(200ms);
        DrainEvents();
        Key(item);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
    }

    // The window box of the object's world box, as the view projects it.
    wxRect ProjectedBox(const C3DObject& object) {
        const CBoundingBox3D box = object.GetWorldBoundingBox();
        int left = INT_MAX;
        int top = INT_MAX;
        int right = INT_MIN;
        int bottom = INT_MIN;
        for (int corner = 0; corner < 8; ++corner) {
            const POINT p = view->ProjectToWindow((corner & 1) != 0 ? box.maxX : box.minX,
                                                  (corner & 2) != 0 ? box.maxY : box.minY,
                                                  (corner & 4) != 0 ? box.maxZ : box.minZ);
            left = std::min(left, int(p.x));
            top = std::min(top, int(p.y));
            right = std::max(right, int(p.x));
            bottom = std::max(bottom, int(p.y));
        }
        return {wxPoint(left, top), wxPoint(right, bottom)};
    }

    // The point of a coarse grid over the 3D view nearest its centre where
    // the pick finds a wall that the view draws around that point.
    std::optional<wxPoint> FindWallInsideItsOutline() {
        const wxSize size = view->GetClientSize();
        std::optional<wxPoint> best;
        long bestDistance = 0;
        for (int y = 8; y < size.y - 8; y += 12) {
            for (int x = 8; x < size.x - 8; x += 12) {
                C3DObject* hit = view->PickObjectNoSelect(x, y);
                if (hit == nullptr || view->GetPicked().type != kWallObjectType ||
                    !ProjectedBox(*hit).Contains(x, y)) {
                    continue;
                }
                const long distance = long(x - size.x / 2) * (x - size.x / 2) +
                                      long(y - size.y / 2) * (y - size.y / 2);
                if (!best || distance < bestDistance) {
                    best = wxPoint(x, y);
                    bestDistance = distance;
                }
            }
        }
        view->RepaintNow();
        return best;
    }

    // A picture of the starter library placed in the middle of the room
    // facing the viewer, as the photo browser places it.
    CPhotoObject* PlacePicture() {
        std::filesystem::path picture;
        for (const auto& file : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(doc->GetProgramFolder()) / "STPicture")) {
            if (file.path().extension() == ".qvp") {
                picture = file.path();
                break;
            }
        }
        EXPECT_FALSE(picture.empty()) << "no picture in the library";
        PictureCatalogEntry entry;
        entry.filePath = picture.string();
        entry.name = picture.stem().string();
        entry.width = 160.0;
        entry.height = 120.0;
        LibraryDropPoint drop;
        drop.x = 260.0f;
        drop.z = -150.0f;
        drop.y = 60.0f;
        drop.centre = 1;
        CPhotoObject* photo = PlacePhotoEntry(*doc, entry, drop, {});
        DrainEvents();
        return photo;
    }
};

// In the isometric, front and top views a click on a wall selects the wall
// under the pointer, and the wall's menu reaches the face editor.
TEST_F(View3DInputProgramTest, AClickOnAWallInAnOrthographicViewSelectsItAndItsMenuWorks) {
    const struct {
        const char* name;
        char item;
    } presets[] = {{"東南等角", 's'}, {"前視", 'f'}, {"上視", 't'}};
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.name);
        ChoosePreset(preset.item);
        ASSERT_TRUE(view->IsOrthographic());
        const std::optional<wxPoint> wall = FindWallInsideItsOutline();
        ASSERT_TRUE(wall.has_value()) << "no wall in sight";
        Click(*wall);
        ASSERT_EQ(Scene().Selected(kWallObjectType).size(), 1u);
        const auto* selected = static_cast<C3DObject*>(Scene().Selected(kWallObjectType).front());
        EXPECT_TRUE(ProjectedBox(*selected).Contains(*wall));

        CWallObject* edited = nullptr;
        CScopedFaceEditor editor([&](CWallObject& face, int) {
            edited = &face;
            return FaceEditorAnswer::Cancel;
        });
        ASSERT_TRUE(ChooseFromContextMenu(*wall, context_menu::kWallItems));
        EXPECT_EQ(edited, selected);
        EXPECT_TRUE(messages.empty()) << Messages();
    }
}

// An orthographic preset moves the plan's camera marker, and the document's
// camera pose is the one the 3D view looks from.
TEST_F(View3DInputProgramTest, AnOrthographicPresetMovesThePlansCameraMarker) {
    plan->RedrawNow();
    DrainEvents();
    const wxImage before = LastDrawnPlan();
    ChoosePreset('s');  // 東南等角
    ASSERT_TRUE(view->IsOrthographic());
    const CameraPosition eye = view->GetCameraPosition();
    const CameraPlanPose& pose = doc->GetCameraPlanPose();
    EXPECT_NEAR(pose.x, eye.x, 1e-3);
    EXPECT_NEAR(pose.z, eye.z, 1e-3);
    EXPECT_NEAR(pose.heading, NormalizeRadians(kTwoPi - view->GetCameraHeading()), 1e-6);
    const wxImage shown = LastDrawnPlan();
    EXPECT_FALSE(SamePixels(before, shown)) << "the plan shows the marker where it was";
    // What the plan shows is what it draws afresh.
    EXPECT_TRUE(SamePixels(shown, PlanStep("south-east")));
}

// Show mode shows no selection: nothing stays selected, and Delete asks
// nothing and deletes nothing.
TEST_F(View3DInputProgramTest, ShowModeLeavesNothingSelectedForDeleteToTake) {
    const std::optional<wxPoint> model = FindOnScreen(kModelObjectType);
    ASSERT_TRUE(model.has_value()) << "no furniture in sight";
    Click(*model);
    ASSERT_EQ(Scene().Selected(kModelObjectType).size(), 1u);
    const std::size_t models = Count(kModelObjectType);

    Menu('m', 'w');  // 模式 > 切換至展示模式
    ASSERT_TRUE(view->IsInShowMode());
    for (int type = 0; type < CDesignScene::kTypeCount; ++type) {
        EXPECT_TRUE(Scene().Selected(type).empty()) << "type " << type;
    }
    for (CDesignObject* object : Scene().Objects(kModelObjectType)) {
        EXPECT_EQ(object->IsSelected(), 0);
    }
    answer = PromptAnswer::No;
    messages.clear();
    view->SetFocus();
    DrainEvents();
    Key(WXK_DELETE);
    EXPECT_TRUE(messages.empty()) << Messages();
    EXPECT_EQ(Count(kModelObjectType), models);
}

// A picture that faces the viewer turns as it is dragged; the plan shows its
// icon at the new angle at once.
TEST_F(View3DInputProgramTest, ADraggedPictureShowsItsTurnedIconInThePlanAtOnce) {
    CPhotoObject* photo = PlacePicture();
    ASSERT_NE(photo, nullptr) << Messages();
    // As its page's 「隨視點旋轉」 sets it.
    photo->SetFacingViewer(1);
    ASSERT_NE(photo->GetPlanIcon(), nullptr);
    view->RepaintNow();
    const std::optional<wxPoint> shown =
        FindOnScreen(kPhotoObjectType, [&](C3DObject& hit) { return &hit == photo; });
    ASSERT_TRUE(shown.has_value()) << "the picture is not in sight";
    const double angle = photo->GetPlanIcon()->GetAngle();

    Drag(*shown, *shown + wxPoint(view->GetClientSize().x / 4, 0));
    EXPECT_GT(std::abs(photo->GetPlanIcon()->GetAngle() - angle), 0.05)
        << "the picture did not turn";
    // Around the icon, what the plan shows is what it draws afresh.
    const C2DPictureShape& icon = *photo->GetPlanIcon();
    const int reach = int(std::hypot(double(icon.GetWidth()), double(icon.GetHeight())) / 2.0 /
                          CentimetresPerPixel()) +
                      2;
    const wxPoint centre = PlanPixel(CVector2D(photo->GetPosition().x, -photo->GetPosition().z));
    const wxRect around = wxRect(centre - wxPoint(reach, reach), wxSize(2 * reach, 2 * reach))
                              .Intersect(wxRect(wxPoint(0, 0), LastDrawnPlan().GetSize()));
    ASSERT_FALSE(around.IsEmpty());
    const wxImage drawn = LastDrawnPlan().GetSubImage(around);
    const wxImage fresh = PlanStep("dragged").GetSubImage(around);
    EXPECT_TRUE(SamePixels(drawn, fresh)) << "the plan shows the icon's old angle";
}

}  // namespace
