/*
 * Routes the main frame's command ids to handlers and answers their update-UI events. The
 * constructor gathers the routed ids from the menu table, the accelerators, a fixed list and the
 * plan commands, fills the handler map, and then binds. A menu event is bound only for an id with
 * a handler, and an update event for every routed id; the destructor unbinds the same pairs.
 * Handlers call the design or edit commands, send synthetic events to the plan frame or the 3D
 * view, or run display commands. Updates try the plan frame's tool rules first, then the plan
 * commands' own state, then the general rules, and last the display commands.
 */
#include "shell/mainframe/MainFrameRouting.h"

#include <wx/event.h>
#include <wx/frame.h>

#include <array>
#include <vector>

#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/FaceEditorSeam.h"
#include "library/ui/LibraryBrowsers.h"
#include "library/ui/TilePatternDlg.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanCommands.h"
#include "plan2d/PlanContextMenuTable.h"
#include "plan2d/PlanFrameRules.h"
#include "plan2d/PlanStyleChoice.h"
#include "plan2d/PlanStyleDialogSeam.h"
#include "shell/dialogs/3DWindowSizeRules.h"
#include "shell/mainframe/ChildFrame.h"
#include "shell/mainframe/CommandUpdateRules.h"
#include "shell/mainframe/DisplayCommands.h"
#include "shell/mainframe/ExchangeCommandHandlers.h"
#include "shell/mainframe/LocationCommandHandlers.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/mainframe/MainFrameDisplayWindow.h"
#include "shell/mainframe/MainFramePrintCommands.h"
#include "shell/mainframe/OptionsCommand.h"
#include "shell/mainframe/PackagedModelCommands.h"
#include "shell/mainframe/PrintSettingsCommands.h"
#include "shell/menus/CommandIds.h"
#include "shell/menus/MainMenuTable.h"
#include "shell/showcase/ShowcaseDialogs.h"
#include "view3d/HousView.h"

