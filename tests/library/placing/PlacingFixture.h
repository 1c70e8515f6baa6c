/*
 * Gives placing tests a SceneTest whose scene renders through a real offscreen graphics device, so
 * objects can create textures. Each test gets a fresh copy of the starter library in its program
 * folder. Helpers find catalogue entries, write picture files, list the scene's models and photos,
 * and build drop points. The EGL context is created once and kept in static members. Each SetUp
 * then makes its own adapter and device from that context. TearDown clears the scene and detaches
 * the render target before the base teardown, and only then drops the device.
 */
#pragma once

// A document with a scene on an offscreen EGL device, in a program folder
// holding a copy of the generated starter library, and the catalogue
// entries scanned from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "document/LibraryBrowserLink.h"
#include "library/ModelCatalogEntry.h"
#include "library/ModelDatabase.h"
#include "library/PictureCatalogEntry.h"
#include "objects/LibraryCatalog.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/PhotoObject.h"
#include "platform/gfx/Adapter.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/EglOffscreenContext.h"
#include "support/ModelCatalogueEntry.h"
#include "support/SolidBmp.h"

namespace placing_test {

// The path is fixed at build time by a macro.
inline const std::filesystem::path kStarterLibrary = VELMORA_BUILD_STARTER_LIBRARY_DIR;

// The scene renders for this: the offscreen device and the camera's eye.
class FakeRenderTarget : public ISceneRenderTarget {
public:
    // The device is null until SetUp points it at the test's device.
    gfx::Device* GetDevice() const override { return device; }
    void SetDefaultRenderStates() override {}
    void DrawGrid() override {}
    bool IsOrthographic() const override { return false; }
    float GetEyeHeight() const override { return eyeHeight; }

    gfx::Device* device = nullptr;
    // The default eye height of 150 matches the y of the eye position SetUp gives view3D.
    float eyeHeight = 150.0f;
};

// A 24-bit .bmp of the size, one colour throughout.
inline void WriteBmp(const std::filesystem::path& path, int32_t width, int32_t height) {
    WriteSolidBmp(path, width, height);
}

class PlacingTest : public SceneTest {
protected:
    static void SetUpTestSuite() {
        // The context is made only if no earlier suite made one. On failure it stays null with the
        // reason in s_error, so every SetUp stops at its assertion and shows the reason; the next
        // suite tries again.
        if (!s_context) {
            s_context = gfx::EglOffscreenContext::Create(32, 32, &s_error);
        }
    }

    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(s_context) << s_error;
        // Adapter and device are made per test, always from the one shared context, which also
        // serves as the device window.
        m_adapter = gfx::Adapter::Create(*s_context);
        ASSERT_TRUE(m_adapter);
        gfx::PresentParameters params;
        params.backBufferWidth = 32;
        params.backBufferHeight = 32;
        // A 32 by 32 back buffer is enough, since nothing is shown on screen.
        params.backBufferFormat = gfx::Format::A8R8G8B8;
        params.deviceWindow = s_context.get();
        ASSERT_EQ(gfx::kOk, m_adapter->CreateDevice(gfx::DeviceType::Hal, s_context.get(),
                                                    gfx::kCreateHardwareVertexProcessing, &params,
                                                    &m_device));
        target.device = m_device.get();
        scene->SetRenderTarget(&target);
        // The camera is placed off the origin at the same height as the target's eye, looking
        // along heading 0.
        view3D.eye = {1000.0f, 150.0f, -1000.0f};
        view3D.heading = 0.0;
        // The copy runs after SceneTest::SetUp, which supplies PathOf, and it copies the library
        // tree recursively into the program folder.
        std::filesystem::copy(kStarterLibrary, PathOf(""),
                              std::filesystem::copy_options::recursive);
    }

    void TearDown() override {
        // The objects release their textures while the device still exists.
        scene->ClearScene();
        // target is a member of the fixture, so the scene is detached from it before teardown goes
        // on.
        scene->SetRenderTarget(nullptr);
        SceneTest::TearDown();
        // The device goes after the base teardown; the adapter lives until the fixture itself is
        // destroyed.
        m_device.reset();
    }

    // The catalogue's entry of a model file of the starter library.
    ModelCatalogEntry ModelEntry(const std::string& fileName) {
        // The entry is found by file name under the document's program and model folders.
        return FindModelCatalogueEntry(doc->GetProgramFolder(), doc->GetModelFolder(), fileName);
    }

    // A picture entry of a file written into the picture folder.
    PictureCatalogEntry PictureEntry(const std::string& relative, int width, int height) {
        PictureCatalogEntry entry;
        // The file goes under STPicture. The entry's name is the stem of the relative path, so
        // "wood/oak.bmp" gets the name "oak". The bitmap is written at the given size.
        entry.filePath = PathOf("STPicture/" + relative).string();
        entry.name = std::filesystem::path(relative).stem().string();
        WriteBmp(entry.filePath, width, height);
        return entry;
    }

    static void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
        // Parent folders are created first, so nested paths can be written.
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path, bytes);
    }

    std::vector<CModelObject*> Models() {
        std::vector<CModelObject*> models;
        for (CDesignObject* object : scene->Objects(kModelObjectType)) {
            // The static_cast relies on every object listed under kModelObjectType being a
            // CModelObject; the photo list relies on the same for kPhotoObjectType.
            models.push_back(static_cast<CModelObject*>(object));
        }
        return models;
    }
    std::vector<CPhotoObject*> Photos() {
        std::vector<CPhotoObject*> photos;
        for (CDesignObject* object : scene->Objects(kPhotoObjectType)) {
            photos.push_back(static_cast<CPhotoObject*>(object));
        }
        return photos;
    }

    // The parameters come in the order x, z, y, then centre.
    static LibraryDropPoint Drop(float x, float z, float y, int centre) {
        LibraryDropPoint drop;
        drop.x = x;
        drop.z = z;
        drop.y = y;
        drop.centre = centre;
        return drop;
    }

    FakeRenderTarget target;
    // These are inline static members, so every test in the process shares the one context and the
    // one error text.
    inline static std::unique_ptr<gfx::EglOffscreenContext> s_context;
    inline static std::string s_error;
    std::unique_ptr<gfx::Adapter> m_adapter;
    std::unique_ptr<gfx::Device> m_device;
};

}  // namespace placing_test
