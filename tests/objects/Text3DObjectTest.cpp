/*
 * Checks CText3DObject: its defaults, and the mesh Rebuild makes by extruding the glyphs of its
 * text. The mesh is closed, 0.1 deep, and stands on the floor around its centre. The box, extents,
 * plan outline records and texture coordinates are all measured from that mesh. Glyphs are kept
 * per face and weight. The tests also read and write record bytes laid out by MakeTextRecord, with
 * RecordLayout choosing the fields a test varies. The fixture puts a light numbered 3 into the
 * scene, so the shadow light a record names can be found.
 */
#include "objects/Text3DObject.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakeDocumentServices.h"
#include "PlainMaterialBytes.h"
#include "SurfaceRecordBytes.h"
#include "Test3DObject.h"
#include "foundation/ApplicationValues.h"
#include "foundation/MeshVertex.h"
#include "objects/MeshEdgeRecords.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/RecordingDrawContext.h"
#include "platform/gfx/MeshAdjacency.h"
#include "platform/gfx/TextMesh.h"
#include "platform/gfx/VectorMath.h"

namespace {

struct MaterialSpec {
    gfx::ColorValue diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
};

// The defaults give the record that the round-trip test reads and then writes back unchanged.
struct RecordLayout {
    // The stored text bytes' UTF-8 form; a text of one zero byte reads as "".
    std::string text = "HI";
    std::string name = "文字-12";
    std::array<float, 3> realSize = {60.0f, 3.0f, 20.0f};  // x, z, y
    int32_t planOutline = 1;
    int32_t mirrorMode = 0;
    std::vector<MaterialSpec> materials = {{}};
    // Selects the short material form, which the tests read with the scene at version 6.04 and the
    // full form at 6.05.
    bool shortMaterials = false;
};

// A 3D text record laid out by hand field by field.
std::string MakeTextRecord(const RecordLayout& layout) {
    ByteSink sink;
    sink.Int(5).Zeros(20);
    sink.Text(layout.text);
    sink.Float(0.1f);
    // LOGFONT: height, width, escapement, orientation, weight, eight flag
    // bytes, the face name.
    sink.Ints({-24, 0, 0, 0, 700}).Raw(std::string("\0\0\0\1\0\0\0\0", 8));
    // The face name fills a 32-byte field: 15 characters followed by 17 zero bytes.
    sink.Raw("Times New Roman").Zeros(32 - 15);
    // This colour reads back through GetColor.
    sink.Int(0x00112233).Zeros(8);
    // The object number, 12, which the name 文字-12 is built from.
    sink.Double(12.0);
    sink.Floats({100.0f, 0.0f, -50.0f});
    // The stored real size; reading sets each scale to this size over the mesh extent on the same
    // axis.
    sink.Floats({layout.realSize[0], layout.realSize[1], layout.realSize[2]});
    sink.Floats({0.25f, 0.0f, 0.0f});
    sink.Int(1).Int(1).Int(0).Int(0).Int(0);
    sink.Floats({0.1f, 0.1f, 0.1f, 1.0f, 0.9f, 0.8f, 0.7f, 1.0f});
    sink.Floats({0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f});
    sink.Floats({1.0f, 2.0f, 3.0f, 0.5f});
    // Material power 12.5 and price 300.
    sink.Float(12.5f).Float(300.0f);
    sink.Int(1).Int(layout.planOutline).Int(0).Int(layout.mirrorMode);
    sink.Zeros(84);
    // The stored name comes first and is not kept on read; the last text is the note.
    sink.Text(layout.name).Text("http://example.invalid/text").Int(0).Text("招牌");
    // One shadow light, numbered 3, which resolves to the fixture's light.
    sink.Int(1).Double(3.0);
    // A count followed by that many materials.
    sink.Int(static_cast<int32_t>(layout.materials.size()));
    for (const MaterialSpec& material : layout.materials) {
        AppendPlainMaterial(sink, "材質", material.diffuse, layout.shortMaterials);
    }
    return sink.Bytes();
}

class Text3DObjectTest : public testing::Test {
protected:
    // Registering the light at index 3 of the scene under number 3 lets a record that names light
    // 3 find it.
    Text3DObjectTest() {
        light.SetObjectNumber(3.0);
        scene.lights[3] = &light;
    }

