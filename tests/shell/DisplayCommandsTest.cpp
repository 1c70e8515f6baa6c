/*
 * Runs CDisplayCommands against a real CHousDoc wired to fakes that record what the commands do.
 * The fakes record the window's button refreshes, zoom combo choice, switch bitmaps and bar
 * visibility, and the update hints sent to the plan and 3D views. The fixture sets up the program
 * folder, the shared light resources, the document services and the active document before any
 * command runs. TearDown undoes all of that. Each test runs commands through Run and reads their
 * enabled and checked state back through GetUpdate, which is given a context built from the
 * document.
 */
#include "shell/mainframe/DisplayCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/ActiveDocumentServices.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "document/MainWindowLink.h"
#include "foundation/ActiveDocument.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "objects/HistoryRecord.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "shell/menus/CommandIds.h"
#include "support/Stub3DView.h"
#include "support/TempFolder.h"

namespace {

// Serves as the document's main window. Timers are ignored, no option page values are offered, and
// only the hardware-acceleration button bitmaps are kept.
class FakeMainWindow : public IMainWindow {
public:
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    void SetHardwareAccelButton(int bitmapId) override { accelBitmaps.push_back(bitmapId); }
    std::optional<OptionPageValues> GetOptionPageValues() const override { return std::nullopt; }

    std::vector<int> accelBitmaps;
};

// HasBar answers from whether a command has an entry in bars, and IsBarShown uses at(), which
// throws for a command with no entry. Commands must therefore check HasBar before asking whether a
// bar is shown.
class DisplayCommandsWindow : public IDisplayWindow {
public:
    void RefreshPlanDisplayButtons() override { ++buttonRefreshes; }
    void SelectPlanZoom(int comboIndex) override { zoomCombo = comboIndex; }
    void Focus3DView() override { ++focuses; }
    void SetSwitchButton(int command, int bitmapId) override { switchBitmaps[command] = bitmapId; }
    bool HasBar(int command) const override { return bars.contains(command); }
    bool IsBarShown(int command) const override { return bars.at(command); }
    void ShowBar(int command, bool show) override { bars[command] = show; }

    int buttonRefreshes = 0;
    int zoomCombo = -1;
    int focuses = 0;
    std::map<int, int> switchBitmaps;
    std::map<int, bool> bars;
};

// Only the update hints sent to the plan are recorded; every other call does nothing.
class DisplayCommandsPlanView : public IPlanView {
public:
    void OnDocumentUpdate(int hint) override { hints.push_back(hint); }
    void ActivateFrame() override {}
    void ShowFrame(bool) override {}
    IPlanFrame* GetPlanFrame() override { return nullptr; }
    void HideCoordinateInputBox() override {}
    void ResetToolState() override {}
    void RedrawNow() override {}
    void ResetScrollPosition() override {}
    int GetArcDirection() const override { return 1; }
    bool GetFullDrawFlag() const override { return true; }
    void InvalidateLineCache(int) override {}
    void EndSelectionDrag() override {}

    std::vector<int> hints;
};

// An empty preset means perspective. Both IsOrthographic and GetOrthoPreset read it, so
// perspective reads back as preset 0 here.
class DisplayCommands3DView : public Stub3DView {
public:
    void OnDocumentUpdate(int hint) override { hints.push_back(hint); }
    CDesignScene* GetScene() override { return scene; }
    bool IsOrthographic() const override { return preset.has_value(); }
    void ReturnToPerspective() override {
        preset.reset();
        ++perspectiveReturns;
    }
    int GetOrthoPreset() const override { return preset.value_or(0); }
    void SetOrthoView(int value) override {
        // The current view direction is only ever taken from perspective.
        EXPECT_TRUE(value != 0 || !preset.has_value());
        preset = value;
    }
    void ShowGrid(bool shown) override { grid = shown; }
    // Records the document's hardware setting at the moment of the move, showing whether the
    // command changed it first. The move succeeds or fails as deviceMoves says.
    bool MoveToNewDevice() override {
        deviceFlags.push_back(document->Settings().hardware);
        return deviceMoves;
    }