namespace {

// The application binds these itself.
bool IsApplicationCommand(int command) {
    // Recent files take a block of kRecentFileCount ids from kFirstRecentFile. With first id F and
    // a count of 4, ids F through F+3 match and F+4 does not.
    return (command >= cmd::kFirstRecentFile &&
            command < cmd::kFirstRecentFile + cmd::kRecentFileCount) ||
           command == cmd::kPrintSetup || command == cmd::kAbout ||
           command == cmd::kBackToMainMenu || command == cmd::kMenuBackToMainMenu;
}

// Recurses into the children of every entry, submenus included, so nested commands are found; an
// id listed twice is kept once by the set.
void CollectMenuCommands(const std::vector<MainMenuEntry>& entries, std::set<int>& commands) {
    for (const MainMenuEntry& entry : entries) {
        if (entry.kind == MainMenuEntry::Kind::Command) {
            commands.insert(entry.id);
        }
        CollectMenuCommands(entry.children, commands);
    }
}

// Every command of the menus, the tool bars, their drop-down menus and the
// accelerators that the frame answers.
std::set<int> GetFrameCommands() {
    std::set<int> commands;
    CollectMenuCommands(GetMainMenuTable(), commands);
    for (const MainAccelerator& accel : GetMainAcceleratorTable()) {
        commands.insert(accel.id);
    }
    // Commands that reach the frame without being in the menu or accelerator tables.
    for (int command : {cmd::kShadowReverseButton,
                        cmd::kToggleRemote,
                        cmd::kSaveViewPoint,
                        cmd::kViewPoints,
                        cmd::kEditModeButton,
                        cmd::kShowModeButton,
                        cmd::kMenuEditMode,
                        cmd::kMenuShowMode,
                        cmd::kPasteHere,
                        plan_menu::kMoveCameraHere,
                        cmd::kArrayCopy,
                        cmd::kMirrorLeftRight,
                        cmd::kMirrorFrontBack,
                        cmd::kShowSurfacePlanDrawing,
                        cmd::kReadBoundaryValues,
                        cmd::kReplace,
                        CH2DChild::kEditSettingsItem,
                        CH2DChild::kViewSettingsItem,
                        CChildFrame::kEditSettingsItem,
                        CChildFrame::kViewSettingsItem}) {
        commands.insert(command);
    }
    // The print button of the print previews.
    commands.insert(cmd::kPreviewPrintButton);
    // The plan view answers its own export key.
    commands.erase(cmd::kPlanDxfExport);
    // Removed last, so the application's ids are never bound here even when the tables list them.
    std::erase_if(commands, IsApplicationCommand);
    return commands;
}

// The plan frame's tools that the menu shares, with the edit modes of each.
struct SharedPlanTool {
    // The menu command id.
    int command;
    // The id sent to the plan frame as a tool event; in the table below it equals the command.
    int toolId;
    // modeA and modeB are the pair passed to GetToolButtonState; the DXF entry gives the same mode
    // for both.
    int modeA;
    int modeB;
};
constexpr std::array<SharedPlanTool, 6> kSharedPlanTools = {{
    {cmd::kAddWall, cmd::kAddWall, EditMode::kWall, EditMode::kWallDrawing},
    {cmd::kAddFloor, cmd::kAddFloor, EditMode::kFloor, EditMode::kFloorDrawing},
    {cmd::kAddCeiling, cmd::kAddCeiling, EditMode::kCeiling, EditMode::kCeilingDrawing},
    {cmd::kAddDimensionNote, cmd::kAddDimensionNote, EditMode::kDimension,
     EditMode::kDimensionDrawing},
    {cmd::kAddTextNote, cmd::kAddTextNote, EditMode::kText, EditMode::kTextDrawing},
    {cmd::kGrowStructureFromDxf, cmd::kGrowStructureFromDxf, EditMode::kDxfToStructure,
     EditMode::kDxfToStructure},
}};

// The drawing tools of the menu and the edit mode each starts.
struct DrawingTool {
    int command;
    int mode;
};
// UpdateLikePlanFrame pairs each mode here with mode + 1 as the second mode of GetToolButtonState.
constexpr std::array<DrawingTool, 6> kDrawingTools = {{
    {cmd::kDrawLine, EditMode::kLine},
    {cmd::kDrawArrow, EditMode::kArrow},
    {cmd::kDrawArc, EditMode::kArc},
    {cmd::kDrawRectangle, EditMode::kRectangle},
    {cmd::kDrawCircle, EditMode::kCircle},
    {cmd::kDrawCurve, EditMode::kCurve},
}};

// The plan frame's button that shows or hides the geometric shapes.
constexpr int kShowShapesButton = 1244;

}  // namespace

// m_routed is filled in the initializer list, before AddHandlers and the binding loop read it.
CMainFrameRouting::CMainFrameRouting(wxFrame& frame, CMainFrameCommands& commands,
                                     CMainFrameEditCommands& edit)
    : m_frame(frame), m_commands(commands), m_edit(edit), m_routed(GetFrameCommands()) {
    // The display window and commands must exist before AddHandlers, which adds display handlers
    // only when m_pDisplay is set; other frames get none.
    if (auto* mainFrame = dynamic_cast<CMainFrame*>(&frame)) {
        m_pDisplayWindow = std::make_unique<CMainFrameDisplayWindow>(*mainFrame);
        m_pDisplay = std::make_unique<CDisplayCommands>(*m_pDisplayWindow);
    }
    AddHandlers();
    // The plan's commands reach the frame from the menus of other windows.
    for (const PlanCommand& command : GetPlanCommands()) {
        // Added after AddHandlers, but before binding, so the plan commands get both their
        // handlers and their update events bound.
        m_routed.insert(command.id);
    }
    // Gives the edit commands this object as their plan windows; the destructor clears it before
    // unbinding.
    m_edit.SetPlanWindows(this);
    // An id without a handler still gets its update event, so the update rules decide how it
    // shows.
    for (int command : m_routed) {
        if (m_handlers.contains(command)) {
            m_frame.Bind(wxEVT_MENU, &CMainFrameRouting::OnCommand, this, command);
        }
        m_frame.Bind(wxEVT_UPDATE_UI, &CMainFrameRouting::OnUpdate, this, command);
    }
}

