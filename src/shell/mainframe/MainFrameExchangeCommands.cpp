/*
 * Carries out the main frame's import and export commands: adding another design, writing and
 * reading selection exchange files, drawing the plan into a bitmap file, and placing a DXF symbol
 * on the plan. The commands reach the frame's widgets only through the IExchangeWindows reference,
 * and the design through the document pointer and its 3D view's scene. Three scope guards in the
 * anonymous namespace record or change document settings or the edit mode on construction and
 * restore or reset them in their destructors, so early returns still leave the views as the user
 * had them. Two static helpers compute a DIB header and a symbol size without touching the
 * document. The last chosen selection and symbol paths are kept on the object to start the next
 * dialog.
 */
#include "shell/mainframe/MainFrameExchangeCommands.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include "document/2DLoadDlg.h"
#include "document/DesignOpenDlg.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/DialogSeam.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/2DDxfIconShape.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PictureSizeRules.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/UniqueFile.h"
#include "shell/dialogs/ImportHeightRules.h"
#include "shell/dialogs/OutputSettings.h"

namespace {

namespace fs = std::filesystem;

// The bit of the plan's shown-layers set that PlaceDxfSymbol tests before running the frame's
// show-symbols command.
constexpr uint32_t kDxfSymbolsShown = 0x4000;
// A symbol goes this far from the camera along the plan's y, towards the
// ground unless the camera stands deep in it.
constexpr double kSymbolOffset = 60.0;
constexpr double kDeepCameraY = -120.0;
// The zoom used while the whole drawing is exported, together with origin 0,0.
constexpr double kWholePlanScale = 0.5;

CDesignScene* SceneOf(CHousDoc* doc) {
    I3DView* view = doc != nullptr ? doc->Get3DView() : nullptr;
    return view != nullptr ? view->GetScene() : nullptr;
}

// The dialog starts where the last file of the run was, with its name.
void StartAtLastFile(FileNameRequest& request, const std::string& lastPath) {
    // With no earlier file, the request keeps its own folder and default name.
    if (!lastPath.empty()) {
        const fs::path last(lastPath);
        request.folder = last.parent_path().string();
        request.defaultName = last.filename().string();
    }
}

// While a selection comes in it is drawn without reflections and shadows;
// the user's switches come back however the import ends.
class CImportRenderSwitches {
public:
    // The switches are saved before being zeroed. The destructor writes them back and repaints, so
    // they return even when the read fails or is refused.
    explicit CImportRenderSwitches(CHousDoc& doc)
        : m_doc(doc), m_mirror(doc.Settings().showMirror), m_shadow(doc.Settings().showShadow) {
        doc.Settings().showMirror = 0;
        doc.Settings().showShadow = 0;
    }
    ~CImportRenderSwitches() {
        m_doc.Settings().showMirror = m_mirror;
        m_doc.Settings().showShadow = m_shadow;
        m_doc.Repaint3DView();
    }
    CImportRenderSwitches(const CImportRenderSwitches&) = delete;
    CImportRenderSwitches& operator=(const CImportRenderSwitches&) = delete;

private:
    CHousDoc& m_doc;
    int32_t m_mirror;
    int32_t m_shadow;
};

// The plan's grid, rulers, zoom and scroll as the user had them, back after
// a picture of the plan was drawn, and the edit mode the plan works in.
class CPlanViewKeeper {
public:
    // The constructor only records the settings; the export changes them itself. The destructor
    // also sets EditMode::kNone without a refresh, whatever mode the export set.
    explicit CPlanViewKeeper(CHousDoc& doc)
        : m_doc(doc),
          m_grid(doc.Settings().gridShow),
          m_rulers(doc.Settings().rulerShow),
          m_zoom(doc.GetPlanZoomFactor()),
          m_origin(doc.GetPlanViewOrigin()),
          m_scrollSize(doc.GetPlanScrollSize()) {}
    ~CPlanViewKeeper() {
        m_doc.Settings().gridShow = m_grid;
        m_doc.Settings().rulerShow = m_rulers;
        m_doc.SetPlanZoomFactor(m_zoom);
        m_doc.SetPlanViewOrigin(m_origin);
        m_doc.SetPlanScrollSize(m_scrollSize);
        m_doc.SetEditMode(EditMode::kNone);
    }
    CPlanViewKeeper(const CPlanViewKeeper&) = delete;
    CPlanViewKeeper& operator=(const CPlanViewKeeper&) = delete;

private:
    CHousDoc& m_doc;
    int32_t m_grid;
    int32_t m_rulers;
    double m_zoom;
    POINT m_origin;
    POINT m_scrollSize;
};

// Placing a symbol ends in edit mode 0, whichever way it ends.
class CPlacingSymbolMode {
public:
    // Construction switches into symbol placement with a refresh. The destructor refreshes again
    // only when the mode is not already kNone, so a placement that reset the mode itself is not
    // refreshed twice.
    explicit CPlacingSymbolMode(CHousDoc& doc) : m_doc(doc) {
        doc.SetEditModeAndRefresh(EditMode::kPlaceDxfIcon);
    }
    ~CPlacingSymbolMode() {
        if (m_doc.GetEditMode() != EditMode::kNone) {
            m_doc.SetEditModeAndRefresh(EditMode::kNone);
        }
    }
    CPlacingSymbolMode(const CPlacingSymbolMode&) = delete;
    CPlacingSymbolMode& operator=(const CPlacingSymbolMode&) = delete;

private:
    CHousDoc& m_doc;
};

}  // namespace

