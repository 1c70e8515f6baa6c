/*
 * Tests for CModelPackage, which reads a versioned binary model package into a header, a preview,
 * a mesh, textures, a 2D symbol and edge records. PackageContents describes a package, MakePackage
 * serializes it through Writer in the field order and version gating that the reader expects, and
 * each test writes those bytes into a TempFolder and loads them with one of three read modes. The
 * fixture points the program folder into the temp folder for each test and restores it afterwards.
 * The tests also edit bytes by offset to check how damaged files are refused, and they measure
 * memory and comparison counts for large inputs.
 */
#include "objects/ModelPackage.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ApplicationValues.h"
#include "platform/text/Cp950.h"
#include "support/ResourceUse.h"
#include "support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// With reference set, MakePackage writes the name as "@@" plus name, and the size of data, but
// none of its bytes.
struct TextureSpec {
    std::string name;
    Bytes data;
    bool reference = false;
};

// What a test package holds; MakePackage lays it out as the given version
// stores it.
struct PackageContents {
    // Sections are gated by version: the name from 4, the symbol from 3, edges from 5, vendor
    // fields from 7 and the web link from 9.
    int version = 9;
    // Last byte of the five-byte magic; with 'x' the tests expect a whole read to fail while a
    // header-only read still succeeds.
    char mark = 'k';
    std::string name = "Sofa";
    std::string modelNumber = "M-100";
    std::string vendor = "Acme";
    std::string description = "three seats";
    float price = 1250.5f;
    std::string webLink = "http://example.invalid/sofa";
    Bytes preview = {'B', 'M', 1, 2, 3};
    Bytes mesh = {'x', 'o', 'f', ' ', 0, 9};
    std::vector<TextureSpec> textures = {{"wood.bmp", {'B', 'M', 7, 7}},
                                         {"wood.bmp", {'B', 'M', 7, 7}, true}};
    std::string symbolName = "sofa.dxf";
    std::string symbol = "0\nEOF\n";
    // Nine floats per record, 36 bytes in the file; the tests read them as pointA x,y,z, then
    // pointB, then facing.
    std::vector<std::array<float, 9>> edges = {{1, 2, 3, 4, 5, 6, 0, 0, -1}};
};

class Writer {
public:
    void Byte(std::uint8_t b) { bytes.push_back(static_cast<char>(b)); }
    // Little-endian, low byte first: 6 becomes 06 00 00 00 and -1 becomes ff ff ff ff.
    void Int(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        }
    }
    // Copies the float's bit pattern into an int so the IEEE bytes are written unchanged.
    void Float(float f) {
        std::int32_t v;
        std::memcpy(&v, &f, 4);
        Int(v);
    }
    void Raw(const Bytes& b) { bytes.append(b.begin(), b.end()); }
    void Raw(const std::string& b) { bytes += b; }
    // A fixed text field in CP950, zero-padded.
    void Field(const std::string& utf8, std::size_t width) {
        std::string cp950 = text::Utf8ToCp950(utf8).value();
        // Pads the text with zeros to the field width; longer text is cut to the width.
        cp950.resize(width, '\0');
        bytes += cp950;
    }

    std::string bytes;
};