    FakeDocumentServices document;
    VersionedScene scene;
    CTest3DObject light{kLightObjectType};
};

// Returns true only if all sixteen entries of the matrix are finite.
bool AllFinite(const gfx::Matrix& m) {
    for (const auto& row : m.m) {
        for (const float value : row) {
            if (!std::isfinite(value)) {
                return false;
            }
        }
    }
    return true;
}

TEST(Text3DObjectDefaultsTest, NewTextIsHelloWorldInTimesNewRomanWithoutMesh) {
    const CText3DObject text;
    EXPECT_EQ(text.GetType(), kText3DObjectType);
    EXPECT_EQ(text.GetText(), "Hello World!");
    const LogFontRecord& font = text.GetFont();
    EXPECT_STREQ(font.faceName, "Times New Roman");
    EXPECT_EQ(font.height, 20);
    EXPECT_EQ(font.width, 12);
    EXPECT_EQ(font.weight, 100);
    EXPECT_EQ(font.charSet, 1);
    EXPECT_EQ(text.GetPlanOutlineShown(), 1);
    // Construction alone makes no mesh; Rebuild does.
    EXPECT_EQ(text.GetMesh(), nullptr);
}

TEST(Text3DObjectDefaultsTest, NameFollowsTheNumber) {
    CText3DObject text;
    text.SetNumber(7);
    EXPECT_EQ(text.GetName(), "文字-7");
    EXPECT_EQ(text.GetObjectNumber(), 7.0);
}

// The mesh of a glyph is a closed solid 0.1 em deep: every edge is shared,
// the faces turn outwards (a positive volume of front area times depth),
// and it stands on the floor around its centre.
TEST(Text3DObjectMeshTest, GlyphMeshIsClosedAndExtrudedOneTenthDeep) {
    for (const char* glyphs : {"I", "O", "B", "許"}) {
        SCOPED_TRACE(glyphs);
        CText3DObject text;
        text.SetText(glyphs);
        text.Rebuild();
        const gfx::Mesh* mesh = text.GetMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetFvf(), 0x112u);
        // Index 1 of the extent is the z depth (see the extent order checked below), so the
        // extrusion depth is 0.1.
        EXPECT_NEAR(text.GetExtent()[1], 0.1f, 1e-6f);
        EXPECT_GT(text.GetExtent()[0], 0.1f);
        EXPECT_GT(text.GetExtent()[2], 0.3f);
        // The solid stands on y 0; the min and max on x and on z cancel, so it is centred on both.
        EXPECT_EQ(text.GetBoxMin().y, 0.0f);
        EXPECT_NEAR(text.GetBoxMin().x + text.GetBoxMax().x, 0.0f, 1e-5f);
        EXPECT_NEAR(text.GetBoxMin().z + text.GetBoxMax().z, 0.0f, 1e-6f);

        std::vector<uint32_t> adjacency;
        // With an epsilon of 0, any edge no other face shares is marked kNoNeighbour; a closed
        // solid has none.
        ASSERT_EQ(gfx::GenerateAdjacency(*mesh, 0.0f, &adjacency), gfx::kOk);
        int open = 0;
        for (const uint32_t neighbour : adjacency) {
            open += neighbour == gfx::kNoNeighbour ? 1 : 0;
        }
        EXPECT_EQ(open, 0);

        double volume = 0.0;
        double frontArea = 0.0;
        for (uint32_t face = 0; face < mesh->GetNumFaces(); ++face) {
            const std::array<uint32_t, 3> corners = mesh->GetFace(face);
            const gfx::Vector3 a = mesh->GetPosition(corners[0]);
            const gfx::Vector3 b = mesh->GetPosition(corners[1]);
            const gfx::Vector3 c = mesh->GetPosition(corners[2]);
            const gfx::Vector3 normal = gfx::Vec3Cross(b - a, c - a);
            // Summing a · (b × c) / 6 over the faces gives the enclosed volume, which is positive
            // only if the faces turn outwards.
            volume += gfx::Vec3Dot(a, gfx::Vec3Cross(b, c)) / 6.0;
            // A front face's normal points straight at -z, and the cross product's length is twice
            // the triangle's area, hence the halving.
            if (normal.z < 0.0f && normal.x == 0.0f && normal.y == 0.0f) {
                frontArea += -normal.z / 2.0;
            }
        }
        EXPECT_GT(frontArea, 0.01);
        // A prism's volume is its front area times its depth of 0.1, allowed to differ by one part
        // in a thousand.
        EXPECT_NEAR(volume, frontArea * 0.1, frontArea * 0.1 * 1e-3);
        EXPECT_FALSE(text.GetPointRecords().empty());
    }
}