DibHeader CMainFrameExchangeCommands::BuildDibHeader(const BitmapDescription& bitmap) {
    // Example: 1 plane of 8 bits gives 8, and 1 plane of 12 bits rounds up to 16; anything over 24
    // becomes 32.
    const int bits = bitmap.planes * bitmap.bitsPerPixel;
    uint16_t bitCount = 32;
    for (const uint16_t step : {1, 4, 8, 16, 24}) {
        if (bits <= step) {
            bitCount = step;
            break;
        }
    }
    DibHeader header;
    header.width = bitmap.width;
    header.height = bitmap.height;
    header.planes = bitmap.planes;
    header.bitCount = bitCount;
    if (bitCount < 24) {
        // Below 24 bits, a palette of 2^bits grey entries is written, with the index's low byte
        // used for red, green and blue alike. An 8-bit bitmap gets 256 greys, and 16 bits gets
        // 65536 entries that repeat the 256 levels.
        const uint32_t entries = 1u << bitCount;
        header.colours.reserve(entries);
        for (uint32_t i = 0; i < entries; ++i) {
            const uint32_t level = i & 0xFF;
            header.colours.push_back(level << 16 | level << 8 | level);
        }
        header.clrUsed = entries;
    }
    // Rows are padded to whole 32-bit words. Example: 24 bits and width 10 give (240 + 31) / 32 *
    // 4 = 32 bytes, and height 5 then gives sizeImage 160.
    const int64_t rowBytes = (int64_t{bitCount} * bitmap.width + 31) / 32 * 4;
    header.sizeImage = static_cast<uint32_t>(rowBytes * bitmap.height);
    return header;
}

