/*
 * Writes and reads the front of a design file: a header, a plan-state block, a document block and
 * the view-point table, in that order. Writing gathers settings and view state into records and
 * encodes them. Reading is split in two: ReadFront reads and checks every record before ApplyFront
 * changes anything. The header's version decides which blocks are present: from 601 the view
 * points, from 602 the two blocks. Values from the file are brought into the settings' ranges as
 * they are applied. With apply false only the merge marker, the version, the stored id counter and
 * any view points are taken.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "document/DesignFileSections.h"
#include "document/DesignFileView.h"
#include "document/DesignScene.h"
#include "document/DocumentFileSearch.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "document/PlanZoom.h"
#include "document/SettingsKeys.h"
#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/PathUtils.h"

namespace {

// Every loaded design starts with this turn step, whatever the file stored.
constexpr float kTurnStepAfterLoad = 0.5f;

const SettingKey& FindKey(std::string_view section, std::string_view name) {
    for (const SettingKey& key : GetSettingKeys()) {
        if (section == key.section && name == key.key) {
            return key;
        }
    }
    // Only the fixed section and key names used in this file reach here; a name missing from the
    // table aborts the program.
    std::abort();
}

// A setting taken from a file is brought into the range the program relies
// on, as if it had been read from the settings file.
void KeepInRange(HousSettings& settings, std::string_view section, std::string_view name) {
    BringIntoRange(FindKey(section, name), settings);
}

// The camera and the object-id counter have nothing to fall back on: a
// header holding anything but numbers there is damaged.
bool HasFiniteCameraAndCounter(const DesignFileHeader& header) {
    const DesignViewState& view = header.view;
    for (float value :
         {view.eye.x, view.eye.y, view.eye.z, view.direction.x, view.direction.y, view.direction.z,
          view.heading, view.pitch, view.stepLength, view.up.x, view.up.y, view.up.z}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return std::isfinite(header.objectIdCounter);
}

// A grid the engine can be built from, no larger than the largest ground
// LENGTH and WIDTH allow. A header of zeros, or a damaged one, keeps the
// view's grid instead: a step of 0 would divide by zero.
bool IsUsableGrid(const DesignGridRecord& grid) {
    for (float value :
         {grid.length, grid.width, grid.step, grid.red, grid.green, grid.blue, grid.reserved}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    // A step of 0, or a length or width of 0 or less, rejects the grid: a header of zeros keeps
    // the view's grid.
    return grid.step > 0.0f && grid.length > 0.0f && grid.width > 0.0f &&
           grid.length <= FindKey("General", "LENGTH").maximum &&
           grid.width <= FindKey("General", "WIDTH").maximum;
}

template <std::size_t N>
bool ReadRecord(CBinaryReader& reader, std::array<uint8_t, N>& bytes) {
    // Succeeds only when all N bytes were read.
    return SUCCEEDED(reader.ReadBytes(bytes.data(), static_cast<int>(N)));
}

}  // namespace

// ---- Writing

DesignFileHeaderBytes CDesignScene::WriteHeader(const IDesignFileView& view) const {
    // Needs m_pDoc; only WriteDesign checks it before calling.
    const HousSettings& settings = m_pDoc->Settings();
    DesignFileHeader header;
    header.view = view.GetViewState();
    header.ambient = {static_cast<uint8_t>(settings.red), static_cast<uint8_t>(settings.green),
                      static_cast<uint8_t>(settings.blue)};
    header.farDistance = settings.farShow3DDistance;
    header.backgroundColor = settings.bgColor;
    header.backgroundFile = settings.bgFileName3D;
    header.backgroundRatio = settings.bgRatio;
    header.objectIdCounter = m_objectIdCounter;
    return EncodeDesignFileHeader(header);
}

PlanStateBlockBytes CDesignScene::WritePlanStateBlock() const {
    const HousSettings& settings = m_pDoc->Settings();
    const IPlanFrame* frame = m_pDoc->Get2DFrame();
    const POINT extent = m_pDoc->GetPlanScrollSize();
    const POINT origin = m_pDoc->GetPlanViewOrigin();
    PlanStateBlock block;
    block.music = settings.music;
    block.rulerShow = settings.rulerShow;
    // -1 records that no plan frame was open to give a zoom selection.
    block.zoomIndex = frame != nullptr ? frame->GetZoomSelection() : -1;
    block.extentX = extent.x;
    block.extentY = extent.y;
    block.originX = origin.x;
    block.originY = origin.y;
    block.length = settings.length;
    block.width = settings.width;
    return EncodePlanStateBlock(block);
}

DocumentBlockBytes CDesignScene::WriteDocumentBlock(const IDesignFileView& view) const {
    DocumentBlock block;
    block.baseDrawing = m_pDoc->GetBaseDrawing();
    block.titleFrameFile = m_pDoc->GetTitleFrameFile();
    block.shadowColor = view.GetShadowColor();
    block.mirrorTolerance = m_mirrorTolerance;
    return EncodeDocumentBlock(block);
}

bool CDesignScene::WriteDesign(CBinaryWriter& writer, const IDesignFileView& view) const {
    if (m_pDoc == nullptr) {
        return false;
    }
    const DesignFileHeaderBytes header = WriteHeader(view);
    const PlanStateBlockBytes planState = WritePlanStateBlock();
    const DocumentBlockBytes document = WriteDocumentBlock(view);
    // The records go out in the order ReadFront reads them back.
    writer.WriteBytes(header.data(), header.size());
    writer.WriteBytes(planState.data(), planState.size());
    writer.WriteBytes(document.data(), document.size());
    writer.WriteBytes(view.GetViewPointTable().data(), view.GetViewPointTable().size());
    // Write errors are not checked one by one; the writer's error state is read once at the end.
    return !writer.HasError();
}

// ---- Reading

std::optional<DesignFileFront> CDesignScene::ReadFront(CBinaryReader& reader) const {
    if (m_pDoc == nullptr) {
        return std::nullopt;
    }
    DesignFileFront front;
    DesignFileHeaderBytes headerBytes{};
    if (!ReadRecord(reader, headerBytes)) {
        RefuseDamagedDesign();
        return std::nullopt;
    }
    front.header = DecodeDesignFileHeader(headerBytes);
    const DesignFileHeader& header = front.header;
    // A version below 600, or one that is not a number, is damaged; a version above the current
    // one gets the separate newer-design refusal.
    if (!std::isfinite(header.version) || header.version < DesignFileVersion::k600 ||
        !HasFiniteCameraAndCounter(header)) {
        RefuseDamagedDesign();
        return std::nullopt;
    }
    if (header.version > DesignFileVersion::kCurrent) {
        RefuseNewerDesign();
        return std::nullopt;
    }
    front.hasBlocks = header.version >= DesignFileVersion::k602;
    front.hasViewPoints = header.version >= DesignFileVersion::k601;
    // The plan-state and document blocks come as a pair; a short read of either rejects the file.
    if (front.hasBlocks &&
        !(ReadRecord(reader, front.planState) && ReadRecord(reader, front.document))) {
        RefuseDamagedDesign();
        return std::nullopt;
    }
    if (front.hasViewPoints && !ReadRecord(reader, front.viewPoints)) {
        RefuseDamagedDesign();
        return std::nullopt;
    }
    return front;
}

void CDesignScene::ApplyFront(const DesignFileFront& front, IDesignFileView& view, bool apply) {
    const DesignFileHeader& header = front.header;
    if (apply) {
        // The scene is cleared and the zoom reset to the default before the header is applied, so
        // a file without blocks opens at the default zoom.
        ClearScene();
        m_pDoc->SetPlanZoomFactor(PlanZoom::GetLevelScale(PlanZoom::kDefaultLevel));
        if (IPlanFrame* frame = m_pDoc->Get2DFrame()) {
            frame->SetZoomLevel(PlanZoom::kDefaultLevel);
        }
        ApplyHeader(header, view);
    }
    // The marker and id counter are taken even when the front is not applied, as when a design is
    // added to the open one.
    m_mergeMarker = MergeMarkerAfterFront(header);
    m_fileVersion = header.version;
    view.SetStoredIdCounter(header.objectIdCounter);
    if (front.hasBlocks && apply) {
        ApplyPlanStateBlock(DecodePlanStateBlock(front.planState));
        ApplyDocumentBlock(DecodeDocumentBlock(front.document), view);
    }
    // A design of a version without location points has none, rather than
    // those of the design read before it.
    if (front.hasViewPoints || apply) {
        view.SetViewPointTable(front.viewPoints);
    }
}

int CDesignScene::MergeMarkerAfterFront(const DesignFileHeader& header) const {
    // An added design without a picture of its own stores no background
    // photo in its photo count.
    if (m_mergeMarker == 1 && !IsCustomBackground(header.backgroundFile)) {
        // The marker moves from 1 to 2 only when the header names no custom background file.
        return 2;
    }
    return m_mergeMarker;
}

bool CDesignScene::ReadDesign(CBinaryReader& reader, IDesignFileView& view, bool apply) {
    // The whole front is read and checked before anything of the open
    // design changes.
    const std::optional<DesignFileFront> front = ReadFront(reader);
    if (!front) {
        return false;
    }
    ApplyFront(*front, view, apply);
    return true;
}

void CDesignScene::ApplyHeader(const DesignFileHeader& header, IDesignFileView& view) {
    HousSettings& settings = m_pDoc->Settings();
    DesignViewState state = header.view;
    state.turnStep = kTurnStepAfterLoad;
    // A usable grid sets the ground length and width, truncated to whole numbers; an unusable one
    // borrows the view's current grid.
    if (IsUsableGrid(state.grid)) {
        settings.length = static_cast<int32_t>(state.grid.length);
        settings.width = static_cast<int32_t>(state.grid.width);
        KeepInRange(settings, "General", "LENGTH");
        KeepInRange(settings, "General", "WIDTH");
    } else {
        state.grid = view.GetViewState().grid;
    }
    view.ApplyViewState(state, header.ambient);

    settings.red = header.ambient[0];
    settings.green = header.ambient[1];
    settings.blue = header.ambient[2];
    // A far distance of 0 or less keeps the current setting.
    if (header.farDistance > 0.0f) {
        settings.farShow3DDistance = header.farDistance;
        KeepInRange(settings, "3DView", "FAR_SHOW_3D_DISTANCE");
    }
    settings.bgColor = header.backgroundColor;
    KeepInRange(settings, "3DView", "BG_COLOR");
    m_pDoc->ApplyBackgroundColorPreset();

    std::string background = header.backgroundFile;
    const bool named = IsCustomBackground(background);
    if (named) {
        // The stored name is looked up under the background folder before it is kept.
        LocateFileInTree(background, m_pDoc->GetBackgroundFolder());
    }
    settings.bgFileName3D = background;
    settings.bgRatio = header.backgroundRatio;
    KeepInRange(settings, "3DView", "BG_RATIO");
    // A named background that is not on disk is added to the missing-file list, with the
    // suppression flag cleared first.
    if (named && FileExists(background)) {
        m_pDoc->Set3DBackgroundImage(background);
    } else if (named) {
        m_missingReportsSuppressed = 0;
        m_pDoc->AddMissingFile(background);
    }
    m_objectIdCounter = header.objectIdCounter;
}

void CDesignScene::ApplyPlanStateBlock(const PlanStateBlock& block) {
    HousSettings& settings = m_pDoc->Settings();
    // An empty music name keeps the current music.
    if (!block.music.empty()) {
        std::string music = block.music;
        LocateFileInTree(music, m_pDoc->GetMusicFolder());
        settings.music = music;
    }
    // Index 0 leaves the plan as it was; an index past the zoom table names
    // no zoom, so the block is taken as damaged the same way.
    if (block.zoomIndex < 1 || block.zoomIndex >= PlanZoom::kLevelCount) {
        return;
    }
    settings.rulerShow = block.rulerShow;
    KeepInRange(settings, "2DView", "RULER_SHOW");
    m_pDoc->SetPlanScrollSize({block.extentX, block.extentY});
    m_pDoc->SetPlanViewOrigin({block.originX, block.originY});
    // A length of 0 or less leaves both length and width as they were.
    if (block.length > 0) {
        settings.length = block.length;
        settings.width = block.width;
        KeepInRange(settings, "General", "LENGTH");
        KeepInRange(settings, "General", "WIDTH");
    }
    // The zoom is applied last, after the scroll size and origin have been set.
    m_pDoc->SetPlanZoomFactor(PlanZoom::GetLevelScale(block.zoomIndex));
    if (IPlanFrame* frame = m_pDoc->Get2DFrame()) {
        frame->SetZoomLevel(block.zoomIndex);
    }
}

void CDesignScene::ApplyDocumentBlock(const DocumentBlock& block, IDesignFileView& view) {
    // An empty base drawing name keeps the current base drawing. The title frame file is always
    // taken, but only a non-empty one is loaded.
    if (!block.baseDrawing.fileName.empty()) {
        m_pDoc->SetBaseDrawing(block.baseDrawing);
    }
    m_pDoc->SetTitleFrameFile(block.titleFrameFile);
    if (!block.titleFrameFile.empty()) {
        m_pDoc->Load2DTitleFrame(block.titleFrameFile);
    }
    const ShadowColor& shadow = block.shadowColor;
    // An all-zero shadow colour keeps the current shadow and overlay colour.
    if (shadow[0] > 0.0f || shadow[1] > 0.0f || shadow[2] > 0.0f || shadow[3] > 0.0f) {
        view.SetShadowColor(shadow);
        UpdateScreenOverlayColor(shadow);
    }
    // A zero tolerance keeps the current mirror tolerance.
    if (block.mirrorTolerance != 0) {
        m_mirrorTolerance = block.mirrorTolerance;
    }
}
