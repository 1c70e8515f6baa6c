/*
 * Builds each sample design as a real design file with a thumbnail beside it, then writes a group
 * file listing them. For each design, a document and a scene are wired to a windowless
 * SampleDesignHost. The room's floor and walls are added and dressed with starter textures read
 * back from the output folder, and the furniture is placed through the library's own drop path. A
 * thumbnail is rendered, and only after that is the ceiling added and the file written. Throughout
 * the run the program folder points at the output root, so every library path resolves into the
 * freshly written library.
 */
#include "SampleDesigns.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "Furniture.h"
#include "LibraryOutput.h"
#include "ProceduralTextures.h"
#include "SampleDesignHost.h"
#include "SampleRoom.h"
#include "SampleThumbnail.h"
#include "document/ActiveDocumentServices.h"
#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/ApplicationValues.h"
#include "foundation/BinaryWriter.h"
#include "foundation/ProfileFile.h"
#include "library/ModelCatalogEntry.h"
#include "library/placing/LibraryPlacing.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "objects/MaterialFileReader.h"
#include "objects/MaterialRecordName.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/TextureMappingRecord.h"
#include "objects/WallObject.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/gfx/Device.h"

namespace {

constexpr float kCeilingHeight = 260.0f;
constexpr float kEyeHeight = 150.0f;
// Multiplying by this turns degrees into radians: 90 becomes about 1.5708.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// A library file's path relative to the program folder, as the samples
// store their models' packages: the program looks for them in its own
// library folder.
std::string LibraryPath(const char* folder, const std::string& category,
                        const std::string& fileName) {
    // Builds a relative path with no leading slash, e.g. STexture/<category>/wood-oak.qvp.
    return std::string(folder) + "/" + category + "/" + fileName;
}

const FurniturePiece& FindPiece(const std::string& fileName) {
    for (const FurniturePiece& piece : StarterFurniture()) {
        if (piece.fileName == fileName) {
            return piece;
        }
    }
    // WriteSampleDesigns turns this exception into a failure on the output, which stops the
    // remaining samples.
    throw std::runtime_error("範例設計：沒有模型 " + fileName);
}

const TextureRecipe& FindTexture(const std::string& fileName) {
    for (const TextureRecipe& recipe : StarterTextures()) {
        if (recipe.fileName == fileName) {
            return recipe;
        }
    }
    throw std::runtime_error("範例設計：沒有材質 " + fileName);
}

// Every face of the surface dressed with the texture, tiled at its real size,
// as a drop from the texture browser with Ctrl held does.
void DressSurface(C3DObject& surface, const std::string& textureFile) {
    const TextureRecipe& recipe = FindTexture(textureFile);
    const std::string relative = LibraryPath(kTextureFolder, recipe.category, recipe.fileName);
    // Named as the program's own save names a texture, by a path with a
    // drive: the program loads such a texture, finding the file by its name
    // in its texture folder once the path leads nowhere. A name without a
    // drive is never loaded. The path starts at the top of the drive, not
    // in the folder the library is made in, so the samples come out the
    // same wherever they are made.
    const std::string name = "/" + relative;
    // The name must come back unchanged from the design file's material-name encoding. Otherwise
    // the saved file would name a different texture, so the build fails instead.
    if (DecodeMaterialName(EncodeMaterialName(name)) != name) {
        throw std::runtime_error("範例設計：材質路徑無法存入設計檔 " + relative);
    }
    MaterialFileRecord material;
    // Reads the texture from the output folder, since the program folder was switched to it. A
    // file that loads with no bytes also counts as a failure.
    if (!LoadMaterialFile(GetProgramFilePath(relative), material, kMaterialFileQvp, true) ||
        material.data.empty()) {
        throw std::runtime_error("範例設計：無法讀取材質 " + relative);
    }
    TextureMappingRecord mapping;
    mapping.tileWidth = recipe.widthCm;
    mapping.tileHeight = recipe.heightCm;
    mapping.tileFlag = 1;
    const std::array<int32_t, 4> seam{};
    // Each material part gets, in this order, a default mapping, the texture's name and bytes, and
    // then tiling at the recipe's size; oak, for example, repeats every 60 × 60 cm.
    for (int part = 0; part < surface.GetMaterialCount(); ++part) {
        surface.ApplyTextureMapping(part, TextureMappingRecord{}, false);
        surface.ApplyTextureFile(surface.GetType(), part, name, material.data.data(),
                                 static_cast<uint32_t>(material.data.size()), &seam);
        surface.ApplyTextureMapping(part, mapping, false);
    }
}

void PlacePiece(CHousDoc& doc, const SamplePiece& sample) {
    const FurniturePiece& piece = FindPiece(sample.model);
    ModelCatalogEntry entry;
    // Drops the four-character extension, e.g. ".qvx".
    entry.name = piece.fileName.substr(0, piece.fileName.size() - 4);
    const std::string path = LibraryPath(kModelFolder, piece.folder, piece.fileName);
    // Placing loads the model from the absolute path under the output root. After placing, the
    // model is given the relative path, so the saved design looks inside whichever program folder
    // opens it.
    entry.filePath = GetProgramFilePath(path);
    entry.width = piece.width;
    entry.depth = piece.depth;
    entry.height = piece.height;
    entry.price = piece.price;
    LibraryDropPoint drop;
    drop.x = sample.x;
    // Plan y runs opposite to scene z, so a piece at plan y = 70 lands at z = -70; drop.y is the
    // height above the floor.
    drop.z = -sample.y;
    drop.y = sample.height;
    drop.centre = 1;
    CModelObject* model = PlaceModelEntry(doc, entry, drop, {}).placed;
    // A null placed model means the drop failed, and that aborts this sample.
    if (model == nullptr) {
        throw std::runtime_error("範例設計：無法放置 " + sample.model);
    }
    model->SetFilePath(path);
    // The heading in degrees becomes radians (90 gives π/2). The world matrix, plan outline and
    // icon are rebuilt afterwards so all three reflect the rotation.
    model->SetRotation(sample.headingDegrees * kDegrees, 0.0f, 0.0f);
    model->UpdateWorldMatrix();
    model->UpdatePlanOutline();
    model->UpdatePlanIcon();
}

// Standing in the room's corner at the plan's origin, looking across it.
DesignViewState OpeningCamera(const SampleDesign& design) {
    gfx::Vector3 centre;
    float size = 0;
    RoomExtent(design, &centre, &size);
    DesignViewState state;
    // The eye is 40 cm in from both walls that meet at the origin corner, with plan y negated into
    // z, at eye height.
    state.eye = {40.0f, kEyeHeight, -40.0f};
    const gfx::Vector3 towards = centre - state.eye;
    // atan2(dx, dz) gives 0 when looking along +z, and π for a target straight along -z.
    state.heading = std::atan2(towards.x, towards.z);
    state.pitch = 8.0f * kDegrees;
    // The direction tilts down by the 8° pitch and the up vector tilts forward by the same angle.
    // Their dot product is sin p cos p − sin p cos p = 0, so up stays perpendicular to the
    // direction.
    state.direction = {std::sin(state.heading) * std::cos(state.pitch), -std::sin(state.pitch),
                       std::cos(state.heading) * std::cos(state.pitch)};
    state.up = {std::sin(state.heading) * std::sin(state.pitch), std::cos(state.pitch),
                std::cos(state.heading) * std::sin(state.pitch)};
    state.stepLength = 1.0f;
    state.turnStep = 0.5f;
    state.grid = {20.0f, 20.0f, 2.0f, 0.0f, 1.0f, 0.0f, 1.0f};
    return state;
}

// The design objects ask the active document for its settings and draw only
// while there is one: the sample being built is it.
class ActiveSample {
public:
    // Installs the document services first and then the accessor; the destructor undoes both in
    // reverse and restores the previous services. Copying is deleted, because two copies would
    // restore the services twice.
    explicit ActiveSample(CHousDoc& doc) {
        m_previousServices = SetDocumentServices(&m_services);
        SetActiveHousDocAccessor([&doc] { return &doc; });
    }
    ~ActiveSample() {
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
    }
    ActiveSample(const ActiveSample&) = delete;
    ActiveSample& operator=(const ActiveSample&) = delete;

private:
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};

void WriteDesignFile(CDesignScene& scene, const SampleDesignHost& host,
                     const std::filesystem::path& path) {
    // The target is committed only after the scene has written the whole design; either failure
    // throws.
    pfs::AtomicFileWriter sink(path);
    CBinaryWriter writer(sink);
    if (!scene.WriteDesignFile(writer, host)) {
        throw std::runtime_error("範例設計：無法寫入 " + path.string());
    }
    if (pfs::Result<void> committed = sink.Commit(); !committed) {
        throw std::runtime_error(committed.Error());
    }
}

void WriteSample(LibraryOutput& output, gfx::Device& device, const SampleDesign& design) {
    CDesignScene scene;
    SampleDesignHost host(scene, device);
    CHousDoc doc;
    // Declared after doc, so it is destroyed first and clears the accessor before the document it
    // returns goes away.
    const ActiveSample active(doc);
    doc.Attach2DView(&host);
    doc.Attach3DView(&host);
    scene.SetDocument(&doc);
    scene.SetRenderTarget(&host);
    // Top 260, bottom 0, and the sample wall thickness, all in cm.
    host.SetWallBar(kCeilingHeight, 0.0f, kSampleWallThickness);
    host.SetCamera(OpeningCamera(design));

    const std::vector<CVector2D> room = RoomOutline(design);
    // The floor and the ceiling share one scene outline of the room, while each wall gets its own
    // footprint.
    const std::vector<CVector2D> outline = SceneOutline(room);
    CWallObject* floor = scene.AddFloorFromOutline(outline);
    if (floor == nullptr) {
        throw std::runtime_error("範例設計：無法建立 " + design.fileName + " 的地板。");
    }
    DressSurface(*floor, design.floorTexture);
    for (const std::vector<CVector2D>& footprint : WallFootprints(room)) {
        CWallObject* wall = scene.AddWallFromOutline(SceneOutline(footprint));
        if (wall == nullptr) {
            throw std::runtime_error("範例設計：無法建立 " + design.fileName + " 的牆。");
        }
        DressSurface(*wall, design.wallTexture);
    }
    for (const SamplePiece& piece : design.pieces) {
        PlacePiece(doc, piece);
    }
    const std::string stem = design.fileName.substr(0, design.fileName.size() - 4);
    // Rendered before the ceiling exists, so the thumbnail shows the floor, walls and furniture
    // only. The file is named <stem>.bmp, where the stem drops ".dg6" from the design's file name.
    const std::vector<uint8_t> thumbnail = RenderThumbnail(scene, device, design);
    output.Write(
        std::string(kShowFolder) + "/" + stem + ".bmp",
        std::string_view(reinterpret_cast<const char*>(thumbnail.data()), thumbnail.size()));

    CWallObject* ceiling = scene.AddCeilingFromOutline(outline);
    if (ceiling == nullptr) {
        throw std::runtime_error("範例設計：無法建立 " + design.fileName + " 的天花板。");
    }
    DressSurface(*ceiling, "plaster-white.qvp");
    // Clears the selection in every object type, so nothing is selected when the design is saved.
    for (int type = 0; type < CDesignScene::kTypeCount; ++type) {
        scene.DeselectAll(type);
    }
    const std::string relative = std::string(kShowFolder) + "/" + design.fileName;
    // Written straight to disk under the output root, then registered with Add rather than passed
    // through Write.
    WriteDesignFile(scene, host, output.Root() / relative);
    output.Add(relative);
    // The objects release their textures while the device still exists.
    scene.ClearScene();
    scene.SetRenderTarget(nullptr);
}

void WriteGroupFile(LibraryOutput& output) {
    const std::string relative = std::string(kShowFolder) + "/" + kSampleGroupFile;
    CProfileFile group(output.Root() / relative);
    constexpr const char* kSection = "QV_SHOW";
    bool written = group.SetString(kSection, "GROUPNAME", kSampleGroupName);
    // The samples come with the program: the manager does not remove them.
    group.SetInt(kSection, "GROUPLOCK", 1);
    // Keys are numbered from 1, as FILENAME1, SHOWNAME1 and so on up to COUNT.
    const std::vector<SampleDesign>& designs = StarterSampleDesigns();
    group.SetInt(kSection, "COUNT", static_cast<int32_t>(designs.size()));
    int number = 1;
    for (const SampleDesign& design : designs) {
        const std::string n = std::to_string(number++);
        // A name without a folder is found in the group's own folder.
        written = group.SetString(kSection, "FILENAME" + n, design.fileName) && written;
        written = group.SetString(kSection, "SHOWNAME" + n, design.showName) && written;
        written = group.SetString(kSection, "DESIGNER" + n, kStarterVendor) && written;
        written = group.SetString(kSection, "INTRO" + n, design.introduction) && written;
    }
    if (!written) {
        throw std::runtime_error("範例設計：群組檔的文字無法以 CP950 寫入。");
    }
    if (pfs::Result<void> saved = group.Save(); !saved) {
        throw std::runtime_error(saved.Error());
    }
    output.Add(relative);
}

}  // namespace