std::optional<DxfSymbolSize> CMainFrameExchangeCommands::ComputeDxfSymbolSize(
    bool fullSize, int32_t width, int32_t height, double symbolWidth, double symbolHeight) {
    const bool finite = std::isfinite(symbolWidth) && std::isfinite(symbolHeight);
    // A NaN or infinite side, or both sides zero or negative, yields nothing; one positive side is
    // enough to go on.
    if (!finite || (symbolWidth <= 0.0 && symbolHeight <= 0.0)) {
        return std::nullopt;
    }
    if (fullSize) {
        return DxfSymbolSize{width, height};
    }
    // The longer side takes its settings length and the other side scales with it; equal sides use
    // the width. Example: symbol 40 by 20 with settings 100 by 80 gives factor 2.5 and size 100 by
    // 50, each truncated toward zero.
    const double factor = symbolHeight > symbolWidth ? height / symbolHeight : width / symbolWidth;
    return DxfSymbolSize{static_cast<int32_t>(std::trunc(symbolWidth * factor)),
                         static_cast<int32_t>(std::trunc(symbolHeight * factor))};
}

// ---- Add design

void CMainFrameExchangeCommands::OnAddDesign() {
    if (m_pDocument == nullptr || m_pDocument->Get3DView() == nullptr) {
        return;
    }
    CDesignOpenDlg dialog(m_pDocument->GetProgramFolder());
    const std::optional<std::string> path = dialog.DoModal(m_pDocument->GetProjectDirectory());
    if (!path) {
        return;
    }
    // The added file brings its own fill mode; the open design keeps its.
    const bool wireframe = m_windows.IsWireframe();
    // The flag was read before the load. After a successful load the frame command for that
    // earlier mode runs; after a failed load nothing is rerun.
    if (m_pDocument->Get3DView()->LoadDesign(*path, true)) {
        m_windows.RunFillModeCommand(wireframe);
    }
}

// ---- Selection files