// The box is worked out from the mesh as it was before it moved onto the
// floor: it must be, to the bit, the box of the mesh where it now stands.
TEST(Text3DObjectMeshTest, BoxIsThatOfTheMeshWhereItStands) {
    for (const char* glyphs : {"I", "Ag", "客廳 Living room 3.5 m", "許"}) {
        SCOPED_TRACE(glyphs);
        CText3DObject text;
        text.SetText(glyphs);
        text.Rebuild();
        const gfx::Mesh* mesh = text.GetMesh();
        ASSERT_NE(mesh, nullptr);
        gfx::Vector3 min;
        gfx::Vector3 max;
        // The mesh's own box, compared bit for bit with the stored one.
        mesh->ComputeBoundingBox(min, max);
        for (const auto& [box, measured] :
             {std::pair(text.GetBoxMin(), min), std::pair(text.GetBoxMax(), max)}) {
            EXPECT_EQ(box.x, measured.x);
            EXPECT_EQ(box.y, measured.y);
            EXPECT_EQ(box.z, measured.z);
        }
        // Extents run x, z, y: index 1 is depth, index 2 is height.
        EXPECT_EQ(text.GetExtent()[0], max.x - min.x);
        EXPECT_EQ(text.GetExtent()[1], max.z - min.z);
        EXPECT_EQ(text.GetExtent()[2], max.y - min.y);
    }
}

// Each glyph's records are found once and moved into place: they must be
// what the whole mesh gives, record for record (facings are the unscaled
// face normals, so they round as the moved corners do).
TEST(Text3DObjectMeshTest, PlanOutlineRecordsAreThoseOfTheWholeMesh) {
    for (const char* words : {"Hello", "AVA 許功蓋", "iii"}) {
        SCOPED_TRACE(words);
        CText3DObject text;
        text.SetText(words);
        text.Rebuild();
        ASSERT_NE(text.GetMesh(), nullptr);
        // Records built over the whole mesh must match the kept ones in count and order.
        const std::vector<OutlineRecord> whole = BuildMeshEdgeRecords(*text.GetMesh());
        const std::vector<OutlineRecord>& kept = text.GetPointRecords();
        ASSERT_EQ(kept.size(), whole.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            for (const auto& [a, b] : {std::pair{kept[i].pointA, whole[i].pointA},
                                       std::pair{kept[i].pointB, whole[i].pointB}}) {
                EXPECT_NEAR(a.x, b.x, 1e-5f) << i;
                EXPECT_NEAR(a.y, b.y, 1e-5f) << i;
                EXPECT_NEAR(a.z, b.z, 1e-5f) << i;
            }
            EXPECT_NEAR(kept[i].facing.x, whole[i].facing.x, 1e-6f) << i;
            EXPECT_NEAR(kept[i].facing.y, whole[i].facing.y, 1e-6f) << i;
            EXPECT_NEAR(kept[i].facing.z, whole[i].facing.z, 1e-6f) << i;
        }
    }
}

// Glyphs are kept per face and weight: a text drawn in another face or
// weight in between does not lend it its glyphs.
TEST(Text3DObjectMeshTest, KeptGlyphsBelongToTheirFaceAndWeight) {
    // Builds "Rag" in the given face and weight and returns the raw vertex bytes, or an empty
    // vector if no mesh is made.
    const auto build = [](const char* face, int32_t weight) {
        CText3DObject text;
        LogFontRecord font = text.GetFont();
        std::memset(font.faceName, 0, sizeof(font.faceName));
        std::memcpy(font.faceName, face, std::strlen(face));
        font.weight = weight;
        text.SetFont(font);
        text.SetText("Rag");
        text.Rebuild();
        const gfx::Mesh* mesh = text.GetMesh();
        return mesh != nullptr
                   ? std::vector<uint8_t>(mesh->Vertices().begin(), mesh->Vertices().end())
                   : std::vector<uint8_t>{};
    };
    const std::vector<uint8_t> first = build("Times New Roman", 400);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(build("Times New Roman", 700), first);
    EXPECT_NE(build("Arial", 400), first);
    // After two builds in other faces and weights, the first face and weight still give the very
    // same bytes.
    EXPECT_EQ(build("Times New Roman", 400), first);
}

