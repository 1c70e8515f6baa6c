/*
 * Defines the starter furniture catalogue and writes each piece as a model package. Every piece
 * has a build function that stacks axis-aligned boxes in cm into a TriangleSoup. Box material 0 or
 * 1 is the index into the piece's materials list. WriteFurniture makes one offscreen preview
 * renderer and one texture-picture cache and passes both to EncodeFurniturePackage for every
 * piece. That function gathers the textures, encodes the mesh, renders a preview from the encoded
 * mesh, and adds the plan symbol and edge records built from the same soup.
 */
#include "Furniture.h"

#include <map>
#include <memory>
#include <optional>

#include "DxfText.h"
#include "FurniturePlan.h"
#include "FurniturePreview.h"
#include "LibraryOutput.h"
#include "ProceduralTextures.h"
#include "TriangleSoup.h"
#include "objects/ModelPackageWriter.h"
#include "platform/gfx/XFileWriter.h"
#include "platform/image/Image.h"

namespace {

// Boxes by their x, y and z ranges in cm, in the material set before.
void Box(TriangleSoup& soup, uint32_t material, float x0, float x1, float y0, float y1, float z0,
         float z1) {
    soup.SetMaterial(material);
    soup.AddBox({x0, y0, z0}, {x1, y1, z1});
}

// A top on four legs.
void BuildTable(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The top is 4 cm thick and ends flush with the given height.
    Box(soup, 0, -w, w, s.height - 4, s.height, -d, d);
    // The legs are 5 cm square and set 3 cm in from every edge. For the 150 x 90 table, w is 75,
    // so the legs span x -72..-67 and 67..72.
    for (float x : {-w + 3, w - 8}) {
        for (float z : {-d + 3, d - 8}) {
            Box(soup, 1, x, x + 5, 0, s.height - 4, z, z + 5);
        }
    }
}

// A seat on four legs with a back along the far side (+z).
void BuildChair(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The seat height is fixed at 45 cm whatever the piece's height. The seat board is 5 cm thick
    // (40..45), and the 5 cm back rises from the seat to the full height at the +z edge.
    const float seat = 45;
    Box(soup, 0, -w, w, seat - 5, seat, -d, d);
    Box(soup, 0, -w, w, seat, s.height, d - 5, d);
    // The 4 cm legs stand flush with the outer edges and reach up to the underside of the seat
    // board.
    for (float x : {-w, w - 4}) {
        for (float z : {-d, d - 4}) {
            Box(soup, 1, x, x + 4, 0, seat - 5, z, z + 4);
        }
    }
}

// A base, a seat cushion, a back along +z and two arms.
void BuildSofa(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The arms are 15 cm wide and 60 cm high. The cushion (to 42 cm) and the arms stop 20 cm short
    // of the back, which is 20 cm deep and fills that strip up to the full height.
    const float arm = 15;
    Box(soup, 1, -w, w, 0, 10, -d, d);
    Box(soup, 0, -w + arm, w - arm, 10, 42, -d, d - 20);
    Box(soup, 0, -w, w, 10, s.height, d - 20, d);
    Box(soup, 0, -w, -w + arm, 10, 60, -d, d - 20);
    Box(soup, 0, w - arm, w, 10, 60, -d, d - 20);
}

// A frame, a mattress and a headboard along +z.
void BuildBed(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The frame is 30 cm high and stops 5 cm short of +z, where the headboard stands. The mattress
    // sits on it from 30 to 50 cm, inset 2 cm from the sides and the foot. For the 160 x 210 bed,
    // the headboard spans z 100..105.
    Box(soup, 1, -w, w, 0, 30, -d, d - 5);
    Box(soup, 0, -w + 2, w - 2, 30, 50, -d + 2, d - 7);
    Box(soup, 1, -w, w, 0, s.height, d - 5, d);
}

// A body with two doors on its front (-z) and their handles.
void BuildWardrobe(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The body starts 2 cm behind the front. The two doors fill that 2 cm, leaving a 1 cm gap at x
    // = 0 and 2 cm at the top and bottom. The handles stand a further 2 cm proud, so the mesh
    // reaches 2 cm past the stated depth.
    Box(soup, 0, -w, w, 0, s.height, -d + 2, d);
    Box(soup, 0, -w, -0.5f, 2, s.height - 2, -d, -d + 2);
    Box(soup, 0, 0.5f, w, 2, s.height - 2, -d, -d + 2);
    Box(soup, 1, -5, -3, s.height / 2 - 10, s.height / 2 + 10, -d - 2, -d);
    Box(soup, 1, 3, 5, s.height / 2 - 10, s.height / 2 + 10, -d - 2, -d);
}

// Two sides, a back and five boards.
void BuildShelves(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The two sides are 2 cm thick and full height. The 1 cm back fits between them at +z.
    Box(soup, 0, -w, -w + 2, 0, s.height, -d, d);
    Box(soup, 0, w - 2, w, 0, s.height, -d, d);
    Box(soup, 0, -w + 2, w - 2, 0, s.height, d - 1, d);
    for (int board = 0; board < 5; ++board) {
        // The boards are spread so that board 0 sits on the floor and board 4 ends flush with the
        // top. For a height of 180 the board bottoms are at 0, 44.5, 89, 133.5 and 178.
        const float y = (s.height - 2) * static_cast<float>(board) / 4;
        Box(soup, 0, -w + 2, w - 2, y, y + 2, -d, d - 1);
    }
}

// A flat glowing shade under a mount; the mount is the top (y = height).
void BuildCeilingLamp(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The mount is a 12 x 12 x 3 cm block in material 1 at the top. The shade in material 0 fills
    // the full width and depth below it.
    Box(soup, 1, -6, 6, s.height - 3, s.height, -6, 6);
    Box(soup, 0, -w, w, 0, s.height - 3, -d, d);
}

// A plate against the wall (+z) holding a glowing shade.
void BuildWallLamp(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The plate is 10 x 12 x 2 cm, centred at half height against the +z face. A 3 x 3 cm arm runs
    // from it forward to the 6 cm deep shade at the -z face.
    Box(soup, 1, -5, 5, s.height / 2 - 6, s.height / 2 + 6, d - 2, d);
    Box(soup, 1, -1.5f, 1.5f, s.height / 2 - 1.5f, s.height / 2 + 1.5f, -d + 6, d - 2);
    Box(soup, 0, -w, w, 0, s.height, -d, -d + 6);
}

// A leaf in its opening with a handle on each face.
void BuildDoor(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    Box(soup, 0, -w, w, 0, s.height, -d, d);
    // The handles are 4 x 5 cm, set 95 to 100 cm high and 8 to 12 cm in from the +x edge. Each
    // stands 3 cm out from its face of the leaf.
    Box(soup, 1, w - 12, w - 8, 95, 100, -d - 3, -d);
    Box(soup, 1, w - 12, w - 8, 95, 100, d, d + 3);
}

// Jambs and a head around the opening, open at the floor.
void BuildDoorFrame(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The jambs and the head are each 5 cm. The jambs stop under the head so the two never
    // overlap.
    Box(soup, 0, -w, -w + 5, 0, s.height - 5, -d, d);
    Box(soup, 0, w - 5, w, 0, s.height - 5, -d, d);
    Box(soup, 0, -w, w, s.height - 5, s.height, -d, d);
}

// A frame of four bars, a mullion and a pane.
void BuildWindow(const FurniturePiece& s, TriangleSoup& soup) {
    const float w = s.width / 2;
    const float d = s.depth / 2;
    // The bottom and top bars are 5 cm, and the side bars fill the height between them. A 4 cm
    // mullion runs down the centre. The pane in material 1 is 1 cm thick and centred in the depth.
    Box(soup, 0, -w, w, 0, 5, -d, d);
    Box(soup, 0, -w, w, s.height - 5, s.height, -d, d);
    Box(soup, 0, -w, -w + 5, 5, s.height - 5, -d, d);
    Box(soup, 0, w - 5, w, 5, s.height - 5, -d, d);
    Box(soup, 0, -2, 2, 5, s.height - 5, -d, d);
    Box(soup, 1, -w + 5, w - 5, 5, s.height - 5, -0.5f, 0.5f);
}

// A material showing one starter texture, named by it: the device
// multiplies the picture by the lit material, so the material itself is
// white and the picture carries the colour.
gfx::MeshMaterial Finish(const char* textureFile, float alpha = 1.0f, float glow = 0.0f) {
    // alpha goes into the diffuse colour, and the ambient colour copies it, so a value below 1 (as
    // for glass) makes the whole material see-through. glow sets the emissive colour, which keeps
    // a lamp shade bright on faces the light does not reach.
    gfx::MeshMaterial m;
    m.material.diffuse = {1.0f, 1.0f, 1.0f, alpha};
    m.material.ambient = m.material.diffuse;
    m.material.specular = {0.2f, 0.2f, 0.2f, 1.0f};
    m.material.emissive = {glow, glow, glow, 1.0f};
    m.material.power = 10.0f;
    m.textureFile = textureFile;
    return m;
}

// A piece's list gives these in box-material order. In {kOak, kWalnut}, index 0 (the table top)
// shows oak and index 1 (the legs) shows walnut.
const gfx::MeshMaterial kOak = Finish("橡木.qvp");
const gfx::MeshMaterial kWalnut = Finish("胡桃木.qvp");
const gfx::MeshMaterial kFabric = Finish("布料.qvp");
const gfx::MeshMaterial kLinen = Finish("亞麻布.qvp");
const gfx::MeshMaterial kWhite = Finish("白色烤漆.qvp");
const gfx::MeshMaterial kMetal = Finish("金屬.qvp");
const gfx::MeshMaterial kShade = Finish("燈罩.qvp", 1.0f, 0.8f);
const gfx::MeshMaterial kGlass = Finish("玻璃.qvp", 0.35f);

}  // namespace

