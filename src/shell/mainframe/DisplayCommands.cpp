/*
 * Routes the main frame's display commands to the document's settings and views, and reports each
 * command's enabled and checked state. Run and GetUpdate classify a command in the same order:
 * display-mask bit, zoom level, orthographic preset, bar command, then the named switches. The
 * lookup tables below supply each kind's data. A change writes a HousSettings field through the
 * document, asks UpdateAllViews for a redraw, and has the IDisplayWindow set its buttons, zoom
 * combo, focus or bars. Most handlers use the document without checking it, so only Run, GetUpdate
 * and the paths through Get3DView cope with none being set.
 */
#include "shell/mainframe/DisplayCommands.h"

#include <array>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "document/PlanZoom.h"
#include "foundation/Prompt.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "shell/menus/CommandIds.h"

namespace {

// Hints handed to CHousDoc::UpdateAllViews by the handlers below, alongside kFullRefreshHint.
constexpr int kDisplayChangedHint = 995;
constexpr int kRulerChangedHint = 997;
constexpr int kLightDroppedHint = 987;
// The two values settings.hardware switches between. GetUpdate also compares the document's device
// creation flags with the hardware value to decide whether the switch is offered at all.
constexpr int kHardwareVertexProcessing = 64;
constexpr int kSoftwareVertexProcessing = 32;
// The plan lights' mask bit. OnShowLightShapes sets and clears it directly, as well as flipping it
// through kDisplayKinds.
constexpr uint32_t kLightsBit = 0x40000;
// The document's four history lists, undo and redo among them.
constexpr int kHistoryListCount = 4;

// Pairs a show2DState bit with the command that flips it. A bit must be nonzero: GetDisplayBit
// signals "no match" with 0, so a zero bit would make its command fall through.
struct DisplayKind {
    uint32_t bit;
    int command;
};

// In the order the view bar's buttons are set after a change of them all.
constexpr std::array<DisplayKind, 12> kDisplayKinds = {{
    {0x40, cmd::kShowCeilings},
    {0x20, cmd::kShowFloors},
    {0x2, cmd::kShowWalls},
    {0x1, cmd::kShowFurniture},
    {0x8, cmd::kShowText3DLines},
    {0x1000, cmd::kShowDimensionNotes},
    {0x20000, cmd::kShowPhotos},
    {0x2000, cmd::kShowTextNotes},
    {kLightsBit, cmd::kShowLights},
    {0x80, cmd::kShowShapes},
    {0x8000, cmd::kShowPlanPictures},
    {0x4000, cmd::kShowDxfSymbols},
}};

// Maps a projection command to the preset number given to I3DView::SetOrthoView and compared with
// GetOrthoPreset. Preset 0 is the current direction, which OnOrthoPreset treats specially.
struct OrthoCommand {
    int command;
    int preset;
};

constexpr std::array<OrthoCommand, 11> kOrthoCommands = {{
    {cmd::kOrthoFront, 1},
    {cmd::kOrthoBack, 2},
    {cmd::kOrthoLeft, 3},
    {cmd::kOrthoRight, 4},
    {cmd::kOrthoTop, 5},
    {cmd::kOrthoBottom, 6},
    {cmd::kIsoSouthWest, 7},
    {cmd::kIsoSouthEast, 8},
    {cmd::kIsoNorthWest, 9},
    {cmd::kIsoNorthEast, 10},
    {cmd::kOrthoCurrent, 0},
}};

// A 3D switch command with the bitmap ids its walk-step button shows when the switch is on and
// when it is off.
struct SwitchBitmaps {
    int command;
    int on;
    int off;
};

constexpr std::array<SwitchBitmaps, 4> kSwitchBitmaps = {{
    {cmd::kShowReflection, 240, 243},
    {cmd::kShowShadow, 246, 248},
    {cmd::kShowTextures, 595, 596},
    {cmd::kHardwareAccel, 570, 571},
}};

// Commands that show or hide a bar; IDisplayWindow::HasBar decides whether each one applies in
// this window.
constexpr std::array<int, 14> kBarCommands = {
    cmd::kBarBasic,     cmd::kBarPlay,       cmd::kBarNavigation, cmd::kBarDirection,
    cmd::kToggleRemote, cmd::kBar3DSettings, cmd::kBar3DWindow,   cmd::kBar2DSettings,
    cmd::kBar2DControl, cmd::kBar2DWindow,   cmd::kBar2DAdvanced, cmd::kBar2DView,
    cmd::kBar2DDrawing, cmd::kBarStatus};

// The zoom commands run from 31834 (2000 %) down; 31818 has no level.
int ZoomCommandOfLevel(int index) {
    // Index 0 gives kZoom2000 and index 15 gives kZoom2000 - 15. Index 16 jumps to kZoom2000 - 17,
    // stepping over the id that has no level. GetZoomLevel inverts this by scanning every index.
    return index < 16 ? cmd::kZoom2000 - index : cmd::kZoom2000 - index - 1;
}

bool IsBarCommand(int command) {
    for (int bar : kBarCommands) {
        if (bar == command) {
            return true;
        }
    }
    return false;
}

// Lists the commands in table order: 12 display kinds, one per zoom level, 11 presets, 4 switches,
// 14 bars, then the four commands handled only by name. Each 3D switch therefore appears once,
// though Run matches it in its switch.
std::vector<int> CollectCommands() {
    std::vector<int> commands;
    for (const DisplayKind& kind : kDisplayKinds) {
        commands.push_back(kind.command);
    }
    for (int index = 0; index < PlanZoom::kLevelCount; ++index) {
        commands.push_back(ZoomCommandOfLevel(index));
    }
    for (const OrthoCommand& ortho : kOrthoCommands) {
        commands.push_back(ortho.command);
    }
    for (const SwitchBitmaps& button : kSwitchBitmaps) {
        commands.push_back(button.command);
    }
    for (int bar : kBarCommands) {
        commands.push_back(bar);
    }
    for (int command :
         {cmd::kShowRuler, cmd::kShowGrid, cmd::kShowLightShapes, cmd::kPerspective}) {
        commands.push_back(command);
    }
    return commands;
}

// Any nonzero flag counts as on, so 2 becomes 0 and 0 becomes 1; the result is always 0 or 1.
int32_t Flipped(int32_t flag) {
    return flag != 0 ? 0 : 1;
}

}  // namespace