// A character is outlined and filled once, however often a text uses it:
// every use of it is placed from the one glyph.
TEST(Text3DObjectMeshTest, EachCharacterOfALongTextIsMadeOnce) {
    std::string words;
    for (int i = 0; i < 200; ++i) {
        // 100 rounds of "客廳 " and 100 rounds of "Ag" make 400 glyphs with outlines, drawn from
        // only 4 distinct characters.
        words += i % 2 == 0 ? "客廳 " : "Ag";
    }
    draw::Font font;
    font.faceName = "Times New Roman";
    const std::vector<gfx::PlacedTextGlyph> placed =
        gfx::LayOutTextGlyphs(font, words, 0.01f, 0.1f);
    ASSERT_EQ(placed.size(), 400u);  // the space has no outline
    std::set<const gfx::TextGlyph*> distinct;
    for (const gfx::PlacedTextGlyph& glyph : placed) {
        distinct.insert(glyph.glyph.get());
    }
    // Every use of a character points to the same shared glyph, so there is one glyph per
    // character.
    EXPECT_EQ(distinct.size(), 4u);
}

TEST(Text3DObjectMeshTest, TextureRepeatCoversTheHeightAndKeepsTheAspect) {
    CText3DObject text;
    text.SetText("HI");
    text.Rebuild();
    ASSERT_NE(text.GetMesh(), nullptr);
    // v runs 0 to 1 over the height and u runs 0 to width over height, so a texel keeps its
    // aspect.
    const float ru = text.GetExtent()[0] / text.GetExtent()[2];
    for (const MeshVertex& v : text.GetMesh()->VerticesAs<MeshVertex>()) {
        EXPECT_GE(v.v, -1e-6f);
        EXPECT_LE(v.v, 1.0f + 1e-6f);
        EXPECT_GE(v.u, -1e-6f);
        EXPECT_LE(v.u, ru + 1e-5f);
        if (v.nz == 1.0f) {
            // The face towards +z sees the text from behind: u runs back.
            EXPECT_NEAR(v.u, ru * (text.GetBoxMax().x - v.x) / text.GetExtent()[0], 1e-5f);
        }
    }
}

TEST(Text3DObjectMeshTest, TextWithoutOutlineHasNoMeshAndKeepsItsExtents) {
    CText3DObject text;
    text.SetText("I");
    text.Rebuild();
    // The extent of "I", which empty or blank text must leave in place.
    const std::array<float, 3> extent = text.GetExtent();
    for (const char* empty : {"", "   "}) {
        text.SetText(empty);
        text.Rebuild();
        EXPECT_EQ(text.GetMesh(), nullptr) << empty;
        EXPECT_EQ(text.GetExtent(), extent) << empty;
        EXPECT_TRUE(text.GetPointRecords().empty()) << empty;
        // Even without a mesh the text keeps its one material.
        EXPECT_EQ(text.GetMaterialCount(), 1) << empty;
    }
}

TEST_F(Text3DObjectTest, HandLaidRecordReadsAndWritesBackByteForByte) {
    const std::string bytes = MakeTextRecord({});
    CText3DObject text;
    // Besides S_OK, outcome.next equal to kSentinel shows the read stopped exactly at the record's
    // end.
    const ReadOutcome outcome = ReadRecordBytes(text, bytes);
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);

    EXPECT_EQ(text.GetText(), "HI");
    EXPECT_STREQ(text.GetFont().faceName, "Times New Roman");
    EXPECT_EQ(text.GetFont().height, -24);
    EXPECT_EQ(text.GetFont().weight, 700);
    EXPECT_EQ(text.GetFont().charSet, 1);
    EXPECT_EQ(text.GetColor(), 0x00112233u);
    EXPECT_EQ(text.GetObjectNumber(), 12.0);
    EXPECT_EQ(text.GetName(), "文字-12");
    EXPECT_EQ(text.GetNote(), "招牌");
    EXPECT_EQ(text.GetPrice(), 300.0f);
    EXPECT_EQ(text.GetShadowLights(), std::vector<C3DObject*>{&light});
    ASSERT_EQ(text.GetMaterialCount(), 1);
    EXPECT_EQ(text.GetMaterial(0).diffuse.g, 0.6f);
    EXPECT_EQ(text.GetMaterial(0).power, 12.5f);
    ASSERT_NE(text.GetMesh(), nullptr);
    const std::array<float, 3>& extent = text.GetExtent();
    // For example, x scale = 60 / extent[0], y scale = 20 / extent[2] and z scale = 3 / extent[1],
    // following the x, z, y order of the stored size.
    EXPECT_EQ(text.GetScale(),
              (std::array<float, 3>{60.0f / extent[0], 20.0f / extent[2], 3.0f / extent[1]}));

    // The bytes match only because the default layout's name and plan flag are what the object
    // produces itself: the name from number 12, and a plan flag of 1.
    EXPECT_EQ(WriteRecordBytes(text), bytes);
}

