/*
 * Tests the two pages of a light's attribute sheet, CLightAttr1 for type, place and direction and
 * CLightAttr2 for colours and attenuations, over lights added to a PlacingTest scene. Each page is
 * given the document and the light with SetLight, then Open reads the light into the page's texts,
 * sliders and check boxes. The tests call the page's entry points, such as TypeChosen, Spin,
 * SliderMoved, EditCommitted, Apply and Restore, directly. Results are read from the light, the
 * render device's copy of it, the page's controls and the document's undo history; the last tests
 * check how both pages share that history.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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
using LightField = CLightAttr1::Field;

class LightAttrTest : public PlacingTest {
protected:
    // A light added as the 3D view adds one.
    CLightObject& AddLight(gfx::LightType type) {
        auto light = std::make_unique<CLightObject>();
        // The light gets the target's device, so UpdateLight puts it on the device, where a later
        // test reads it back by number.
        light->SetDevice(target.device);
        light->SetNumber(static_cast<int>(scene->NextObjectId()));
        // The default point light's settings are taken first; the requested type then overrides
        // the type alone.
        light->LightSettings() = GetDefaultPointLight().light;
        light->SetLightType(static_cast<int>(type));
        light->SetPositionVector({100.0f, 200.0f, -300.0f});
        light->UpdateLight();
        // Ownership passes to the scene; the returned reference stays valid while the scene holds
        // the light.
        CLightObject* added = light.release();
        scene->AddObjectIfAbsent(kLightObjectType, added);
        return *added;
    }
};

// Both pages of a light's sheet, open on the light.
struct OpenLightPages {
    OpenLightPages(CHousDoc* document, CLightObject& light) {
        // Each page gets the light before Open. Both pages work on the same light and the same
        // document history.
        place.SetLight(document, &light);
        place.Open();
        colours.SetLight(document, &light);
        colours.Open();
    }
    CLightAttr1 place;
    CLightAttr2 colours;
};

TEST_F(LightAttrTest, ControlsFollowTheType) {
    struct Case {
        int row;
        bool range, direction, cone;
    };
    // Row 0 enables range only, row 1 enables range, direction and cone, and row 2 enables
    // direction only. Row 2 is the directional type, as the next test shows.
    const Case cases[] = {{0, true, false, false}, {1, true, true, true}, {2, false, true, false}};
    CLightAttr1 page;
    page.SetLight(doc.get(), &AddLight(gfx::LightType::Point));
    page.Open();
    // Apply-at-once is turned off before the type is chosen row by row.
    page.SetApplyAtOnce(false);
    for (const Case& c : cases) {
        page.TypeChosen(c.row);
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(page.IsEnabled(LightField::X));
        EXPECT_EQ(page.IsEnabled(LightField::Range), c.range);
        EXPECT_EQ(page.IsEnabled(LightField::Heading), c.direction);
        EXPECT_EQ(page.IsEnabled(LightField::Elevation), c.direction);
        EXPECT_EQ(page.IsEnabled(LightField::Inner), c.cone);
        EXPECT_EQ(page.IsEnabled(LightField::Falloff), c.cone);
    }
}

TEST_F(LightAttrTest, SpotBecomingDirectionalLosesSpecularAndAmbient) {
    CLightObject& light = AddLight(gfx::LightType::Spot);
    light.LightSettings().specular = {0.5f, 0.5f, 0.5f, 1.0f};
    light.LightSettings().ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    CLightAttr1 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    // Choosing row 2 makes the spot light directional and zeroes its specular and ambient colours;
    // one component of each is checked.
    page.TypeChosen(2);
    EXPECT_EQ(light.GetLightType(), static_cast<int>(gfx::LightType::Directional));
    EXPECT_EQ(light.GetLight().specular.r, 0.0f);
    EXPECT_EQ(light.GetLight().ambient.a, 0.0f);
    EXPECT_NE(doc->GetDesignModified(), 0);

    CLightAttr2 colours;
    colours.SetLight(doc.get(), &light);
    colours.Open();
    // A colour page opened on the now directional light has its attenuation controls disabled.
    EXPECT_FALSE(colours.AreAttenuationsEnabled());
}

TEST_F(LightAttrTest, PlaceAndDirectionReadAsPlanAndHeightAxes) {
    CLightObject& light = AddLight(gfx::LightType::Spot);
    CLightAttr1 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    // The page shows plan axes. x is position.x, y is -position.z and z is the height position.y,
    // so (100, 200, -300) reads "100.0", "300.0", "200.0".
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
    // Typed y 20 becomes position.z -20, and typed z 30 becomes the height 30.
    EXPECT_FLOAT_EQ(light.GetPosition().y, 30.0f);
    EXPECT_FLOAT_EQ(light.GetPosition().z, -20.0f);
    // Angles are typed in degrees and stored in radians: elevation 90 becomes π/2, heading 45
    // becomes π/4, and the outer cone 60 is stored in phi as π/3.
    EXPECT_NEAR(light.GetElevation(), 1.5707963, 1e-5);
    EXPECT_NEAR(light.GetHeading(), 0.7853982, 1e-5);
    EXPECT_NEAR(light.GetLight().phi, 1.0471976f, 1e-5f);
    // The device light follows the placement.
    EXPECT_FLOAT_EQ(light.GetLight().position.x, 10.0f);
}

TEST_F(LightAttrTest, SpinsStepAndAnglesWrap) {
    struct Case {
        LightField field;
        std::string LightPageTexts::*text;
        std::string start;
        int direction;
        std::string expected;
    };
    // Angles wrap: inner 0 minus 1 gives 359, and heading 359.5 plus 1 gives 0.5. Falloff steps by
    // 0.01 and may go below 0. Range steps by 1 past 5000. X steps by 1 with no wrap.
    const Case cases[] = {
        {LightField::Inner, &LightPageTexts::inner, "0", -1, "359"},
        {LightField::Heading, &LightPageTexts::heading, "359.5", 1, "0.5"},
        {LightField::Falloff, &LightPageTexts::falloff, "1", 1, "1.01"},
        {LightField::Falloff, &LightPageTexts::falloff, "0", -1, "-0.01"},
        {LightField::Range, &LightPageTexts::range, "5000", 1, "5001"},
        {LightField::X, &LightPageTexts::x, "-0.5", -1, "-1.5"},
    };
    CLightAttr1 page;
    page.SetLight(doc.get(), &AddLight(gfx::LightType::Spot));
    page.Open();
    for (const Case& c : cases) {
        // Each case names its text through a member pointer, so one loop can set and read any
        // field.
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
    // Each row lists which boxes Open checks for one ambient, diffuse and specular combination.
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
        // A new page for each case, so Open reads the colours afresh.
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
    // Components 100, 250 and 5 out of 255.
    const gfx::ColorValue colour{100 / 255.0f, 250 / 255.0f, 5 / 255.0f, 1};
    light.LightSettings().ambient = light.LightSettings().diffuse = light.LightSettings().specular =
        colour;
    CLightAttr2 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    ASSERT_TRUE(page.GetSync());
    // Under sync only the red slider is enabled.
    EXPECT_FALSE(page.IsSliderEnabled(CLightAttr2::kGreen));
    // Red +10: green 250 + 10 is capped at 255, and blue 5 + 10 gives 15.
    page.SliderMoved(CLightAttr2::kRed, 110);
    EXPECT_EQ(page.GetSlider(CLightAttr2::kGreen), 255);
    EXPECT_EQ(page.GetSlider(CLightAttr2::kBlue), 15);
    // All three colours are equal, and all three receive the synced change.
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
        // Each refused text shows the range message and leaves the slider where it was.
        EXPECT_FALSE(page.EditCommitted(CLightAttr2::kRed, text)) << text;
        EXPECT_EQ(page.GetSlider(CLightAttr2::kRed), red);
    }
    EXPECT_EQ(messages.texts, std::vector<std::string>(3, "合法範圍為：(0 - 255)"));
    // Non-numeric text is accepted and reads as 0.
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
    // The constant attenuation is shown times 10 (1.0 reads "10") and the linear one times 1000
    // (0.002 reads "2").
    EXPECT_EQ(page.GetAttenuationText(CLightAttr2::kConstant), "10");
    EXPECT_EQ(page.GetAttenuationText(CLightAttr2::kLinear), "2");
    // Typed "5" on the constant scale is stored as 0.5.
    page.AttenuationCommitted(CLightAttr2::kConstant, "5");
    EXPECT_FLOAT_EQ(light.GetLight().attenuation0, 0.5f);
    // One spin step on the quadratic attenuation adds 0.00001 to the stored value.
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
    // Specular is unchecked, so the chosen colour must skip it.
    page.SetChecked(CLightAttr2::kSpecular, false);
    // The colour dialog is answered with RGB 51, 102, 204 and accepted, without showing a window.
    CScopedDialogRunner<ColourChoice> answer([](ColourChoice& choice) {
        choice.colour = draw::Rgb(51, 102, 204);
        return true;
    });
    page.ChooseSwatch(CLightAttr2::kAmbient);
    // Diffuse is checked too, so it gets the colour even though the ambient swatch was clicked.
    EXPECT_FLOAT_EQ(light.GetLight().diffuse.g, 102 / 255.0f);
    EXPECT_FLOAT_EQ(light.GetLight().ambient.b, 204 / 255.0f);
    EXPECT_FLOAT_EQ(light.GetLight().specular.r, 1.0f);
    // The sliders now show the chosen colour.
    EXPECT_EQ(page.GetSlider(CLightAttr2::kRed), 51);
}

// A change of either page applied and undone, with no sheet to tell the
// pages: the next apply of another value leaves the undone one undone.
TEST_F(LightAttrTest, TheNextApplyOfEitherPageLeavesWhatUndoTookBackUndone) {
    CLightObject& light = AddLight(gfx::LightType::Spot);
    OpenLightPages pages(doc.get(), light);
    CLightAttr1& place = pages.place;
    CLightAttr2& colours = pages.colours;
    const gfx::Light opened = light.GetLight();
    const float x = light.GetPosition().x;
    struct Case {
        const char* page;
        std::function<void()> change;
        std::function<void()> another;
        std::function<void()> expectUndoneKept;
    };
    const Case cases[] = {
        {"光源", [&] { place.Spin(LightField::X, 1); }, [&] { place.Spin(LightField::Range, 1); },
         [&] {
             EXPECT_FLOAT_EQ(light.GetPosition().x, x);
             EXPECT_FLOAT_EQ(light.GetLight().range, opened.range + 1.0f);
         }},
        {"顏色", [&] { colours.SliderMoved(CLightAttr2::kRed, 40); },
         [&] { colours.SpinAttenuation(CLightAttr2::kConstant, 1); },
         [&] {
             // The sliders show a colour in whole steps of 1/255.
             const float shown = static_cast<int>(opened.diffuse.r * 255.0f) / 255.0f;
             for (const gfx::ColorValue& colour :
                  {light.GetLight().ambient, light.GetLight().diffuse, light.GetLight().specular}) {
                 EXPECT_FLOAT_EQ(colour.r, shown);
                 EXPECT_FLOAT_EQ(colour.g, shown);
             }
             // One spin of the constant attenuation adds 0.1 to the stored value, matching its
             // display times 10.
             EXPECT_FLOAT_EQ(light.GetLight().attenuation0, opened.attenuation0 + 0.1f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.change();
        ASSERT_FALSE(doc->IsUndoEmpty());
        // Undo takes back the change just made; then a different value is applied on the same
        // page.
        doc->Undo();
        c.another();
        c.expectUndoneKept();
    }
}

// On either page the spins of one value join into one step; "還原" is a
// step of its own and so is the spin after it, each undone and redone by
// itself.
TEST_F(LightAttrTest, RestoreIsAStepOfItsOwnBetweenTheSpins) {
    CLightObject& light = AddLight(gfx::LightType::Spot);
    OpenLightPages pages(doc.get(), light);
    CLightAttr1& place = pages.place;
    CLightAttr2& colours = pages.colours;
    struct Case {
        const char* page;
        std::function<void()> spin;
        std::function<void()> restore;
        std::function<float()> value;
        float step;
    };
    const Case cases[] = {
        {"光源", [&] { place.Spin(LightField::X, 1); }, [&] { place.Restore(); },
         [&] { return light.GetPosition().x; }, 1.0f},
        {"顏色", [&] { colours.SpinAttenuation(CLightAttr2::kConstant, 1); },
         [&] { colours.Restore(); }, [&] { return light.GetLight().attenuation0; }, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The history length before the steps, to check that undo returns to it.
        const std::size_t steps = doc->HistoryList(0).size();
        const float opened = c.value();
        for (int click = 0; click < 3; ++click) {
            c.spin();
        }
        c.restore();
        c.spin();
        // For example, an X of 100 with step 1 gives spun 103 (three joined spins) and stepped 101
        // (the one spin after the restore).
        const float spun = opened + 3.0f * c.step;
        const float stepped = opened + c.step;
        ASSERT_FLOAT_EQ(c.value(), stepped);

        // Undo runs back through the last spin, then the restore, then the joined spins.
        for (const float expected : {opened, spun, opened}) {
            doc->Undo();
            EXPECT_FLOAT_EQ(c.value(), expected);
        }
        // After three undos the history is back to its starting length.
        EXPECT_EQ(doc->HistoryList(0).size(), steps);
        // Redo replays the joined spins, the restore and the last spin in that order.
        for (const float expected : {spun, opened, stepped}) {
            doc->Redo();
            EXPECT_FLOAT_EQ(c.value(), expected);
        }
    }
}

// Told of an undo, the colour page shows the light's colours and
// attenuations again, but keeps each component and attenuation the person
// changed without applying; its "套用" writes those and nothing undone.
TEST_F(LightAttrTest, TheColourPageFollowsAnUndoAndKeepsWhatWasTyped) {
    CLightObject& light = AddLight(gfx::LightType::Point);
    CLightAttr2 page;
    page.SetLight(doc.get(), &light);
    page.Open();
    const gfx::Light opened = light.GetLight();
    // A grey light: with "同步" green and blue move with red.
    const int red = page.GetSlider(CLightAttr2::kRed);
    ASSERT_EQ(page.GetSlider(CLightAttr2::kGreen), red);
    // Applied at once with sync on, so green moves to 40 together with red.
    page.SliderMoved(CLightAttr2::kRed, 40);
    ASSERT_FLOAT_EQ(light.GetLight().diffuse.g, 40 / 255.0f);

    // From here on edits stay on the page until Apply, and red moves alone.
    page.SetApplyAtOnce(false);
    page.SetSync(false);
    ASSERT_TRUE(page.EditCommitted(CLightAttr2::kRed, "200"));
    page.AttenuationCommitted(CLightAttr2::kLinear, "7");
    // Undo takes back the slider step to 40 on the light. The typed red 200 and linear 7 were
    // never applied, so they are not undone.
    doc->Undo();
    ASSERT_FLOAT_EQ(light.GetLight().diffuse.g, opened.diffuse.g);
    // The device lights the room with the colours undo gave back.
    gfx::Light shining;
    // The device copy is looked up by the light's number.
    ASSERT_EQ(target.device->GetLight(static_cast<uint32_t>(light.GetNumber()), &shining),
              gfx::kOk);
    EXPECT_EQ(std::memcmp(&shining.diffuse, &opened.diffuse, sizeof(gfx::ColorValue)), 0);

    // The first FollowObject reports a change. The page keeps the typed red 200 and linear "7",
    // and shows green from the undone light.
    EXPECT_TRUE(page.FollowObject());
    EXPECT_EQ(page.GetSlider(CLightAttr2::kRed), 200);
    EXPECT_EQ(page.GetSlider(CLightAttr2::kGreen), red);
    EXPECT_FLOAT_EQ(page.GetColour(CLightAttr2::kDiffuse).g, opened.diffuse.g);
    EXPECT_EQ(page.GetAttenuationText(CLightAttr2::kLinear), "7");
    EXPECT_EQ(page.GetAttenuationText(CLightAttr2::kConstant), "10");
    EXPECT_FALSE(page.FollowObject()) << "nothing changed since";

    // Apply writes the kept edits over the undone colours: red 200 with the opened green and blue.
    ASSERT_TRUE(page.Apply());
    for (const gfx::ColorValue& colour :
         {light.GetLight().ambient, light.GetLight().diffuse, light.GetLight().specular}) {
        EXPECT_FLOAT_EQ(colour.r, 200 / 255.0f);
        EXPECT_FLOAT_EQ(colour.g, red / 255.0f);
        EXPECT_FLOAT_EQ(colour.b, red / 255.0f);
    }
    // Linear "7" on the times-1000 scale is stored as 0.007.
    EXPECT_FLOAT_EQ(light.GetLight().attenuation1, 0.007f);
    EXPECT_FLOAT_EQ(light.GetLight().attenuation0, opened.attenuation0);
}

// The light page makes a spot light directional, which takes its ambient
// and specular colours away: the colour page's next apply leaves them
// dark, and it checks the one colour the light keeps.
TEST_F(LightAttrTest, TheColourPageTakesTheColoursADirectionalSwitchLeaves) {
    CLightObject& light = AddLight(gfx::LightType::Spot);
    OpenLightPages pages(doc.get(), light);
    CLightAttr1& place = pages.place;
    CLightAttr2& colours = pages.colours;
    ASSERT_TRUE(colours.IsChecked(CLightAttr2::kAmbient));
    ASSERT_TRUE(colours.IsChecked(CLightAttr2::kSpecular));
    const gfx::ColorValue diffuse = light.GetLight().diffuse;

    // Row 2 on the light page makes the spot light directional.
    place.TypeChosen(2);
    ASSERT_EQ(light.GetLight().ambient.r, 0.0f);
    ASSERT_TRUE(colours.Apply());
    // A value-initialised colour is all zero, alpha included.
    const gfx::ColorValue dark{};
    EXPECT_EQ(std::memcmp(&light.GetLight().ambient, &dark, sizeof(dark)), 0);
    EXPECT_EQ(std::memcmp(&light.GetLight().specular, &dark, sizeof(dark)), 0);
    // Diffuse is written back in whole 1/255 steps; for example, 0.5 becomes 127/255.
    EXPECT_FLOAT_EQ(light.GetLight().diffuse.r, static_cast<int>(diffuse.r * 255.0f) / 255.0f);
    EXPECT_FALSE(colours.IsChecked(CLightAttr2::kAmbient));
    EXPECT_TRUE(colours.IsChecked(CLightAttr2::kDiffuse));
    EXPECT_FALSE(colours.IsChecked(CLightAttr2::kSpecular));
    EXPECT_EQ(colours.GetSlider(CLightAttr2::kRed), static_cast<int>(diffuse.r * 255.0f));
}

}  // namespace