// Built on the first call only. The function-local static lives for the rest of the program, so
// the returned span stays valid.
std::span<const int> CDisplayCommands::GetCommands() {
    static const std::vector<int> commands = CollectCommands();
    return commands;
}

// Returns 0 for a command outside kDisplayKinds, which Run and GetUpdate use as the "not a display
// command" test.
uint32_t CDisplayCommands::GetDisplayBit(int command) {
    for (const DisplayKind& kind : kDisplayKinds) {
        if (kind.command == command) {
            return kind.bit;
        }
    }
    return 0;
}

// Maps a command back to its combo index by scanning every level; for example, command kZoom2000 -
// 17 yields index 16. The percent is PlanZoom's value for the same index.
std::optional<CDisplayCommands::ZoomLevel> CDisplayCommands::GetZoomLevel(int command) {
    for (int index = 0; index < PlanZoom::kLevelCount; ++index) {
        if (ZoomCommandOfLevel(index) == command) {
            return ZoomLevel{PlanZoom::GetLevelPercent(index), index};
        }
    }
    return std::nullopt;
}

std::optional<int> CDisplayCommands::GetOrthoPreset(int command) {
    for (const OrthoCommand& ortho : kOrthoCommands) {
        if (ortho.command == command) {
            return ortho.preset;
        }
    }
    return std::nullopt;
}

// Returns 0 for a command that has no switch button.
int CDisplayCommands::GetSwitchBitmap(int command, bool on) {
    for (const SwitchBitmaps& button : kSwitchBitmaps) {
        if (button.command == command) {
            return on ? button.on : button.off;
        }
    }
    return 0;
}

I3DView* CDisplayCommands::Get3DView() const {
    return m_pDocument != nullptr ? m_pDocument->Get3DView() : nullptr;
}