    CHousDoc* document = nullptr;
    CDesignScene* scene = nullptr;
    std::vector<int> hints;
    std::optional<int> preset;
    int perspectiveReturns = 0;
    std::optional<bool> grid;
    bool deviceMoves = true;
    std::vector<int> deviceFlags;
};

class DisplayCommandsTest : public ::testing::Test {
protected:
    // The program folder is set before the document is created, so the document's settings come
    // from, and are written to, the temporary folder.
    void SetUp() override {
        SetProgramFolder(folder.Path());
        CLightObject::InitSharedResources(nullptr);
        document = std::make_unique<CHousDoc>(&mainWindow);
        SetActiveHousDocAccessor([this] { return document.get(); });
        scene.SetDocument(document.get());
        view3D.document = document.get();
        view3D.scene = &scene;
        document->Attach3DView(&view3D);
        document->Attach2DView(&plan);
        commands.SetDocument(document.get());
        // The light glyphs' files are not in the empty program folder.
        messages.clear();
    }
    // The views are members declared after the document, so they are destroyed before it.
    // Detaching them here keeps the document from holding pointers to them during its own
    // destruction.
    void TearDown() override {
        document->Attach3DView(nullptr);
        document->Attach2DView(nullptr);
        SetActiveHousDocAccessor({});
        SetDocumentServices(previousServices);
        CLightObject::ReleaseSharedResources();
    }

    // The mask is read as unsigned so that masks with the top bit set, such as 0xFFFFFFFF, compare
    // as written.
    uint32_t Mask() const { return static_cast<uint32_t>(document->Settings().show2DState); }
    void SetMask(uint32_t mask) { document->Settings().show2DState = static_cast<int32_t>(mask); }
    // Returns nullopt when the command gives no update or leaves its checked state unset.
    std::optional<bool> Checked(int command) const {
        CommandContext context;
        context.hasDocument = true;
        context.hasHandler = true;
        context.editMode = document->GetEditMode();
        context.drawingInProgress = document->IsDrawingInProgress();
        const std::optional<CommandUpdate> update = commands.GetUpdate(command, context);
        return update ? update->checked : std::nullopt;
    }
    // A selected box in the scene lets a test see whether a command drops the selection.
    CTest3DObject* AddSelectedModel() {
        auto* model = new CTest3DObject(kModelObjectType);
        model->MakeBox({-1, -1, -1}, {1, 1, 1}, 1);
        scene.AddObjectIfAbsent(kModelObjectType, model);
        scene.SelectObject(kModelObjectType, model);
        return model;
    }

    TempFolder folder;
    CActiveDocumentServices services;
    // This runs during construction, before SetUp, and TearDown restores whatever it replaced. The
    // services member is declared first, so it exists by the time its address is installed.
    IDocumentServices* previousServices = SetDocumentServices(&services);
    FakeMainWindow mainWindow;
    std::unique_ptr<CHousDoc> document;
    CDesignScene scene;
    DisplayCommands3DView view3D;
    DisplayCommandsPlanView plan;
    DisplayCommandsWindow window;
    CDisplayCommands commands{window};
    std::vector<std::string> messages;
    // Every message is recorded and answered OK, so no test waits on a person.
    CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    }};
};

TEST_F(DisplayCommandsTest, EachDisplayCommandFlipsItsKindAloneAndDropsTheSelection) {
    // Each of these twelve commands owns one bit of show2DState. For example, 32889 run on
    // 0xFFFFFFFF leaves 0xFFFFFFFE and reads unchecked.
    const std::pair<int, uint32_t> kinds[] = {
        {32889, 0x1},    {32846, 0x2},    {32948, 0x8},     {32847, 0x20},
        {32848, 0x40},   {59395, 0x80},   {32896, 0x1000},  {32897, 0x2000},
        {32898, 0x4000}, {59396, 0x8000}, {59394, 0x20000}, {32984, 0x40000},
    };
    for (const auto& [command, bit] : kinds) {
        SCOPED_TRACE(command);
        EXPECT_EQ(CDisplayCommands::GetDisplayBit(command), bit);
        // 0x80000 is not one of the listed bits, so from that start each flip sets a bit that was
        // clear and must leave the other bits alone.
        for (const uint32_t start : {0xFFFFFFFFu, 0x80000u}) {
            SetMask(start);
            document->SetDesignModified(0);
            CTest3DObject* model = AddSelectedModel();
            plan.hints.clear();
            const int refreshes = window.buttonRefreshes;

            commands.Run(command);
            EXPECT_EQ(Mask(), start ^ bit);
            EXPECT_EQ(Checked(command), (start & bit) == 0);
            EXPECT_EQ(model->IsSelected(), 0);
            EXPECT_TRUE(scene.Selected(kModelObjectType).empty());
            // Exactly one 995 hint and one button refresh follow each flip.
            EXPECT_EQ(plan.hints, std::vector<int>{995});
            EXPECT_EQ(window.buttonRefreshes, refreshes + 1);
            EXPECT_EQ(document->GetDesignModified(), 0) << "a display flip changes no design";

            commands.Run(command);
            EXPECT_EQ(Mask(), start);
        }
    }
    EXPECT_EQ(CDisplayCommands::GetDisplayBit(cmd::kShowRuler), 0u);
}

