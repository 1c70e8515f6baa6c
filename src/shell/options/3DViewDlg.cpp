/*
 * Holds the 3D view page's values between the document settings and the panel. LoadFromDocument
 * copies settings into m_values. KeepOpeningValues snapshots them together with the settings the
 * controls change at once, StoreToDocument writes m_values back, and RestoreOpeningValues puts the
 * snapshot into the settings. Ambient light, background, horizon, far depth, view angle and grid
 * colour act on the 3D view as they change, and the direct view calls are skipped when the
 * document has no 3D view. The far depth is whole metres on the page and metres times 100 in the
 * settings.
 */
#include "shell/options/3DViewDlg.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "objects/3DObject.h"
#include "shell/menus/CommandIds.h"
#include "shell/options/OptionEditText.h"

namespace {

// Ambient components stay in 0..255, the horizon in 0..100, and each spin step moves the far depth
// by 10 metres.
constexpr int kMaxComponent = 255;
constexpr int kMaxHorizon = 100;
constexpr int kFarStep = 10;
// The background picture reaches a little beyond the far plane.
constexpr float kBackgroundSpread = 1.2f;
// Enter, as the views take keys: it ends any tool the 3D view was in.
constexpr int kEnterKey = 13;
// BringViewsToStartupSwitches sets this bit of show2DState when lights are off and clears it when
// they are on, just before the lights command runs.
constexpr uint32_t kLightsBit = 0x40000;

// Null when the document has no 3D view, the view has no scene, or the scene has no background
// photo.
C3DObject* BackgroundPhotoOf(const CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    return scene != nullptr ? scene->GetBackgroundPhoto() : nullptr;
}

}  // namespace

C3DViewDlg::C3DViewDlg(CHousDoc& doc) : COptionPage(doc) {
    ReloadStartupSwitches();
}

void C3DViewDlg::ReloadStartupSwitches() {
    const HousSettings& settings = m_doc.Settings();
    m_switches.wallLock = settings.wallLock;
    m_switches.showLight = settings.showLight;
    m_switches.showShadow = settings.showShadow;
    m_switches.showMirror = settings.showMirror;
    m_switches.showTexture = settings.showTexture;
}

void C3DViewDlg::BringViewsToStartupSwitches(const std::function<void(int)>& runCommand) {
    HousSettings& settings = m_doc.Settings();
    m_doc.GetSavedSwitches().lightsShown = settings.showLight;
    auto mask = static_cast<uint32_t>(settings.show2DState);
    // The bit is set against showLight: with showLight 1 it is cleared, and the kShowLights toggle
    // run next flips the state back.
    mask = settings.showLight != 0 ? mask & ~kLightsBit : mask | kLightsBit;
    settings.show2DState = static_cast<int32_t>(mask);
    runCommand(cmd::kShowLights);
    const std::pair<int32_t HousSettings::*, int> switches[] = {
        {&HousSettings::showMirror, cmd::kShowReflection},
        {&HousSettings::showShadow, cmd::kShowShadow},
        {&HousSettings::showTexture, cmd::kShowTextures},
    };
    // Each flag is inverted and its toggle command then flips it back. For example, showShadow 1
    // becomes 0, and kShowShadow returns it to 1 with the views updated.
    for (const auto& [flag, command] : switches) {
        settings.*flag = settings.*flag != 0 ? 0 : 1;
        runCommand(command);
    }
}

void C3DViewDlg::LoadFromDocument() {
    const HousSettings& s = m_doc.Settings();
    m_values.red = s.red;
    m_values.green = s.green;
    m_values.blue = s.blue;
    m_values.backgroundFile = s.bgFileName3D;
    m_values.horizon = s.bgRatio;
    m_values.preview = s.preview;
    m_values.syncColour = s.syncColor;
    // Settings hold metres times 100, and lround gives whole metres: 2550 becomes 25.5 and then
    // 26.
    m_values.farDepth = static_cast<int32_t>(std::lround(s.farShow3DDistance * 0.01));
    m_values.showLevelShadow = s.showLevelShadow;
}