// The first matching kind wins. A command that matches none of the tables or switch cases does
// nothing.
void CDisplayCommands::Run(int command) {
    if (m_pDocument == nullptr) {
        return;
    }
    if (const uint32_t bit = GetDisplayBit(command)) {
        RunDisplayCommand(bit);
    } else if (const std::optional<ZoomLevel> zoom = GetZoomLevel(command)) {
        SetPlanZoom(zoom->percent, zoom->comboIndex);
    } else if (const std::optional<int> preset = GetOrthoPreset(command)) {
        OnOrthoPreset(*preset);
    } else if (IsBarCommand(command)) {
        OnBarCommand(command);
    } else {
        switch (command) {
            case cmd::kShowRuler:
                OnShowRuler();
                break;
            case cmd::kShowGrid:
                OnShowGrid();
                break;
            case cmd::kShowLightShapes:
                OnShowLightShapes();
                break;
            case cmd::kPerspective:
                OnPerspective();
                break;
            case cmd::kShowReflection:
                OnShowReflection();
                break;
            case cmd::kShowShadow:
                OnShowShadow();
                break;
            case cmd::kShowTextures:
                OnShowTextures();
                break;
            case cmd::kHardwareAccel:
                OnHardwareAcceleration();
                break;
            default:
                break;
        }
    }
}

// ---- Display mask

void CDisplayCommands::RunDisplayCommand(uint32_t bit) {
    // Flipping first means the redraw and the button update see the new mask.
    FlipDisplayBit(bit);
    RefreshDisplayButton(bit);
}

// XOR on the unsigned mask: show2DState 0x43 with bit 0x40 gives 0x03, and a second flip restores
// 0x43.
void CDisplayCommands::FlipDisplayBit(uint32_t bit) {
    HousSettings& settings = m_pDocument->Settings();
    settings.show2DState = static_cast<int32_t>(static_cast<uint32_t>(settings.show2DState) ^ bit);
}

// The view bar shows every bit as it is, so one bit's button is set with
// the others.
void CDisplayCommands::RefreshDisplayButton(uint32_t) {
    // The scene's selection is dropped before the redraw. Without a 3D view or scene only the
    // redraw and the button refresh happen.
    if (I3DView* view = Get3DView()) {
        if (CDesignScene* scene = view->GetScene()) {
            scene->DeselectSavedTypes(true);
            scene->ClearPlanSelection();
        }
    }
    m_pDocument->UpdateAllViews(kDisplayChangedHint);
    m_window.RefreshPlanDisplayButtons();
}

// Runs the whole refresh once per display kind, 12 times in all, each with its own deselection,
// redraw and button update.
void CDisplayCommands::RefreshAllDisplayButtons() {
    for (const DisplayKind& kind : kDisplayKinds) {
        RefreshDisplayButton(kind.bit);
    }
}

// ---- Ruler, grid and light shapes

void CDisplayCommands::OnShowRuler() {
    HousSettings& settings = m_pDocument->Settings();
    // The saved switch copies the new value. UpdatePlanScrollSize runs before the redraw so the
    // views draw with the new scroll size.
    settings.rulerShow = Flipped(settings.rulerShow);
    m_pDocument->GetSavedSwitches().rulerShown = settings.rulerShow;
    m_pDocument->UpdatePlanScrollSize();
    m_pDocument->UpdateAllViews(kRulerChangedHint);
    m_window.RefreshPlanDisplayButtons();
}

void CDisplayCommands::OnShowGrid() {
    HousSettings& settings = m_pDocument->Settings();
    // The 3D view, when there is one, is told the new state directly; the other views learn it
    // from the full refresh.
    settings.gridShow = Flipped(settings.gridShow);
    m_pDocument->GetSavedSwitches().gridShown = settings.gridShow;
    if (I3DView* view = Get3DView()) {
        view->ShowGrid(settings.gridShow != 0);
    }
    m_pDocument->UpdateAllViews(kFullRefreshHint);
    m_window.RefreshPlanDisplayButtons();
}