// Refreshing all buttons gives one refresh and one 995 hint for each of the twelve kinds in the
// table above.
TEST_F(DisplayCommandsTest, RefreshingAllButtonsSetsEachKindOnce) {
    commands.RefreshAllDisplayButtons();
    EXPECT_EQ(window.buttonRefreshes, 12);
    EXPECT_EQ(plan.hints, std::vector<int>(12, 995));
}

// Hiding the light shapes also hides the plan's lights and drops a picked
// light; showing them brings the lights back. The show-mode copy follows.
TEST_F(DisplayCommandsTest, LightShapesTakeThePlansLightsAlong) {
    auto light = std::make_unique<CLightObject>();
    document->SetPickedObject(CHousDoc::PickedKind::Light, light.get());
    // The edit mode starts one past kNone so that the command's reset to kNone can be seen.
    document->SetEditMode(EditMode::kNone + 1);
    SetMask(0xFFFFFFFFu);
    document->Settings().showLight = 1;

    commands.Run(cmd::kShowLightShapes);
    EXPECT_EQ(document->Settings().showLight, 0);
    EXPECT_EQ(document->GetSavedSwitches().lightsShown, 0);
    EXPECT_EQ(Mask(), 0xFFFFFFFFu & ~0x40000u);
    EXPECT_EQ(document->GetPickedObject(CHousDoc::PickedKind::Light), nullptr);
    EXPECT_EQ(document->GetEditMode(), EditMode::kNone);
    // Hiding sends 987 and 2100 before the usual 995 and 2100. Showing again sends only the last
    // two.
    EXPECT_EQ(plan.hints, (std::vector<int>{987, 2100, 995, 2100}));
    EXPECT_EQ(Checked(cmd::kShowLightShapes), false);
    EXPECT_EQ(Checked(cmd::kShowLights), false);

    plan.hints.clear();
    commands.Run(cmd::kShowLightShapes);
    EXPECT_EQ(document->Settings().showLight, 1);
    EXPECT_EQ(document->GetSavedSwitches().lightsShown, 1);
    EXPECT_EQ(Mask(), 0xFFFFFFFFu);
    EXPECT_EQ(plan.hints, (std::vector<int>{995, 2100}));

    // Whatever the plan showed of its lights, they follow the shapes.
    SetMask(0);
    // With the mask cleared, this run hides the shapes again (showLight goes 1 to 0) and leaves
    // bit 0x40000 clear. The next run shows them and sets the bit, so the bit follows showLight
    // rather than its own last value.
    commands.Run(cmd::kShowLightShapes);
    EXPECT_EQ(Mask(), 0u);
    commands.Run(cmd::kShowLightShapes);
    EXPECT_EQ(Mask(), 0x40000u);
}