TEST_F(Text3DObjectTest, StoredNameAndPlanOutlineChoiceAreNotKept) {
    RecordLayout layout;
    layout.name = "招牌字";
    layout.planOutline = 0;
    CText3DObject text;
    ASSERT_EQ(ReadRecordBytes(text, MakeTextRecord(layout)).result, S_OK);
    // The name is rebuilt from number 12 and the stored 0 is ignored, so the plan outline stays
    // shown.
    EXPECT_EQ(text.GetName(), "文字-12");
    EXPECT_EQ(text.GetPlanOutlineShown(), 1);
}

// A record may hold more materials than a 3D text has: all are read so the
// file stays in step, the first is applied, none is written past the one.
TEST_F(Text3DObjectTest, RecordWithThreeMaterialsAppliesTheFirstAndStaysInStep) {
    for (const bool shortForm : {false, true}) {
        // Version 6.04 goes with the short material form and 6.05 with the full one.
        scene.version = shortForm ? 6.04f : 6.05f;
        RecordLayout layout;
        layout.shortMaterials = shortForm;
        layout.materials = {
            {{1.0f, 0.0f, 0.0f, 0.5f}}, {{0.0f, 1.0f, 0.0f, 1.0f}}, {{0.0f, 0.0f, 1.0f, 1.0f}}};
        CText3DObject text;
        const ReadOutcome outcome = ReadRecordBytes(text, MakeTextRecord(layout));
        ASSERT_EQ(outcome.result, S_OK) << shortForm;
        EXPECT_EQ(outcome.next, kSentinel) << shortForm;
        ASSERT_EQ(text.GetMaterialCount(), 1);
        EXPECT_EQ(text.GetMaterial(0).diffuse.r, 1.0f);
        EXPECT_EQ(text.GetTextureNames(), std::vector<std::string>{"材質"});
        // The first material's alpha of 0.5 makes the text translucent.
        EXPECT_EQ(text.IsTranslucent(), 1);
        scene.version = 6.05f;
        layout.materials.resize(1);
        layout.shortMaterials = false;
        // Written at 6.05, the result has the size of a full-form record with one material.
        EXPECT_EQ(WriteRecordBytes(text).size(), MakeTextRecord(layout).size());
    }
}

TEST_F(Text3DObjectTest, RecordWithoutMaterialsKeepsTheMatteWhite) {
    RecordLayout layout;
    layout.materials.clear();
    CText3DObject text;
    const ReadOutcome outcome = ReadRecordBytes(text, MakeTextRecord(layout));
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    ASSERT_EQ(text.GetMaterialCount(), 1);
    // With no materials stored, the white diffuse stays, while the power still comes from the
    // record.
    EXPECT_EQ(text.GetMaterial(0).diffuse.r, 1.0f);
    EXPECT_EQ(text.GetMaterial(0).power, 12.5f);
    EXPECT_EQ(text.GetTextureNames(), std::vector<std::string>{"材質"});
}