const std::vector<SampleDesign>& StarterSampleDesigns() {
    // Every texture and model named here must be a starter texture or starter piece, or building
    // that sample throws. The living room is a 520 × 420 cm rectangle, and the small flat is an L
    // with six corners.
    static const std::vector<SampleDesign> designs = {
        {"LivingRoom.dg6",
         "明亮客廳",
         "五米寬的客廳：布沙發、兩張扶手椅和書架，橡木地板配白色粉刷牆。",
         {{0, 0}, {0, 420}, {520, 420}, {520, 0}},
         "wood-oak.qvp",
         "plaster-white.qvp",
         {{"三人沙發.qvx", 260, 70, 0, 0},
          {"扶手椅.qvx", 90, 250, 0, 90},
          {"扶手椅.qvx", 430, 250, 0, -90},
          {"書架.qvx", 260, 395, 0, 180},
          {"吸頂燈.qvx", 260, 210, 245, 0}}},
        {"Bedroom.dg6",
         "溫馨臥室",
         "四米見方的臥室：雙人床、雙門衣櫃和壁燈，米色地毯。",
         {{0, 0}, {0, 400}, {400, 400}, {400, 0}},
         "carpet-beige.qvp",
         "plaster-white.qvp",
         {{"雙人床.qvx", 200, 290, 0, 180},
          {"衣櫃.qvx", 340, 40, 0, 0},
          {"壁燈.qvx", 60, 390, 160, 180},
          {"壁燈.qvx", 340, 390, 160, 180}}},
        {"SmallFlat.dg6",
         "小套房",
         "L 形小套房：起居、用餐和睡眠三區，白色磁磚地面。",
         {{0, 0}, {0, 600}, {350, 600}, {350, 300}, {650, 300}, {650, 0}},
         "tile-white-30.qvp",
         "plaster-white.qvp",
         {{"雙人床.qvx", 175, 480, 0, 180},
          {"衣櫃.qvx", 40, 300, 0, 90},
          {"餐桌.qvx", 500, 150, 0, 0},
          {"餐椅.qvx", 500, 75, 0, 180},
          {"餐椅.qvx", 500, 225, 0, 0},
          {"三人沙發.qvx", 200, 60, 0, 0}}},
    };
    return designs;
}

void WriteSampleDesigns(LibraryOutput& output) {
    // Does nothing once the output has already failed.
    if (!output.Ok()) {
        return;
    }
    // The samples are built in the library's folder as a program folder;
    // whoever runs the generator gets its own back.
    const std::string previousFolder = GetProgramFolder();
    try {
        SetProgramFolder(std::filesystem::absolute(output.Root()));
        // One offscreen device serves every sample and outlives each sample's scene, which
        // releases its textures before WriteSample returns.
        OffscreenDevice offscreen = MakeThumbnailDevice();
        for (const SampleDesign& design : StarterSampleDesigns()) {
            WriteSample(output, *offscreen.device, design);
        }
        WriteGroupFile(output);
    } catch (const std::exception& error) {
        output.Fail(error.what());
    }
    if (!previousFolder.empty()) {
        SetProgramFolder(previousFolder);
    }
}