void C3DViewDlg::KeepOpeningValues() {
    const HousSettings& s = m_doc.Settings();
    m_opening = m_values;
    m_openingViewAngle = s.viewAngle;
    m_openingBackground = s.bgColor;
    // The snapshot is taken from the rounded metres, not the raw setting, so Cancel writes back a
    // whole-metre distance: 2550 comes back as 2600.
    m_openingFar = static_cast<float>(m_values.farDepth) * 100.0f;
    m_openingGridColour = s.grid3DColor;
}

void C3DViewDlg::StoreToDocument() {
    HousSettings& s = m_doc.Settings();
    s.red = m_values.red;
    s.green = m_values.green;
    s.blue = m_values.blue;
    s.preview = m_values.preview;
    s.bgRatio = m_values.horizon;
    s.syncColor = m_values.syncColour;
    s.bgFileName3D = m_values.backgroundFile;
    s.farShow3DDistance = static_cast<float>(m_values.farDepth) * 100.0f;
    s.showLevelShadow = m_values.showLevelShadow;
}

// Only settings that the controls change at once are put back; m_values keeps what was edited. The
// preset is reapplied after bgColor is restored.
void C3DViewDlg::RestoreOpeningValues() {
    HousSettings& s = m_doc.Settings();
    s.viewAngle = m_openingViewAngle;
    s.red = m_opening.red;
    s.green = m_opening.green;
    s.blue = m_opening.blue;
    s.bgColor = m_openingBackground;
    s.bgRatio = m_opening.horizon;
    s.syncColor = m_opening.syncColour;
    s.preview = m_opening.preview;
    s.bgFileName3D = m_opening.backgroundFile;
    s.farShow3DDistance = m_openingFar;
    s.grid3DColor = m_openingGridColour;
    s.showLevelShadow = m_opening.showLevelShadow;
    m_doc.ApplyBackgroundColorPreset();
}

// ---- Ambient light

int C3DViewDlg::GetComponent(Component which) const {
    // Any value other than kRed or kGreen reads blue.
    return which == kRed ? m_values.red : which == kGreen ? m_values.green : m_values.blue;
}

void C3DViewDlg::SetComponent(Component which, int value) {
    int32_t& component = which == kRed     ? m_values.red
                         : which == kGreen ? m_values.green
                                           : m_values.blue;
    // Clamping here keeps synchronised moves in range, so green 240 moved by +20 stays at 255.
    component = std::clamp(value, 0, kMaxComponent);
}

void C3DViewDlg::MoveAmbient(Component moved, int value) {
    value = std::clamp(value, 0, kMaxComponent);
    // The difference is taken before the set and from the clamped value, so the other components
    // follow what the moved one really gained. With sync, red going from 100 to 120 gives +20:
    // green 240 goes to 255 and blue 10 goes to 30.
    const int difference = value - GetComponent(moved);
    SetComponent(moved, value);
    if (m_values.syncColour != 0) {
        for (Component other : {kRed, kGreen, kBlue}) {
            if (other != moved) {
                SetComponent(other, GetComponent(other) + difference);
            }
        }
    }
    if (m_values.preview != 0) {
        ApplyAmbient();
    }
}

