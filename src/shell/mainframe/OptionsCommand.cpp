/*
 * Keeps one set of option pages for the current document and runs the options sheet over them.
 * Before the sheet opens, OnOptions loads the pages from the document, records their opening
 * values and the plan display mask, and passes the design's extent to the General page. OK stores
 * the pages into the document, saves settings, shifts the design and restarts the save timers.
 * Cancel puts back the opening values and redraws the views from the document's settings. After
 * either outcome the far depth is clamped, any background picture is refitted and every view is
 * refreshed. The frame supplies two callbacks, a display-command runner and a button refresher,
 * which the pages call through this object.
 */
#include "shell/mainframe/OptionsCommand.h"

#include <algorithm>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/mainframe/MainFrameWindow.h"

namespace {

// The far plane is never nearer than 10 metres.
constexpr float kMinFarDistance = 1000.0f;
// The background photo is scaled to this multiple of the far depth. For example, a depth of 1000
// gives a scale of 1200.
constexpr float kBackgroundSpread = 1.2f;
// Enter, as the views take keys: it ends any tool the 3D view was in.
constexpr int kEnterKey = 13;

// Returns null when there is no 3D view, no scene, or no background photo, so every caller checks
// the result.
C3DObject* BackgroundPhotoOf(const CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    return scene != nullptr ? scene->GetBackgroundPhoto() : nullptr;
}

// Only an empty name and "Default" are not treated as a picture. OnOptions refits the background
// for any other name.
bool IsPictureBackground(const std::string& name) {
    return !name.empty() && name != "Default";
}

}  // namespace

// The window is held by reference, so it must outlive this command. The bit depth is passed to
// every COptionPages built later.
COptionsCommand::COptionsCommand(IMainFrameWindow& window, int bitsPerPixel)
    : m_window(window), m_bitsPerPixel(bitsPerPixel) {}

COptionsCommand::~COptionsCommand() = default;

// Each call builds new pages, so the previous document's opening values and active page are
// dropped. The lambdas capture this, which is sound because the pages are owned here and die with
// the command.
void COptionsCommand::SetDocument(CHousDoc* document) {
    m_pDocument = document;
    m_pPages =
        document != nullptr ? std::make_unique<COptionPages>(*document, m_bitsPerPixel) : nullptr;
    if (!m_pPages) {
        return;
    }
    // Commands go through RunDisplayCommand, so the runner in force when a box is clicked is the
    // one used, even if it was set after this call.
    m_pPages->Get2DViewPage().SetDisplayCommandRunner(
        [this](int command) { RunDisplayCommand(command); });
    m_pPages->GetGeneralPage().SetMusicWindow(&m_window);
    // A settings file loaded from the General page reaches every page and
    // the views at once.
    m_pPages->GetGeneralPage().SetSheetActions([this] { m_pPages->StoreToDocument(); },
                                               [this] {
                                                   // A loaded settings file first reloads the pages
                                                   // from the document, then redraws the views along
                                                   // the same path that Cancel takes.
                                                   m_pPages->LoadFromDocument();
                                                   RestoreDisplayAfterOptionsCancel();
                                               });
}

// Does nothing until the frame has set a runner.
void COptionsCommand::RunDisplayCommand(int command) {
    if (m_runDisplayCommand) {
        m_runDisplayCommand(command);
    }
}

// Does nothing while there is no document, because there are no pages.
void COptionsCommand::ApplyStartupSwitches() {
    if (!m_pPages) {
        return;
    }
    m_pPages->Get3DViewPage().BringViewsToStartupSwitches(
        [this](int command) { RunDisplayCommand(command); });
}

// Returns nullopt while there is no document.
std::optional<OptionPageValues> COptionsCommand::GetOptionPageValues() const {
    if (!m_pPages) {
        return std::nullopt;
    }
    return m_pPages->GetValues();
}

// OnOptions ends by making General the active page, so a later plain OnOptions opens on General,
// not on this page.
void COptionsCommand::OpenOnPage(int page) {
    if (!m_pPages) {
        return;
    }
    m_pPages->SetActivePage(page);
    OnOptions();
}