const std::vector<FurniturePiece>& StarterFurniture() {
    // Each entry lists, in order: the folder, file name, description, serial number, width, depth,
    // height (cm), price, opening size, build function and materials. The vector is built on the
    // first call and kept for the program's life, so the returned reference stays valid.
    static const std::vector<FurniturePiece> furniture = {
        {"01桌椅",
         "餐桌.qvx",
         "四人餐桌，橡木",
         "VT-1501",
         150,
         90,
         75,
         8800,
         "",
         BuildTable,
         {kOak, kWalnut}},
        {"01桌椅",
         "餐椅.qvx",
         "餐椅，橡木",
         "VT-0451",
         45,
         50,
         90,
         1900,
         "",
         BuildChair,
         {kOak, kWalnut}},
        {"02沙發",
         "扶手椅.qvx",
         "單人扶手椅",
         "VS-1001",
         100,
         60,
         80,
         6500,
         "",
         BuildChair,
         {kFabric, kWalnut}},
        {"02沙發",
         "三人沙發.qvx",
         "三人座布沙發",
         "VS-2101",
         210,
         90,
         85,
         18800,
         "",
         BuildSofa,
         {kFabric, kWalnut}},
        {"03臥室",
         "雙人床.qvx",
         "雙人床，含床墊",
         "VB-1601",
         160,
         210,
         100,
         15800,
         "",
         BuildBed,
         {kLinen, kWalnut}},
        {"03臥室",
         "衣櫃.qvx",
         "雙門衣櫃",
         "VB-1201",
         120,
         60,
         200,
         12500,
         "",
         BuildWardrobe,
         {kWhite, kMetal}},
        {"03臥室", "書架.qvx", "五層書架", "VB-0801", 80, 30, 180, 3600, "", BuildShelves, {kOak}},
        {"04燈具",
         "吸頂燈.qvx",
         "圓盤吸頂燈",
         "VL-0501",
         50,
         50,
         15,
         2400,
         "",
         BuildCeilingLamp,
         {kShade, kMetal}},
        {"04燈具",
         "壁燈.qvx",
         "壁燈，單燈",
         "VL-0201",
         20,
         20,
         25,
         1200,
         "",
         BuildWallLamp,
         {kShade, kMetal}},
        {"16結構-門",
         "單開門.qvx",
         "單開木門",
         "VD-0902",
         90,
         5,
         210,
         7800,
         "90x210",
         BuildDoor,
         {kOak, kMetal}},
        {"16結構-門/03門框/木框",
         "門框.qvx",
         "木門框",
         "VD-1002",
         100,
         12,
         215,
         2600,
         "100x215",
         BuildDoorFrame,
         {kOak}},
        {"17結構-窗",
         "雙開窗.qvx",
         "鋁框雙開窗",
         "VW-1212",
         120,
         10,
         120,
         5400,
         "120x120",
         BuildWindow,
         {kMetal, kGlass}},
    };
    return furniture;
}

