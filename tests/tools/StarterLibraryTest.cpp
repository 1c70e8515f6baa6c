/*
 * Checks the generated starter library as a whole. Two fresh runs must write exactly the shipped
 * files, byte for byte, and a blocked output folder must fail the run. A new program folder must
 * be filled from this library, and the manifest must list every other file. Single files are read
 * back through the program's own readers: the placeholder picture, the settings file, the plan
 * icons, the texture and picture material files, and the light glyph meshes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "Furniture.h"
#include "LibraryOutput.h"
#include "Manifest.h"
#include "Pictures.h"
#include "ProceduralTextures.h"
#include "StarterLibrary.h"
#include "objects/DxfSymbol.h"
#include "objects/MaterialFileReader.h"
#include "objects/PhotoObject.h"
#include "platform/fs/DefaultContent.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"
#include "platform/gfx/XFileReader.h"
#include "platform/image/Image.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kShipped = VELMORA_BUILD_STARTER_LIBRARY_DIR;

// Reads the whole file as bytes. A missing file yields an empty string, so a comparison against it
// fails instead of throwing.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file below root, relative with '/' separators.
std::set<std::string> FilesBelow(const std::filesystem::path& root) {
    // Paths are made relative to the root with forward slashes, so two trees compare as sets of
    // names.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.insert(entry.path().lexically_relative(root).generic_string());
        }
    }
    return files;
}

// Writes a whole library into folder. An ASSERT in a helper returns only from the helper, so
// callers go on even after a failed run.
void Generate(const std::filesystem::path& folder) {
    LibraryOutput output(folder);
    WriteStarterLibrary(output);
    ASSERT_TRUE(output.Ok()) << output.Error();
}

TEST(StarterLibraryTest, TwoRunsWriteTheShippedBytes) {
    TempFolder first;
    TempFolder second;
    Generate(first.Path());
    Generate(second.Path());
    // Both fresh runs must match the shipped tree exactly, so the generator's output may not vary
    // from run to run.
    const std::set<std::string> files = FilesBelow(kShipped);
    // An empty shipped tree would let the comparisons below pass with nothing checked.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(FilesBelow(first.Path()), files);
    EXPECT_EQ(FilesBelow(second.Path()), files);
    for (const std::string& file : files) {
        const std::string shipped = ReadBytes(kShipped / file);
        EXPECT_EQ(ReadBytes(first.Path() / file), shipped) << file;
        EXPECT_EQ(ReadBytes(second.Path() / file), shipped) << file;
    }
}

// A folder that cannot be written fails the run instead of leaving a
// partial library that looks complete.
TEST(StarterLibraryTest, UnwritableFolderFailsTheRun) {
    TempFolder folder;
    // A plain file sits where the library folder should be, so nothing can be created below it.
    const auto blocked = folder.Write("library", "a file in the way");
    LibraryOutput output(blocked);
    WriteStarterLibrary(output);
    EXPECT_FALSE(output.Ok());
    // The error must name the blocked path, and no file may be reported as written.
    EXPECT_NE(output.Error().find(blocked.string()), std::string::npos) << output.Error();
    EXPECT_TRUE(output.Written().empty());
}

// The build runs the generator with user folders of its own: the shader
// cache the 3D driver keeps for that run lies in the build tree, not in the
// person's home.
TEST(StarterLibraryTest, TheBuildsRunKeepsTheDriversShaderCacheInTheBuildTree) {
    // The build's own cache folder for the generator run must hold the shader cache directory.
    const std::filesystem::path cache =
        std::filesystem::path(VELMORA_BUILD_GENERATOR_CACHE_DIR) / "mesa_shader_cache";
    EXPECT_TRUE(std::filesystem::is_directory(cache)) << cache;
}

// Run from the build tree, a new program folder is filled from the library
// this build generated.
TEST(StarterLibraryTest, NewProgramFolderFromTheBuildTreeGetsTheLibrary) {
    // The default content found from the resource folder of an empty path must be the library this
    // build generated.
    const auto content = pfs::DefaultHomeContent(pfs::FindResourceFolder(std::filesystem::path()));
    // weakly_canonical makes paths that are written differently compare equal when they lead to
    // the same place.
    EXPECT_EQ(std::filesystem::weakly_canonical(content),
              std::filesystem::weakly_canonical(kShipped));
    TempFolder home;
    const pfs::Result<void> filled = pfs::FillProgramFolder(home.Path() / "velmora", content);
    ASSERT_TRUE(filled.Ok()) << filled.Error();
    // The filled folder must hold the same set of relative file names as the shipped library.
    EXPECT_EQ(FilesBelow(home.Path() / "velmora"), FilesBelow(kShipped));
}

TEST(StarterLibraryTest, ManifestListsEveryOtherFileWithItsSourceAndLicence) {
    // Each manifest line that is not skipped has the form file, tab, source, tab, licence.
    const std::string manifest = ReadBytes(kShipped / kManifestFileName);
    std::set<std::string> listed;
    std::istringstream lines(manifest);
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and lines starting with # are skipped.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string file = line.substr(0, tab);
        // The substring starts at the tab, so the rest of the line must be exactly tab, generated,
        // tab, licence.
        EXPECT_EQ(line.substr(tab), "\tgenerated\tGPL-2.0-or-later") << line;
        // A second insert of the same name returns false, which catches a file listed twice.
        EXPECT_TRUE(listed.insert(file).second) << "listed twice: " << file;
    }
    std::set<std::string> files = FilesBelow(kShipped);
    // The manifest does not list itself, so it is removed before the comparison.
    files.erase(kManifestFileName);
    EXPECT_EQ(listed, files);
}

TEST(StarterLibraryTest, PlaceholderThumbnailReadsAsAPicture) {
    image::CImage picture;
    ASSERT_TRUE(picture.Load((kShipped / "NoPic.bmp").string())) << picture.GetLastError();
    EXPECT_EQ(picture.GetWidth(), 128);
    EXPECT_EQ(picture.GetHeight(), 96);
    // The frame is darker than the card inside it.
    EXPECT_LT(picture.GetPixelColor(0, 0).r, picture.GetPixelColor(64, 20).r);
}

// A new program folder's "設成預設值" needs the heading to rewrite; the
// values are the document's default ambient light.
TEST(StarterLibraryTest, SettingsFileHoldsTheSixAmbientLines) {
    // Compared byte for byte: each of the six lines is four spaces, a quoted value and CRLF.
    EXPECT_EQ(ReadBytes(kShipped / "Settings"),
              "    \"SetAmbientLight:\"\r\n"
              "    \"160\"\r\n"
              "    \"160\"\r\n"
              "    \"160\"\r\n"
              "    \"1\"\r\n"
              "    \"1\"\r\n");
}

TEST(StarterLibraryTest, IconSymbolsReadWithTheirExtentsAndLines) {
    for (const char* name : {"squrt.dxf", "L1.dxf", "L2.dxf", "L3.dxf", "100-1.dxf"}) {
        SCOPED_TRACE(name);
        CDxfSymbol symbol;
        ASSERT_EQ(symbol.LoadFile((kShipped / "2dicon" / name).string()), S_OK);
        // Every icon is drawn in a 100 by 100 square from the origin, and the points may stray by
        // only 1e-9.
        EXPECT_EQ(symbol.GetExtentsMin(), CVector2D(0, 0));
        EXPECT_EQ(symbol.GetExtentsMax(), CVector2D(100, 100));
        ASSERT_GE(symbol.GetLines().size(), 4u);
        for (const CDxfSymbol::Line& line : symbol.GetLines()) {
            for (const CVector2D& p : {line.start, line.end}) {
                EXPECT_GE(p.x, -1e-9);
                EXPECT_LE(p.x, 100 + 1e-9);
                EXPECT_GE(p.y, -1e-9);
                EXPECT_LE(p.y, 100 + 1e-9);
            }
        }
    }
}

// The sum of the three channels, from 0 to 765.
int Brightness(const image::Color& c) {
    return c.r + c.g + c.b;
}

// A material file's image, decoded from the .bmp the library scans make of it.
image::CImage MaterialImage(const MaterialFileRecord& record) {
    // Decodes the record's data as .bmp bytes. A failed decode is recorded as a failure, but the
    // picture is still returned.
    image::CImage picture;
    EXPECT_TRUE(picture.Decode(record.data.data(), record.data.size(), image::ImageFormat::Bmp))
        << picture.GetLastError();
    return picture;
}

// Light and dark pixels: no flat colour.
int ContrastOf(const image::CImage& picture) {
    // Samples every third pixel in each direction. The answer, brightest minus darkest channel
    // sum, lies between 0 and 765.
    int darkest = 3 * 255;
    int brightest = 0;
    for (int y = 0; y < picture.GetHeight(); y += 3) {
        for (int x = 0; x < picture.GetWidth(); x += 3) {
            const int b = Brightness(picture.GetPixelColor(x, y));
            darkest = std::min(darkest, b);
            brightest = std::max(brightest, b);
        }
    }
    return brightest - darkest;
}

TEST(StarterLibraryTest, TexturesAreMaterialFilesWithTheirTileSizes) {
    ASSERT_FALSE(StarterTextures().empty());
    for (const TextureRecipe& recipe : StarterTextures()) {
        SCOPED_TRACE(recipe.fileName);
        MaterialFileRecord record;
        ASSERT_TRUE(LoadMaterialFile(
            (kShipped / kTextureFolder / recipe.category / recipe.fileName).string(), record,
            kMaterialFileQvp, true));
        // A tile size must be positive, and the material file must carry the recipe's size.
        EXPECT_GT(recipe.widthCm, 0);
        EXPECT_GT(recipe.heightCm, 0);
        EXPECT_EQ(record.width, recipe.widthCm);
        EXPECT_EQ(record.height, recipe.heightCm);
        EXPECT_EQ(record.GetName(), recipe.name);
        EXPECT_EQ(record.GetVendor(), kStarterVendor);
        const image::CImage picture = MaterialImage(record);
        ASSERT_EQ(picture.GetWidth(), kTextureSide);
        ASSERT_EQ(picture.GetHeight(), kTextureSide);
        // A contrast above 15 out of 765 rules out a flat colour.
        EXPECT_GT(ContrastOf(picture), 15) << "a flat colour";
        if (recipe.pattern == TexturePattern::Tiles || recipe.pattern == TexturePattern::Brick) {
            // Grout and mortar run along the top and left edges.
            const image::Color joint = picture.GetPixelColor(2, kTextureSide / 2 + 15);
            const image::Color face =
                picture.GetPixelColor(kTextureSide / 4, kTextureSide / 2 + 15);
            EXPECT_NE(joint, face);
        }
    }
}

TEST(StarterLibraryTest, PicturesAreMaterialFilesInTheFoldersTheProgramKnows) {
    std::set<std::string> folders;
    for (const PictureRecipe& recipe : StarterPictures()) {
        SCOPED_TRACE(recipe.fileName);
        folders.insert(recipe.folder);
        const std::string path =
            (kShipped / kPictureFolder / recipe.folder / recipe.fileName).string();
        MaterialFileRecord record;
        ASSERT_TRUE(LoadMaterialFile(path, record, kMaterialFileQvp, true));
        EXPECT_EQ(record.GetName(), recipe.name);
        EXPECT_EQ(record.GetDescription(), recipe.description);
        EXPECT_EQ(record.GetSerialNumber(), recipe.serialNumber);
        EXPECT_EQ(record.GetVendor(), kStarterVendor);
        EXPECT_EQ(record.width, recipe.widthCm);
        EXPECT_EQ(record.height, recipe.heightCm);
        EXPECT_EQ(record.price, recipe.price);
        // The picture keeps the shape of the real thing.
        EXPECT_NEAR(record.pixelWidth / record.pixelHeight, recipe.widthCm / recipe.heightCm, 0.02);
        const image::CImage picture = MaterialImage(record);
        EXPECT_EQ(picture.GetWidth(), recipe.pixelWidth);
        EXPECT_GT(ContrastOf(picture), 60) << "a flat colour";

        // The folder decides the map kind: 1 for the light-map folder, 2 for the shadow folder,
        // and 0 otherwise. Only the poster folder counts as plain pictures.
        const bool lightMap = recipe.folder == "A01光圖";
        const bool shadowMap = recipe.folder == kShadowPictureFolder;
        EXPECT_EQ(GetPictureMapKind(path), lightMap ? 1 : shadowMap ? 2 : 0);
        EXPECT_EQ(IsPlainPicture(path), recipe.folder == "海報" ? 1 : 0);
        if (lightMap || shadowMap) {
            // Keyed out around the glow or the shadow: the corners are
            // exactly black.
            EXPECT_EQ(Brightness(picture.GetPixelColor(0, 0)), 0);
        }
    }
    // Pictures must come from exactly these six folders and no others.
    EXPECT_EQ(folders,
              (std::set<std::string>{"A01光圖", "A02陰影圖", "海報", "窗簾", "地毯", "地磚"}));
    // The 3D view's shadow picture, where it looks for it.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(kShipped / "STPicture" / "A02陰影圖" / "A0201001.qvp"));
}

// The expected bounding box of one glyph file.
struct GlyphCase {
    const char* name;
    gfx::Vector3 min;
    gfx::Vector3 max;
};

// Positions of a flat-shaded mesh of position + normal vertices.
struct GlyphVertex {
    gfx::Vector3 position;
    gfx::Vector3 normal;
};

TEST(StarterLibraryTest, LightGlyphsLoadThroughTheMeshLoader) {
    // The point glyph is a box centred on the origin, while the spot and directional glyphs rise
    // from z = 0.
    const GlyphCase cases[] = {
        {"point.x", {-8, -8, -8}, {8, 8, 8}},
        {"sptlight.x", {-8, -8, 0}, {8, 8, 16}},
        {"DIRLIGHT.x", {-6, -6, 0}, {6, 6, 30}},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::LoadedMesh loaded;
        std::string error;
        ASSERT_GE(gfx::LoadMeshFromX((kShipped / c.name).string(), gfx::kMeshManaged, nullptr,
                                     &loaded, &error),
                  0)
            << error;
        ASSERT_TRUE(loaded.mesh);
        // Each glyph has one material, with a diffuse red channel above 0.5, and every face uses
        // it.
        ASSERT_EQ(loaded.materials.size(), 1u);
        EXPECT_GT(loaded.materials[0].material.diffuse.r, 0.5f);
        EXPECT_GT(loaded.mesh->GetNumFaces(), 20u);
        for (uint32_t attribute : loaded.mesh->Attributes()) {
            EXPECT_EQ(attribute, 0u);
        }
        std::span<const GlyphVertex> vertices = loaded.mesh->VerticesAs<GlyphVertex>();
        // The vertex count must agree with the mesh's own count when the vertices are read as
        // position and normal.
        ASSERT_EQ(vertices.size(), loaded.mesh->GetNumVertices());
        gfx::Vector3 min = vertices[0].position;
        gfx::Vector3 max = min;
        for (const GlyphVertex& v : vertices) {
            min = gfx::Vec3Minimize(min, v.position);
            max = gfx::Vec3Maximize(max, v.position);
        }
        // The loop compares x, y and z of the found box with the wanted box, one axis at a time.
        for (int axis = 0; axis < 3; ++axis) {
            const float* got[2] = {&min.x, &max.x};
            const float* want[2] = {&c.min.x, &c.max.x};
            EXPECT_NEAR(got[0][axis], want[0][axis], 0.01f) << "min axis " << axis;
            EXPECT_NEAR(got[1][axis], want[1][axis], 0.01f) << "max axis " << axis;
        }
    }
}

// The ball's faces are clockwise seen from outside, the device's front face,
// so the glyph is not drawn inside out.
TEST(StarterLibraryTest, PointGlyphFacesOutward) {
    gfx::LoadedMesh loaded;
    ASSERT_GE(
        gfx::LoadMeshFromX((kShipped / "point.x").string(), gfx::kMeshManaged, nullptr, &loaded),
        0);
    std::span<const GlyphVertex> vertices = loaded.mesh->VerticesAs<GlyphVertex>();
    for (uint32_t f = 0; f < loaded.mesh->GetNumFaces(); ++f) {
        const auto face = loaded.mesh->GetFace(f);
        const gfx::Vector3& a = vertices[face[0]].position;
        const gfx::Vector3& b = vertices[face[1]].position;
        const gfx::Vector3& c = vertices[face[2]].position;
        const gfx::Vector3 normal = gfx::Vec3Cross(b - a, c - a);
        // For a ball centred on the origin, a + b + c points out through the face. A positive dot
        // product means both the winding's cross product and the stored normal point outward.
        EXPECT_GT(gfx::Vec3Dot(normal, a + b + c), 0.0f) << "face " << f;
        EXPECT_GT(gfx::Vec3Dot(vertices[face[0]].normal, a + b + c), 0.0f) << "face " << f;
    }
}

}  // namespace