// Does nothing without a document. The order below matters: the pages must hold the document's
// current values before KeepOpeningValues records them for Cancel.
void COptionsCommand::OnOptions() {
    if (m_pDocument == nullptr || !m_pPages) {
        return;
    }
    CHousDoc& doc = *m_pDocument;
    m_pPages->LoadFromDocument();
    const CIntBoundingBox2D extent = GetDesignExtent();
    // The General page gets the minimum corner of the design extent as its current position.
    m_pPages->GetGeneralPage().SetCurrentPosition(extent.minX, extent.minY);
    m_pPages->KeepOpeningValues();
    // The plan page's display boxes hide and show kinds at once.
    const int32_t openingDisplayMask = doc.Settings().show2DState;

    // RunDialog returning true is taken as OK. Any other result follows the Cancel path.
    if (RunDialog(*m_pPages)) {
        StoreAfterOk();
    } else {
        // The plan page's boxes change show2DState while the sheet is open, so Cancel restores the
        // mask separately from the page values.
        m_pPages->RestoreOpeningValues();
        doc.Settings().show2DState = openingDisplayMask;
        RestoreDisplayAfterOptionsCancel();
    }

    HousSettings& settings = doc.Settings();
    // Runs after OK and after Cancel alike. For example, a depth of 500 is raised to 1000 after a
    // warning.
    if (settings.farShow3DDistance < kMinFarDistance) {
        ShowMessage("最遠視野深度最小為10公尺!", PromptButtons::Ok, PromptIcon::Warning);
        settings.farShow3DDistance = kMinFarDistance;
    }
    // The Enter key is sent after the refit to end any tool the 3D view was in.
    if (IsPictureBackground(settings.bgFileName3D)) {
        FitBackgroundPictureToView();
        doc.Repaint3DView();
        if (I3DView* view = doc.Get3DView()) {
            view->HandlePlanKey(kEnterKey, KeyModifiers{});
        }
    }
    doc.UpdateAllViews(kFullRefreshHint);
    // Makes the next plain OnOptions open on the General page.
    m_pPages->SetActivePage(COptionPages::kGeneralPage);
}

// Storing into the document comes first, so the settings read below are the new ones. A nonzero
// saveAllSettings writes the whole settings file into the program folder. Otherwise only the 3D
// view switches are saved.
void COptionsCommand::StoreAfterOk() {
    CHousDoc& doc = *m_pDocument;
    m_pPages->StoreToDocument();
    const OptionPageValues values = m_pPages->GetValues();
    if (values.saveAllSettings != 0) {
        doc.SetDefaultMusic(doc.Settings().music);
        doc.SaveSettings(doc.GetProgramFolder() + CHousDoc::kSettingsFileName);
    } else {
        doc.Save3DViewSwitches(values);
    }
    CGeneralPage& general = m_pPages->GetGeneralPage();
    const CGeneralPage::Shift shift = general.GetShift();
    // The design moves by the page's shift. The offset is then reset to zero so that a later OK
    // does not move it again.
    doc.ShiftDesign(shift.dx, shift.dy);
    general.ResetOffset(0, 0);
    ApplyTimers();

    const CGeneralPage::Values& opening = m_pPages->GetGeneralPage().GetOpeningValues();
    const HousSettings& settings = doc.Settings();
    // Only a change to designer, intro or showName marks the design as modified. Other settings do
    // not.
    if (settings.designer != opening.designer || settings.intro != opening.intro ||
        settings.showName != opening.showName) {
        doc.SetDesignModified(1);
    }
    if (I3DView* view = doc.Get3DView()) {
        view->RebuildGrid();
    }
    if (IPlanView* plan = doc.Get2DView()) {
        plan->InvalidateLineCache(kLineShapeType);
    }
}