bool C3DViewDlg::TypeAmbient(Component moved, std::string_view text) {
    const int value = ReadWholeNumber(text);
    // A refused value leaves every component as it was, and the caller redraws the old text.
    if (value < 0 || value > kMaxComponent) {
        ShowMessage("顏色範圍(0...255)", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    MoveAmbient(moved, value);
    return true;
}

bool C3DViewDlg::ChooseAmbientColour() {
    ColourChoice choice{GetAmbientColour()};
    if (!RunDialog(choice)) {
        return false;
    }
    // All three components are replaced at once, and syncColour is not consulted.
    m_values.red = draw::RedOf(choice.colour);
    m_values.green = draw::GreenOf(choice.colour);
    m_values.blue = draw::BlueOf(choice.colour);
    if (m_values.preview != 0) {
        ApplyAmbient();
    }
    return true;
}

draw::COLORREF C3DViewDlg::GetAmbientColour() const {
    return draw::Rgb(static_cast<uint8_t>(m_values.red), static_cast<uint8_t>(m_values.green),
                     static_cast<uint8_t>(m_values.blue));
}

void C3DViewDlg::ApplyAmbient() {
    if (I3DView* view = m_doc.Get3DView()) {
        view->SetAmbientLight(static_cast<uint8_t>(m_values.red),
                              static_cast<uint8_t>(m_values.green),
                              static_cast<uint8_t>(m_values.blue));
    }
    m_doc.Repaint3DView();
}

// ---- Background, grid, depth and field of view

void C3DViewDlg::SelectBackgroundColour(int index) {
    // The index is clamped to the three presets. A wxChoice with nothing selected reports -1,
    // which becomes 0.
    m_doc.Settings().bgColor = std::clamp(index, 0, 2);
    m_doc.ApplyBackgroundColorPreset();
    m_doc.SetDesignModified(1);
}

bool C3DViewDlg::ChooseGridColour() {
    ColourChoice choice{m_doc.Settings().grid3DColor};
    if (!RunDialog(choice)) {
        return false;
    }
    m_doc.Settings().grid3DColor = choice.colour;
    m_doc.Repaint3DView();
    return true;
}

bool C3DViewDlg::ChooseBackgroundPicture() {
    FileNameRequest request;
    request.filter = "Bitmap File (*.bmp)|*.bmp||";
    request.folder = m_doc.GetBackgroundFolder();
    const std::optional<std::string> chosen = AskFileName(request);
    if (!chosen) {
        return false;
    }
    m_values.backgroundFile = *chosen;
    // BG_RATIO takes the page's horizon before the view gets the new picture.
    m_doc.Settings().bgRatio = m_values.horizon;
    if (I3DView* view = m_doc.Get3DView()) {
        view->SetBackgroundPicture(*chosen);
    }
    m_doc.SetDesignModified(1);
    return true;
}

void C3DViewDlg::RemoveBackgroundPicture() {
    m_values.backgroundFile.clear();
    if (I3DView* view = m_doc.Get3DView()) {
        view->SetBackgroundPicture("");
    }
}

void C3DViewDlg::StepHorizon(int steps) {
    // Horizon 99 stepped by 3 stops at 100. The setting is written before the view re-places the
    // picture.
    m_values.horizon = std::clamp(m_values.horizon + steps, 0, kMaxHorizon);
    m_doc.Settings().bgRatio = m_values.horizon;
    if (I3DView* view = m_doc.Get3DView()) {
        view->PlaceBackgroundPicture();
    }
    m_doc.Repaint3DView();
}

void C3DViewDlg::StepFarDepth(int steps) {
    // The sum is computed in 64 bits so a large step count cannot overflow before the clamp. For
    // example, 15 metres stepped by -1 gives 5, which is raised to 10.
    const int64_t depth = static_cast<int64_t>(m_values.farDepth) + int64_t{kFarStep} * steps;
    m_values.farDepth =
        static_cast<int32_t>(std::clamp<int64_t>(depth, kMinFarDepth, kMaxFarDepth));
    ApplyFarDepth(m_values.farDepth);
}

bool C3DViewDlg::LeaveFarDepth(std::string_view text) {
    const int depth = ReadWholeNumber(text);
    if (depth < kMinFarDepth) {
        ShowMessage("最遠視野深度最小為10公尺!", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // A depth above the maximum is capped rather than refused: 250000 becomes 100000.
    m_values.farDepth = std::min(depth, kMaxFarDepth);
    ApplyFarDepth(m_values.farDepth);
    if (I3DView* view = m_doc.Get3DView()) {
        view->HandlePlanKey(kEnterKey, KeyModifiers{});
    }
    m_doc.Repaint3DView();
    return true;
}

void C3DViewDlg::ApplyFarDepth(int metres) {
    const float far = static_cast<float>(metres) * 100.0f;
    m_doc.Settings().farShow3DDistance = far;
    if (C3DObject* photo = BackgroundPhotoOf(m_doc)) {
        // The picture is scaled to 1.2 times the far distance on x and y, with z left at 1. For
        // example, 20 metres gives 2000 and a scale of 2400.
        photo->SetScale(far * kBackgroundSpread, far * kBackgroundSpread, 1.0f);
        photo->UpdateWorldMatrix();
    }
    m_doc.Repaint3DView();
}

void C3DViewDlg::SetViewAngle(int degrees) {
    m_doc.Settings().viewAngle = degrees;
    m_doc.Repaint3DView();
}
