/*
 * Holds the design document's state: settings, resource folders, default fonts, edit mode, picked
 * objects, the camera pose for the plan, and paper size. It forwards drawing, status and camera
 * calls to the 3D, 2D and HTML viewer views it points to. Each view or main window call first
 * checks for null, and the getters then return null, zero or an empty position. The constructor
 * loads the settings before anything that reads them: the background choice, drawing step, ruler
 * and grid switches, default music and the autosave timer.
 */
#include "document/HousDoc.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "document/BackgroundChoice.h"
#include "document/BrowsePathFile.h"
#include "document/BrowseRecorder.h"
#include "document/CameraPose.h"
#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/MainWindowLink.h"
#include "document/PrinterQueries.h"
#include "foundation/ApplicationValues.h"
#include "foundation/GeometryMath.h"
#include "objects/2DCameraMarker.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Timer id for autosave. The walk-through timer uses IMainWindow's own id.
constexpr int kAutoSaveTimer = 2;

// The font the text tools start from: Arial of height -32, weight 400, ANSI
// character set, TrueType output precision, Swiss family.
LogFontRecord DefaultFont() {
    LogFontRecord font;
    font.height = -32;
    font.weight = 400;
    font.charSet = 0;          // ANSI_CHARSET
    font.outPrecision = 4;     // OUT_TT_PRECIS
    font.pitchAndFamily = 32;  // FF_SWISS
    std::memcpy(font.faceName, "Arial", 5);
    return font;
}

// Appends '/' unless the folder is empty or already ends with one: "a/b" becomes "a/b/", and ""
// stays "".
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

CHousDoc::CHousDoc(IMainWindow* mainWindow, IPrinterQueries* printer)
    : m_pMainWindow(mainWindow), m_pPrinter(printer) {
    m_pCameraMarker = std::make_shared<C2DCameraMarker>();
    m_pBrowseRecorder = std::make_shared<CBrowseRecorder>();
    m_pRecorderFileReader = std::make_shared<CBrowsePathFile>();
    // Nothing is saved for the top view to go back to yet.
    m_pSavedCamera = std::make_shared<CameraPose>(CameraPose::Set(0, 0, 0, 0, 0, 1));
    // Every font slot and both note styles start from the same default font.
    m_fonts.fill(DefaultFont());
    m_dimensionNoteStyle.font = DefaultFont();
    m_textNoteStyle.font = DefaultFont();

    m_programFolder = WithSlash(::GetProgramFolder());
    m_modelFolder = GetProgramFilePath("SModel");
    m_textureFolder = GetProgramFilePath("STexture");
    m_pictureFolder = GetProgramFilePath("STPicture");
    m_backgroundFolder = GetProgramFilePath("BG");
    m_musicFolder = GetProgramFilePath("Music");
    m_iconFolder = GetProgramFilePath("2Dicon");

    // The plan view computes it again from the settings when it sizes.
    UpdatePlanScrollSize();

    LoadSettings(GetSettingsFilePath());
    // The 3D view starts with the background the settings chose.
    m_backgroundChoice = BackgroundChoiceOfSetting(m_settings.bgColor);
    // These read m_settings, so they must stay after LoadSettings.
    UpdateDrawUnitStep();
    m_savedSwitches.rulerShown = m_settings.rulerShow;
    m_savedSwitches.gridShown = m_settings.gridShow;
    m_defaultMusic = m_settings.music;

    // Autosave runs only when the setting asks for it and a main window exists. TimerMilliseconds
    // turns the save interval into the timer period.
    if (m_settings.autoSave != 0 && m_pMainWindow != nullptr) {
        m_pMainWindow->StartTimer(kAutoSaveTimer, TimerMilliseconds(m_settings.saveInterval));
    }

    ReadProjectDirectory();
    SetCreationDate();
    UpdateDefaultPaperSize();
}

// Stops the timer under the same test that started it.
CHousDoc::~CHousDoc() {
    if (m_settings.autoSave != 0 && m_pMainWindow != nullptr) {
        m_pMainWindow->StopTimer(kAutoSaveTimer);
    }
}

// tm_year counts from 1900 and tm_mon from 0, hence the offsets. The strings are unpadded, so the
// first month gives "1". localtime_r is the POSIX call.
void CHousDoc::SetCreationDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_year = std::to_string(local.tm_year + 1900);
    m_month = std::to_string(local.tm_mon + 1);
    m_day = std::to_string(local.tm_mday);
}