// For the default contents, bytes 0-4 hold the magic, byte 5 the version, 6-9 the mesh length,
// 10-60 the name, 141-336 the description, 337-340 the price and 341-471 the link block. The
// preview block takes 472-481, the zero byte before the mesh sits at 482 and the mesh at 483.
std::string MakePackage(const PackageContents& p) {
    Writer w;
    w.Raw(std::string("Orvi") + p.mark);
    w.Byte(static_cast<std::uint8_t>(p.version));
    // The mesh length comes before every other section even though the mesh bytes come much later.
    w.Int(static_cast<std::int32_t>(p.mesh.size()));
    if (p.version >= 4) {
        w.Field(p.name, 51);
    }
    if (p.version >= 7) {
        w.Field(p.modelNumber, 30);
        w.Field(p.vendor, 50);
        w.Field(p.description, 196);
        w.Float(p.price);
    }
    if (p.version >= 9) {
        // The link is written raw with a length prefix, not as a CP950 field, and 100 zero bytes
        // follow it.
        w.Int(static_cast<std::int32_t>(p.webLink.size()));
        w.Raw(p.webLink);
        w.Raw(std::string(100, '\0'));
    }
    if (p.version >= 2) {
        // A zero byte precedes each stored blob: the preview, the mesh, each texture image and the
        // symbol.
        w.Byte(0);
        w.Int(static_cast<std::int32_t>(p.preview.size()));
        w.Raw(p.preview);
    }
    w.Byte(0);
    w.Raw(p.mesh);
    w.Int(static_cast<std::int32_t>(p.textures.size()));
    for (const TextureSpec& t : p.textures) {
        w.Field(t.reference ? "@@" + t.name : t.name, 20);
        w.Int(static_cast<std::int32_t>(t.data.size()));
        // A reference entry ends after its size, so it takes 24 bytes, while an image entry takes
        // 25 plus its data.
        if (!t.reference) {
            w.Byte(0);
            w.Raw(t.data);
        }
    }
    if (p.version >= 3) {
        w.Field(p.symbolName, 20);
        w.Byte(0);
        w.Int(static_cast<std::int32_t>(p.symbol.size()));
        w.Raw(p.symbol);
    }
    if (p.version >= 5) {
        w.Int(static_cast<std::int32_t>(p.edges.size()));
        for (const auto& e : p.edges) {
            for (float f : e) {
                w.Float(f);
            }
        }
    }
    return w.bytes;
}

class ModelPackageTest : public ::testing::Test {
protected:
    // The fallback symbol is looked up under the program folder, so it is redirected into the temp
    // folder for each test.
    void SetUp() override {
        m_previousProgramFolder = GetProgramFolder();
        SetProgramFolder(Root() / "program");
    }

    // Restores the saved folder so later tests do not see this temp folder.
    void TearDown() override { SetProgramFolder(m_previousProgramFolder); }

    std::string Write(const std::string& name, const std::string& bytes) {
        return m_folder.Write(name, bytes).string();
    }

    // Every call writes the same model.qvx, so a second package in one test replaces the first.
    std::string WritePackage(const PackageContents& contents) {
        return Write("model.qvx", MakePackage(contents));
    }

    const std::filesystem::path& Root() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::string m_previousProgramFolder;
};

// The state the tests expect after a failed Load: every section cleared, even those read by an
// earlier successful load.
void ExpectEmpty(const CModelPackage& package) {
    EXPECT_EQ(package.GetVersion(), 0);
    EXPECT_TRUE(package.GetName().empty());
    EXPECT_TRUE(package.GetPreview().empty());
    EXPECT_EQ(package.GetMeshLength(), 0);
    EXPECT_TRUE(package.GetTextures().empty());
    EXPECT_TRUE(package.GetSymbolName().empty());
    EXPECT_EQ(package.GetEdgeCount(), 0);
}