// In the shown code m_handlers changes only in AddHandlers, so this check unbinds exactly the
// pairs the constructor bound.
CMainFrameRouting::~CMainFrameRouting() {
    m_edit.SetPlanWindows(nullptr);
    for (int command : m_routed) {
        if (m_handlers.contains(command)) {
            m_frame.Unbind(wxEVT_MENU, &CMainFrameRouting::OnCommand, this, command);
        }
        m_frame.Unbind(wxEVT_UPDATE_UI, &CMainFrameRouting::OnUpdate, this, command);
    }
}

// The menu's style commands open the dialogs the plan's style tools open.
void CMainFrameRouting::RunStyleDialog(PlanStyleKind kind) {
    // Without a document no dialog opens.
    if (CHousDoc* document = m_commands.GetDocument()) {
        CPlanStyleChoice choice(*document, kind);
        RunPlanStyleDialog(choice);
    }
}

void CMainFrameRouting::AddHandlers() {
    // The lambdas below that capture these aliases refer to the commands objects themselves, which
    // must outlive this routing.
    CMainFrameCommands& design = m_commands;
    CMainFrameEditCommands& edit = m_edit;
    // Assigning replaces the whole map; every later addition uses operator[], so an id added later
    // overrides an earlier entry.
    m_handlers = {
        {cmd::kFileNew, [&design] { design.NewDesign(); }},
        {cmd::kFileOpen, [&design] { design.OpenDesignFromDialog(); }},
        {cmd::kFileSave, [&design] { design.OnFileSave(); }},
        {cmd::kFileSaveAs, [&design] { design.OnFileSaveAs(); }},
        {cmd::kExit, [this] { m_frame.Close(); }},
        {cmd::kUndo, [&edit] { edit.OnUndo(); }},
        {cmd::kRedo, [&edit] { edit.OnRedo(); }},
        {cmd::kSelectObjects, [&edit] { edit.OnSelectObjects(); }},
        {cmd::kWallItemsMode, [&edit] { edit.ToggleEditMode(EditMode::kDoorWindow); }},
        {cmd::kLineStyle, [this] { RunStyleDialog(PlanStyleKind::LineStyle); }},
        {cmd::kArrowStyle, [this] { RunStyleDialog(PlanStyleKind::ArrowStyle); }},
        {cmd::kArrowDirection, [this] { RunStyleDialog(PlanStyleKind::ArrowDirection); }},
        {cmd::kCopyTextureMode, [&edit] { edit.ToggleEditMode(EditMode::kCopyTexture); }},
        {cmd::kCopySplitLineMode, [&edit] { edit.ToggleEditMode(EditMode::kCopySplitLine); }},
        {cmd::kToggleSnap, [&edit] { edit.OnToggleSnap(); }},
        {cmd::kFixedWallAngle, [&edit] { edit.OnToggleFixedWallAngle(); }},
        {cmd::kMoveToGround, [&edit] { edit.OnMoveToGround(); }},
        {cmd::kMoveLock, [&edit] { edit.OnToggleMoveLock(); }},
        {cmd::kShadowReverse, [&edit] { edit.OnToggleShadowReverse(); }},
        {cmd::kShowSurfacePlanDrawing, [&edit] { edit.OnToggleSurfacePlanDrawing(); }},
        {cmd::kReadBoundaryValues, [&edit] { edit.OnReadBoundaryValues(); }},
        {cmd::kMirrorLeftRight, [&edit] { edit.OnMirror(1); }},
        {cmd::kMirrorFrontBack, [&edit] { edit.OnMirror(2); }},
        {cmd::kCopy, [&edit] { edit.OnCopy(); }},
        {cmd::kPaste, [&edit] { edit.PasteObjects(std::nullopt); }},
        {cmd::kPasteHere, [this] { PasteAtPlanPoint(); }},
        {plan_menu::kMoveCameraHere,
         [this] {
             // Nothing happens without a plan frame.
             if (CH2DChild* plan = GetPlanFrame()) {
                 plan->GetPlanView()->OnMoveCameraHere();
             }
         }},
        {cmd::kArrayCopy, [&edit] { edit.OnArrayCopy(); }},
        {cmd::kAddLight, [this] { ForwardTo3DView(cmd::kAddLight); }},
        {cmd::kAddText3D, [this] { ForwardTo3DView(cmd::kAddText3D); }},
        {cmd::kImportPicture, [this] { ForwardToPlanFrame(CH2DChild::kInsertPictureTool); }},
        {cmd::kViewSolid, [&design] { design.OnViewSolid(); }},
        {cmd::kViewWireframe, [&design] { design.OnViewWireframe(); }},
        {cmd::kBackgroundGreyBlue, [&design] { design.OnBackgroundGreyBlue(); }},
        {cmd::kBackgroundWhite, [&design] { design.OnBackgroundWhite(); }},
        {cmd::kBackgroundBlack, [&design] { design.OnBackgroundBlack(); }},
        {cmd::kShowModeButton, [&design] { design.OnShowMode(); }},
        {cmd::kMenuShowMode, [&design] { design.OnShowMode(); }},
        {cmd::kEditModeButton, [&design] { design.OnEditMode(); }},
        {cmd::kMenuEditMode, [&design] { design.OnEditMode(); }},
        {cmd::kAddFurniture,
         [this] {
             // The furniture browser opens only when the document has browsers, but the command
             // goes to the 3D view either way; the two handlers below follow the same order.
             if (CLibraryBrowsers* browsers = GetLibraryBrowsers()) {
                 browsers->ShowFurnitureBrowser();
             }
             ForwardTo3DView(cmd::kAddFurniture);
         }},
        {cmd::kSetTexture,
         [this] {
             if (CLibraryBrowsers* browsers = GetLibraryBrowsers()) {
                 browsers->ShowTextureBrowser();
             }
             ForwardTo3DView(cmd::kSetTexture);
         }},
        {cmd::kAddPicture,
         [this] {
             if (CLibraryBrowsers* browsers = GetLibraryBrowsers()) {
                 browsers->ShowPhotoBrowser();
             }
             ForwardTo3DView(cmd::kAddPicture);
         }},
        {cmd::kReplace,
         [this] {
             // Unlike the three handlers above, replace only opens the browsers and sends nothing
             // to the 3D view.
             if (CLibraryBrowsers* browsers = GetLibraryBrowsers()) {
                 browsers->OpenReplaceBrowsers();
             }
         }},
    };
    // The helper adders write into the same map after the initial list, so their ids override it.
    AddLocationCommandHandlers(m_handlers, m_frame, design);
    AddExchangeCommandHandlers(m_handlers, m_frame, design);
    AddPackagedModelCommandHandlers(m_handlers, design);
    AddPrintCommandHandlers(m_handlers, design);
    AddPrintSettingsCommandHandlers(m_handlers, m_frame, design);
    m_handlers[cmd::kTilePattern] = [this] { OpenTilePatternEditor(); };
    m_handlers[cmd::kCostEstimate] = [this] { RunOnMainFrame(&CMainFrame::OnCostEstimate); };
    m_handlers[cmd::kHelp] = [this] { RunOnMainFrame(&CMainFrame::OnHelp); };
    m_handlers[cmd::kSave3DImage] = [this] {
        if (CHousView* view = Get3DView()) {
            view->RenderToImageFile({});
        }
    };
    m_handlers[cmd::kSmoothing] = [this] {
        if (CHousView* view = Get3DView()) {
            view->RenderAntialiased(2, 0, 0.0f, 0.0f);
        }
    };
    m_handlers[cmd::kShowcaseManage] = [this] {
        if (CHousDoc* document = m_commands.GetDocument()) {
            RunShowcaseManager(*document);
        }
    };
    m_handlers[cmd::k3DWindowSize] = [this] {
        if (m_commands.GetDocument() != nullptr) {
            C3DWindowSizeRules rules(m_commands);
            RunDialog(rules);
        }
    };
    // A page of -1 marks the plain options command; the other entries open the dialog on a given
    // page.
    const std::pair<int, int> optionPages[] = {
        {cmd::kOptions, -1},
        {cmd::kDesignerInfo, COptionPages::kDesignerPage},
        {CH2DChild::kEditSettingsItem, COptionPages::k2DEditPage},
        {CH2DChild::kViewSettingsItem, COptionPages::k2DViewPage},
        {CChildFrame::kEditSettingsItem, COptionPages::k3DEditPage},
        {CChildFrame::kViewSettingsItem, COptionPages::k3DViewPage},
    };
    for (const auto& [command, page] : optionPages) {
        // The init-capture copies the page value of the structured binding into each lambda.
        m_handlers[command] = [this, page = page] {
            // Checked at run time because SetOptionsCommand can be called after construction;
            // until then these commands do nothing.
            if (m_pOptions == nullptr) {
                return;
            }
            if (page < 0) {
                m_pOptions->OnOptions();
            } else {
                m_pOptions->OpenOnPage(page);
            }
        };
    }
    for (const SharedPlanTool& tool : kSharedPlanTools) {
        m_handlers[tool.command] = [this, id = tool.toolId] { ForwardToPlanFrame(id); };
    }
    for (const DrawingTool& tool : kDrawingTools) {
        m_handlers[tool.command] = [&edit, mode = tool.mode] { edit.OnPlanDrawingTool(mode); };
    }
    // Each plan command runs on whichever plan view exists when it is invoked; without a plan
    // frame it does nothing.
    for (const PlanCommand& command : GetPlanCommands()) {
        m_handlers[command.id] = [this, id = command.id] {
            if (CH2DChild* plan = GetPlanFrame()) {
                plan->GetPlanView()->RunPlanCommand(id);
            }
        };
    }
    // Added last, so a display command overrides any earlier handler for the same id.
    if (m_pDisplay) {
        for (int command : CDisplayCommands::GetCommands()) {
            m_handlers[command] = [this, command] {
                // The document is set on every run because the document can change between
                // commands.
                m_pDisplay->SetDocument(m_commands.GetDocument());
                m_pDisplay->Run(command);
            };
        }
    }
}