// From the far corner of the ground to the plan extents of the design's
// kinds of object.
CIntBoundingBox2D COptionsCommand::GetDesignExtent() const {
    // Starts from a box built from the ground's length and width, then widens it over each object
    // kind.
    const HousSettings& settings = m_pDocument->Settings();
    CIntBoundingBox2D box{0, settings.length, settings.width, settings.length, settings.width};
    I3DView* view = m_pDocument->Get3DView();
    const CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    if (scene == nullptr) {
        return box;
    }
    for (int type :
         {kWallObjectType, kCeilingObjectType, kFloorObjectType, kModelObjectType, kPhotoObjectType,
          kLightIconShapeType, kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType,
          kDxfIconShapeType, kImageShapeType, kDimensionShapeType, kTextShapeType}) {
        const CIntBoundingBox2D extent = scene->GetTypeExtent(type);
        // Kinds with nothing in them are skipped, so their coordinates never widen the box.
        if (extent.empty != 0) {
            continue;
        }
        // The box grows with each extent. For example, a minX of 1000 and a wall extent whose minX
        // is 200 give 200.
        box.minX = std::min(box.minX, extent.minX);
        box.minY = std::min(box.minY, extent.minY);
        box.maxX = std::max(box.maxX, extent.maxX);
        box.maxY = std::max(box.maxY, extent.maxY);
    }
    return box;
}

// Each timer is set from the settings just stored. Turning prompting off stops both the first
// reminder and the repeating reminder.
void COptionsCommand::ApplyTimers() {
    const HousSettings& settings = m_pDocument->Settings();
    if (settings.autoSave != 0) {
        m_window.StartTimer(CMainFrameCommands::kAutoSaveTimer,
                            TimerMilliseconds(settings.saveInterval));
    } else {
        m_window.StopTimer(CMainFrameCommands::kAutoSaveTimer);
    }
    if (settings.promptSave != 0) {
        m_window.StartTimer(CMainFrameCommands::kSaveReminderTimer,
                            TimerMilliseconds(settings.promptPer));
    } else {
        m_window.StopTimer(CMainFrameCommands::kFirstSaveReminderTimer);
        m_window.StopTimer(CMainFrameCommands::kSaveReminderTimer);
    }
}

// Runs after Cancel and after a settings file is loaded. It does nothing without a document. The
// picture is set before the colour preset and placed after it.
void COptionsCommand::RestoreDisplayAfterOptionsCancel() {
    if (m_pDocument == nullptr || !m_pPages) {
        return;
    }
    CHousDoc& doc = *m_pDocument;
    HousSettings& settings = doc.Settings();
    if (m_refreshDisplayButtons) {
        m_refreshDisplayButtons();
    }
    I3DView* view = doc.Get3DView();
    if (view != nullptr) {
        view->SetBackgroundPicture(settings.bgFileName3D);
    }
    doc.ApplyBackgroundColorPreset();
    if (view != nullptr) {
        view->PlaceBackgroundPicture();
        view->SetAmbientLight(static_cast<uint8_t>(settings.red),
                              static_cast<uint8_t>(settings.green),
                              static_cast<uint8_t>(settings.blue));
    }
    // The far depth is the document's: after Cancel the one kept at the
    // opening, not the one the page's spin last reached.
    if (C3DObject* photo = BackgroundPhotoOf(doc)) {
        // The scale is square here: a depth of 1000 gives 1200 by 1200. FitBackgroundPictureToView
        // also widens it by the view's aspect.
        const float depth = settings.farShow3DDistance;
        photo->SetScale(depth * kBackgroundSpread, depth * kBackgroundSpread, 1.0f);
        photo->UpdateWorldMatrix();
    }
    if (view != nullptr) {
        view->HandlePlanKey(kEnterKey, KeyModifiers{});
    }
    // The start-up switches are reloaded, and the saved lightsShown switch is brought back in line
    // with showLight.
    m_pPages->Get3DViewPage().ReloadStartupSwitches();
    doc.GetSavedSwitches().lightsShown = settings.showLight;
    doc.UpdateAllViews(kFullRefreshHint);
}

void COptionsCommand::FitBackgroundPictureToView() {
    C3DObject* photo = BackgroundPhotoOf(*m_pDocument);
    int width = 0;
    int height = 0;
    m_window.Get3DViewClientSize(width, height);
    // Returns before dividing when the height is zero or negative, and when there is no photo.
    if (photo == nullptr || height <= 0) {
        return;
    }
    const float depth = m_pDocument->Settings().farShow3DDistance;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // For example, a 1600 by 900 view at a depth of 1000 gives an aspect of about 1.78, an x scale
    // of about 2133 and a y scale of 1200.
    photo->SetScale(aspect * depth * kBackgroundSpread, depth * kBackgroundSpread, 1.0f);
    photo->UpdateWorldMatrix();
}