// The plan's lights follow the light shapes: the bit is set against the new
// state and the lights' display command flips it back.
void CDisplayCommands::OnShowLightShapes() {
    HousSettings& settings = m_pDocument->Settings();
    auto mask = static_cast<uint32_t>(settings.show2DState);
    // Hiding: showLight 1 becomes 0 and the lights bit is forced on, then RunDisplayCommand flips
    // it off. Showing: the bit is forced off, then flipped on. Either way the lights bit ends
    // equal to showLight, whatever it held before.
    if (settings.showLight != 0) {
        settings.showLight = 0;
        mask |= kLightsBit;
        using Kind = CHousDoc::PickedKind;
        // A picked light is dropped while shapes are hidden: it gets its own hint, then a full
        // refresh, then the edit mode returns to none.
        if (m_pDocument->GetPickedObject(Kind::Light) != nullptr) {
            m_pDocument->SetPickedObject(Kind::Light, nullptr);
            m_pDocument->UpdateAllViews(kLightDroppedHint);
            m_pDocument->UpdateAllViews(kFullRefreshHint);
            m_pDocument->SetEditMode(EditMode::kNone);
        }
    } else {
        settings.showLight = 1;
        mask &= ~kLightsBit;
    }
    settings.show2DState = static_cast<int32_t>(mask);
    m_pDocument->GetSavedSwitches().lightsShown = settings.showLight;
    RunDisplayCommand(kLightsBit);
    m_pDocument->UpdateAllViews(kFullRefreshHint);
}

// ---- Plan zoom

void CDisplayCommands::SetPlanZoom(int percent, int comboIndex) {
    // ApplyPlanZoom changes the document's plan scale, then the combo is set to the matching
    // index, whichever way the zoom was asked for.
    ApplyPlanZoom(*m_pDocument, percent);
    m_window.SelectPlanZoom(comboIndex);
}

// ---- Projection

void CDisplayCommands::OnPerspective() {
    // Without a 3D view, the camera's plan pose is still stored and the views refreshed.
    if (I3DView* view = Get3DView()) {
        view->ReturnToPerspective();
    }
    m_pDocument->StoreCameraPlanPose();
    m_pDocument->UpdateAllViews(kFullRefreshHint);
}

void CDisplayCommands::OnOrthoPreset(int preset) {
    I3DView* view = Get3DView();
    if (view == nullptr) {
        return;
    }
    // The current view direction is taken from the perspective camera.
    if (preset == 0 && view->IsOrthographic()) {
        OnPerspective();
    }
    view->SetOrthoView(preset);
}

// ---- 3D switches

void CDisplayCommands::AfterSwitch(int command, bool on) {
    // The button's bitmap comes from kSwitchBitmaps, using the state just stored.
    m_window.SetSwitchButton(command, GetSwitchBitmap(command, on));
    m_window.Focus3DView();
    m_pDocument->UpdateAllViews(kFullRefreshHint);
}

void CDisplayCommands::OnShowReflection() {
    HousSettings& settings = m_pDocument->Settings();
    settings.showMirror = Flipped(settings.showMirror);
    AfterSwitch(cmd::kShowReflection, settings.showMirror != 0);
}

void CDisplayCommands::OnShowShadow() {
    HousSettings& settings = m_pDocument->Settings();
    settings.showShadow = Flipped(settings.showShadow);
    // Shadows were not kept up to date while they were off.
    if (settings.showShadow != 0) {
        I3DView* view = Get3DView();
        if (CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr) {
            // Each light object in the scene relights the objects it lights. Without a 3D view or
            // scene the switch still flips and its button is still set.
            for (const CDesignObject* light : scene->Objects(kLightObjectType)) {
                scene->RelightObjectsLitBy(static_cast<const C3DObject*>(light));
            }
        }
    }
    AfterSwitch(cmd::kShowShadow, settings.showShadow != 0);
}

void CDisplayCommands::OnShowTextures() {
    HousSettings& settings = m_pDocument->Settings();
    settings.showTexture = Flipped(settings.showTexture);
    AfterSwitch(cmd::kShowTextures, settings.showTexture != 0);
}