void CMainFrameRouting::RunOnMainFrame(void (CMainFrame::*command)()) {
    if (auto* mainFrame = dynamic_cast<CMainFrame*>(&m_frame)) {
        (mainFrame->*command)();
    }
}

void CMainFrameRouting::OpenTilePatternEditor() {
    CHousDoc* document = m_commands.GetDocument();
    if (document == nullptr) {
        return;
    }
    // m_pTilePattern is a wxWeakRef, so it is null once the dialog has been destroyed elsewhere.
    // An editor still open is destroyed before the new one is made.
    if (m_pTilePattern) {
        m_pTilePattern->Destroy();
    }
    // The dialog's parent is the frame; this class keeps only the weak reference.
    m_pTilePattern = new CTilePatternDlg(&m_frame, document->GetPlacement());
    m_pTilePattern->Show();
}

void CMainFrameRouting::OnCommand(wxCommandEvent& event) {
    // A bound id with no entry in the map is ignored.
    if (const auto found = m_handlers.find(event.GetId()); found != m_handlers.end()) {
        found->second();
    }
}

void CMainFrameRouting::OnUpdate(wxUpdateUIEvent& event) {
    const int command = event.GetId();
    const CHousDoc* document = m_commands.GetDocument();
    // The plan frame's shared tools and the import-picture command are settled here and stop the
    // rest.
    if (document != nullptr && UpdateLikePlanFrame(event, *document)) {
        return;
    }
    // A plan command's state comes only from the current plan view; with no plan frame the item is
    // disabled and gets no check.
    if (FindPlanCommand(command) != nullptr) {
        CH2DChild* plan = GetPlanFrame();
        const std::optional<PlanCommandState> state =
            plan != nullptr ? plan->GetPlanView()->GetPlanCommandState(command) : std::nullopt;
        event.Enable(state && state->enabled);
        auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
        const wxMenuItem* item = menu != nullptr ? menu->FindItem(command) : nullptr;
        // A check is set only when the state has one, and the target is a tool bar (no menu) or a
        // checkable menu item.
        if (state && state->checked &&
            (menu == nullptr || (item != nullptr && item->IsCheckable()))) {
            event.Check(*state->checked);
        }
        return;
    }
    // The context gathers everything the general rules read; the plan selection flag stays at its
    // default when there is no plan frame.
    CommandContext context = ReadCommandContext(document);
    context.planEditModeClass = CH2DView::GetEditModeClass(context.editMode);
    if (CH2DChild* plan = GetPlanFrame()) {
        context.printPlanSelection = plan->GetPlanView()->State().GetPrintSelectionOnly() != 0;
    }
    context.hasHandler = m_handlers.contains(command);
    context.hasCopy = m_edit.HasCopy();
    context.faceEditorInstalled = IsFaceEditorInstalled();
    std::optional<CommandUpdate> update = GetCommandUpdate(command, context);
    // The display rules are consulted only when the general rules gave no answer, a handler exists
    // and a document is open.
    if (m_pDisplay && context.hasHandler && context.hasDocument && !update) {
        m_pDisplay->SetDocument(m_commands.GetDocument());
        update = m_pDisplay->GetUpdate(command, context);
    }
    // With no update from either source, the event is left untouched.
    if (!update) {
        return;
    }
    event.Enable(update->enabled);
    // Only an item that can show a check is given one.
    auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
    const wxMenuItem* item = menu != nullptr ? menu->FindItem(command) : nullptr;
    if (update->checked && (menu == nullptr || (item != nullptr && item->IsCheckable()))) {
        event.Check(*update->checked);
    }
}

