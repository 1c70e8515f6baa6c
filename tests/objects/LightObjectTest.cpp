/*
 * Exercises CLightObject: a light record built by hand is read with ReadRecordBytes and written
 * back with WriteRecordBytes, and on the way the stored name and direction are replaced by values
 * worked out from the number and the angles. It also checks how type words map to light types, and
 * how glyph meshes and plan icons come from static shared resources. The fixture writes mesh files
 * into a temporary program folder before InitSharedResources and records every prompt text, so
 * missing glyph files can be counted. It releases the shared resources after each test, so every
 * test starts with no glyph loaded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SurfaceRecordBytes.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "objects/2DPictureShape.h"
#include "objects/HistoryRecord.h"
#include "objects/LightObject.h"
#include "objects/ObjectSnapshot.h"
#include "objects/ObjectTypeCodes.h"
#include "support/ByteSink.h"
#include "support/TempFolder.h"

namespace {

// A text-format DirectX mesh holding one triangle; a glyph loaded from it has exactly one face.
constexpr const char* kTriangleX =
    "xof 0303txt 0032\n"
    "Mesh {\n 3;\n 0.0;0.0;0.0;,\n 0.0;1.0;0.0;,\n 1.0;0.0;0.0;;\n 1;\n 3;0,1,2;;\n}\n";

// The defaults give number 7, type word 2 and a name equal to the one formatted from number 7, so
// a default record writes back unchanged.
struct LightRecordValues {
    int32_t index = 7;
    int32_t typeWord = 2;
    std::string name = "光源-7";
    float heading = 0.0f;
};

// A spot light record laid out field by field. Its direction is the one
// its angles make: a roll alone leaves it along +z (the turn by -heading
// leaves x at -0).
std::string MakeLightRecord(const LightRecordValues& values) {
    ByteSink sink;
    // The number is stored twice, first as a double and then as an int, and both come from index.
    sink.Double(values.index).Int(values.index).Int(values.typeWord);
    sink.Floats({values.heading, 0.0f, 0.125f});       // heading, elevation, roll
    sink.Floats({100.0f, 240.0f, -300.0f});            // position
    sink.Floats({1.0f, 0.9f, 0.8f, 1.0f});             // diffuse
    sink.Floats({0.5f, 0.5f, 0.5f, 1.0f});             // specular
    sink.Floats({0.1f, 0.2f, 0.3f, 1.0f});             // ambient
    sink.Floats({-0.0f, 0.0f, 1.0f});                  // direction
    sink.Floats({500.0f, 1.0f, 1.0f, 0.01f, 0.001f});  // range, falloff, attenuation 0..2
    sink.Floats({0.5f, 1.0f});                         // theta, phi
    sink.Text(values.name);
    return sink.Bytes();
}

// A program folder holding the glyph files given; the shared resources are
// made from it and let go at the end.
class LightObjectTest : public ::testing::Test {
protected:
    // Releasing here means glyphs loaded and files reported missing in one test cannot hide
    // reports in the next.
    void TearDown() override { CLightObject::ReleaseSharedResources(); }

    // The folder is set as the program folder before InitSharedResources, so glyphs read later are
    // looked for among the files written here.
    void InitWithGlyphs(const std::vector<std::string>& glyphFiles) {
        for (const std::string& name : glyphFiles) {
            folder.Write(name, kTriangleX);
        }
        SetProgramFolder(folder.Path());
        CLightObject::InitSharedResources(nullptr);
    }

    TempFolder folder;
    std::vector<std::string> messages;
    // Glyphs are read when a light first needs one, so messages are caught
    // for the whole test.
    CScopedPromptHandlers handlers{[this](const MessageRequest& request) {
        // Every prompt is answered Ok so none blocks, and its text is kept for the checks on
        // missing glyph files.
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    }};
};

}  // namespace

TEST_F(LightObjectTest, HandLaidRecordReadsFieldByFieldAndWritesBackTheSameBytes) {
    const std::string record = MakeLightRecord({});
    CLightObject light;
    const ReadOutcome outcome = ReadRecordBytes(light, record);
    ASSERT_EQ(outcome.result, S_OK);
    // A next of kSentinel shows the read stopped exactly at the end of the record, neither short
    // of it nor past it.
    EXPECT_EQ(outcome.next, kSentinel);

    EXPECT_EQ(light.GetType(), kLightObjectType);
    EXPECT_EQ(light.GetNumber(), 7);
    EXPECT_EQ(light.GetLightType(), 2);
    EXPECT_EQ(light.GetName(), "光源-7");
    EXPECT_FLOAT_EQ(light.GetRoll(), 0.125f);
    const gfx::Light& settings = light.GetLight();
    EXPECT_EQ(settings.diffuse.g, 0.9f);
    EXPECT_EQ(settings.ambient.b, 0.3f);
    EXPECT_EQ(settings.range, 500.0f);
    EXPECT_EQ(settings.attenuation2, 0.001f);
    EXPECT_EQ(settings.phi, 1.0f);
    // The light sits where the object does.
    EXPECT_EQ(settings.position.x, 100.0f);
    EXPECT_EQ(settings.position.y, 240.0f);
    EXPECT_EQ(settings.position.z, -300.0f);

    // Byte equality covers the double and int copies of the number, the -0 direction x and every
    // field's order.
    EXPECT_EQ(WriteRecordBytes(light), record);
}

// A stored name is kept on read, but a save writes the name formatted from the number, and
// SetNumber renames the light at once.
TEST_F(LightObjectTest, StoredNameIsReadButAlwaysWrittenFromTheNumber) {
    CLightObject light;
    ASSERT_EQ(ReadRecordBytes(light, MakeLightRecord({.index = 3, .name = "檯燈"})).result, S_OK);
    EXPECT_EQ(light.GetName(), "檯燈");
    EXPECT_EQ(WriteRecordBytes(light), MakeLightRecord({.index = 3, .name = "光源-3"}));

    light.SetNumber(12);
    EXPECT_EQ(light.GetName(), "光源-12");
    EXPECT_EQ(light.FormatLightName(), "光源-12");
    // rfind at position 0 can only match at the start, so this checks that the description begins
    // with the name, three spaces and the position text.
    EXPECT_EQ(light.GetDescription().rfind("光源-12   位置(", 0), 0u);
}

// The record still stores direction +z, yet a quarter turn of heading leaves the light pointing
// along -x within 1e-6, so the stored direction is discarded.
TEST_F(LightObjectTest, StoredDirectionGivesWayToTheOneOfTheAngles) {
    CLightObject light;
    const float quarterTurn = 1.5707964f;
    ASSERT_EQ(ReadRecordBytes(light, MakeLightRecord({.heading = quarterTurn})).result, S_OK);
    EXPECT_FLOAT_EQ(light.GetHeading(), quarterTurn);
    EXPECT_NEAR(light.GetLight().direction.x, -1.0f, 1e-6f);
    EXPECT_NEAR(light.GetLight().direction.y, 0.0f, 1e-6f);
    EXPECT_NEAR(light.GetLight().direction.z, 0.0f, 1e-6f);
}

TEST_F(LightObjectTest, TypeWordOfTheFloatOneReadsAsAPointLight) {
    const struct {
        int32_t word;
        int type;
    } cases[] = {{0x3F800000, 1}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        CLightObject light;
        ASSERT_EQ(ReadRecordBytes(light, MakeLightRecord({.typeWord = c.word})).result, S_OK);
        EXPECT_EQ(light.GetLightType(), c.type);
    }
}

TEST_F(LightObjectTest, CutRecordFailsWithTheReaderError) {
    const std::string record = MakeLightRecord({});
    // 132 keeps the name's length but not its bytes.
    for (const std::size_t length : {std::size_t{40}, std::size_t{132}}) {
        SCOPED_TRACE(length);
        CLightObject light;
        const ReadOutcome outcome = ReadRecordBytes(light, record.substr(0, length));
        // Either the reader's error flag or a failed result counts, since a cut can show up as
        // either one.
        EXPECT_TRUE(outcome.readerError || outcome.result != S_OK);
    }
}

TEST_F(LightObjectTest, UnturnedLightPointsAlongZAndFollowsItsObject) {
    CLightObject light;
    light.SetLightType(3);
    light.SetPosition(10.0f, 20.0f, 30.0f);
    // With no turn the direction comes out exactly (0, 0, 1), not merely close to it.
    light.UpdateLight();
    EXPECT_EQ(light.GetLight().direction.x, 0.0f);
    EXPECT_EQ(light.GetLight().direction.y, 0.0f);
    EXPECT_EQ(light.GetLight().direction.z, 1.0f);
    EXPECT_EQ(light.GetLight().position.y, 20.0f);

    light.SetSelected(1);
    light.MoveInPlan(5.0, 0.0);
    // After the object moves in plan, the light's x position is checked to equal the object's.
    EXPECT_EQ(light.GetLight().position.x, light.GetPosition().x);
}

TEST_F(LightObjectTest,
       MissingGlyphFilesAreReportedOnceWhenFirstNeededAndTheirLightsWorkWithoutAGlyph) {
    InitWithGlyphs({"point.x"});
    // Nothing is read before a light needs its glyph.
    EXPECT_TRUE(messages.empty());

    CLightObject point;
    // A default-constructed light gets glyph 1, and only point.x exists, so nothing is reported
    // yet.
    EXPECT_NE(point.GetMesh(), nullptr);
    EXPECT_EQ(point.GetMesh(), CLightObject::GetGlyph(1));
    EXPECT_TRUE(messages.empty());

    CLightObject spot;
    const std::string record = MakeLightRecord({.typeWord = 2});
    // Reading a type 2 record is the first need for the spot glyph, so sptlight.x is looked for
    // here, found missing and reported once.
    ASSERT_EQ(ReadRecordBytes(spot, record).result, S_OK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("找不到模型檔："), std::string::npos);
    EXPECT_NE(messages[0].find("sptlight.x"), std::string::npos);
    EXPECT_EQ(spot.GetMesh(), nullptr);
    EXPECT_EQ(spot.GetLightType(), 2);
    // With no glyph the light keeps its type, and its record still writes back byte for byte.
    EXPECT_EQ(WriteRecordBytes(spot), record);

    // A second light of the type, and a second start-up call, report nothing more.
    CLightObject secondSpot;
    secondSpot.SetLightType(2);
    CLightObject::InitSharedResources(nullptr);
    EXPECT_EQ(messages.size(), 1u);

    CLightObject directional;
    directional.SetLightType(3);
    // The directional glyph is first needed here, so its missing file makes the second report.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("DIRLIGHT.x"), std::string::npos);
}

TEST_F(LightObjectTest, ChangingTheTypeChangesTheGlyphAndThePlanIcon) {
    InitWithGlyphs({"point.x", "sptlight.x", "DIRLIGHT.x"});
    ASSERT_TRUE(messages.empty());
    CLightObject light;
    // The plan icon is rebuilt on request: type 1 uses L1.dxf, a width of 20, and the light as its
    // owner.
    light.RebuildPlanIcon();
    ASSERT_NE(light.GetPlanIcon(), nullptr);
    EXPECT_NE(light.GetPlanIcon()->GetSourcePath().find("L1.dxf"), std::string::npos);
    EXPECT_EQ(light.GetPlanIcon()->GetOwnerObject(), &light);
    EXPECT_EQ(light.GetPlanIcon()->GetWidth(), 20);

    light.SetLightType(3);
    light.RebuildPlanIcon();
    EXPECT_EQ(light.GetMesh(), CLightObject::GetGlyph(3));
    EXPECT_NE(light.GetPlanIcon()->GetSourcePath().find("L3.dxf"), std::string::npos);

    // Other types keep the glyph they have and get no icon.
    light.SetLightType(9);
    light.RebuildPlanIcon();
    EXPECT_EQ(light.GetMesh(), CLightObject::GetGlyph(3));
    EXPECT_EQ(light.GetPlanIcon(), nullptr);
}

// The clone's pointer equals the shared glyph; destroying the clone leaves that glyph in place
// with its single face.
TEST_F(LightObjectTest, CopiesShareTheGlyphAndDeletingOneKeepsIt) {
    InitWithGlyphs({"point.x", "sptlight.x", "DIRLIGHT.x"});
    CLightObject light;
    light.SetLightType(2);
    light.SetNumber(4);
    {
        std::unique_ptr<CDesignObject> copy = light.Clone();
        auto* copied = static_cast<CLightObject*>(copy.get());
        EXPECT_EQ(copied->GetMesh(), CLightObject::GetGlyph(2));
        EXPECT_EQ(copied->GetNumber(), 4);
        EXPECT_EQ(copied->GetLightType(), 2);
    }
    ASSERT_EQ(light.GetMesh(), CLightObject::GetGlyph(2));
    EXPECT_EQ(light.GetMesh()->GetNumFaces(), 1u);
}

TEST_F(LightObjectTest, LightSettingsEditsAreRecordedAndUndone) {
    InitWithGlyphs({"point.x", "sptlight.x", "DIRLIGHT.x"});
    CLightObject light;
    light.LightSettings().range = 300.0f;
    // Each edit sits between a snapshot pushed into pending and a commit of that snapshot into
    // list, so list holds a record only when the edit changed something.
    auto recordEdit = [&light](auto edit) {
        std::vector<std::unique_ptr<HistoryRecord>> pending;
        light.PushUndoSnapshot(pending, 0, 1, kLightObjectType);
        edit();
        std::vector<std::unique_ptr<HistoryRecord>> list;
        light.CommitUndoSnapshot(list, std::move(pending.back()), 1);
        return list;
    };
    // Setting range to the value it already has leaves nothing to record.
    EXPECT_TRUE(recordEdit([&light] { light.LightSettings().range = 300.0f; }).empty());
    auto list = recordEdit([&light] {
        light.LightSettings().range = 800.0f;
        light.SetLightType(2);
    });
    ASSERT_EQ(list.size(), 1u);
    // The before state is a variant; this edit stores a CObjectSnapshot in it.
    const auto& before = *std::get<std::unique_ptr<CObjectSnapshot>>(list[0]->before);

    // Restoring materials brings back the light settings (range 300), while the light type and its
    // glyph come back only with the transform restore.
    light.RestoreMaterialsFromSnapshot(before);
    EXPECT_EQ(light.GetLight().range, 300.0f);
    light.SetLightType(2);
    light.RestoreTransformFromSnapshot(before);
    EXPECT_EQ(light.GetLightType(), 1);
    EXPECT_EQ(light.GetMesh(), CLightObject::GetGlyph(1));
}
