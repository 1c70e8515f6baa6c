// Lights added, pasted and deleted in the running program, then undone and
// redone with the keys: a light back in the design shines as it did.

#include <cstdlib>

#include "RoomProgramFixture.h"
#include "objects/LightObject.h"

namespace {

using namespace room_program;

// Pixels of two frames of one size that differ by more than a rounding's
// worth in some channel.
int DifferingPixels(const wxImage& a, const wxImage& b) {
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) {
        ADD_FAILURE() << "frames of different sizes";
        return a.GetWidth() * a.GetHeight();
    }
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    int differing = 0;
    for (int pixel = 0; pixel < a.GetWidth() * a.GetHeight(); ++pixel, p += 3, q += 3) {
        for (int channel = 0; channel < 3; ++channel) {
            if (std::abs(p[channel] - q[channel]) > 4) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

class LightHistoryProgramTest : public RoomProgramTest {
protected:
    bool IsLit(const CLightObject& light) {
        bool on = false;
        EXPECT_EQ(view->GetEngine().GetDevice()->GetLightEnable(
                      static_cast<uint32_t>(light.GetNumber()), &on),
                  gfx::kOk);
        return on;
    }

    // The frame after a step matches the lit frame but for a few edge
    // pixels; the frame without the light differs from it widely.
    void ExpectShinesAsIn(const wxImage& lit, const std::string& step) {
        const wxImage frame = Step(step);
        EXPECT_LE(DifferingPixels(frame, lit), lit.GetWidth() * lit.GetHeight() / 1000)
            << "the room is not lit as it was";
    }

    void ExpectDark(const wxImage& lit, const std::string& step) {
        const wxImage frame = Step(step);
        EXPECT_GE(DifferingPixels(frame, lit), lit.GetWidth() * lit.GetHeight() / 50)
            << "the room is lit without the light";
    }

    // 編輯 > 3D-新增光源: a light ahead of the camera.
    CLightObject& AddLight() {
        const std::size_t lights = Count(kLightObjectType);
        Menu('e', 'l');
        EXPECT_EQ(Count(kLightObjectType), lights + 1) << Messages();
        return *static_cast<CLightObject*>(Scene().Objects(kLightObjectType).back());
    }

    void SelectByClick(const C3DObject& object) {
        const std::optional<wxPoint> point =
            FindOnScreen(object.GetType(), [&](C3DObject& hit) { return &hit == &object; });
        ASSERT_TRUE(point.has_value()) << "not in sight";
        Click(*point);
        ASSERT_EQ(Scene().Selected(object.GetType()).size(), 1u);
        ASSERT_EQ(Scene().Selected(object.GetType()).front(), &object);
    }
};

TEST_F(LightHistoryProgramTest, AnAddedLightRedoneOrItsDeletionUndoneLightsTheRoomAsBefore) {
    const std::size_t lights = Count(kLightObjectType);
    CLightObject& light = AddLight();
    ASSERT_TRUE(IsLit(light));
    const wxImage lit = Step("added");

    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(Count(kLightObjectType), lights);
    EXPECT_FALSE(IsLit(light));
    ExpectDark(lit, "add-undone");

    Key('y', wxMOD_CONTROL);
    ASSERT_EQ(Count(kLightObjectType), lights + 1);
    EXPECT_TRUE(IsLit(light));
    ExpectShinesAsIn(lit, "add-redone");

    // Deleting the light, then undoing the deletion and redoing it.
    ASSERT_NO_FATAL_FAILURE(SelectByClick(light));
    Key(WXK_DELETE);
    ASSERT_EQ(Count(kLightObjectType), lights) << Messages();
    EXPECT_FALSE(IsLit(light));
    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(Count(kLightObjectType), lights + 1);
    EXPECT_TRUE(IsLit(light));
    ExpectShinesAsIn(lit, "delete-undone");
    Key('y', wxMOD_CONTROL);
    ASSERT_EQ(Count(kLightObjectType), lights);
    EXPECT_FALSE(IsLit(light));
    ExpectDark(lit, "delete-redone");
}

TEST_F(LightHistoryProgramTest, APastedLightRedoneLightsTheRoomAsBefore) {
    CLightObject& light = AddLight();
    ASSERT_NO_FATAL_FAILURE(SelectByClick(light));
    const std::size_t lights = Count(kLightObjectType);
    Key('c', wxMOD_CONTROL);
    Key('v', wxMOD_CONTROL);
    ASSERT_EQ(Count(kLightObjectType), lights + 1);
    auto& pasted = *static_cast<CLightObject*>(Scene().Objects(kLightObjectType).back());
    ASSERT_NE(&pasted, &light);
    ASSERT_TRUE(IsLit(pasted));
    // The pasted light is selected, which undo and redo leave it not: a
    // click on the floor leaves the same selection either way.
    const std::optional<wxPoint> floor = FindOnScreen(kFloorObjectType);
    ASSERT_TRUE(floor.has_value());
    Click(*floor);
    ASSERT_TRUE(Scene().Selected(kLightObjectType).empty());
    const wxImage lit = Step("pasted");

    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(Count(kLightObjectType), lights);
    EXPECT_FALSE(IsLit(pasted));
    EXPECT_TRUE(IsLit(light));

    Key('y', wxMOD_CONTROL);
    ASSERT_EQ(Count(kLightObjectType), lights + 1);
    EXPECT_TRUE(IsLit(pasted));
    ExpectShinesAsIn(lit, "paste-redone");
}

}  // namespace
