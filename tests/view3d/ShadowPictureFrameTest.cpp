#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FrameFixture.h"
#include "document/DocumentFixture.h"
#include "document/DropPlacementRules.h"
#include "library/ModelDatabase.h"
#include "library/PictureCatalogEntry.h"
#include "library/placing/LibraryPlacing.h"
#include "objects/MaterialFileReader.h"
#include "objects/PhotoObject.h"
#include "platform/gfx/MatrixMath.h"
#include "support/SolidBmp.h"
#include "view3d/HousViewDesignFile.h"

namespace {

const std::filesystem::path kStarterLibrary = VELMORA_BUILD_STARTER_LIBRARY_DIR;
const std::filesystem::path kShadowPicture =
    std::filesystem::path("STPicture") / "A02陰影圖" / "A0201001.qvp";

// The 1024 x 768 back buffer.
struct Frame {
    std::vector<uint8_t> pixels;

    [[nodiscard]] Rgb At(const POINT& point) const {
        const size_t at = (static_cast<size_t>(point.y) * 1024 + static_cast<size_t>(point.x)) * 4;
        return {pixels[at + 2], pixels[at + 1], pixels[at]};
    }
};

// The starter library's shadow picture in the program folder, the view's
// design files, and a camera looking down on where the 3D view's shadow
// command lays the picture under a model of 100 x 60 x 80 at the origin.
class ShadowPictureFrameTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        // One grid line far off: the ground under the picture is plain.
        doc->Settings().length = 600;
        doc->Settings().width = 600;
        doc->Settings().gridGap = 600;
        renderer->OnSize(kWindowWidth, kWindowHeight);
        m_view.scene = &renderer->GetScene();
        doc->Attach3DView(&m_view);
        designFile = std::make_unique<CHousViewDesignFile>(*doc, *renderer);
        const std::filesystem::path picture = PathOf(kShadowPicture.string());
        std::filesystem::create_directories(picture.parent_path());
        std::filesystem::copy_file(kStarterLibrary / kShadowPicture, picture);