TEST_F(ModelPackageTest, CurrentVersionFileReadsWhole) {
    PackageContents contents;
    // Chinese text checks that the name makes the round trip UTF-8 to CP950 and back.
    contents.name = "沙發";
    const CModelPackage package(WritePackage(contents), kPackageReadAll);

    EXPECT_EQ(package.GetVersion(), 9);
    EXPECT_EQ(package.GetName(), "沙發");
    EXPECT_EQ(package.GetModelNumber(), "M-100");
    EXPECT_EQ(package.GetVendor(), "Acme");
    EXPECT_EQ(package.GetDescription(), "three seats");
    EXPECT_FLOAT_EQ(package.GetPrice(), 1250.5f);
    EXPECT_EQ(package.GetWebLink(), "http://example.invalid/sofa");
    EXPECT_EQ(package.GetPreview(), contents.preview);
    EXPECT_EQ(package.GetMeshData(), contents.mesh);
    EXPECT_EQ(package.GetMeshLength(), 6);
    EXPECT_EQ(package.GetSymbolName(), "sofa.dxf");
    EXPECT_EQ(std::string(package.GetSymbolData().begin(), package.GetSymbolData().end()),
              contents.symbol);

    // The second entry refers to the first: both carry the same image.
    ASSERT_EQ(package.GetTextures().size(), 2u);
    for (const PackagedTexture& texture : package.GetTextures()) {
        EXPECT_EQ(texture.name, "wood.bmp");
        EXPECT_EQ(texture.Data(), contents.textures[0].data);
    }

    ASSERT_EQ(package.GetEdgeCount(), 1);
    const OutlineRecord& edge = package.GetEdgeRecords()[0];
    EXPECT_EQ(edge.pointA.x, 1.0f);
    EXPECT_EQ(edge.pointA.z, 3.0f);
    EXPECT_EQ(edge.pointB.x, 4.0f);
    EXPECT_EQ(edge.pointB.z, 6.0f);
    EXPECT_EQ(edge.facing.z, -1.0f);
}

TEST_F(ModelPackageTest, ModesReadOnlyTheirPart) {
    const std::string path = WritePackage(PackageContents());

    // Header mode reads everything up to and including the preview and stops before the mesh.
    const CModelPackage header(path, kPackageReadHeader);
    EXPECT_EQ(header.GetName(), "Sofa");
    EXPECT_EQ(header.GetWebLink(), "http://example.invalid/sofa");
    EXPECT_FALSE(header.GetPreview().empty());
    EXPECT_EQ(header.GetMeshLength(), 0);
    EXPECT_TRUE(header.GetTextures().empty());
    EXPECT_TRUE(header.GetSymbolName().empty());
    EXPECT_EQ(header.GetEdgeCount(), 0);

    // Mesh mode reads the header fields, the mesh and the textures, but skips the preview, symbol
    // and edges.
    const CModelPackage mesh(path, kPackageReadMesh);
    EXPECT_EQ(mesh.GetName(), "Sofa");
    EXPECT_TRUE(mesh.GetPreview().empty());
    EXPECT_EQ(mesh.GetMeshLength(), 6);
    EXPECT_EQ(mesh.GetTextures().size(), 2u);
    EXPECT_TRUE(mesh.GetSymbolName().empty());
    EXPECT_EQ(mesh.GetSymbolLength(), 0);
    EXPECT_EQ(mesh.GetEdgeCount(), 0);
}

TEST_F(ModelPackageTest, VersionOneFileHasOnlyMeshAndTextures) {
    PackageContents contents;
    contents.version = 1;
    contents.textures = {{"wood.bmp", {'B', 'M', 7}}};
    // A version-1 file holds only the magic, version, mesh length, mesh and textures, so the
    // header getters stay empty.
    const CModelPackage package(WritePackage(contents), kPackageReadAll);
    EXPECT_EQ(package.GetVersion(), 1);
    EXPECT_TRUE(package.GetName().empty());
    EXPECT_TRUE(package.GetPreview().empty());
    EXPECT_EQ(package.GetMeshData(), contents.mesh);
    ASSERT_EQ(package.GetTextures().size(), 1u);
    EXPECT_EQ(package.GetTextures()[0].name, "wood.bmp");
    EXPECT_EQ(package.GetTextures()[0].Data(), contents.textures[0].data);
    EXPECT_TRUE(package.GetSymbolName().empty());
    EXPECT_EQ(package.GetEdgeCount(), 0);
}