// HARDWARE keeps its new value when no device of it can be made, so that
// the next start tries it.
void CDisplayCommands::OnHardwareAcceleration() {
    I3DView* view = Get3DView();
    if (view == nullptr) {
        return;
    }
    HousSettings& settings = m_pDocument->Settings();
    // Toggles between the two values: 32 becomes 64 and 64 becomes 32. Any other value, including
    // 0, becomes 32.
    settings.hardware = settings.hardware == kSoftwareVertexProcessing ? kHardwareVertexProcessing
                                                                       : kSoftwareVertexProcessing;
    // On failure, only the message is shown. The history stays, focus does not move, and the
    // settings file is not written.
    if (!view->MoveToNewDevice()) {
        ShowMessage("執行硬體加速切換失敗,請將您的設計案存檔後重新開啟Velmora.", PromptButtons::Ok,
                    PromptIcon::Error);
        return;
    }
    // What the history holds was made on the old device.
    for (int list = 0; list < kHistoryListCount; ++list) {
        m_pDocument->ClearHistoryList(list);
    }
    m_window.Focus3DView();
    // The settings file in the program folder is written only after the move to the new device
    // succeeds.
    m_pDocument->SaveSettings(m_pDocument->GetProgramFolder() + CHousDoc::kSettingsFileName);
}

// ---- Bars

void CDisplayCommands::OnBarCommand(int command) {
    // The command does nothing for a bar this window lacks; otherwise the bar's shown state is
    // inverted.
    if (m_window.HasBar(command)) {
        m_window.ShowBar(command, !m_window.IsBarShown(command));
    }
}

// ---- Update rules

std::optional<CommandUpdate> CDisplayCommands::GetUpdate(int command,
                                                         const CommandContext& context) const {
    // Without a document nothing is reported, exactly as for a command this class does not answer.
    if (m_pDocument == nullptr) {
        return std::nullopt;
    }
    const HousSettings& settings = m_pDocument->Settings();
    const bool drawing = context.drawingInProgress;
    // The print preview draws the plan at the zoom and with the ruler.
    const bool planUsable = !drawing || context.editMode == EditMode::kPrintPreview;
    if (const uint32_t bit = GetDisplayBit(command)) {
        // Display commands are always enabled, and checked while their bit is set in the mask.
        return CommandUpdate{true, (static_cast<uint32_t>(settings.show2DState) & bit) != 0};
    }
    if (const std::optional<ZoomLevel> zoom = GetZoomLevel(command)) {
        // Checked when the factor equals percent times 0.005; the 200 percent level, for example,
        // matches a factor of 1.0.
        return CommandUpdate{planUsable, m_pDocument->GetPlanZoomFactor() == zoom->percent * 0.005};
    }
    I3DView* view = Get3DView();
    // False without a 3D view, so then no preset is checked and Perspective shows as checked.
    const bool orthographic = view != nullptr && view->IsOrthographic();
    if (const std::optional<int> preset = GetOrthoPreset(command)) {
        return CommandUpdate{true, orthographic && view->GetOrthoPreset() == *preset};
    }
    if (IsBarCommand(command)) {
        // A bar the window lacks shows as both disabled and unchecked.
        return CommandUpdate{m_window.HasBar(command),
                             m_window.HasBar(command) && m_window.IsBarShown(command)};
    }
    switch (command) {
        case cmd::kShowRuler:
            return CommandUpdate{planUsable, settings.rulerShow != 0};
        case cmd::kShowGrid:
            return CommandUpdate{true, settings.gridShow != 0};
        case cmd::kShowLightShapes:
            // Unlike the ruler and the zoom, light shapes stay disabled during drawing even in
            // print preview.
            return CommandUpdate{!drawing, settings.showLight != 0};
        case cmd::kPerspective:
            return CommandUpdate{true, !orthographic};
        case cmd::kShowReflection:
            return CommandUpdate{true, settings.showMirror != 0};
        case cmd::kShowShadow:
            return CommandUpdate{true, settings.showShadow != 0};
        case cmd::kShowTextures:
            return CommandUpdate{true, settings.showTexture != 0};
        case cmd::kHardwareAccel: {
            // Offered only when the device was created with hardware vertex processing; checked
            // when the setting asks for it as well.
            const bool capable = m_pDocument->GetDeviceCreationFlags() == kHardwareVertexProcessing;
            return CommandUpdate{capable,
                                 capable && settings.hardware == kHardwareVertexProcessing};
        }
        default:
            return std::nullopt;
    }
}