namespace {

// The pictures of the textures the materials name, each drawn once for
// all the models.
class FinishPictures {
public:
    // Looks up the starter texture that makes the named picture. The result is null, with a
    // message in *error, when no texture has that name.
    const TextureRecipe* Recipe(const std::string& fileName, std::string* error) const {
        const TextureRecipe* recipe = FindStarterTexture(fileName);
        if (recipe == nullptr && error != nullptr) {
            *error = "沒有貼圖「" + fileName + "」。";
        }
        return recipe;
    }

    // Null, with *error, when the picture cannot be encoded.
    std::shared_ptr<const std::vector<std::uint8_t>> Picture(const TextureRecipe& recipe,
                                                             std::string* error) {
        // operator[] adds an empty entry the first time a name is looked up. The picture is
        // rendered and compressed only while that entry is empty. After a failure the entry stays
        // empty, so a later call tries again.
        auto& picture = m_pictures[recipe.fileName];
        if (!picture) {
            const image::Raster raster = RenderTexture(recipe);
            image::CImage encoder;
            std::optional<std::vector<std::uint8_t>> file;
            // The raster is handed over row by row using its stride. The result stays empty either
            // when CreateFromRows fails or when Encode returns nothing, and both cases report
            // encoder.GetLastError.
            if (encoder.CreateFromRows(raster.bgra.data(), raster.width, raster.height,
                                       raster.Stride(), image::PixelLayout::Bgrx32)) {
                // A tenth of the size of a plain image, in each package
                // that uses it.
                file = encoder.Encode(image::ImageFormat::Jpg, kPictureQuality);
            }
            if (!file) {
                if (error != nullptr) {
                    *error = "無法壓縮貼圖「" + recipe.fileName + "」：" + encoder.GetLastError();
                }
                return nullptr;
            }
            // The encoded bytes are shared by pointer, so every package that uses this texture
            // holds the same buffer.
            picture = std::make_shared<const std::vector<std::uint8_t>>(std::move(*file));
        }
        return picture;
    }

private:
    // The JPEG quality passed to Encode.
    static constexpr int kPictureQuality = 90;
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> m_pictures;
};

// The package of one model: its mesh, the pictures of its textures,
// preview, plan symbol, edge records and catalogue texts.
bool EncodeFurniturePackage(const FurniturePiece& piece, FurniturePreviewRenderer& renderer,
                            FinishPictures& pictures, std::string* package, std::string* error) {
    // Collects everything a model package holds, filled step by step. Any failure returns false,
    // with *error set by the step that failed.
    PackagedModelContents contents;
    std::vector<TriangleSoup::TextureRepeat> repeats;
    // Walks the materials in order. Entry i of repeats and of contents.textures therefore belongs
    // to material i, which is the same index the build function gave its boxes.
    for (const gfx::MeshMaterial& material : piece.materials) {
        const TextureRecipe* recipe = pictures.Recipe(material.textureFile, error);
        if (recipe == nullptr) {
            return false;
        }
        std::shared_ptr<const std::vector<std::uint8_t>> picture = pictures.Picture(*recipe, error);
        if (!picture) {
            return false;
        }
        // The texture's real size in cm is passed to BuildTextured, one entry per material, as the
        // size the texture repeats at on the faces.
        repeats.push_back({recipe->widthCm, recipe->heightCm});
        contents.textures.push_back({material.textureFile, std::move(picture)});
    }
    TriangleSoup soup;
    piece.build(piece, soup);
    std::string mesh;
    // EncodeMeshToX signals failure with a negative result.
    if (gfx::EncodeMeshToX(*soup.BuildTextured(repeats), piece.materials, &mesh, error) < 0) {
        return false;
    }
    // The package name is the file name without .qvx, for example 餐桌 for 餐桌.qvx.
    contents.name = PackageNameOfPath(piece.fileName);
    contents.modelNumber = piece.serialNumber;
    contents.vendor = kStarterVendor;
    contents.description = piece.description;
    contents.price = piece.price;
    contents.mesh.assign(mesh.begin(), mesh.end());
    // The preview is drawn from the encoded mesh bytes and the same pictures, not from the soup,
    // so it shows what the package itself holds.
    if (!renderer.Render(contents.mesh, contents.textures, &contents.preview, error)) {
        return false;
    }
    contents.symbolName = FurnitureSymbolName(piece);
    // The plan symbol and the edge records both come from the same soup's QuadSides, so they match
    // the packaged mesh.
    const std::string symbol = EncodeDxf(FurniturePlanSymbol(piece, soup.QuadSides()));
    contents.symbol.assign(symbol.begin(), symbol.end());
    contents.edges = FurnitureEdgeRecords(piece, soup.QuadSides());
    return EncodeModelPackage(contents, package, error);
}

}  // namespace