TEST_F(ModelPackageTest, OldReferenceNameIsAnOrdinaryEntry) {
    PackageContents contents;
    // Version 7 comes before references, so the "@@" prefix is kept as part of an ordinary name
    // and the entry carries its bytes.
    contents.version = 7;
    contents.textures = {{"@@odd.bmp", {1, 2, 3}}};
    const CModelPackage package(WritePackage(contents), kPackageReadAll);
    ASSERT_EQ(package.GetTextures().size(), 1u);
    EXPECT_EQ(package.GetTextures()[0].name, "@@odd.bmp");
    EXPECT_EQ(package.GetTextures()[0].Data(), (Bytes{1, 2, 3}));
    EXPECT_EQ(package.GetSymbolName(), "sofa.dxf");
    EXPECT_EQ(package.GetEdgeCount(), 1);
}

// References came with version 8, the web link only with 9: a version-8
// file shares its images and reads on to the symbol and edges.
TEST_F(ModelPackageTest, VersionsFromEightOnShareTheirTextures) {
    for (const int version : {8, 9}) {
        SCOPED_TRACE(version);
        PackageContents contents;
        contents.version = version;
        const CModelPackage package(WritePackage(contents), kPackageReadAll);
        EXPECT_EQ(package.GetVersion(), version);
        EXPECT_EQ(package.GetVendor(), "Acme");
        // Version 8 has no link block, so the link stays empty while the later sections still line
        // up.
        EXPECT_EQ(package.GetWebLink(), version >= 9 ? contents.webLink : "");
        ASSERT_EQ(package.GetTextures().size(), 2u);
        EXPECT_EQ(package.GetTextures()[1].name, "wood.bmp");
        EXPECT_EQ(package.GetTextures()[1].Data(), contents.textures[0].data);
        EXPECT_EQ(package.GetSymbolName(), "sofa.dxf");
        EXPECT_EQ(package.GetEdgeCount(), 1);
    }
}

TEST_F(ModelPackageTest, ReferenceToNoEarlierEntryCarriesNoImage) {
    PackageContents contents;
    // A reference listed before any image of its name finds nothing, and its name is reported
    // without the "@@" prefix.
    contents.textures = {{"stone.bmp", {1, 2}, true}, {"wood.bmp", {5}}};
    const CModelPackage package(WritePackage(contents), kPackageReadAll);
    ASSERT_EQ(package.GetTextures().size(), 2u);
    EXPECT_EQ(package.GetTextures()[0].name, "stone.bmp");
    EXPECT_TRUE(package.GetTextures()[0].Data().empty());
    EXPECT_EQ(package.GetTextures()[1].Data(), (Bytes{5}));
}

TEST_F(ModelPackageTest, ScrambledPreviewOfVersionThreeIsDropped) {
    PackageContents contents;
    contents.version = 3;
    // Version 3 with the ordinary 'k' mark still loses its preview.
    EXPECT_TRUE(CModelPackage(WritePackage(contents), kPackageReadHeader).GetPreview().empty());

    // From version 4 on the preview is plain whatever the magic says.
    contents.version = 4;
    // The 'x' mark that refuses a mesh has no effect on a version-4 preview.
    contents.mark = 'x';
    EXPECT_EQ(CModelPackage(WritePackage(contents), kPackageReadHeader).GetPreview(),
              contents.preview);
}

TEST_F(ModelPackageTest, ScrambledMeshIsRefusedButItsHeaderStillReads) {
    PackageContents contents;
    contents.mark = 'x';
    const std::string path = WritePackage(contents);

    CModelPackage whole;
    // Load reports failure with 0 and leaves the package empty, not partly filled.
    EXPECT_EQ(whole.Load(path, kPackageReadAll), 0);
    ExpectEmpty(whole);

    CModelPackage header;
    // Header mode stops before the mesh, so the mesh check never runs and the load succeeds.
    EXPECT_EQ(header.Load(path, kPackageReadHeader), 1);
    EXPECT_EQ(header.GetName(), "Sofa");
}