bool CMainFrameRouting::UpdateLikePlanFrame(wxUpdateUIEvent& event,
                                            const CHousDoc& document) const {
    const int command = event.GetId();
    const int mode = document.GetEditMode();
    ToolButtonState state;
    bool found = false;
    // The loops do not break: a later match would win, though each id appears once in the tables.
    for (const SharedPlanTool& tool : kSharedPlanTools) {
        if (tool.command == command) {
            state = GetToolButtonState(mode, tool.modeA, tool.modeB);
            found = true;
        }
    }
    for (const DrawingTool& tool : kDrawingTools) {
        if (tool.command == command) {
            // A drawing tool is checked against its mode and the next mode value.
            state = GetToolButtonState(mode, tool.mode, tool.mode + 1);
            found = true;
        }
    }
    // Import picture gets only an enabled state, never a check, and is answered even when no table
    // matched.
    if (command == cmd::kImportPicture) {
        event.Enable(IsDrawingBarCommandEnabled(mode));
        return true;
    }
    // Any other command goes on to the general rules in OnUpdate.
    if (!found) {
        return false;
    }
    event.Enable(state.enabled);
    auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
    const wxMenuItem* item = menu != nullptr ? menu->FindItem(command) : nullptr;
    // As in OnUpdate, a check goes only to a tool bar or a checkable menu item.
    if (menu == nullptr || (item != nullptr && item->IsCheckable())) {
        event.Check(state.checked);
    }
    return true;
}