TEST_F(DisplayCommandsTest, RulerAndGridFlipWithTheirShowModeCopies) {
    document->Settings().length = 1000;
    document->Settings().width = 600;
    document->SetPlanZoomFactor(0.5);
    document->Settings().rulerShow = 1;
    document->UpdatePlanScrollSize();
    // At zoom 0.5, a 1000 × 600 plan scrolls over 500 × 300 without the ruler. With the ruler, the
    // width is 524.
    const POINT withRuler = document->GetPlanScrollSize();

    commands.Run(cmd::kShowRuler);
    EXPECT_EQ(document->Settings().rulerShow, 0);
    EXPECT_EQ(document->GetSavedSwitches().rulerShown, 0);
    EXPECT_EQ(document->GetPlanScrollSize().x, 500);
    EXPECT_EQ(document->GetPlanScrollSize().y, 300);
    EXPECT_EQ(withRuler.x, 524);
    EXPECT_EQ(plan.hints, std::vector<int>{997});
    EXPECT_EQ(Checked(cmd::kShowRuler), false);

    document->Settings().gridShow = 1;
    plan.hints.clear();
    commands.Run(cmd::kShowGrid);
    EXPECT_EQ(document->Settings().gridShow, 0);
    EXPECT_EQ(document->GetSavedSwitches().gridShown, 0);
    EXPECT_EQ(view3D.grid, false);
    EXPECT_EQ(plan.hints, std::vector<int>{2100});
    commands.Run(cmd::kShowGrid);
    EXPECT_EQ(view3D.grid, true);
    EXPECT_EQ(Checked(cmd::kShowGrid), true);
    // One button refresh comes from each of the three runs: the ruler once and the grid twice.
    EXPECT_EQ(window.buttonRefreshes, 3);
}

TEST_F(DisplayCommandsTest, ZoomCommandsSetTheirLevelAndTheCombo) {
    struct Case {
        int command;
        int percent;
        int combo;
    };
    // The zoom factor is percent × 0.005, so 100 % gives 0.5 and 2000 % gives 10. Each level has
    // its own combo index.
    const Case cases[] = {{31834, 2000, 0}, {31824, 1000, 10}, {31821, 700, 13}, {31819, 500, 15},
                          {31817, 450, 16}, {31810, 100, 23},  {31809, 90, 24},  {31802, 20, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::optional<CDisplayCommands::ZoomLevel> level =
            CDisplayCommands::GetZoomLevel(c.command);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->percent, c.percent);
        EXPECT_EQ(level->comboIndex, c.combo);
        commands.Run(c.command);
        EXPECT_EQ(document->GetPlanZoomFactor(), c.percent * 0.005);
        EXPECT_EQ(window.zoomCombo, c.combo);
        EXPECT_EQ(Checked(c.command), true);
    }
    // 31818 lies between two zoom commands but has no level.
    EXPECT_FALSE(CDisplayCommands::GetZoomLevel(31818));
    // Only the zoom last chosen reads checked, and the last one run here was 20 %.
    EXPECT_EQ(Checked(31834), false);
}

// Zooming from 100 % to 200 % in the middle keeps the middle in view and
// marks the design; the same zoom again changes nothing but still sends 996.
TEST_F(DisplayCommandsTest, ZoomKeepsThePlaceAndTheSameZoomOnlyRedraws) {
    document->Settings().length = 2000;
    document->Settings().width = 1000;
    document->Settings().rulerShow = 0;
    document->UpdatePlanScrollSize();
    // This starts at 100 % on a 2000 × 1000 plan with no ruler, so the scroll size leaves no room
    // for the ruler.
    commands.Run(31810);
    document->SetPlanViewOrigin(POINT{500, 250});
    document->SetDesignModified(0);
    plan.hints.clear();

    commands.Run(31812);
    // The origin (500, 250) becomes (1000, 500), scaled by the same factor as the zoom.
    EXPECT_EQ(document->GetPlanViewOrigin().x, 1000);
    EXPECT_EQ(document->GetPlanViewOrigin().y, 500);
    EXPECT_EQ(document->GetDesignModified(), 1);
    EXPECT_EQ(window.zoomCombo, 21);

    document->SetDesignModified(0);
    // Running the same zoom again leaves the design unmodified but still redraws, so two 996 hints
    // are recorded in all.
    commands.Run(31812);
    EXPECT_EQ(document->GetDesignModified(), 0);
    EXPECT_EQ(plan.hints, (std::vector<int>{996, 996}));
}