TEST_F(ModelPackageTest, EmptySymbolFallsBackToTheProgramSquare) {
    PackageContents contents;
    contents.symbolName = "";
    contents.symbol = "";
    const std::string path = WritePackage(contents);

    // squrt.dxf does not exist yet, so the symbol stays empty, while the edges after it are still
    // read.
    CModelPackage without(path, kPackageReadAll);
    EXPECT_TRUE(without.GetSymbolName().empty());
    EXPECT_EQ(without.GetSymbolLength(), 0);
    EXPECT_EQ(without.GetEdgeCount(), 1);

    // Once the fallback file exists, an empty symbol name is replaced with it and its bytes are
    // loaded.
    Write("program/2DIcon/squrt.dxf", "0\nSECTION\n");
    CModelPackage with(path, kPackageReadAll);
    EXPECT_EQ(with.GetSymbolName(), "squrt.dxf");
    EXPECT_EQ(std::string(with.GetSymbolData().begin(), with.GetSymbolData().end()),
              "0\nSECTION\n");
}

TEST_F(ModelPackageTest, TextureCountBelowOneReadsNoEntries) {
    PackageContents contents;
    contents.textures.clear();
    // The bytes are kept so the texture count can be patched in place below.
    std::string bytes = MakePackage(contents);
    const CModelPackage none(Write("none.qvx", bytes), kPackageReadAll);
    EXPECT_TRUE(none.GetTextures().empty());
    EXPECT_EQ(none.GetEdgeCount(), 1);

    // The count's offset: after the mesh, whose last bytes are 0, 9.
    const std::size_t countAt = bytes.find(std::string("f \0\x09", 4)) + 4;
    // All four bytes set to ff make the count -1, which the test expects to read as no entries
    // rather than a failure.
    bytes[countAt] = '\xff';
    bytes[countAt + 1] = '\xff';
    bytes[countAt + 2] = '\xff';
    bytes[countAt + 3] = '\xff';
    const CModelPackage negative(Write("negative.qvx", bytes), kPackageReadAll);
    EXPECT_EQ(negative.GetVersion(), 9);
    EXPECT_TRUE(negative.GetTextures().empty());
    EXPECT_EQ(negative.GetEdgeCount(), 1);
}

TEST_F(ModelPackageTest, PathsThatCannotBeReadGiveAnEmptyPackage) {
    const std::string path = WritePackage(PackageContents());
    CModelPackage package(path, kPackageReadAll);
    // A bare file name is not resolved against the temp folder, so the load fails and clears the
    // earlier contents.
    EXPECT_EQ(package.Load("model.qvx", kPackageReadAll), 0);
    ExpectEmpty(package);
    EXPECT_EQ(package.Load((Root() / "missing.qvx").string(), kPackageReadAll), 0);
    ExpectEmpty(package);
    // Names are matched ignoring case when the exact one does not exist.
    EXPECT_EQ(package.Load((Root() / "MODEL.QVX").string(), kPackageReadAll), 1);
    EXPECT_EQ(package.GetName(), "Sofa");
}