// ---- Views and frames

IPlanFrame* CHousDoc::Get2DFrame() const {
    return m_p2DView != nullptr ? m_p2DView->GetPlanFrame() : nullptr;
}

// Views are told in the order 3D, 2D, HTML viewer, and missing ones are skipped.
void CHousDoc::UpdateAllViews(int hint) {
    for (IDocumentView* view : {static_cast<IDocumentView*>(m_p3DView),
                                static_cast<IDocumentView*>(m_p2DView), m_pHtmlViewerView}) {
        if (view != nullptr) {
            view->OnDocumentUpdate(hint);
        }
    }
}

void CHousDoc::Activate3DViewFrame() {
    if (m_p3DView != nullptr) {
        m_p3DView->ActivateFrame();
    }
}

void CHousDoc::HideHtmlViewerFrame() {
    if (m_pHtmlViewerView != nullptr) {
        m_pHtmlViewerView->ShowFrame(false);
    }
}

void CHousDoc::Show2DViewFrame() {
    if (m_p2DView != nullptr) {
        m_p2DView->ShowFrame(true);
    }
}

void CHousDoc::Repaint3DView() {
    if (m_p3DView != nullptr) {
        m_p3DView->RepaintNow();
    }
}

void CHousDoc::ApplyBackgroundColorPreset() {
    // Only settings 0 to 2 choose a background. Other values keep the current choice and clear
    // colour, but the 3D view still repaints.
    if (m_settings.bgColor >= 0 && m_settings.bgColor <= 2) {
        m_backgroundChoice = BackgroundChoiceOfSetting(m_settings.bgColor);
        if (m_p3DView != nullptr) {
            const BackgroundColor color = GetBackgroundColor(m_backgroundChoice);
            m_p3DView->SetClearColor(color.red, color.green, color.blue);
        }
    }
    Repaint3DView();
}

void CHousDoc::Redraw2DView() {
    if (m_p2DView != nullptr) {
        m_p2DView->RedrawNow();
    }
}

void CHousDoc::SetStatusText(std::string_view text) {
    if (m_p3DView != nullptr) {
        m_p3DView->SetStatusText(text);
    }
}

CameraPosition CHousDoc::GetCameraPosition() const {
    return m_p3DView != nullptr ? m_p3DView->GetCameraPosition() : CameraPosition{};
}

void CHousDoc::SetCameraPosition(float x, float y, float z) {
    if (m_p3DView != nullptr) {
        m_p3DView->SetCameraPosition(x, y, z);
    }
}

double CHousDoc::GetCameraHeading() const {
    return m_p3DView != nullptr ? m_p3DView->GetCameraHeading() : 0.0;
}

double CHousDoc::GetCameraPitch() const {
    return m_p3DView != nullptr ? m_p3DView->GetCameraPitch() : 0.0;
}

void CHousDoc::SetCameraAngles(double heading, double pitch) {
    if (m_p3DView != nullptr) {
        m_p3DView->SetCameraAngles(heading, pitch);
    }
}

void CHousDoc::StoreCameraPlanPose() {
    if (m_p3DView == nullptr) {
        return;
    }
    const CameraPosition eye = m_p3DView->GetCameraPosition();
    m_cameraPlanPose.x = eye.x;
    m_cameraPlanPose.z = eye.z;
    // The plan turns the other way round from the 3D heading.
    m_cameraPlanPose.heading = NormalizeRadians(kTwoPi - m_p3DView->GetCameraHeading());
}

void CHousDoc::SetCameraMarkerRects(const RECT& first, const RECT& second) {
    m_cameraMarkerRects = {first, second};
}

// ---- Edit mode

void CHousDoc::SetEditMode(int mode) {
    // The walk-through timer starts only on entering playback and stops only on leaving it, so
    // setting the same mode twice leaves it as it was.
    const bool wasPlaying = m_editMode == EditMode::kShowPlayback;
    const bool playing = mode == EditMode::kShowPlayback;
    m_editMode = mode;
    if (m_pMainWindow != nullptr && playing != wasPlaying) {
        if (playing) {
            m_pMainWindow->StartTimer(IMainWindow::kWalkThroughTimer,
                                      IMainWindow::kWalkThroughMilliseconds);
        } else {
            m_pMainWindow->StopTimer(IMainWindow::kWalkThroughTimer);
        }
    }
    if (!EditMode::AllowsCoordinateInput(mode) && m_p2DView != nullptr) {
        m_p2DView->HideCoordinateInputBox();
    }
}