TEST_F(DisplayCommandsTest, DrawingDisablesRulerAndZoomExceptInThePrintPreview) {
    CommandContext context;
    context.hasDocument = true;
    context.hasHandler = true;
    context.drawingInProgress = true;
    // While drawing, edit mode 21 disables all three commands. The print preview enables the ruler
    // and zoom again, but not the light shapes.
    for (int command : {cmd::kShowRuler, 31810, cmd::kShowLightShapes}) {
        SCOPED_TRACE(command);
        context.editMode = 21;
        EXPECT_FALSE(commands.GetUpdate(command, context)->enabled);
        context.editMode = EditMode::kPrintPreview;
        EXPECT_EQ(commands.GetUpdate(command, context)->enabled, command != cmd::kShowLightShapes);
    }
}

TEST_F(DisplayCommandsTest, PresetsAreCheckedWhileTheyAreLookedThrough) {
    // Commands 32817 to 32826 choose presets 1 to 10. While any preset is shown, neither the
    // perspective nor the current-direction command reads checked.
    const std::pair<int, int> presets[] = {{32817, 1}, {32818, 2}, {32819, 3}, {32820, 4},
                                           {32821, 5}, {32822, 6}, {32823, 7}, {32824, 8},
                                           {32825, 9}, {32826, 10}};
    for (const auto& [command, preset] : presets) {
        SCOPED_TRACE(command);
        commands.Run(command);
        EXPECT_EQ(view3D.preset, preset);
        EXPECT_EQ(Checked(command), true);
        EXPECT_EQ(Checked(cmd::kPerspective), false);
        EXPECT_EQ(Checked(cmd::kOrthoCurrent), false);
    }
    // The current view direction is taken from the perspective camera.
    commands.Run(cmd::kOrthoCurrent);
    EXPECT_EQ(view3D.perspectiveReturns, 1);
    EXPECT_EQ(view3D.preset, 0);
    EXPECT_EQ(Checked(cmd::kOrthoCurrent), true);
    EXPECT_EQ(Checked(32817), false);

    plan.hints.clear();
    // Going back to perspective clears the preset and sends a 2100 hint to the plan.
    commands.Run(cmd::kPerspective);
    EXPECT_FALSE(view3D.preset);
    EXPECT_EQ(Checked(cmd::kPerspective), true);
    EXPECT_EQ(Checked(cmd::kOrthoCurrent), false);
    EXPECT_EQ(plan.hints, std::vector<int>{2100});
}

TEST_F(DisplayCommandsTest, ThreeDSwitchesFlipAndShowTheirState) {
    struct Case {
        int command;
        int32_t HousSettings::*flag;
        int on;
        int off;
    };
    // Each switch has a settings flag, reached through a member pointer, and a bitmap for its on
    // state and its off state.
    const Case cases[] = {{cmd::kShowReflection, &HousSettings::showMirror, 240, 243},
                          {cmd::kShowShadow, &HousSettings::showShadow, 246, 248},
                          {cmd::kShowTextures, &HousSettings::showTexture, 595, 596}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        document->Settings().*c.flag = 1;
        document->SetDesignModified(0);
        view3D.hints.clear();
        commands.Run(c.command);
        EXPECT_EQ(document->Settings().*c.flag, 0);
        EXPECT_EQ(window.switchBitmaps[c.command], c.off);
        EXPECT_EQ(Checked(c.command), false);
        // The 2100 hint goes to the 3D view. Each run also focuses the 3D view, which gives the
        // six focuses counted below: three switches run twice each.
        EXPECT_EQ(view3D.hints, std::vector<int>{2100});
        commands.Run(c.command);
        EXPECT_EQ(document->Settings().*c.flag, 1);
        EXPECT_EQ(window.switchBitmaps[c.command], c.on);
        EXPECT_EQ(Checked(c.command), true);
        EXPECT_EQ(document->GetDesignModified(), 0);
    }
    EXPECT_EQ(window.focuses, 6);
}

class HardwareSwitchTest : public DisplayCommandsTest {
protected:
    // Leaves one undo record and one redo record, placed straight on HistoryList(1), so the tests
    // can see whether a switch empties both.
    void PushUndoAndRedo() {
        auto* model = AddSelectedModel();
        document->PushAddRecord(kModelObjectType, model);
        auto redo = std::make_unique<HistoryRecord>();
        redo->objectType = kModelObjectType;
        document->HistoryList(1).push_back(std::move(redo));
    }
};

