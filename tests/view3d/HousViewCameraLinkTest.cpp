/*
 * Checks that moving the 3D camera in the shown view also turns the photos and the background
 * picture in its scene. Photos made by AddPhoto and a background made with CreateBackgroundPhoto
 * are read back after MoveCamera, which sets the position and angles and then calls UpdateCamera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "ShownViewFixture.h"
#include "SmallBmp.h"
#include "document/PlanFacingAngle.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/PhotoObject.h"

namespace {

class HousViewCameraLinkTest : public ShownViewTest {
protected:
    // Each photo gets a mesh on the view's device before its flag, position and world matrix are
    // set and it joins the scene under the photo type.
    CPhotoObject* AddPhoto(const gfx::Vector3& at, int facingViewer) {
        auto* photo = new CPhotoObject();
        photo->SetDevice(m_view->GetEngine().GetDevice());
        EXPECT_NE(photo->BuildMesh(), 0);
        photo->SetFacingViewer(facingViewer);
        photo->SetPositionVector(at);
        photo->UpdateWorldMatrix();
        Scene().AddObjectIfAbsent(kPhotoObjectType, photo);
        return photo;
    }

    void MoveCamera(const gfx::Vector3& eye, double heading, double pitch) {
        m_view->SetCameraPosition(eye.x, eye.y, eye.z);
        m_view->SetCameraAngles(heading, pitch);
        m_view->UpdateCamera();
    }

    CDesignScene& Scene() { return *m_view->GetScene(); }
};

// Turned the same way: the angles may differ by whole turns.
void ExpectSameAngle(double actual, double expected) {
    // For example, -π/2 and 3π/2 both give sin -1 and cos 0, so they pass as the same angle.
    EXPECT_NEAR(std::sin(actual), std::sin(expected), 1e-4);
    EXPECT_NEAR(std::cos(actual), std::cos(expected), 1e-4);
}

}  // namespace

// The photos that face the viewer turn with every camera move (the others
// keep their heading), and the photos are ordered farthest first.
TEST_F(HousViewCameraLinkTest, MovingTheCameraTurnsAndOrdersThePhotos) {
    // From the eye at x 800, z 300, the facing photo is 800 away and the fixed one sqrt(800² +
    // 600²) = 1000 away, so the fixed one comes first.
    CPhotoObject* facing = AddPhoto({0.0f, 0.0f, 300.0f}, 1);
    CPhotoObject* fixed = AddPhoto({0.0f, 0.0f, 900.0f}, 0);
    const gfx::Vector3 eye{800.0f, 0.0f, 300.0f};

    MoveCamera(eye, 1.5 * std::numbers::pi, 0.0);
    ExpectSameAngle(facing->GetHeading(), PlanFacingAngle(facing->GetPosition(), eye));
    EXPECT_NE(std::sin(facing->GetHeading()), 0.0);
    // Only the facing photo turns; the fixed one's heading is still exactly 0.
    EXPECT_EQ(fixed->GetHeading(), 0.0);
    EXPECT_EQ(Scene().Objects(kPhotoObjectType), (std::vector<CDesignObject*>{fixed, facing}));

    // From z 2000 the facing photo is 1700 away and the fixed one 1100, so the order flips.
    const gfx::Vector3 beyond{0.0f, 0.0f, 2000.0f};
    MoveCamera(beyond, std::numbers::pi, 0.0);
    ExpectSameAngle(facing->GetHeading(), PlanFacingAngle(facing->GetPosition(), beyond));
    EXPECT_EQ(Scene().Objects(kPhotoObjectType), (std::vector<CDesignObject*>{facing, fixed}));
}

// The background picture turns against the camera and its texture scrolls
// with the heading.
TEST_F(HousViewCameraLinkTest, TheBackgroundPictureFollowsTheCamera) {
    // The background reads a real BMP written into the program folder.
    const std::filesystem::path file = m_programFolder.Path() / "sky.bmp";
    const std::vector<uint8_t> bytes = test_images::SmallBmp();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    Scene().CreateBackgroundPhoto({{0.0f, 0.0f, -500.0f}, {0.0f, 0.0f, 1.0f}, 15000.0f},
                                  file.string(), 2, 2);
    C3DObject* background = Scene().GetBackgroundPhoto();
    ASSERT_NE(background, nullptr);

    const double heading = std::numbers::pi / 2.0;
    const double pitch = 0.25;
    MoveCamera({100.0f, 50.0f, -200.0f}, heading, pitch);
    ExpectSameAngle(background->GetHeading(), -heading);
    ExpectSameAngle(background->GetElevation(), -pitch);
    // Heading π/2 is a quarter of a full turn, which matches the 0.25 texture offset.
    EXPECT_NEAR(background->GetMappingRecord(0).offsetU, 0.25f, 1e-5f);
}