bool CMainFrameExchangeCommands::OnExportSelection() {
    CDesignScene* scene = SceneOf(m_pDocument);
    if (scene == nullptr) {
        return false;
    }
    FileNameRequest request;
    request.save = true;
    request.filter = kSelectionExportFilter;
    request.defaultName = kSelectionDefaultName;
    const std::optional<std::string> path = AskNonEmptyFileName(request);
    if (!path) {
        return false;
    }
    pfs::AtomicFileWriter sink(*path);
    CBinaryWriter writer(sink);
    const bool written = scene->WriteSelectionExchange(writer) && !writer.HasError();
    // Commit is reached only when the sink, the scene's write and the writer all report success,
    // and each failure shows its own message.
    if (!sink.Ok()) {
        ShowMessage(sink.Error(), PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    if (!written) {
        ShowMessage(
            FormatString("無法輸出選取的物件到「%s」：物件中有無法寫入檔案的資料。", path->c_str()),
            PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    if (const pfs::Result<void> committed = sink.Commit(); !committed) {
        ShowMessage(committed.Error(), PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    return true;
}

bool CMainFrameExchangeCommands::OnImportSelection() {
    CDesignScene* scene = SceneOf(m_pDocument);
    if (scene == nullptr) {
        return false;
    }
    FileNameRequest request;
    request.filter = kSelectionImportFilter;
    StartAtLastFile(request, m_selectionPath);
    const std::optional<std::string> path = AskNonEmptyFileName(request);
    if (!path) {
        return false;
    }
    // The path is remembered before the file is opened, so a failed open still starts the next
    // dialog at that file.
    m_selectionPath = *path;
    pfs::Result<pfs::RegularFile> opened = pfs::OpenRegularFile(*path, pfs::kBinaryFileLimit);
    if (!opened) {
        ShowMessage(opened.Error(), PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    // The stream moves from the regular file into the unique file, which closes it on reset.
    pfs::UniqueFile file(opened.Value().ReleaseToStream());
    if (!file) {
        ShowMessage(FormatString("無法開啟「%s」。", path->c_str()), PromptButtons::Ok,
                    PromptIcon::Error);
        return false;
    }
    // Reflections and shadows stay off from here until the function returns, and the existing plan
    // selection is cleared before reading.
    const CImportRenderSwitches switches(*m_pDocument);
    scene->ClearPlanSelection();
    scene->DeselectSavedTypes(true);
    bool read = false;
    {
        // The reader lives in its own block, so it is gone before the file is reset.
        CBinaryReader reader(file.get());
        read = scene->ReadSelectionExchange(reader);
    }
    file.reset();
    // A refused file brought nothing to lift.
    if (read) {
        CImportHeightRules rules(*m_pDocument);
        RunDialog(rules);
    }
    return read;
}

// ---- Plan picture

bool CMainFrameExchangeCommands::OnExportPlanBitmap() {
    if (m_pDocument == nullptr) {
        return false;
    }
    OutputSettingsRequest settings;
    // The output settings come before the file name; cancelling either dialog returns false with
    // nothing written.
    if (!RunDialog(settings)) {
        return false;
    }
    FileNameRequest request;
    request.save = true;
    request.filter = kBitmapFilter;
    request.defaultName = kBitmapDefaultName;
    const std::optional<std::string> path = AskNonEmptyFileName(request);
    if (!path) {
        return false;
    }
    const bool whole = settings.area == OutputSettingsRequest::kWholeDrawing;
    const HousSettings& ground = m_pDocument->Settings();
    const std::optional<PlanBitmapSize> size =
        whole ? WholePlanBitmapSize(ground.length, ground.width, settings.showRulers != 0)
              : m_windows.GetPlanClientSize();
    if (!size) {
        return false;
    }
    // A returned string is the refusal message to show; an empty optional lets the export go on.
    if (const std::optional<std::string> refusal = CheckPlanBitmapSize(*size)) {
        ShowMessage(*refusal, PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    std::string bytes;
    {
        // The keeper is built before any setting changes. Its destructor at the end of the block
        // restores grid, rulers, zoom, origin and scroll size on every return, including the
        // failures below.
        const CPlanViewKeeper keeper(*m_pDocument);
        m_pDocument->SetEditMode(EditMode::kPlanBitmapExport);
        m_pDocument->Settings().gridShow = settings.showGrid;
        m_pDocument->Settings().rulerShow = settings.showRulers;
        if (whole) {
            m_pDocument->SetPlanZoomFactor(kWholePlanScale);
            m_pDocument->SetPlanViewOrigin(POINT{0, 0});
        }
        draw::ImageDrawContext image(size->width, size->height);
        // A context smaller than asked for is taken to mean the allocation failed.
        if (image.Width() != size->width || image.Height() != size->height) {
            ShowMessage(FormatString("記憶體不足，無法產生 %d X %d 的平面圖圖檔。", size->width,
                                     size->height),
                        PromptButtons::Ok, PromptIcon::Error);
            return false;
        }
        if (!m_windows.DrawPlan(image)) {
            return false;
        }
        // The image is encoded inside the block; the file is written only after the view has been
        // restored.
        bytes = EncodePlanBitmap(image);
    }
    if (const pfs::Result<void> written = pfs::WriteFileAtomically(*path, bytes); !written) {
        ShowMessage(written.Error(), PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    return true;
}

// ---- DXF symbol

bool CMainFrameExchangeCommands::OnImportDxfSymbol() {
    if (SceneOf(m_pDocument) == nullptr) {
        return false;
    }
    // From here on, every return, including a cancelled dialog, goes through the guard's
    // destructor back to kNone.
    const CPlacingSymbolMode mode(*m_pDocument);
    std::string folder;
    std::string name;
    // The first time in a run, the dialog starts in the program folder's symbol folder, resolved
    // case-insensitively and falling back to the path as built. Later it starts at the last
    // symbol, with its name.
    if (m_symbolPath.empty()) {
        const fs::path icons = fs::path(m_pDocument->GetProgramFolder()) / kSymbolFolder;
        folder = pfs::ResolvePathCaseInsensitive(icons).value_or(icons).string();
    } else {
        const fs::path last(m_symbolPath);
        folder = last.parent_path().string();
        name = last.filename().string();
    }
    C2DLoadDlg dialog(true, name, kDxfFilter);
    const std::optional<std::string> path = dialog.DoModal(folder);
    if (!path) {
        return false;
    }
    // The path is remembered before placing, so a refused symbol still opens the next dialog at
    // it.
    m_symbolPath = *path;
    return PlaceDxfSymbol(*path);
}

bool CMainFrameExchangeCommands::PlaceDxfSymbol(const std::string& path) {
    CHousDoc& doc = *m_pDocument;
    // PlaceDxfSymbol is called only after OnImportDxfSymbol has checked that the scene exists,
    // which this dereference relies on.
    CDesignScene& scene = *SceneOf(&doc);
    const HousSettings& settings = doc.Settings();
    auto symbol = std::make_unique<C2DDxfIconShape>();
    const bool loaded = SUCCEEDED(symbol->LoadSymbolFile(path));
    // The size is computed even when loading failed; both results are tested together below.
    const std::optional<DxfSymbolSize> size = ComputeDxfSymbolSize(
        settings.dxfFullSize != 0, settings.dxfWidth, settings.dxfHeight,
        symbol->GetSourceSymbol().GetWidth(), symbol->GetSourceSymbol().GetHeight());
    if (!loaded || !size) {
        ShowMessage(
            FormatString("無法載入DXF圖示「%s」：檔案無法讀取或沒有可顯示的圖形。", path.c_str()),
            PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // A drawing of polylines, arcs or blocks only would become a symbol
    // that draws nothing and is hit nowhere.
    const CDxfSymbol& read = symbol->GetSourceSymbol();
    if (read.GetPoints().empty() && read.GetLines().empty()) {
        ShowMessage(FormatString("無法載入DXF圖示「%s」：DXF圖示只讀取點 (POINT) 與直線 (LINE)，"
                                 "這個檔案中沒有這兩種圖形。",
                                 path.c_str()),
                    PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    symbol->SetColor(settings.dxfIconColor);
    symbol->SetSize(size->width, size->height);
    doc.StoreCameraPlanPose();
    const CameraPlanPose& pose = doc.GetCameraPlanPose();
    // Example: camera z -150 is below -120, so the symbol goes to -90; at camera z 0 it goes to
    // -60.
    const double y = pose.z < kDeepCameraY ? pose.z + kSymbolOffset : pose.z - kSymbolOffset;
    symbol->SetPosition(RoundToInt(pose.x), RoundToInt(y));
    symbol->SetLevelHeight(scene.GetCurrentFloorHeight());

    // The shape is released from the unique pointer before it is handed to the scene, and the undo
    // record below points at the same shape.
    C2DDxfIconShape* added = symbol.release();
    scene.AddObjectIfAbsent(kDxfIconShapeType, added);
    // A single record is pushed for undo: count 1, the symbol's type and the add operation, with
    // the shape as the after-state.
    auto record = std::make_unique<HistoryRecord>();
    record->count = 1;
    record->objectType = kDxfIconShapeType;
    record->operation = kHistoryAdd;
    record->after = HistoryObject{added, nullptr};
    doc.PushUndoRecord(std::move(record));

    // When the symbol layer bit is off, the frame's own show command runs so the new symbol can be
    // seen; settings is a reference, so the test sees the current state.
    if ((static_cast<uint32_t>(settings.show2DState) & kDxfSymbolsShown) == 0) {
        m_windows.RunShowDxfSymbolsCommand();
    }
    doc.SetDesignModified(1);
    doc.SetEditModeAndRefresh(EditMode::kNone);
    if (IPlanView* plan = doc.Get2DView()) {
        plan->RedrawNow();
    }
    m_windows.FocusPlanView();
    // Only a symbol scaled from its own proportions opens the picture size dialog afterwards; a
    // full-size one keeps the settings' width and height.
    if (settings.dxfFullSize == 0) {
        PictureSizeRequest request{&doc, added};
        RunDialog(request);
    }
    return true;
}
