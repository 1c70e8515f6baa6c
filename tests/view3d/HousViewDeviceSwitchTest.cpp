#include <gtest/gtest.h>

#include "ShownViewFixture.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/gfx/Device.h"

namespace {

class HousViewDeviceSwitchTest : public ShownViewTest {
protected:
    // A light placed ahead of an eye at x, so that each one finds a free
    // place.
    CLightObject* AddLightAhead(float x) {
        m_view->SetCameraPosition(x, 0, -500);
        m_view->UpdateCamera();
        m_view->OnAddLight();
        return static_cast<CLightObject*>(Scene().Objects(kLightObjectType).back());
    }

    // What the hardware switch does to the view; the old device is freed.
    gfx::Device* SwitchHardware() {
        HousSettings& settings = m_doc.Settings();
        settings.hardware = settings.hardware == 64 ? 32 : 64;
        EXPECT_TRUE(m_view->MoveToNewDevice());
        return m_view->GetEngine().GetDevice();
    }

    CDesignScene& Scene() { return *m_view->GetScene(); }
};

// A deleted light and a light added and undone are kept by the history
// alone. Through two switches they must let go of each device as it goes,
// so that emptying the history afterwards, as the switch command does,
// reaches no freed device; the light in the design moves along and stays
// on.
TEST_F(HousViewDeviceSwitchTest, LightsKeptByTheHistoryLetGoOfEachFreedDevice) {
    CLightObject* kept = AddLightAhead(0);
    CLightObject* deleted = AddLightAhead(200);
    Scene().SelectObject(kLightObjectType, deleted);
    ASSERT_EQ(Scene().DeleteSelectedObjects(true, true, kLightObjectType), 1);
    ASSERT_EQ(Scene().Objects(kLightObjectType).size(), 1u);

    gfx::Device* device = SwitchHardware();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(kept->GetDevice(), device);
    EXPECT_EQ(deleted->GetDevice(), nullptr);

    CLightObject* undone = AddLightAhead(400);
    EXPECT_EQ(undone->GetDevice(), device);
    m_doc.Undo();
    ASSERT_EQ(Scene().Objects(kLightObjectType).size(), 1u);

    device = SwitchHardware();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(kept->GetDevice(), device);
    EXPECT_EQ(deleted->GetDevice(), nullptr);
    EXPECT_EQ(undone->GetDevice(), nullptr);

    for (int list = 0; list < 4; ++list) {
        m_doc.ClearHistoryList(list);
    }
    bool on = false;
    ASSERT_EQ(device->GetLightEnable(static_cast<uint32_t>(kept->GetNumber()), &on), gfx::kOk);
    EXPECT_TRUE(on);
    m_doc.UpdateAllViews(2100);
}

}  // namespace