TEST_F(ModelPackageTest, DamagedFilesAreRefusedWhole) {
    struct Case {
        const char* what;
        std::string bytes;
        int mode;
    };
    const std::string good = MakePackage(PackageContents());
    PackageContents longMesh;
    std::string meshPastEnd = MakePackage(longMesh);
    // Raises the mesh length from 6 to 127, past the end of the file.
    meshPastEnd[6] = '\x7f';  // the mesh length's low byte
    PackageContents edges;
    // Adds two all-zero records, so removing 36 bytes cuts exactly the last of three records.
    edges.edges.resize(3);
    std::string edgesCut = MakePackage(edges);
    edgesCut.resize(edgesCut.size() - 36);
    PackageContents textures;
    textures.textures = {{"wood.bmp", Bytes(40, 1)}};
    std::string textureCut = MakePackage(textures);
    // The 71 bytes after the texture (31 for the symbol and 40 for the edges) go first, then 9 of
    // the image's 40 bytes.
    textureCut.resize(textureCut.size() - 80);

    const Case cases[] = {
        {"mesh length past the end", meshPastEnd, kPackageReadAll},
        {"edge records cut short", edgesCut, kPackageReadAll},
        {"texture bytes cut short", textureCut, kPackageReadMesh},
        {"header cut short", good.substr(0, 200), kPackageReadHeader},
        {"nothing after the preview", good.substr(0, good.find("xof ") - 1), kPackageReadAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModelPackage package;
        EXPECT_EQ(package.Load(Write("damaged.qvx", c.bytes), c.mode), 0);
        ExpectEmpty(package);
        // Each refusal must also leave a non-empty error text.
        EXPECT_FALSE(package.GetLastError().empty());
    }
}

TEST_F(ModelPackageTest, ReferenceFindsTheEarliestEntryOfItsNameAndSize) {
    PackageContents contents;
    // A reference matches on name and image size: entry 3 (size 2) finds entry 0, entry 4 (size 3)
    // finds entry 2, and sizes 4 and 0, or name b.bmp, find nothing.
    contents.textures = {
        {"a.bmp", {1, 2}},         {"a.bmp", {3, 4}},         {"a.bmp", {5, 6, 7}},
        {"a.bmp", Bytes(2), true}, {"a.bmp", Bytes(3), true}, {"a.bmp", Bytes(4), true},
        {"b.bmp", Bytes(2), true}, {"a.bmp", {}, true},
    };
    const CModelPackage package(WritePackage(contents), kPackageReadAll);
    const std::vector<PackagedTexture>& textures = package.GetTextures();
    ASSERT_EQ(textures.size(), 8u);
    EXPECT_EQ(textures[3].Data(), (Bytes{1, 2}));
    // Equal bytes members show that both entries hold the same storage, not just equal contents.
    EXPECT_EQ(textures[3].bytes, textures[0].bytes) << "a reference shares, never copies";
    EXPECT_EQ(textures[4].Data(), (Bytes{5, 6, 7}));
    EXPECT_TRUE(textures[5].Data().empty());
    EXPECT_EQ(textures[6].name, "b.bmp");
    EXPECT_TRUE(textures[6].Data().empty());
    EXPECT_TRUE(textures[7].Data().empty());
}

// The fixture holds one 32 KB image and a thousand 24-byte references to it;
// copied, they took a thousand times the memory of the image.
TEST_F(ModelPackageTest, ReferencesToOneImageCostNoCopies) {
    CModelPackage package;
    int loaded = 0;
    // Only the growth during this load is measured, so the fixture's 32 KB image, once and not
    // 1001 times, must fit under 8 MiB.
    const ResourceUse use = MeasureResourceUse([&] {
        loaded = package.Load(VELMORA_TEST_DATA_DIR "/objects/shared-texture-references.qvx",
                              kPackageReadAll);
    });
    ASSERT_EQ(loaded, 1) << package.GetLastError();
    ASSERT_EQ(package.GetTextures().size(), 1001u);
    EXPECT_EQ(package.GetTextures()[0].Data().size(), 32768u);
    for (const PackagedTexture& texture : package.GetTextures()) {
        EXPECT_EQ(texture.name, "wood.bmp");
        EXPECT_EQ(texture.bytes, package.GetTextures()[0].bytes);
    }
    EXPECT_LT(use.peakGrowthBytes, std::int64_t{8} << 20);
}

// Each reference used to search every entry before it, to the end when no
// image has its name: every other reference here names one the file never
// had. Finding them all takes about one comparison a reference.
TEST_F(ModelPackageTest, HundredThousandReferencesLoadInLinearTime) {
    const std::size_t references = 100'000;
    PackageContents contents;
    contents.textures = {{"wood.bmp", {'B', 'M', 7, 7}}};
    for (std::size_t i = 0; i < references; ++i) {
        // Each odd i names stone.bmp, which no image entry has, so half the lookups end in a miss.
        contents.textures.push_back(
            {i % 2 == 0 ? "wood.bmp" : "stone.bmp", {'B', 'M', 7, 7}, true});
    }
    const std::string path = WritePackage(contents);
    const auto fileSize = static_cast<std::int64_t>(std::filesystem::file_size(path));

    CModelPackage package;
    int loaded = 0;
    const ResourceUse use =
        MeasureResourceUse([&] { loaded = package.Load(path, kPackageReadMesh); });
    ASSERT_EQ(loaded, 1) << package.GetLastError();
    const std::vector<PackagedTexture>& textures = package.GetTextures();
    ASSERT_EQ(textures.size(), references + 1);
    // textures[k] is reference k-1, so index 99999 is reference 99998, an even one naming
    // wood.bmp, and index 100000 is the last stone.bmp.
    EXPECT_EQ(textures[references - 1].Data(), contents.textures[0].data);
    EXPECT_EQ(textures[references - 1].bytes, textures[0].bytes);
    EXPECT_EQ(textures[references].name, "stone.bmp");
    EXPECT_TRUE(textures[references].Data().empty());
    // With 100000 references this allows at most 200000 key comparisons, about two for each
    // lookup.
    EXPECT_LE(package.GetTextureKeysCompared(), 2 * references);
    // Memory may grow to four times the file size plus 16 MiB.
    EXPECT_LT(use.peakGrowthBytes, 4 * fileSize + (std::int64_t{16} << 20));
}

TEST_F(ModelPackageTest, EntriesFarLargerInMemoryThanInTheFileAreRefused) {
    // Forty thousand one-byte images: each entry's bookkeeping is several
    // times its 26 bytes in the file.
    PackageContents contents;
    contents.textures.clear();
    for (int i = 0; i < 40'000; ++i) {
        // Each entry has a 20-byte name, a 4-byte size, a zero byte and one image byte: 26 bytes.
        contents.textures.push_back({"tile" + std::to_string(i) + ".bmp", {1}});
    }
    CModelPackage package;
    EXPECT_EQ(package.Load(WritePackage(contents), kPackageReadAll), 0);
    ExpectEmpty(package);
    // Load refuses the whole file, and the error text must contain the expected phrase.
    EXPECT_NE(package.GetLastError().find("記憶體"), std::string::npos) << package.GetLastError();
}

// The web link is decoded leniently; a damaged one can be all bad bytes. The
// texts of the header together set aside no more output room than four bytes
// for each byte of the link, as a restart after each bad byte did for the
// whole rest of the link.
TEST_F(ModelPackageTest, WebLinkOfBadBytesReadsInLinearTime) {
    const std::size_t linkLength = 640'000;
    PackageContents contents;
    // 640000 bytes of 0xFF, none of them a valid CP950 character.
    contents.webLink = std::string(linkLength, '\xFF');
    const std::string path = WritePackage(contents);
    CModelPackage package;
    int loaded = 0;
    // The counter is global, so only its difference across this load is checked.
    const std::size_t roomBefore = text::Cp950OutputRoomSetAside();
    const ResourceUse use =
        MeasureResourceUse([&] { loaded = package.Load(path, kPackageReadHeader); });
    ASSERT_EQ(loaded, 1) << package.GetLastError();
    // Each bad byte becomes three bytes of output: 1,920,000 in all.
    EXPECT_EQ(package.GetWebLink().size(), linkLength * 3);
    // At most 4 × 640000 = 2,560,000 bytes of output room across the header's texts.
    EXPECT_LE(text::Cp950OutputRoomSetAside() - roomBefore, 4 * linkLength);
    EXPECT_LT(use.peakGrowthBytes, std::int64_t{64} << 20);
}

}  // namespace