TEST_F(HardwareSwitchTest, ASwitchMovesToTheOtherProcessingAndEmptiesTheHistory) {
    document->SetDeviceCreationFlags(64);
    document->Settings().hardware = 64;
    PushUndoAndRedo();

    // With both the device flags and the setting at 64, the switch first writes 32 (as the
    // recorded device flags show), then moves the view to a new device and clears the undo and
    // redo history.
    commands.Run(cmd::kHardwareAccel);
    EXPECT_EQ(view3D.deviceFlags, std::vector<int>{32});
    EXPECT_EQ(document->Settings().hardware, 32);
    EXPECT_TRUE(document->IsUndoEmpty());
    EXPECT_TRUE(document->IsRedoEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window.focuses, 1);
    EXPECT_EQ(Checked(cmd::kHardwareAccel), false);
    // Every setting is written with the new value.
    CHousDoc reread(nullptr);
    EXPECT_EQ(reread.Settings().hardware, 32);

    commands.Run(cmd::kHardwareAccel);
    EXPECT_EQ(view3D.deviceFlags, (std::vector<int>{32, 64}));
    EXPECT_EQ(Checked(cmd::kHardwareAccel), true);
}

TEST_F(HardwareSwitchTest, AFailedSwitchKeepsTheNewValueAndTheHistory) {
    document->SetDeviceCreationFlags(64);
    document->Settings().hardware = 64;
    PushUndoAndRedo();
    view3D.deviceMoves = false;

    // When the move fails, the new setting stays at 32, the user is asked to save and reopen, and
    // both histories are kept.
    commands.Run(cmd::kHardwareAccel);
    EXPECT_EQ(document->Settings().hardware, 32);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "執行硬體加速切換失敗,請將您的設計案存檔後重新開啟Velmora."});
    EXPECT_FALSE(document->IsUndoEmpty());
    EXPECT_FALSE(document->IsRedoEmpty());
}

TEST_F(HardwareSwitchTest, OnlyADeviceThatCanProcessVerticesInHardwareOffersTheSwitch) {
    CommandContext context;
    context.hasDocument = true;
    context.hasHandler = true;
    // A capability of 64 enables the command, and it reads checked only when the setting is also
    // 64. A capability of 32 disables it and leaves it unchecked, whatever the setting.
    for (const auto& [capability, hardware, enabled, checked] :
         {std::tuple{64, 64, true, true}, std::tuple{64, 32, true, false},
          std::tuple{32, 64, false, false}, std::tuple{32, 32, false, false}}) {
        document->SetDeviceCreationFlags(capability);
        document->Settings().hardware = hardware;
        EXPECT_EQ(commands.GetUpdate(cmd::kHardwareAccel, context),
                  (CommandUpdate{enabled, checked}))
            << capability << " " << hardware;
    }
}

TEST_F(DisplayCommandsTest, BarCommandsFlipTheirBarsAndMissingBarsAreDisabled) {
    window.bars = {{cmd::kBarBasic, true}, {cmd::kBar2DView, false}, {cmd::kBarStatus, true}};
    CommandContext context;
    context.hasDocument = true;
    context.hasHandler = true;
    commands.Run(cmd::kBarBasic);
    commands.Run(cmd::kBar2DView);
    EXPECT_FALSE(window.bars[cmd::kBarBasic]);
    EXPECT_TRUE(window.bars[cmd::kBar2DView]);
    EXPECT_EQ(commands.GetUpdate(cmd::kBar2DView, context), (CommandUpdate{true, true}));
    EXPECT_EQ(commands.GetUpdate(cmd::kBarBasic, context), (CommandUpdate{true, false}));
    // A bar the window does not have is disabled and unchecked. Running its command must not ask
    // IsBarShown, which would throw, nor add an entry for it.
    EXPECT_EQ(commands.GetUpdate(cmd::kBar3DSettings, context), (CommandUpdate{false, false}));
    commands.Run(cmd::kBar3DSettings);
    EXPECT_FALSE(window.bars.contains(cmd::kBar3DSettings));
}

}  // namespace
