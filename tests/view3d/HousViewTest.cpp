#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SceneServices.h"
#include "objects/Test3DObject.h"
#include "platform/draw/DrawTypes.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/DeviceCallLog.h"
#include "platform/gfx/VertexBuffer.h"
#include "support/TempFolder.h"
#include "view3d/HousView.h"

namespace {

// The first paint on screen sets up the device; asks for paints until it
// has, or a long while has passed.
void WaitForTheFirstPaint(CHousView& view) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (view.GetEngine().GetDevice() == nullptr && std::chrono::steady_clock::now() < deadline) {
        view.Refresh();
        wxTheApp->Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Pixels of the yellow the tests give the 3D grid, in 32-bit BGRA pixels.
int CountYellowPixels(const std::vector<uint8_t>& pixels) {
    int yellow = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int b = pixels[i], g = pixels[i + 1], r = pixels[i + 2];
        if (r > 200 && g > 200 && b < 60) {
            ++yellow;
        }
    }
    return yellow;
}

// A view of doc in a shown 640 x 480 frame, painted once; the frame is
// the caller's to destroy.
CHousView* ShowViewInFrame(CHousDoc& doc, wxFrame*& frame) {
    frame = new wxFrame(nullptr, wxID_ANY, "3D", wxDefaultPosition, wxSize(640, 480));
    auto* view = new CHousView(frame, &doc);
    frame->Show();
    WaitForTheFirstPaint(*view);
    return view;
}

TEST(HousView, PaintsTheGridIntoItsBackBuffer) {
    const TempFolder programFolder;
    SetProgramFolder(programFolder.Path());
    CHousDoc doc;
    doc.Settings().grid3DColor = draw::Rgb(255, 255, 0);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "3D", wxDefaultPosition, wxSize(640, 480));
    auto* view = new CHousView(frame, &doc);
    EXPECT_EQ(doc.Get3DView(), view);
    CDesignScene* scene = view->GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(g_pCurrentScene, scene);
    frame->Show();

    // The first paint on screen sets up the device and draws.
    WaitForTheFirstPaint(*view);
    gfx::Device* device = view->GetEngine().GetDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(g_pD3DDevice, device);
    EXPECT_EQ(scene->GetDocument(), &doc);
    EXPECT_NE(view->GetOverlayLineBuffer(), nullptr);
    EXPECT_NE(view->GetOverlayShapeBuffer(), nullptr);
    doc.UpdateAllViews(2100);

    std::vector<uint8_t> pixels;
    ASSERT_EQ(gfx::kOk, device->GetBackBufferPixels(&pixels));
    EXPECT_GT(CountYellowPixels(pixels), 1000);

    // Closing the design empties the view's scene.
    scene->AddObjectIfAbsent(kModelObjectType, new CTest3DObject(kModelObjectType));
    view->ClearDesign();
    EXPECT_TRUE(scene->Objects(kModelObjectType).empty());

    frame->Destroy();
    wxTheApp->Yield();
    EXPECT_EQ(doc.Get3DView(), nullptr);
    EXPECT_EQ(g_pD3DDevice, nullptr);
    EXPECT_EQ(g_pCurrentScene, nullptr);
}

// Paints that come one after another before the view gets to draw, as a
// window being shown and laid out sends them, draw one frame.
TEST(HousView, PaintsInARowDrawOneFrame) {
    const TempFolder programFolder;
    SetProgramFolder(programFolder.Path());
    CHousDoc doc;
    wxFrame* frame = nullptr;
    CHousView* view = ShowViewInFrame(doc, frame);
    gfx::Device* device = view->GetEngine().GetDevice();
    ASSERT_NE(device, nullptr);
    wxTheApp->Yield();

    gfx::DeviceCallLog log;
    device->SetCallLog(&log);
    for (int paint = 0; paint < 3; ++paint) {
        view->Refresh();
        view->Update();
    }
    wxTheApp->Yield();
    device->SetCallLog(nullptr);
    // Each frame sets the view's projection once.
    const auto frames = std::count(log.begin(), log.end(),
                                   gfx::DeviceCall::Transform(gfx::TransformType::Projection));
    EXPECT_EQ(frames, 1);

    frame->Destroy();
    wxTheApp->Yield();
}

// The hardware switch on the real canvas: the view, its grid and its
// objects move to a device of the other vertex processing, which draws the
// same grid.
TEST(HousView, MovesToANewDeviceOfTheOtherVertexProcessing) {
    const TempFolder programFolder;
    SetProgramFolder(programFolder.Path());
    CHousDoc doc;
    doc.Settings().grid3DColor = draw::Rgb(255, 255, 0);
    wxFrame* frame = nullptr;
    CHousView* view = ShowViewInFrame(doc, frame);
    gfx::Device* old = view->GetEngine().GetDevice();
    ASSERT_NE(old, nullptr);
    auto* box = new CTest3DObject(kModelObjectType);
    box->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
    box->SetDevice(old);
    view->GetScene()->AddObjectIfAbsent(kModelObjectType, box);

    doc.Settings().hardware = doc.Settings().hardware == 64 ? 32 : 64;
    ASSERT_TRUE(view->MoveToNewDevice());
    gfx::Device* device = view->GetEngine().GetDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(g_pD3DDevice, device);
    EXPECT_EQ(box->GetDevice(), device);
    EXPECT_EQ(view->GetOverlayLineBuffer()->GetDevice(), device);
    ASSERT_NE(view->GetEngine().GetGridBuffer(), nullptr);
    EXPECT_EQ(view->GetEngine().GetGridBuffer()->GetDevice(), device);

    doc.UpdateAllViews(2100);
    std::vector<uint8_t> pixels;
    ASSERT_EQ(gfx::kOk, device->GetBackBufferPixels(&pixels));
    EXPECT_GT(CountYellowPixels(pixels), 1000);
    frame->Destroy();
    wxTheApp->Yield();
}

}  // namespace