        drop_placement::ModelShape model;
        model.width = 100.0f;
        model.depth = 60.0f;
        model.height = 80.0f;
        layout = drop_placement::LayoutShadowPicture(model, false);
        drop.x = layout.drop.x;
        drop.z = layout.drop.z;
        drop.y = layout.drop.y;
        drop.centre = 1;
    }
    void TearDown() override {
        designFile.reset();
        doc->Attach3DView(nullptr);
        SceneFrameTest::TearDown();
    }

    // The catalogue entry the shadow command reads from the picture file.
    PictureCatalogEntry ShadowEntry() {
        PictureCatalogEntry entry;
        entry.filePath = PathOf(kShadowPicture.string()).string();
        const std::optional<int> kind = MaterialFileKindOf(entry.filePath);
        EXPECT_TRUE(kind.has_value());
        EXPECT_TRUE(LoadMaterialFile(entry.filePath, entry.material, kind.value_or(0), true));
        CModelDatabase::FillPictureEntry(entry.material, entry);
        return entry;
    }

    // Flat on the ground under the model's front, 1.4 times its width and
    // depth, as the shadow command lays a picture it placed.
    void LayUnderTheModel(CPhotoObject& picture) const {
        const std::array<float, 3>& extent = picture.GetExtent();
        picture.SetScale(drop_placement::ScaleForSize(layout.width, extent[0]),
                         drop_placement::ScaleForSize(layout.height, extent[2]),
                         picture.GetScale()[2]);
        picture.SetRotation(layout.heading, layout.elevation, layout.roll);
        picture.UpdateWorldMatrix();
    }

    Frame RenderFromAbove() {
        CHousViewCamera& camera = renderer->GetCamera();
        camera.SetCameraAngles(0.0, 1.2);
        camera.SetCameraPosition({layout.drop.x, 250.0f, layout.drop.z - 60.0f});
        camera.UpdateCamera();
        Frame frame;
        EXPECT_TRUE(renderer->RenderFrame());
        EXPECT_EQ(gfx::kOk, renderer->GetEngine().GetDevice()->GetBackBufferPixels(&frame.pixels));
        return frame;
    }

    // Where a point of the picture's own square (u across, v down, 0 to 1)
    // lands in the back buffer.
    POINT BackBufferPointOf(const CPhotoObject& picture, float u, float v) const {
        const gfx::Vector3 world =
            gfx::Vec3TransformCoord({u - 0.5f, 1.0f - v, 0.0f}, picture.GetWorldMatrix());
        const POINT window = renderer->GetCamera().ProjectToWindow(world.x, world.y, world.z);
        return {window.x * kScale, window.y * kScale};
    }

    // The picture shades the ground softly: dark in its middle, nothing in
    // its black corners. Saved, cleared and opened again, the frame is the
    // same.
    void ExpectSoftAndTheSameAfterSaveAndReopen(const CPhotoObject& picture) {
        const Frame before = RenderFromAbove();
        const Rgb ground = before.At(BackBufferPointOf(picture, -0.2f, 0.5f));
        EXPECT_GT(Distance(before.At(BackBufferPointOf(picture, 0.5f, 0.5f)), ground), 60);
        for (const auto& [u, v] : {std::pair{0.05f, 0.05f}, std::pair{0.95f, 0.95f}}) {
            EXPECT_LE(Distance(before.At(BackBufferPointOf(picture, u, v)), ground), 2)
                << "corner " << u << ", " << v;
        }

        chosenFile = PathOf("shadow.dg6").string();
        ASSERT_TRUE(designFile->SaveDesign(0));
        renderer->GetScene().ClearScene();
        renderer->GetScene().DeletePlanShapes();
        ASSERT_TRUE(designFile->LoadDesign(*chosenFile, false));
        EXPECT_EQ(messages, std::vector<std::string>{});
        ASSERT_EQ(renderer->GetScene().Objects(kPhotoObjectType).size(), 1u);
        const Frame after = RenderFromAbove();

        int farthest = 0;
        int differing = 0;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                const int distance = Distance(before.At({x, y}), after.At({x, y}));
                farthest = std::max(farthest, distance);
                differing += distance > 2 ? 1 : 0;
            }
        }
        EXPECT_LE(farthest, 2) << differing << " pixels differ";
    }

    Fake3DView m_view;
    std::unique_ptr<CHousViewDesignFile> designFile;
    drop_placement::ShadowPictureLayout layout;
    LibraryDropPoint drop;
};

TEST_F(ShadowPictureFrameTest, APlacedShadowPictureLooksTheSameAfterSaveAndReopen) {
    CPhotoObject* picture = PlacePhotoEntry(*doc, ShadowEntry(), drop, LibraryPlacingOptions{});
    ASSERT_NE(picture, nullptr);
    LayUnderTheModel(*picture);
    ExpectSoftAndTheSameAfterSaveAndReopen(*picture);
}

// A photo that keeps its size takes the shadow picture in place of its own.
TEST_F(ShadowPictureFrameTest, AShadowPictureSwappedIntoAPhotoLooksTheSameAfterSaveAndReopen) {
    PictureCatalogEntry poster;
    poster.filePath = PathOf("STPicture/海報/poster.bmp").string();
    poster.name = "poster";
    std::filesystem::create_directories(PathOf("STPicture/海報"));
    WriteSolidBmp(poster.filePath, 160, 120);
    CPhotoObject* photo = PlacePhotoEntry(*doc, poster, drop, LibraryPlacingOptions{});
    ASSERT_NE(photo, nullptr);
    CDesignScene& scene = renderer->GetScene();
    scene.SelectObject(kPhotoObjectType, photo);
    LibraryPlacingOptions keepSize;
    keepSize.mode = 1;
    keepSize.keepSize = true;
    ASSERT_EQ(PlacePhotoEntry(*doc, ShadowEntry(), drop, keepSize), photo);
    ASSERT_EQ(photo->GetMapKind(), 2);
    // A selected photo would draw its box before the save and not after.
    scene.DeselectObject(kPhotoObjectType, photo);
    LayUnderTheModel(*photo);
    ExpectSoftAndTheSameAfterSaveAndReopen(*photo);
}

}  // namespace
