/*
 * Checks how a wall's stored record is read and written back. MakeWallRecord writes a record byte
 * by byte from a WallRecordValues, and each test changes only the fields it needs; CountOf can put
 * a damaged value in place of one count. ReadRecordBytes loads those bytes into a wall, and the
 * tests check its fields, the scale taken from the stored size and the extent, its materials and
 * its openings. Most tests then pass the result through WriteRecordBytes and read it again. The
 * fixture adds a light numbered 3 to the scene so that the record's shadow-light reference
 * resolves, and some tests set the scene version first to choose the layout that is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FakeDocumentServices.h"
#include "SurfaceRecordBytes.h"
#include "Test3DObject.h"
#include "TestWall.h"
#include "document/DesignFileBytes.h"
#include "foundation/MaterialPresets.h"
#include "foundation/Prompt.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "platform/gfx/Mesh.h"

namespace {

// The counts of a wall record that a damaged file can get wrong.
enum class Count { None, Outline, Lights, Materials, Legacy1, Legacy2, Legacy3, Items, ItemPoints };

// The defaults make a valid record of a square wall of side 100, with two stored materials and no
// openings.
struct WallRecordValues {
    double number = 7.0;
    std::array<float, 3> position = {100.0f, 0.0f, -50.0f};
    float maxY = 280.0f;
    // Against the plain mesh's extent of 100 by 100 by 280, these sizes give a scale of 2, 1 and
    // 1.
    std::array<float, 3> realSize = {200.0f, 100.0f, 280.0f};  // x, z, y
    int materials = 2;
    bool shortMaterials = false;
    // Adds one polygon opening on face 2, cut out of the wall.
    bool faceItem = false;
    // Centres are only written for parts numbered 6 and up, so they appear only when materials is
    // above 6.
    bool partCentres = true;
    // Names the one count that CountOf replaces with damagedValue; Count::None leaves every count
    // as it is.
    Count damaged = Count::None;
    int32_t damagedValue = 0;
};

// Every stored material carries this as its second colour block, so a read can be checked against
// it.
constexpr gfx::ColorValue kRed = {1.0f, 0.0f, 0.0f, 1.0f};

// A stored count, or the damaged value in its place.
int32_t CountOf(const WallRecordValues& values, Count which, int32_t value) {
    // For example, with damaged = Count::Outline and damagedValue = -1, the outline count is
    // written as -1, but the four points still follow.
    return values.damaged == which ? values.damagedValue : value;
}

// Writes one material record: a name, four colour blocks, two ints, the mapping block, and then
// the seam block unless shortForm is set.
void AppendMaterial(ByteSink& sink, std::string_view name, bool shortForm) {
    sink.NameField(name);
    sink.Floats({0.1f, 0.2f, 0.3f, 1.0f});
    // This block is the one read as the diffuse colour; HandMadeRecordIsReadFieldByField finds
    // kRed in material 1.
    sink.Floats({kRed.r, kRed.g, kRed.b, kRed.a});
    sink.Floats({0.5f, 0.5f, 0.5f, 1.0f});
    sink.Floats({0.0f, 0.0f, 0.0f, 1.0f});
    sink.Int(1).Int(3);
    // offset u, v, rotation, flip u, flip v, tile width, height, tile flag,
    // bump flag, bump amplitude; then the seam block of newer files.
    sink.Floats({0.25f, 0.5f, 0.0f}).Int(0).Int(0).Floats({50.0f, 40.0f}).Int(1).Int(0).Float(0);
    // The short form has no seam block, so a read of a 6.04 record leaves the seam flag and the
    // seam colour at zero.
    if (!shortForm) {
        sink.Int(1).Floats({0.2f, 0.3f}).Int(0x00808080);
    }
}

// A square wall of side 100 written byte by byte from the layout.
std::string MakeWallRecord(const WallRecordValues& values) {
    // The fixed block is 260 bytes. Every field is placed at its offset, and the bytes not set
    // stay zero.
    DesignFileBytes fixed(260);
    // maxY at offset 4 is the height that the y scale is measured against. When it is 0, that axis
    // keeps a scale of 1, as AxisWithoutExtentKeepsScaleOne shows.
    fixed.Float(0, 0.0f).Float(4, values.maxY).Double(12, values.number);
    fixed.Floats(20, {values.position[0], values.position[1], values.position[2]});
    // The first of these floats, 0.5, is read back as the heading.
    fixed.Floats(32, {0.5f, 0.0f, 0.0f});
    fixed.Int(44, 1).Int(48, 1).Int(52, 0).Int(56, 1).Int(60, 0);
    // The second group of four colours is the object material's diffuse, so its green is 0.8.
    fixed.Floats(64, {0.1f, 0.1f, 0.1f, 1.0f, 0.9f, 0.8f, 0.7f, 1.0f});
    fixed.Floats(96, {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f});
    // Read back as the shadow parameters; index 3 is 0.5.
    fixed.Floats(128, {1.0f, 2.0f, 3.0f, 0.5f});
    // 12.5 at offset 152 becomes the power of every face material, including faces that keep the
    // default material. 99 at offset 156 is the price.
    fixed.Int(144, 0x112233).Int(148, 0x445566).Float(152, 12.5f).Float(156, 99.0f);
    fixed.Floats(160, {values.realSize[0], values.realSize[1], values.realSize[2]});
    // Fill mode 2, hatch style 6 and a hatch colour of 0x0000FF, all read back as they are.
    fixed.Int(172, 2).Int(176, 6).Int(180, 0x0000FF).Int(184, 0).Int(188, 1);

    ByteSink sink;
    sink.Raw(fixed.Str());
    // The outline count, and then four plan points of two floats each. These 4 + 32 bytes follow
    // the fixed block directly.
    sink.Int(CountOf(values, Count::Outline, 4));
    sink.Floats({0.0f, 0.0f, 0.0f, -100.0f, 100.0f, -100.0f, 100.0f, 0.0f});
    sink.Text("牆-7").Int(0).Int(0).Text("備註");
    // One shadow light, named by the object number 3.0 that the fixture's scene maps to its light.
    sink.Int(CountOf(values, Count::Lights, 1)).Double(3.0);
    // The wall has six faces no matter how many materials are stored. Materials past the sixth
    // belong to parts beyond the faces.
    sink.Int(CountOf(values, Count::Materials, values.materials));
    for (int i = 0; i < values.materials; ++i) {
        // Material 1 is named "oak.jpg" and the others share one name. The names come back as
        // texture names.
        AppendMaterial(sink, i == 1 ? "oak.jpg" : "材質", values.shortMaterials);
    }
    // Legacy arrays that older files filled: skipped whatever they hold.
    sink.Int(CountOf(values, Count::Legacy1, 1)).Zeros(12);
    sink.Int(CountOf(values, Count::Legacy2, 2)).Zeros(8);
    sink.Int(CountOf(values, Count::Legacy3, 0));
    sink.Int(6);
    // A damaged point count needs an item to sit in, so Count::ItemPoints writes one even when
    // faceItem is false.
    const bool item = values.faceItem || values.damaged == Count::ItemPoints;
    sink.Int(CountOf(values, Count::Items, item ? 1 : 0));
    if (item) {
        // The item: face 2, cut-out flag 1, polygon form, and its corners (10, 0) and (60, 200).
        sink.Int(2).Int(1).Int(WallFaceItem::kPolygon).Floats({10.0f, 0.0f, 60.0f, 200.0f});
        // Four zero bytes, then the point count. It is normally 3: the triangle (10, 0), (60, 0),
        // (35, 200).
        sink.Zeros(4).Int(CountOf(values, Count::ItemPoints, 3));
        sink.Floats({10.0f, 0.0f, 60.0f, 0.0f, 35.0f, 200.0f});
        sink.Int(-1).Floats({0.0f, 0.0f}).Int(0);
    }
    sink.Int(1);
    if (values.partCentres) {
        // With materials = 8 this writes (6, 1, 2) and (7, 1, 2), one centre for each part past
        // the six faces.
        for (int part = 6; part < values.materials; ++part) {
            sink.Floats({static_cast<float>(part), 1.0f, 2.0f});
        }
    }
    // Nothing follows, so a full read leaves next at kSentinel.
    return sink.Bytes();
}

// Exposes what a read keeps for the cutting.
class CInspectedWall : public CWallObject {
public:
    // Exposes the part centres and raw material records kept from the read, including those past
    // the six faces.
    const std::vector<std::array<float, 3>>& StoredPartCentres() const {
        return m_storedPartCentres;
    }
    const std::vector<MaterialRecord>& StoredMaterials() const { return m_storedMaterials; }
};

class WallObjectRecordTest : public testing::Test {
protected:
    // The record's shadow light names object 3.0. Registering this light under 3 lets the read
    // resolve it to &light.
    WallObjectRecordTest() {
        light.SetObjectNumber(3.0);
        scene.lights[3] = &light;
    }

    FakeDocumentServices document;
    VersionedScene scene;
    CTest3DObject light{kLightObjectType};
};

// Exact comparison; the channels are copied from the record, not computed.
bool SameColour(const gfx::ColorValue& a, const gfx::ColorValue& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Meshes are equal only if their vertices, 16-bit indices and attributes all match element by
// element.
bool SameMesh(const gfx::Mesh& a, const gfx::Mesh& b) {
    return std::ranges::equal(a.Vertices(), b.Vertices()) &&
           std::ranges::equal(a.Indices16(), b.Indices16()) &&
           std::ranges::equal(a.Attributes(), b.Attributes());
}

// Reads the default record and checks each field against the value MakeWallRecord put at its
// offset.
TEST_F(WallObjectRecordTest, HandMadeRecordIsReadFieldByField) {
    CWallObject wall;
    const ReadOutcome outcome = ReadRecordBytes(wall, MakeWallRecord({}));
    ASSERT_EQ(outcome.result, S_OK);
    ASSERT_FALSE(outcome.readerError);
    EXPECT_EQ(outcome.next, kSentinel);

    EXPECT_EQ(wall.GetObjectNumber(), 7.0);
    EXPECT_EQ(wall.GetPosition().x, 100.0f);
    EXPECT_EQ(wall.GetPosition().z, -50.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(wall.GetHeading()), 0.5f);
    EXPECT_EQ(wall.GetMirrorImages(), 1);
    EXPECT_EQ(wall.GetShadow(), 1);
    EXPECT_EQ(wall.GetObjectMaterial().diffuse.g, 0.8f);
    EXPECT_EQ(wall.GetShadowParameters()[3], 0.5f);
    EXPECT_EQ(wall.GetColor(), 0x112233u);
    EXPECT_EQ(wall.GetFillColour(), 0x445566u);
    EXPECT_EQ(wall.GetPrice(), 99.0f);
    EXPECT_EQ(wall.GetFillMode(), 2);
    EXPECT_EQ(wall.GetHatchStyle(), 6);
    EXPECT_EQ(wall.GetHatchColour(), 0x0000FFu);
    EXPECT_EQ(wall.GetPlanSymbolShown(), 0);
    EXPECT_EQ(wall.GetOutline().size(), 4u);
    EXPECT_EQ(wall.GetName(), "牆-7");
    EXPECT_EQ(wall.GetNote(), "備註");
    EXPECT_EQ(wall.GetShadowLights(), std::vector<C3DObject*>{&light});
    // The mirror flag makes the wall reflective.
    EXPECT_EQ(wall.IsMirror(), 1);
    EXPECT_EQ(wall.GetReflective(), 1);

    // The square's extent is 100 by 100 by 280: x is stretched to 200.
    EXPECT_EQ(wall.GetScale(), (std::array<float, 3>{2.0f, 1.0f, 1.0f}));
    // Six base parts, one for each face of the square wall.
    EXPECT_EQ(wall.GetBasePartCount(), 6);
    ASSERT_EQ(wall.GetMaterialCount(), 6);
    EXPECT_EQ(wall.GetMaterial(0).power, 12.5f);
    // Face 5 has no stored material, but it still gets the power from the fixed block.
    EXPECT_EQ(wall.GetMaterial(5).power, 12.5f);
    EXPECT_TRUE(SameColour(wall.GetMaterial(1).diffuse, kRed));
    EXPECT_EQ(wall.GetMappingRecord(0).tileWidth, 50.0f);
    EXPECT_EQ(wall.GetMappingRecord(0).seam.seamColor, 0x00808080);
    // Only the two stored materials are applied; the other faces keep the
    // default material.
    EXPECT_EQ(wall.GetTextureNames(),
              (std::vector<std::string>{"材質", "oak.jpg", "材質", "材質", "材質", "材質"}));
    // Face 2 has no stored material, so it keeps the default diffuse colour rather than kRed.
    EXPECT_TRUE(SameColour(wall.GetMaterial(2).diffuse, GetDefaultMaterial()->diffuse));
}

// A record that was read and then written must read back to the same wall. Writing it again must
// give the same bytes.
TEST_F(WallObjectRecordTest, WrittenRecordReadsBackTheSame) {
    CWallObject first;
    ASSERT_EQ(ReadRecordBytes(first, MakeWallRecord({})).result, S_OK);
    const std::string bytes = WriteRecordBytes(first);

    CWallObject second;
    const ReadOutcome outcome = ReadRecordBytes(second, bytes);
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    EXPECT_EQ(second.GetObjectNumber(), first.GetObjectNumber());
    EXPECT_EQ(second.GetPlacement(), first.GetPlacement());
    EXPECT_EQ(second.GetRealSize(), first.GetRealSize());
    EXPECT_EQ(second.GetScale(), first.GetScale());
    EXPECT_EQ(second.GetOutline(), first.GetOutline());
    EXPECT_EQ(second.GetName(), first.GetName());
    EXPECT_EQ(second.GetNote(), first.GetNote());
    EXPECT_EQ(second.GetShadowLights(), first.GetShadowLights());
    EXPECT_EQ(second.GetTextureNames(), first.GetTextureNames());
    EXPECT_EQ(second.GetFillMode(), first.GetFillMode());
    EXPECT_EQ(second.GetHatchStyle(), first.GetHatchStyle());
    EXPECT_EQ(second.GetPlanSymbolShown(), first.GetPlanSymbolShown());
    EXPECT_EQ(second.IsMirror(), first.IsMirror());
    for (int i = 0; i < first.GetMaterialCount(); ++i) {
        const MaterialRecord a = first.GetMaterialRecord(i);
        const MaterialRecord b = second.GetMaterialRecord(i);
        // memcmp compares the whole record, so a change to any field shows up as a difference.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(MaterialRecord)), 0) << "material " << i;
    }
    EXPECT_EQ(WriteRecordBytes(second), bytes);
}

// 260 fixed bytes, plus the 4-byte outline count, plus 4 points × 2 floats × 4 bytes.
TEST_F(WallObjectRecordTest, WrittenRecordHasTheFixedLayout) {
    CWallObject wall;
    ASSERT_EQ(ReadRecordBytes(wall, MakeWallRecord({})).result, S_OK);
    const std::string bytes = WriteRecordBytes(wall);
    const std::string handMade = MakeWallRecord({});
    // The fixed block and the outline are written as they were read.
    EXPECT_EQ(bytes.substr(0, 260 + 4 + 32), handMade.substr(0, 260 + 4 + 32));
}

// At version 6.04, materials have no seam block but part centres are present: 8 materials give 2
// centres.
TEST_F(WallObjectRecordTest, Version604RecordHasShortMaterialsAndPartCentres) {
    scene.version = 6.04f;
    WallRecordValues values;
    values.materials = 8;
    values.shortMaterials = true;
    CInspectedWall wall;
    const ReadOutcome outcome = ReadRecordBytes(wall, MakeWallRecord(values));
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    ASSERT_EQ(wall.StoredMaterials().size(), 8u);
    for (const MaterialRecord& record : wall.StoredMaterials()) {
        EXPECT_EQ(record.mapping.tileHeight, 40.0f);
        EXPECT_EQ(record.mapping.seam.seamFlag, 0);
        EXPECT_EQ(record.mapping.seam.seamColor, 0);
    }
    ASSERT_EQ(wall.StoredPartCentres().size(), 2u);
    EXPECT_EQ(wall.StoredPartCentres()[1], (std::array<float, 3>{7.0f, 1.0f, 2.0f}));
}

// At version 6.03 the record ends without part centres, and none are kept.
TEST_F(WallObjectRecordTest, Version603RecordHasNoPartCentresAndGetsZeroCentresWritten) {
    scene.version = 6.03f;
    WallRecordValues values;
    values.materials = 8;
    values.shortMaterials = true;
    values.partCentres = false;
    CInspectedWall wall;
    const ReadOutcome outcome = ReadRecordBytes(wall, MakeWallRecord(values));
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    EXPECT_TRUE(wall.StoredPartCentres().empty());

    // Written as this program writes: long materials and a centre for each
    // cut part, which the file did not have.
    scene.version = 6.05f;
    CInspectedWall again;
    const ReadOutcome rewritten = ReadRecordBytes(again, WriteRecordBytes(wall));
    ASSERT_EQ(rewritten.result, S_OK);
    EXPECT_EQ(rewritten.next, kSentinel);
    EXPECT_EQ(again.StoredMaterials().size(), 8u);
    // Two centres, one for each of parts 6 and 7, are written as zero because the file had none.
    EXPECT_EQ(again.StoredPartCentres(), (std::vector<std::array<float, 3>>(2)));
}

// Each case puts one count out of range, too large or negative. The read must fail and flag a
// reader error.
TEST_F(WallObjectRecordTest, DamagedCountsAreRefused) {
    const struct {
        Count count;
        int32_t value;
    } cases[] = {
        {Count::Outline, 0x7FFFFFFF},    {Count::Outline, -1},
        {Count::Lights, 0x10000000},     {Count::Lights, -5},
        {Count::Materials, 4000},        {Count::Materials, -1},
        {Count::Legacy1, 0x7FFFFFFF},    {Count::Legacy1, -1},
        {Count::Legacy2, 1000000},       {Count::Legacy3, -2},
        {Count::Items, 0x7FFFFFFF},      {Count::Items, -1},
        {Count::ItemPoints, 0x40000000}, {Count::ItemPoints, -3},
    };
    for (const auto& c : cases) {
        WallRecordValues values;
        values.damaged = c.count;
        values.damagedValue = c.value;
        CWallObject wall;
        const ReadOutcome outcome = ReadRecordBytes(wall, MakeWallRecord(values));
        EXPECT_TRUE(FAILED(outcome.result)) << static_cast<int>(c.count) << " " << c.value;
        EXPECT_TRUE(outcome.readerError) << static_cast<int>(c.count) << " " << c.value;
    }
}

// Object number 0 at the origin: the read stops after building the mesh. The stored materials are
// not applied and the scale stays 1, even though realSize asks for 2 in x.
TEST_F(WallObjectRecordTest, EmptyWallAtOriginIsReadOnlyUpToItsMesh) {
    WallRecordValues values;
    values.number = 0.0;
    values.position = {0.0f, 0.0f, 0.0f};
    CWallObject wall;
    const ReadOutcome outcome = ReadRecordBytes(wall, MakeWallRecord(values));
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    ASSERT_EQ(wall.GetMaterialCount(), 6);
    EXPECT_FALSE(SameColour(wall.GetMaterial(1).diffuse, kRed));
    EXPECT_EQ(wall.GetScale(), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
}

// The polygon opening is cut through the wall and written back.
TEST_F(WallObjectRecordTest, OpeningsAreCutAndWrittenBack) {
    WallRecordValues values;
    values.faceItem = true;
    CWallObject wall;
    const ReadOutcome outcome = ReadRecordBytes(wall, MakeWallRecord(values));
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    // The hole goes through the wall: its twin is made on the face across.
    ASSERT_EQ(wall.GetFaceItems().size(), 2u);
    const WallFaceItem& item = *wall.GetFaceItems().front();
    EXPECT_EQ(item.face, 2);
    EXPECT_EQ(item.cutOut, 1);
    EXPECT_EQ(item.outline.size(), 3u);
    EXPECT_EQ(item.twinFace, wall.GetFaceItems().back()->face);
    // One inner face per edge of the hole.
    EXPECT_EQ(wall.GetMaterialCount(), 6 + 3);
    EXPECT_EQ(item.applied, 1);
    // The cut mesh is drawn; the plain one stays beside it, and the sizes
    // are the plain mesh's.
    ASSERT_NE(wall.GetMesh(), nullptr);
    ASSERT_NE(wall.GetSecondMesh(), nullptr);
    // The plain mesh's 12 faces are the six sides of the wall, two triangles each.
    EXPECT_EQ(wall.GetSecondMesh()->GetNumFaces(), 12u);
    EXPECT_GT(wall.GetMesh()->GetNumFaces(), 12u);
    // The extent comes from the plain mesh, so cutting does not change the scale.
    EXPECT_EQ(wall.GetExtent(), (std::array<float, 3>{100.0f, 100.0f, 280.0f}));

    // The openings are written back as they were read.
    CWallObject copy;
    ASSERT_EQ(ReadRecordBytes(copy, WriteRecordBytes(wall)).result, S_OK);
    ASSERT_EQ(copy.GetFaceItems().size(), 2u);
    EXPECT_EQ(copy.GetFaceItems().front()->outline, item.outline);
}

// Materials 6 and 7 have no face to show them, but their records and centres must survive a round
// trip.
TEST_F(WallObjectRecordTest, PartsBeyondTheFacesAreWrittenBack) {
    WallRecordValues values;
    values.materials = 8;
    CInspectedWall wall;
    ASSERT_EQ(ReadRecordBytes(wall, MakeWallRecord(values)).result, S_OK);
    // Only the six face materials are counted, even though eight were stored.
    EXPECT_EQ(wall.GetMaterialCount(), 6);

    // The parts the faces do not show keep their materials and centres.
    const std::string written = WriteRecordBytes(wall);
    CInspectedWall again;
    ASSERT_EQ(ReadRecordBytes(again, written).result, S_OK);
    ASSERT_EQ(again.StoredMaterials().size(), 8u);
    for (std::size_t part = 6; part < 8; ++part) {
        EXPECT_EQ(std::memcmp(&again.StoredMaterials()[part], &wall.StoredMaterials()[part],
                              sizeof(MaterialRecord)),
                  0)
            << "part " << part;
    }
    EXPECT_EQ(again.StoredPartCentres(), wall.StoredPartCentres());
    EXPECT_EQ(WriteRecordBytes(again), written);
}

// maxY = 0 leaves that axis with no extent, so its scale stays 1 while the stored size 50 is still
// kept.
TEST_F(WallObjectRecordTest, AxisWithoutExtentKeepsScaleOne) {
    WallRecordValues values;
    values.maxY = 0.0f;
    values.realSize = {200.0f, 100.0f, 50.0f};
    CWallObject wall;
    ASSERT_EQ(ReadRecordBytes(wall, MakeWallRecord(values)).result, S_OK);
    EXPECT_EQ(wall.GetScale(), (std::array<float, 3>{2.0f, 1.0f, 1.0f}));
    EXPECT_EQ(wall.GetRealSize()[2], 50.0f);
}

}  // namespace

// Two rectangles that are not cut out split face 2 into parts 6 and 7. After SwapParts the record
// must read back in the saved order, with textures and centres swapped together.
TEST_F(WallObjectRecordTest, SplitPartsReadBackInTheOrderTheyWereSaved) {
    CTestWall wall;
    wall.SetNumber(7);
    ASSERT_EQ(wall.Build(CTestWall::Square(400.0), 280.0f), 1);
    for (const float x : {20.0f, 200.0f}) {
        auto area = std::make_unique<WallFaceItem>(2, 0, WallFaceItem::kRectangle);
        area->SetCorners({x, 20.0f}, {x + 100.0f, 120.0f});
        wall.AddFaceItem(std::move(area));
    }
    ASSERT_EQ(wall.RebuildFace(2), 1);
    wall.MarkOpeningsApplied();
    // 6 faces plus 2 split areas.
    ASSERT_EQ(wall.GetMaterialCount(), 8);
    wall.TextureNames()[6] = "a.jpg";
    wall.TextureNames()[7] = "b.jpg";
    const std::array<float, 3> first = wall.GetPartCentre(6);
    const std::array<float, 3> second = wall.GetPartCentre(7);
    // Saved in the order B, A.
    wall.SwapParts(6, 7, 1);

    CWallObject read;
    ASSERT_EQ(ReadRecordBytes(read, WriteRecordBytes(wall)).result, S_OK);
    ASSERT_EQ(read.GetMaterialCount(), 8);
    EXPECT_EQ(read.GetTextureNames()[6], "b.jpg");
    EXPECT_EQ(read.GetPartCentre(6), second);
    EXPECT_EQ(read.GetTextureNames()[7], "a.jpg");
    EXPECT_EQ(read.GetPartCentre(7), first);
}

TEST_F(WallObjectRecordTest, AnUncuttableItemIsWrittenBackAsRead) {
    WallRecordValues values;
    values.faceItem = true;
    CWallObject wall;
    std::string record = MakeWallRecord(values);
    // The opening's second point moves to infinity.
    const std::size_t at = record.rfind(std::string("\x00\x00\x70\x42", 4));  // 60.0f
    ASSERT_NE(at, std::string::npos);
    record.replace(at, 4, std::string("\x00\x00\x80\x7f", 4));
    MessageRecorder recorder;
    ASSERT_EQ(ReadRecordBytes(wall, record).result, S_OK);
    // The read still succeeds. It reports one message and leaves the face uncut.
    EXPECT_EQ(recorder.messages,
              std::vector<std::string>{"無法切割「牆-7」的開口或分割區域, 該面維持原狀."});
    EXPECT_EQ(wall.GetFaceItems().front()->applied, 0);
    // The item keeps its point, and a second read writes the same bytes.
    const std::string written = WriteRecordBytes(wall);
    // The infinite coordinate is written back unchanged instead of being dropped.
    EXPECT_NE(written.find(std::string("\x00\x00\x80\x7f", 4)), std::string::npos);
    CWallObject again;
    ASSERT_EQ(ReadRecordBytes(again, written).result, S_OK);
    EXPECT_EQ(WriteRecordBytes(again), written);
}

TEST_F(WallObjectRecordTest, AWallWhoseCutMeshIsTooLargeIsDrawnPlain) {
    // 5461 outline points make 65,520 indices: a window's few more are
    // more than a 16-bit mesh takes.
    constexpr int kPoints = 5461;
    std::vector<CVector2D> points;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = -2.0 * M_PI * i / kPoints;
        points.emplace_back(5000.0 * std::cos(angle), 5000.0 * std::sin(angle));
    }
    CTestWall wall;
    wall.SetNumber(7);
    ASSERT_EQ(wall.Build(points, 280.0f), 1);
    // The window spans the middle half of face 2's length, from 50 to 100 high.
    const float side = wall.GetFaceSize(2).x;
    auto window = std::make_unique<WallFaceItem>(2, 1, WallFaceItem::kRectangle);
    window->SetCorners({side * 0.25f, 50.0f}, {side * 0.75f, 100.0f});
    wall.AddFaceItem(std::move(window));

    MessageRecorder recorder;
    CWallObject read;
    // Cutting the window on read goes past the 16-bit index limit, so the read reports one message
    // and leaves the window unapplied.
    ASSERT_EQ(ReadRecordBytes(read, WriteRecordBytes(wall)).result, S_OK);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"模型的點或面太多無法產生"});
    EXPECT_EQ(read.GetFaceItems().front()->applied, 0);
    ASSERT_NE(read.GetMesh(), nullptr);
    ASSERT_NE(read.GetSecondMesh(), nullptr);
    // The two meshes are separate objects, but both match the plain mesh that was built.
    EXPECT_NE(read.GetMesh(), read.GetSecondMesh());
    // 65,520 indices make 21,840 triangles, which is the mesh without the window.
    EXPECT_EQ(read.GetMesh()->GetNumFaces(), 65520u / 3);
    EXPECT_TRUE(SameMesh(*read.GetMesh(), *wall.GetMesh()));
    EXPECT_TRUE(SameMesh(*read.GetSecondMesh(), *wall.GetMesh()));
}
