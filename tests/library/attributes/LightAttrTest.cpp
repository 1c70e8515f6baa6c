#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ColourChoice.h"
#include "foundation/DefaultLightPreset.h"
#include "foundation/DialogSeam.h"
#include "library/LightAttr.h"
#include "library/placing/PlacingFixture.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "support/RecordedMessages.h"

namespace {

using placing_test::PlacingTest;
using Field = CLightAttr1::Field;

class LightAttrTest : public PlacingTest {
protected:
    // A light added as the 3D view adds one.
    CLightObject& AddLight(gfx::LightType type) {
        auto light = std::make_unique<CLightObject>();
        light->SetDevice(target.device);
        light->SetNumber(static_cast<int>(scene->NextObjectId()));
        light->LightSettings() = GetDefaultPointLight().light;
        light->SetLightType(static_cast<int>(type));
        light->SetPositionVector({100.0f, 200.0f, -300.0f});
        light->UpdateLight();
        CLightObject* added = light.release();
        scene->AddObjectIfAbsent(kLightObjectType, added);
        return *added;
    }
};

TEST_F(LightAttrTest, ControlsFollowTheType) {
    struct Case {
        int row;
        bool range, direction, cone;
    };
    const Case cases[] = {{0, true, false, false}, {1, true, true, true}, {2, false, true, false}};
    CLightAttr1 page;
    page.SetLight(doc.get(), &AddLight(gfx::LightType::Point));
    page.Open();
    page.SetApplyAtOnce(false);
    for (const Case& c : cases) {
        page.TypeChosen(c.row);
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(page.IsEnabled(Field::X));
        EXPECT_EQ(page.IsEnabled(Field::Range), c.range);
        EXPECT_EQ(page.IsEnabled(Field::Heading), c.direction);
        EXPECT_EQ(page.IsEnabled(Field::Elevation), c.direction);
        EXPECT_EQ(page.IsEnabled(Field::Inner), c.cone);
        EXPECT_EQ(page.IsEnabled(Field::Falloff), c.cone);
    }
}

TEST_F(LightAttrTest, SpotBecomingDirectionalLosesSpecularAndAmbient) {
    CLightObject& light = AddLight(gfx::LightType::Spot);
    light.LightSettings().specular = {0.5f, 0.5f, 0.5f, 1.0f};
    light.LightSettings().ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    CLightAttr1 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    page.TypeChosen(2);
    EXPECT_EQ(light.GetLightType(), static_cast<int>(gfx::LightType::Directional));
    EXPECT_EQ(light.GetLight().specular.r, 0.0f);
    EXPECT_EQ(light.GetLight().ambient.a, 0.0f);
    EXPECT_NE(doc->GetDesignModified(), 0);

    CLightAttr2 colours;
    colours.SetLight(doc.get(), &light);
    colours.Open();
    EXPECT_FALSE(colours.AreAttenuationsEnabled());
}

TEST_F(LightAttrTest, PlaceAndDirectionReadAsPlanAndHeightAxes) {
    CLightObject& light = AddLight(gfx::LightType::Spot);
    CLightAttr1 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    EXPECT_EQ(page.Texts().x, "100.0");
    EXPECT_EQ(page.Texts().y, "300.0");
    EXPECT_EQ(page.Texts().z, "200.0");
    page.Texts().x = "10";
    page.Texts().y = "20";
    page.Texts().z = "30";
    page.Texts().elevation = "90";
    page.Texts().heading = "45";
    page.Texts().roll = "0";
    page.Texts().outer = "60";
    ASSERT_TRUE(page.Apply());
    EXPECT_FLOAT_EQ(light.GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(light.GetPosition().y, 30.0f);
    EXPECT_FLOAT_EQ(light.GetPosition().z, -20.0f);
    EXPECT_NEAR(light.GetElevation(), 1.5707963, 1e-5);
    EXPECT_NEAR(light.GetHeading(), 0.7853982, 1e-5);
    EXPECT_NEAR(light.GetLight().phi, 1.0471976f, 1e-5f);
    // The device light follows the placement.
    EXPECT_FLOAT_EQ(light.GetLight().position.x, 10.0f);
}

TEST_F(LightAttrTest, SpinsStepAndAnglesWrap) {
    struct Case {
        Field field;
        std::string LightPageTexts::*text;
        std::string start;
        int direction;
        std::string expected;
    };
    const Case cases[] = {
        {Field::Inner, &LightPageTexts::inner, "0", -1, "359"},
        {Field::Heading, &LightPageTexts::heading, "359.5", 1, "0.5"},
        {Field::Falloff, &LightPageTexts::falloff, "1", 1, "1.01"},
        {Field::Falloff, &LightPageTexts::falloff, "0", -1, "-0.01"},
        {Field::Range, &LightPageTexts::range, "5000", 1, "5001"},
        {Field::X, &LightPageTexts::x, "-0.5", -1, "-1.5"},
    };
    CLightAttr1 page;
    page.SetLight(doc.get(), &AddLight(gfx::LightType::Spot));
    page.Open();
    for (const Case& c : cases) {
        page.Texts().*c.text = c.start;
        page.Spin(c.field, c.direction);
        EXPECT_EQ(page.Texts().*c.text, c.expected) << c.start;
    }
}

TEST_F(LightAttrTest, BoxesAreChosenFromTheColours) {
    const gfx::ColorValue white{1, 1, 1, 1};
    const gfx::ColorValue grey{0.5f, 0.5f, 0.5f, 1};
    const gfx::ColorValue black{0, 0, 0, 1};
    struct Case {
        gfx::ColorValue ambient, diffuse, specular;
        bool a, d, s;
    };
    const Case cases[] = {
        {white, white, white, true, true, true},   {grey, white, grey, true, false, true},
        {black, white, black, false, true, false}, {black, white, white, false, true, true},
        {black, white, grey, false, true, false},  {grey, white, white, false, true, true},
        {grey, grey, white, true, true, false},
    };
    CLightObject& light = AddLight(gfx::LightType::Point);
    for (const Case& c : cases) {
        light.LightSettings().ambient = c.ambient;
        light.LightSettings().diffuse = c.diffuse;
        light.LightSettings().specular = c.specular;
        CLightAttr2 page;
        page.SetLight(doc.get(), &light);
        page.Open();
        EXPECT_EQ(page.IsChecked(CLightAttr2::kAmbient), c.a);
        EXPECT_EQ(page.IsChecked(CLightAttr2::kDiffuse), c.d);
        EXPECT_EQ(page.IsChecked(CLightAttr2::kSpecular), c.s);
    }
}

TEST_F(LightAttrTest, SyncedRedMovesGreenAndBlueOfEveryCheckedColour) {
    CLightObject& light = AddLight(gfx::LightType::Point);
    const gfx::ColorValue colour{100 / 255.0f, 250 / 255.0f, 5 / 255.0f, 1};
    light.LightSettings().ambient = light.LightSettings().diffuse = light.LightSettings().specular =
        colour;
    CLightAttr2 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    ASSERT_TRUE(page.GetSync());
    EXPECT_FALSE(page.IsSliderEnabled(CLightAttr2::kGreen));
    page.SliderMoved(CLightAttr2::kRed, 110);
    EXPECT_EQ(page.GetSlider(CLightAttr2::kGreen), 255);
    EXPECT_EQ(page.GetSlider(CLightAttr2::kBlue), 15);
    for (const gfx::ColorValue& applied :
         {light.GetLight().ambient, light.GetLight().diffuse, light.GetLight().specular}) {
        EXPECT_FLOAT_EQ(applied.r, 110 / 255.0f);
        EXPECT_FLOAT_EQ(applied.g, 1.0f);
        EXPECT_FLOAT_EQ(applied.b, 15 / 255.0f);
    }
}

TEST_F(LightAttrTest, ComponentOutsideTheRangeIsRefused) {
    CLightObject& light = AddLight(gfx::LightType::Point);
    CLightAttr2 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    const int red = page.GetSlider(CLightAttr2::kRed);
    RecordedMessages messages;
    for (const char* text : {"256", "-1", "300"}) {
        EXPECT_FALSE(page.EditCommitted(CLightAttr2::kRed, text)) << text;
        EXPECT_EQ(page.GetSlider(CLightAttr2::kRed), red);
    }
    EXPECT_EQ(messages.texts, std::vector<std::string>(3, "合法範圍為：(0 - 255)"));
    EXPECT_TRUE(page.EditCommitted(CLightAttr2::kRed, "abc"));
    EXPECT_EQ(page.GetSlider(CLightAttr2::kRed), 0);
}

TEST_F(LightAttrTest, AttenuationShowsScaledAndStoresTyped) {
    CLightObject& light = AddLight(gfx::LightType::Point);
    light.LightSettings().attenuation0 = 1.0f;
    light.LightSettings().attenuation1 = 0.002f;
    light.LightSettings().attenuation2 = 0.0f;
    CLightAttr2 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    EXPECT_EQ(page.GetAttenuationText(CLightAttr2::kConstant), "10");
    EXPECT_EQ(page.GetAttenuationText(CLightAttr2::kLinear), "2");
    page.AttenuationCommitted(CLightAttr2::kConstant, "5");
    EXPECT_FLOAT_EQ(light.GetLight().attenuation0, 0.5f);
    page.SpinAttenuation(CLightAttr2::kQuadratic, 1);
    EXPECT_FLOAT_EQ(light.GetLight().attenuation2, 0.00001f);
}

TEST_F(LightAttrTest, SwatchColourGoesToEveryCheckedColour) {
    CLightObject& light = AddLight(gfx::LightType::Point);
    light.LightSettings().ambient = light.LightSettings().diffuse =
        light.LightSettings().specular = {1, 1, 1, 1};
    CLightAttr2 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    page.SetChecked(CLightAttr2::kSpecular, false);
    CScopedDialogRunner<ColourChoice> answer([](ColourChoice& choice) {
        choice.colour = draw::Rgb(51, 102, 204);
        return true;
    });
    page.ChooseSwatch(CLightAttr2::kAmbient);
    EXPECT_FLOAT_EQ(light.GetLight().diffuse.g, 102 / 255.0f);
    EXPECT_FLOAT_EQ(light.GetLight().ambient.b, 204 / 255.0f);
    EXPECT_FLOAT_EQ(light.GetLight().specular.r, 1.0f);
    EXPECT_EQ(page.GetSlider(CLightAttr2::kRed), 51);
}

}  // namespace