void CHousDoc::SetEditModeAndRefresh(int mode) {
    SetEditMode(mode);
    // The 2D tool state is reset after the mode changes and before the views are told.
    if (m_p2DView != nullptr) {
        m_p2DView->ResetToolState();
    }
    UpdateAllViews(kFullRefreshHint);
}

bool CHousDoc::IsDrawingInProgress() const {
    return EditMode::IsDrawingInProgress(m_editMode);
}

bool CHousDoc::IsMultiSelectMode() const {
    return EditMode::IsMultiSelect(m_editMode);
}

// ---- Picked objects

void CHousDoc::SetPickedObject(PickedKind kind, C3DObject* object) {
    m_pickedObjects[static_cast<std::size_t>(kind)] = object;
}

C3DObject* CHousDoc::GetPickedObject(PickedKind kind) const {
    return m_pickedObjects[static_cast<std::size_t>(kind)];
}

C3DObject* CHousDoc::GetPickedObject() const {
    // With several kinds picked, the first in this order wins: 3D text, lights, photos, ceilings,
    // floors, walls, and models last.
    for (PickedKind kind :
         {PickedKind::Text3D, PickedKind::Light, PickedKind::Photo, PickedKind::Ceiling,
          PickedKind::Floor, PickedKind::Wall, PickedKind::Model}) {
        if (C3DObject* object = GetPickedObject(kind)) {
            return object;
        }
    }
    return nullptr;
}

void CHousDoc::ClearPickedObjects() {
    // Besides the picks, the model, photo and light icon selections in the plan are cleared.
    m_pickedObjects.fill(nullptr);
    if (CDesignScene* scene = GetScene()) {
        for (const int type : {kModelIconShapeType, kPhotoIconShapeType, kLightIconShapeType}) {
            scene->DeselectAll(type);
        }
    }
}

bool CHousDoc::HasAnySelection() const {
    CDesignScene* scene = GetScene();
    if (scene == nullptr) {
        return false;
    }
    // Looks at every type the scene keeps, not only 3D objects.
    for (int type = 0; type < CDesignScene::kTypeCount; ++type) {
        if (!scene->Selected(type).empty()) {
            return true;
        }
    }
    return false;
}

void CHousDoc::ClearDesign() {
    if (CDesignScene* scene = GetScene()) {
        for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
            scene->DeselectAll(type);
        }
        scene->ClearScene();
        scene->DeletePlanShapes();
        scene->ClearSelection();
    }
    // After the scene is cleared, the document's own pointers to picked, top picked, current, and
    // last placed objects are reset, and the view points are dropped.
    m_pickedObjects.fill(nullptr);
    m_pTopPickedObject = nullptr;
    m_currentFurniture = nullptr;
    m_currentPhoto = nullptr;
    m_lastPlaced = nullptr;
    m_viewPoints.clear();
}

// ---- Folders and files

std::string CHousDoc::GetResourceFolder(int type) const {
    // Type codes 0, 4 and 19 have their own folders. Every other code gets the program folder.
    switch (type) {
        case 0:
            return m_modelFolder;
        case 4:
            return m_pictureFolder;
        case 19:
            return m_iconFolder;
        default:
            // The install folder of the library: the program folder here.
            return m_programFolder;
    }
}

void CHousDoc::AddMissingFile(std::string_view fileName) {
    // Each file name is kept once, in the order it was first reported, and the search is linear.
    if (std::find(m_missingFiles.begin(), m_missingFiles.end(), fileName) == m_missingFiles.end()) {
        m_missingFiles.emplace_back(fileName);
    }
}

// ---- Device and printer

void CHousDoc::UpdateHardwareAccelButton() {
    if (m_pMainWindow == nullptr) {
        return;
    }
    // The first button state needs both the device flags and the setting to equal 64. Anything
    // else shows the second state.
    const bool hardware = m_deviceCreationFlags == 64 && m_settings.hardware == 64;
    m_pMainWindow->SetHardwareAccelButton(hardware ? 570 : 571);
}

void CHousDoc::UpdateDefaultPaperSize() {
    m_defaultPaperSize = GetDefaultPaperSize(false);
    m_printerOffset = POINT{};
    // The physical offset is read only when the default paper size is zero on both axes; otherwise
    // it stays zero.
    if (m_defaultPaperSize.x == 0 && m_defaultPaperSize.y == 0) {
        m_printerOffset = GetPrinterPhysicalOffset();
    }
}