CH2DChild* CMainFrameRouting::GetPlanFrame() const {
    const CHousDoc* document = m_commands.GetDocument();
    return document != nullptr ? dynamic_cast<CH2DChild*>(document->Get2DFrame()) : nullptr;
}

CLibraryBrowsers* CMainFrameRouting::GetLibraryBrowsers() const {
    const CHousDoc* document = m_commands.GetDocument();
    return document != nullptr ? dynamic_cast<CLibraryBrowsers*>(document->GetLibraryBrowsers())
                               : nullptr;
}

void CMainFrameRouting::ForwardToPlanFrame(int toolId) {
    CH2DChild* plan = GetPlanFrame();
    if (plan == nullptr) {
        return;
    }
    // Sent as a tool event with the plan frame as its object, so the plan frame handles it as if
    // its own tool were pressed.
    wxCommandEvent event(wxEVT_TOOL, toolId);
    event.SetEventObject(plan);
    // The frame sent it; it must not come back up to the frame.
    event.StopPropagation();
    plan->GetEventHandler()->ProcessEvent(event);
}

void CMainFrameRouting::RunShowShapes() {
    CH2DChild* plan = GetPlanFrame();
    // Nothing happens when there is no plan frame or it has no child with the show-shapes id.
    wxWindow* button = plan != nullptr ? plan->FindWindow(kShowShapesButton) : nullptr;
    if (button == nullptr) {
        return;
    }
    // A synthetic click processed by the button's own handler.
    wxCommandEvent event(wxEVT_BUTTON, kShowShapesButton);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void CMainFrameRouting::FocusPlanView() {
    if (CH2DChild* plan = GetPlanFrame()) {
        plan->GetPlanView()->SetFocus();
    }
}

CHousView* CMainFrameRouting::Get3DView() const {
    const CHousDoc* document = m_commands.GetDocument();
    return document != nullptr ? dynamic_cast<CHousView*>(document->Get3DView()) : nullptr;
}

void CMainFrameRouting::ForwardTo3DView(int command) {
    const CHousDoc* document = m_commands.GetDocument();
    // Skips a 3D view that is not a wxWindow.
    auto* view = document != nullptr ? dynamic_cast<wxWindow*>(document->Get3DView()) : nullptr;
    if (view == nullptr) {
        return;
    }
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(view);
    // The frame sent it; it must not come back up to the frame.
    event.StopPropagation();
    view->GetEventHandler()->ProcessEvent(event);
}

// The copy goes to the point the plan's menu was last opened at; the switch
// is on only while this paste runs. The paste offset takes the point's y as
// the scene's depth, which runs against the plan's y.
void CMainFrameRouting::PasteAtPlanPoint() {
    // Run from the 3D view's menu, "here" is where its right click hit.
    CHousDoc* document = m_commands.GetDocument();
    // When the 3D view's menu is open, its paste point wins over the plan's point.
    const auto* view3D =
        document != nullptr ? dynamic_cast<CHousView*>(document->Get3DView()) : nullptr;
    if (view3D != nullptr && view3D->IsContextMenuOpen()) {
        m_edit.PasteObjects(view3D->GetContextMenuPastePoint());
        return;
    }
    CH2DChild* plan = GetPlanFrame();
    // Without a plan frame the paste takes no point.
    if (plan == nullptr) {
        m_edit.PasteObjects(std::nullopt);
        return;
    }
    CH2DView* view = plan->GetPlanView();
    const POINT clicked = view->State().GetContextMenuPoint();
    PlanPastePoint& point = view->PastePoint();
    point.x = clicked.x;
    // A menu point of (120, 45) gives a paste point of (120, -45), and the same pair goes to
    // PasteObjects.
    point.y = -clicked.y;
    point.set = 1;
    m_edit.PasteObjects(CVector2D(point.x, point.y));
    // Cleared only after PasteObjects returns, so the flag is seen only during this paste.
    point.set = 0;
}