// A text that makes no mesh has no extent: it keeps scale 1 and finite
// bounds instead of infinite scales.
TEST_F(Text3DObjectTest, RecordWhoseTextMakesNoMeshKeepsFiniteScaleAndBounds) {
    for (const char* stored : {"\0", "  "}) {
        RecordLayout layout;
        // "\0" becomes one zero byte, which reads as an empty text; "  " is two spaces.
        layout.text = std::string(stored, std::strlen(stored) == 0 ? 1 : std::strlen(stored));
        CText3DObject text;
        const ReadOutcome outcome = ReadRecordBytes(text, MakeTextRecord(layout));
        ASSERT_EQ(outcome.result, S_OK);
        EXPECT_EQ(outcome.next, kSentinel);
        EXPECT_EQ(text.GetMesh(), nullptr);
        // With no extent to divide by, the scale stays 1.
        EXPECT_EQ(text.GetScale(), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
        EXPECT_TRUE(AllFinite(text.GetWorldMatrix()));
        const CBoundingBox3D box = text.GetWorldBoundingBox();
        EXPECT_TRUE(std::isfinite(box.minX) && std::isfinite(box.maxY));
        text.UpdatePlanOutline();
        EXPECT_TRUE(text.GetPlanOutline().empty());
    }
}

TEST_F(Text3DObjectTest, MirrorModesMirrorOrTurnTheTextAsRead) {
    struct Case {
        int32_t stored;
        int32_t mode;
        float heading;
    };
    // Stored mode 3 turns the heading by pi, from 0.25 to 0.25 + pi, and reads back as mode 0.
    const float turned = 0.25f + GetPi();
    for (const Case& c : {Case{0, 0, 0.25f}, Case{1, 1, 0.25f}, Case{3, 0, turned}}) {
        RecordLayout layout;
        layout.mirrorMode = c.stored;
        layout.text = "L";
        CText3DObject text;
        ASSERT_EQ(ReadRecordBytes(text, MakeTextRecord(layout)).result, S_OK) << c.stored;
        EXPECT_EQ(text.GetMirrorMode(), c.mode) << c.stored;
        EXPECT_EQ(static_cast<float>(text.GetHeading()), c.heading) << c.stored;
        // The L's stem stands on the left unless mirrored along x.
        ASSERT_NE(text.GetMesh(), nullptr);
        double stemX = 0.0;
        int stemCount = 0;
        for (const MeshVertex& v : text.GetMesh()->VerticesAs<MeshVertex>()) {
            // Vertices in the upper half of the height belong to the L's stem, and the sign of
            // their mean x tells its side.
            if (v.y > text.GetExtent()[2] / 2.0f) {
                stemX += v.x;
                ++stemCount;
            }
        }
        ASSERT_GT(stemCount, 0);
        // The stem's mean x is negative in every case except stored mode 1, which mirrors along x.
        EXPECT_EQ(stemX / stemCount < 0.0, c.stored != 1) << c.stored;
    }
}

TEST_F(Text3DObjectTest, CopyHasAMeshTextAndFontOfItsOwn) {
    CText3DObject text;
    ASSERT_EQ(ReadRecordBytes(text, MakeTextRecord({})).result, S_OK);
    const std::unique_ptr<CDesignObject> copy = text.Clone();
    const auto& copied = static_cast<const CText3DObject&>(*copy);
    ASSERT_NE(copied.GetMesh(), nullptr);
    // The copy has a mesh of its own, not the original's pointer, but with the same face count.
    EXPECT_NE(copied.GetMesh(), text.GetMesh());
    EXPECT_EQ(copied.GetMesh()->GetNumFaces(), text.GetMesh()->GetNumFaces());
    EXPECT_EQ(copied.GetText(), "HI");
    EXPECT_EQ(copied.GetFont().weight, 700);
    EXPECT_EQ(copied.GetType(), kText3DObjectType);
}

TEST_F(Text3DObjectTest, SnapshotsTellTextFontAndColourChanges) {
    CText3DObject text;
    const CText3DSnapshot before(text);
    EXPECT_TRUE(CText3DSnapshot(text).IsEqual(before));
    text.SetText("改");
    EXPECT_TRUE(CText3DSnapshot(text).IsDifferent(before));
    text.SetText("Hello World!");
    LogFontRecord font = text.GetFont();
    font.italic = 1;
    text.SetFont(font);
    EXPECT_TRUE(CText3DSnapshot(text).IsDifferent(before));
    // The italic flag is cleared again first, so only the colour differs from the snapshot.
    font.italic = 0;
    text.SetFont(font);
    text.SetColor(0x0000FF);
    EXPECT_TRUE(CText3DSnapshot(text).IsDifferent(before));
}

TEST_F(Text3DObjectTest, PlanShowsTheOutlineOnlyWithBothFlags) {
    CText3DObject text;
    ASSERT_EQ(ReadRecordBytes(text, MakeTextRecord({})).result, S_OK);
    // The outline must be built before drawing, or there is nothing to draw.
    text.UpdatePlanOutline();
    const auto drawnLines = [&text] {
        draw::RecordingDrawContext dc({400, 400}, 96, false);
        text.Draw(dc, draw::R2_COPYPEN);
        return dc.Records().size();
    };
    EXPECT_GT(drawnLines(), 0u);
    text.SetPlanOutlineShown(0);
    EXPECT_EQ(drawnLines(), 0u);
    text.SetPlanOutlineShown(1);
    // Clearing the symbol flag alone also stops the outline from being drawn.
    text.SetPlanSymbolShown(0);
    EXPECT_EQ(drawnLines(), 0u);
}

}  // namespace