// For example, 餐桌.qvx gives 餐桌.dxf, matching the symbol name that EncodeFurniturePackage stores.
std::string FurnitureSymbolName(const FurniturePiece& piece) {
    return PackageNameOfPath(piece.fileName) + ".dxf";
}

// A single renderer and a single picture cache serve all the pieces, so each texture is compressed
// only once. The run stops at the first piece that fails, after writing the pieces before it.
void WriteFurniture(LibraryOutput& output) {
    std::string error;
    const std::unique_ptr<FurniturePreviewRenderer> renderer =
        FurniturePreviewRenderer::Create(&error);
    if (!renderer) {
        output.Fail("無法繪製模型預覽圖：" + error);
        return;
    }
    FinishPictures pictures;
    for (const FurniturePiece& piece : StarterFurniture()) {
        std::string package;
        if (!EncodeFurniturePackage(piece, *renderer, pictures, &package, &error)) {
            output.Fail(piece.fileName + "：" + error);
            return;
        }
        // Written to SModel/<folder>/<fileName>, for example SModel/01桌椅/餐桌.qvx. A folder such as
        // 16結構-門/03門框/木框 adds deeper levels.
        output.Write(std::string(kModelFolder) + "/" + piece.folder + "/" + piece.fileName,
                     package);
    }
}
