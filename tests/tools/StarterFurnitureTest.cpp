/*
 * Checks the generated starter furniture library against the recipe tables it was built from. It
 * reads each model package in every read mode, then checks its preview, its materials and
 * textures, its plan symbol and its edge records, and the catalogue database scanned from the
 * shipped folders. Most tests only read the shipped build folder. The catalogue tests open a copy
 * in a temporary folder, so their scans cannot write to the shipped file. The geometry checks read
 * mesh vertices through one layout, MeshVertex.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Furniture.h"
#include "FurniturePreview.h"
#include "Pictures.h"
#include "ProceduralTextures.h"
#include "foundation/Prompt.h"
#include "library/LibraryBrowserTree.h"
#include "library/ModelCatalogEntry.h"
#include "library/ModelDatabase.h"
#include "library/PictureCatalogEntry.h"
#include "library/TextureCatalogEntry.h"
#include "objects/DxfSymbol.h"
#include "objects/LibraryCatalog.h"
#include "objects/MaterialFileReader.h"
#include "objects/ModelObject.h"
#include "objects/ModelPackage.h"
#include "objects/ModelPackageWriter.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/VectorMath.h"
#include "platform/gfx/XFileReader.h"
#include "platform/image/Image.h"
#include "support/PictureStatistics.h"
#include "support/TempFolder.h"

namespace {

// This is the root of the generated library in the build tree. Every path below joins it to the
// model, texture or picture folder names.
const std::filesystem::path kShippedFurniture = VELMORA_BUILD_STARTER_LIBRARY_DIR;

// A piece's package lies in the model folder, under the piece's own subfolder.
std::string PackagePath(const FurniturePiece& piece) {
    return (kShippedFurniture / kModelFolder / piece.folder / piece.fileName).string();
}

// The tests read each package vertex as a position, a normal and one u, v pair.
struct MeshVertex {
    gfx::Vector3 position;
    gfx::Vector3 normal;
    float u, v;
};

TEST(StarterFurnitureTest, EveryPackageReadsInAllThreeModes) {
    for (const FurniturePiece& piece : StarterFurniture()) {
        SCOPED_TRACE(piece.fileName);
        // Each read mode loads a different part. Only the whole read carries the symbol and the
        // edges, the header read carries no mesh, and the mesh read carries no preview.
        for (int mode : {kPackageReadAll, kPackageReadHeader, kPackageReadMesh}) {
            SCOPED_TRACE(mode);
            CModelPackage package;
            // Load answers 1 on success. Any other answer fails the test, and the package's last
            // error gives the reason.
            ASSERT_EQ(package.Load(PackagePath(piece), mode), 1) << package.GetLastError();
            EXPECT_EQ(package.GetVersion(), kCurrentPackageVersion);
            EXPECT_EQ(package.GetName(), PackageNameOfPath(piece.fileName));
            EXPECT_EQ(package.GetModelNumber(), piece.serialNumber);
            EXPECT_EQ(package.GetVendor(), kStarterVendor);
            EXPECT_EQ(package.GetDescription(), piece.description);
            EXPECT_EQ(package.GetPrice(), piece.price);
            // The preview comes with the header, so only the mesh-only read lacks it.
            EXPECT_EQ(package.GetPreview().empty(), mode == kPackageReadMesh);
            if (mode == kPackageReadAll) {
                EXPECT_EQ(package.GetSymbolName(), FurnitureSymbolName(piece));
                EXPECT_FALSE(package.GetSymbolData().empty());
                EXPECT_FALSE(package.GetEdgeRecords().empty());
            } else {
                EXPECT_TRUE(package.GetSymbolData().empty());
                EXPECT_TRUE(package.GetEdgeRecords().empty());
            }
            // A header read has no mesh, so the geometry checks below are skipped for it.
            if (mode == kPackageReadHeader) {
                EXPECT_TRUE(package.GetMeshData().empty());
                continue;
            }
            gfx::LoadedMesh loaded;
            std::string error;
            // A negative answer from the loader fails the test, with the loader's reason written
            // to error.
            ASSERT_GE(gfx::LoadMeshFromXInMemory(package.GetMeshData().data(),
                                                 package.GetMeshData().size(), gfx::kMeshManaged,
                                                 nullptr, &loaded, &error),
                      0)
                << error;
            EXPECT_EQ(loaded.materials.size(), piece.materials.size());
            // Centred on x and z, standing on the floor, as large as the
            // catalogue says.
            std::span<const MeshVertex> vertices = loaded.mesh->VerticesAs<MeshVertex>();
            ASSERT_FALSE(vertices.empty());
            // The bounding box grows from the first vertex, so it needs no sentinel values.
            gfx::Vector3 min = vertices[0].position;
            gfx::Vector3 max = min;
            for (const MeshVertex& v : vertices) {
                min = gfx::Vec3Minimize(min, v.position);
                max = gfx::Vec3Maximize(max, v.position);
            }
            EXPECT_NEAR(max.x - min.x, piece.width, 0.01f);
            EXPECT_NEAR(max.y - min.y, piece.height, 0.01f);
            // Width and height allow 0.01 of slack, but depth allows 6 cm, because handles may
            // stand out at the front and back.
            EXPECT_NEAR(max.z - min.z, piece.depth, 6.01f) << "handles may stand out";
            // min.x + max.x is zero only when the box is centred on x: a piece 60 wide spans -30
            // to 30.
            EXPECT_NEAR(min.x + max.x, 0.0f, 0.01f);
            // The lowest vertex stands on the floor, at y = 0.
            EXPECT_NEAR(min.y, 0.0f, 0.01f);
            // Each face's attribute picks one of the piece's materials, so it must be a valid
            // index into that list.
            for (uint32_t attribute : loaded.mesh->Attributes()) {
                EXPECT_LT(attribute, piece.materials.size());
            }
        }
    }
}

// Loads the whole package. A failed load is recorded as a test failure, but the package is still
// returned, so callers go on to check what it holds.
CModelPackage LoadWhole(const FurniturePiece& piece) {
    CModelPackage package;
    EXPECT_EQ(package.Load(PackagePath(piece), kPackageReadAll), 1) << package.GetLastError();
    return package;
}

// The browser's picture of the model: the model drawn in the middle of a
// light, even background.
TEST(StarterFurnitureTest, PreviewShowsTheModelOnALightBackground) {
    for (const FurniturePiece& piece : StarterFurniture()) {
        SCOPED_TRACE(piece.fileName);
        const CModelPackage package = LoadWhole(piece);
        image::CImage preview;
        // The preview is stored inside the package as .bmp bytes.
        ASSERT_TRUE(preview.Decode(package.GetPreview().data(), package.GetPreview().size(),
                                   image::ImageFormat::Bmp))
            << preview.GetLastError();
        ASSERT_EQ(preview.GetWidth(), kPreviewWidth);
        ASSERT_EQ(preview.GetHeight(), kPreviewHeight);
        // The top-left pixel is taken as the background. Its channels must sum above 660, an
        // average above 220 each, and the bottom-right pixel must be the same colour.
        const image::Color background = preview.GetPixelColor(0, 0);
        EXPECT_GT(background.r + background.g + background.b, 3 * 220);
        EXPECT_EQ(preview.GetPixelColor(kPreviewWidth - 1, kPreviewHeight - 1), background);
        // Any pixel that differs from the background counts as model. The loop keeps a count of
        // those pixels and their bounding box.
        int modelPixels = 0;
        int left = kPreviewWidth, right = 0, top = kPreviewHeight, bottom = 0;
        for (int y = 0; y < kPreviewHeight; ++y) {
            for (int x = 0; x < kPreviewWidth; ++x) {
                if (preview.GetPixelColor(x, y) != background) {
                    ++modelPixels;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // Even the thin door frame and the lamps cover a fair part.
        EXPECT_GT(modelPixels, kPreviewWidth * kPreviewHeight / 20);
        // Filling the picture one way or the other, about its middle.
        EXPECT_TRUE(right - left > kPreviewWidth / 2 || bottom - top > kPreviewHeight * 3 / 5);
        // left + right equals the width when the model is centred across the picture. With a width
        // of 200, a box from 30 to 170 sums to 200. The sum may stray by a quarter of the width.
        EXPECT_NEAR(left + right, kPreviewWidth, kPreviewWidth / 4);
        EXPECT_NEAR(top + bottom, kPreviewHeight, kPreviewHeight / 4);
    }
}

// The texture file of that name somewhere in the shipped texture folder.
std::optional<std::filesystem::path> FindShippedTexture(const std::string& fileName) {
    // Walks the whole texture tree, because textures sit in category subfolders. The first file
    // with a matching name wins, and no match gives nullopt.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(kShippedFurniture / kTextureFolder)) {
        if (entry.path().filename().string() == fileName) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// A material is listed on the materials page by its texture's name, so each
// one names a texture of its own, which the package carries and the texture
// folder ships under the same name, and the mesh lays it at its real size.
TEST(StarterFurnitureTest, MaterialsAreNamedByTexturesTheLibraryShips) {
    for (const FurniturePiece& piece : StarterFurniture()) {
        SCOPED_TRACE(piece.fileName);
        const CModelPackage package = LoadWhole(piece);
        gfx::LoadedMesh loaded;
        ASSERT_GE(
            gfx::LoadMeshFromXInMemory(package.GetMeshData().data(), package.GetMeshData().size(),
                                       gfx::kMeshManaged, nullptr, &loaded),
            0);
        // These are the texture names already seen in this piece. A second insert of the same name
        // returns false and fails the uniqueness check.
        std::set<std::string> names;
        for (const gfx::MeshMaterial& material : loaded.materials) {
            const std::string& name = material.textureFile;
            SCOPED_TRACE(name);
            EXPECT_FALSE(name.empty());
            // A material named with C3DObject::kNoTextureName would have no texture of its own to
            // list.
            EXPECT_NE(name, C3DObject::kNoTextureName);
            EXPECT_TRUE(names.insert(name).second) << "two materials of one name";

            // The package carries its own copy of each texture, found by the material's name.
            const PackagedTexture* carried =
                CModelObject::FindPackagedTexture(package.GetTextures(), name);
            ASSERT_NE(carried, nullptr);
            image::CImage picture;
            ASSERT_TRUE(DecodePicture(carried->Data(), picture));
            // The same texture must also ship as a separate file in the texture folder.
            const std::optional<std::filesystem::path> shipped = FindShippedTexture(name);
            ASSERT_TRUE(shipped.has_value());
            MaterialFileRecord record;
            ASSERT_TRUE(LoadMaterialFile(shipped->string(), record, kMaterialFileQvp, true));
            // The browsers show the name the page lists.
            EXPECT_EQ(record.GetName(), std::filesystem::path(name).stem().string());
            image::CImage file;
            ASSERT_TRUE(DecodePicture(record.data, file));
            // The two copies are compared by their mean colour in each channel, within 1, so they
            // need not be the same bytes.
            const std::array<double, 3> carriedMean = MeanColour(picture);
            const std::array<double, 3> fileMean = MeanColour(file);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(carriedMean[c], fileMean[c], 1.0) << "channel " << c;
            }
        }

        // Texture coordinates in repeats of the texture's real size: on
        // these box-built pieces every triangle covers as much of its
        // texture's picture, in cm, as it covers of the piece.
        std::span<const MeshVertex> vertices = loaded.mesh->VerticesAs<MeshVertex>();
        ASSERT_FALSE(vertices.empty());
        const std::span<const uint32_t> attributes = loaded.mesh->Attributes();
        // The attribute table gives each triangle its material, and the material's texture file
        // leads to the recipe with the tile's size in cm.
        for (uint32_t face = 0; face < attributes.size(); ++face) {
            const TextureRecipe* recipe =
                FindStarterTexture(loaded.materials[attributes[face]].textureFile);
            ASSERT_NE(recipe, nullptr);
            const auto [a, b, c] = loaded.mesh->GetFace(face);
            // Half the length of the cross product of two edges is the triangle's area on the
            // piece.
            const float worldArea =
                gfx::Vec3Length(gfx::Vec3Cross(vertices[b].position - vertices[a].position,
                                               vertices[c].position - vertices[a].position)) /
                2.0f;
            // Half the absolute 2D cross product of the u, v edges is the triangle's area in
            // texture repeats. Multiplying by the tile's width and height turns it into cm². For
            // example, legs of 0.5 and 1 repeat give an area of 0.25, and on a 60 by 30 cm tile
            // that is 450 cm².
            const float pictureArea =
                std::abs((vertices[b].u - vertices[a].u) * (vertices[c].v - vertices[a].v) -
                         (vertices[c].u - vertices[a].u) * (vertices[b].v - vertices[a].v)) /
                2.0f * recipe->widthCm * recipe->heightCm;
            // The tolerance is relative: a thousandth of the triangle's area.
            ASSERT_NEAR(pictureArea, worldArea, worldArea * 1e-3f) << "face " << face;
        }
    }
}

// The plan symbol covers the model's footprint and lies within it; the edge
// records are the model's face sides, measured from its mid-height.
TEST(StarterFurnitureTest, PlanSymbolAndEdgeRecordsFitTheModel) {
    for (const FurniturePiece& piece : StarterFurniture()) {
        SCOPED_TRACE(piece.fileName);
        const CModelPackage package = LoadWhole(piece);
        CDxfSymbol symbol;
        // The symbol is stored in the package as DXF bytes, and S_OK means it loaded.
        ASSERT_EQ(symbol.LoadFromMemory(package.GetSymbolData()), S_OK);
        // The extents must be exactly the footprint, centred on the origin. A piece 60 wide and 40
        // deep gives (-30, -20) to (30, 20).
        EXPECT_EQ(symbol.GetExtentsMin(), CVector2D(-piece.width / 2.0, -piece.depth / 2.0));
        EXPECT_EQ(symbol.GetExtentsMax(), CVector2D(piece.width / 2.0, piece.depth / 2.0));
        ASSERT_GE(symbol.GetLines().size(), 4u);
        // The x range of the lines is tracked so the drawing must reach both side edges, not
        // merely lie between them.
        double minX = 1e9, maxX = -1e9;
        for (const CDxfSymbol::Line& line : symbol.GetLines()) {
            for (const CVector2D& p : {line.start, line.end}) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                // Handles may stand out in front and behind.
                EXPECT_LE(std::abs(p.y), piece.depth / 2.0 + 3.01);
            }
        }
        EXPECT_NEAR(minX, -piece.width / 2.0, 1e-3);
        EXPECT_NEAR(maxX, piece.width / 2.0, 1e-3);

        // Edge points are measured from mid-height, so y lies within half the height either way,
        // and x lies within half the width.
        for (const OutlineRecord& edge : package.GetEdgeRecords()) {
            for (const gfx::Vector3& p : {edge.pointA, edge.pointB}) {
                EXPECT_LE(std::abs(p.y), piece.height / 2.0f + 1e-3f);
                EXPECT_LE(std::abs(p.x), piece.width / 2.0f + 1e-3f);
            }
            // Each edge faces along a unit vector, and its two ends differ, so no edge has zero
            // length.
            EXPECT_NEAR(gfx::Vec3Length(edge.facing), 1.0f, 1e-4f);
            EXPECT_NE(edge.pointA, edge.pointB);
        }
    }
}

TEST(StarterFurnitureTest, LampsAndOpeningsAreWhereTheLibraryLooksForThem) {
    // These are package names: file names without folder or extension.
    std::set<std::string> names;
    for (const FurniturePiece& piece : StarterFurniture()) {
        names.insert(PackageNameOfPath(piece.fileName));
        // A piece with an opening size must sit in one of the two folder trees named here.
        if (!piece.openingSize.empty()) {
            EXPECT_TRUE(piece.folder.starts_with("16結構-門") ||
                        piece.folder.starts_with("17結構-窗"))
                << piece.fileName;
        }
    }
    // One package must be named 壁燈 exactly, and another package with a different name must contain
    // 燈.
    EXPECT_TRUE(names.contains("壁燈"));
    EXPECT_TRUE(std::ranges::any_of(names, [](const std::string& name) {
        return name != "壁燈" && name.find("燈") != std::string::npos;
    }));
    // The frame browser offers the categories below the frame folder, not
    // the folder's own files.
    const BrowserFolderTree frameCategories =
        ListCategoryFolders(GetBrowserRootFolder(BrowserLibrary::Furniture, kBrowserModeDoorFrame,
                                                 (kShippedFurniture / kModelFolder).string(),
                                                 kShippedFurniture.string()),
                            false);
    // At least one category below the frame folder must hold a .qvx file directly.
    // directory_iterator does not descend into subfolders.
    EXPECT_TRUE(std::ranges::any_of(frameCategories, [](const BrowserFolder& category) {
        return std::ranges::any_of(
            std::filesystem::directory_iterator(category.path),
            [](const auto& file) { return file.path().extension() == ".qvx"; });
    }));
    // The window folder must also exist under the model folder.
    EXPECT_TRUE(std::filesystem::is_directory(kShippedFurniture / kModelFolder / "17結構-窗"));
}

// The shipped catalogue, read through the library code over the shipped
// folders, on a copy so the scans cannot change it.
class StarterCatalogueTest : public ::testing::Test {
protected:
    // Copies the shipped catalogue into a fresh temporary folder and opens the copy, so the scans
    // write only there.
    void SetUp() override {
        m_copy = m_folder.Path() / CLibraryCatalog::kCatalogFileName;
        std::filesystem::copy_file(kShippedFurniture / CLibraryCatalog::kCatalogFileName, m_copy);
        // Open answers 1 on success.
        ASSERT_EQ(m_database.Open(m_copy.string()), 1);
    }
    void TearDown() override {
        m_database.Close();
        // Any prompt raised during a test fails it. The message is streamed only when the check
        // fails, so front() is never read from an empty list.
        EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    }

    TempFolder m_folder;
    std::filesystem::path m_copy;
    CModelDatabase m_database;
    std::vector<std::string> m_messages;
    // Records the text of every prompt the library code raises and answers Ok, so no dialog waits
    // for a person.
    CScopedPromptHandlers m_prompts{[this](const MessageRequest& request) {
        m_messages.push_back(request.text);
        return PromptAnswer::Ok;
    }};
};

TEST_F(StarterCatalogueTest, EveryModelHasItsRow) {
    CatalogEntryList list;
    // One scan covers the whole model tree, and it must find exactly one entry per piece.
    m_database.ScanModelFolder((kShippedFurniture / kModelFolder).string(), list);
    ASSERT_EQ(list.size(), StarterFurniture().size());
    for (const FurniturePiece& piece : StarterFurniture()) {
        SCOPED_TRACE(piece.fileName);
        // Entries come as shared_ptr<void> and are cast back to model entries. An entry matches
        // when its file path ends with the piece's file name.
        const auto found = std::ranges::find_if(list, [&](const std::shared_ptr<void>& item) {
            return std::static_pointer_cast<ModelCatalogEntry>(item)->filePath.ends_with(
                piece.fileName);
        });
        ASSERT_NE(found, list.end());
        const auto& entry = *std::static_pointer_cast<ModelCatalogEntry>(*found);
        EXPECT_EQ(entry.name, PackageNameOfPath(piece.fileName));
        EXPECT_EQ(entry.width, piece.width);
        EXPECT_EQ(entry.depth, piece.depth);
        EXPECT_EQ(entry.height, piece.height);
        EXPECT_EQ(entry.price, piece.price);
        EXPECT_EQ(entry.description, piece.description);
        EXPECT_EQ(entry.serialNumber, piece.serialNumber);
        EXPECT_EQ(entry.vendor, kStarterVendor);
        // A freshly scanned model has a rate of 0.
        EXPECT_EQ(entry.rate, 0);
    }
}

TEST_F(StarterCatalogueTest, EveryTextureHasItsTileSize) {
    for (const TextureRecipe& recipe : StarterTextures()) {
        SCOPED_TRACE(recipe.fileName);
        CatalogEntryList list;
        // Only the recipe's own category folder is scanned, so the list holds that category alone.
        m_database.ScanTextureFolder(
            (kShippedFurniture / kTextureFolder / recipe.category).string(), list);
        const auto found = std::ranges::find_if(list, [&](const std::shared_ptr<void>& item) {
            // An entry matches when the row key of its path equals the recipe's file name.
            return CModelDatabase::GetFileRowKey(
                       std::static_pointer_cast<TextureCatalogEntry>(item)->filePath) ==
                   recipe.fileName;
        });
        ASSERT_NE(found, list.end());
        const auto& entry = *std::static_pointer_cast<TextureCatalogEntry>(*found);
        EXPECT_EQ(entry.name, recipe.name);
        EXPECT_EQ(entry.width, recipe.widthCm);
        EXPECT_EQ(entry.height, recipe.heightCm);
        EXPECT_FALSE(entry.material.data.empty()) << "no thumbnail";
    }
}

TEST_F(StarterCatalogueTest, EveryPictureHasItsRow) {
    for (const PictureRecipe& recipe : StarterPictures()) {
        SCOPED_TRACE(recipe.fileName);
        CatalogEntryList list;
        // The scan covers only the recipe's picture folder.
        m_database.ScanPictureFolder((kShippedFurniture / kPictureFolder / recipe.folder).string(),
                                     list);
        const auto found = std::ranges::find_if(list, [&](const std::shared_ptr<void>& item) {
            return CModelDatabase::GetFileRowKey(
                       std::static_pointer_cast<PictureCatalogEntry>(item)->filePath) ==
                   recipe.fileName;
        });
        ASSERT_NE(found, list.end());
        const auto& entry = *std::static_pointer_cast<PictureCatalogEntry>(*found);
        EXPECT_EQ(entry.name, recipe.name);
        EXPECT_EQ(entry.width, recipe.widthCm);
        EXPECT_EQ(entry.height, recipe.heightCm);
        EXPECT_EQ(entry.price, recipe.price);
        EXPECT_EQ(entry.description, recipe.description);
        EXPECT_EQ(entry.serialNumber, recipe.serialNumber);
        EXPECT_EQ(entry.vendor, kStarterVendor);
        EXPECT_FALSE(entry.material.data.empty()) << "no thumbnail";
    }
}

TEST_F(StarterCatalogueTest, OneRowPerFileIndexedByFileNameAndTheOpeningSizes) {
    std::vector<std::string> sizes;
    m_database.GetDoorWindowSizes(sizes, INT_MAX, INT_MAX);
    for (const FurniturePiece& piece : StarterFurniture()) {
        if (!piece.openingSize.empty()) {
            // Each door or window piece's opening size must appear among the sizes the catalogue
            // lists.
            EXPECT_NE(std::ranges::find(sizes, piece.openingSize), sizes.end())
                << piece.openingSize;
        }
    }

    // A second, plain SQLite connection to the same copy counts rows directly, without going
    // through the library code.
    pdb::CSqliteDatabase raw;
    ASSERT_TRUE(raw.Open(m_copy.string()));
    // Returns how many rows the query yields. A query that fails is also reported as a test
    // failure.
    auto count = [&](const std::string& sql) {
        int rows = 0;
        EXPECT_TRUE(raw.Query(sql, [&](const pdb::CSqliteRow&) {
            ++rows;
            return true;
        }));
        return rows;
    };
    // There is one row per file: the three tables hold exactly as many rows as there are
    // furniture, texture and picture recipes.
    EXPECT_EQ(count("select * from QVXModels"), static_cast<int>(StarterFurniture().size()));
    EXPECT_EQ(count("select * from Maps"), static_cast<int>(StarterTextures().size()));
    EXPECT_EQ(count("select * from TMaps"), static_cast<int>(StarterPictures().size()));
    // Exactly three indexes must have SQL ending in (FileName).
    EXPECT_EQ(count("select * from sqlite_master where type = 'index' and sql like '%(FileName)'"),
              3);
}

}  // namespace
