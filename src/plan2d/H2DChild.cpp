/*
 * Builds the plan window's panel, with its bars above and below the plan view. Commands shared
 * with the main frame reach it as menu events on the top-level window. Tool clicks switch the
 * document's edit mode, open style dialogs or forward command ids. Update-UI handlers read the
 * edit mode back to enable and check buttons. The control bar maps zoom levels and storeys onto
 * the document and onto the 3D scene's camera. The wall bar checks its values as they are typed.
 */
#include "plan2d/H2DChild.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "document/PlanZoom.h"
#include "foundation/Prompt.h"
#include "plan2d/FloorControls.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanBarIcons.h"
#include "plan2d/PlanDisplayToggles.h"
#include "plan2d/PlanLayerBits.h"
#include "plan2d/PlanPictureInsert.h"
#include "plan2d/PlanStyleChoice.h"
#include "plan2d/PlanStyleDialogSeam.h"
#include "plan2d/PlanSubModeMenus.h"

namespace {

// Shown in the warning when a typed wall thickness or fixed angle step is refused.
constexpr const char* kValueError = "Error on value!";

// The tools of the window tool bar that start drawing a kind of object,
// with the layer that must be shown for it and its display toggle.
struct CreationTool {
    int id;
    uint32_t layer;
    int toggle;
    // modeA is the mode a click enters; modeB is a second mode in which the tool already counts as
    // running, so a click then changes nothing.
    int modeA;
    int modeB;
};
// OnCreationTool looks a click up here by id; a click on an id that is not listed does nothing.
constexpr std::array<CreationTool, 5> kCreationTools = {{
    {32778, PlanLayer::kWalls, 1234, 20, 21},
    {32807, PlanLayer::kFloors, 1235, 30, 31},
    {32808, PlanLayer::kCeilings, 1236, 10, 11},
    {32863, PlanLayer::kDimensions, 1145, 170, 171},
    {32951, PlanLayer::kTextNotes, 1347, 160, 161},
}};

constexpr int kSelectTool = 32777;
constexpr int kGrowStructureTool = 32854;
constexpr int kGrowStructureMode = 100;
constexpr int kAddDxfIconTool = 32941;

// The edit modes of each tool's button.
struct ToolModes {
    int id;
    int modeA;
    int modeB;
};
// OnUpdateToolButton sets each listed button from these pairs. The grow-structure tool has one
// mode, given twice.
constexpr std::array<ToolModes, 12> kToolModes = {{
    {32778, 20, 21},
    {32807, 30, 31},
    {32808, 10, 11},
    {32863, 170, 171},
    {32951, 160, 161},
    {kGrowStructureTool, kGrowStructureMode, kGrowStructureMode},
    {2000, 600, 601},
    {2001, 610, 611},
    {2002, 620, 621},
    {2003, 630, 631},
    {2007, 640, 641},
    {2008, 650, 651},
}};

// The drawing bar's tools that the main frame's commands run.
struct ForwardedTool {
    int id;
    int command;
};
// OnForwardedTool sends the paired command id to the top-level window as a menu event; the ids are
// distinct, so at most one command goes out per click.
constexpr std::array<ForwardedTool, 7> kForwardedTools = {{
    {2000, 32969},
    {2001, 32970},
    {2002, 32971},
    {2003, 32972},
    {2007, 32976},
    {2008, 32986},
    {kAddDxfIconTool, 33008},
}};

// The tools that open the style dialogs of new shapes.
struct StyleTool {
    int id;
    PlanStyleKind kind;
};
// Each of these opens the style dialog for the kind paired with it.
constexpr std::array<StyleTool, 3> kStyleTools = {{
    {2004, PlanStyleKind::LineStyle},
    {2005, PlanStyleKind::ArrowStyle},
    {2006, PlanStyleKind::ArrowDirection},
}};

// Every label here is a UTF-8 literal, so it is converted explicitly rather than through the
// default narrow-string conversion.
wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

wxBitmapButton* MakeBitmapButton(wxWindow* bar, int id, int bitmapId, const char* tip) {
    auto* button = new wxBitmapButton(bar, id, MakePlanBarBitmap(bitmapId));
    button->SetToolTip(Utf8(tip));
    return button;
}

// Every call below uses one string for both the label and the short help, and passes the tool id
// as its bitmap id too.
void AddTool(wxToolBar* bar, int id, int bitmapId, const char* tip,
             wxItemKind kind = wxITEM_NORMAL) {
    bar->AddTool(id, Utf8(tip), MakePlanBarBitmap(bitmapId), Utf8(tip), kind);
}

}  // namespace

CH2DChild::CH2DChild(wxWindow* parent, CHousDoc& doc) : wxPanel(parent), m_doc(doc) {
    SetLabel(Utf8("2D視窗"));
    // The bars come first: the view reaches them through the document.
    auto* topBars = new wxWrapSizer(wxHORIZONTAL);
    topBars->Add(CreateSettingsBar(), 0, wxALIGN_CENTER_VERTICAL);
    topBars->Add(CreateWindowToolBar(), 0, wxALIGN_CENTER_VERTICAL);
    topBars->Add(CreateWallBar(), 0, wxALIGN_CENTER_VERTICAL);
    topBars->Add(CreateDrawingToolBar(), 0, wxALIGN_CENTER_VERTICAL);
    auto* bottomBars = new wxWrapSizer(wxHORIZONTAL);
    bottomBars->Add(CreateControlBar(), 0, wxALIGN_CENTER_VERTICAL);
    bottomBars->Add(CreateDisplayBar(), 0, wxALIGN_CENTER_VERTICAL);
    m_pView = new CH2DView(this, doc, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(topBars, 0, wxEXPAND);
    sizer->Add(m_pView, 1, wxEXPAND);
    sizer->Add(bottomBars, 0, wxEXPAND);
    SetSizer(sizer);

    // Initial update runs only after the sizer is set. The floor controls are synced last, from
    // the 3D scene's storey when there is one.
    m_pView->OnInitialUpdate();
    UpdateFloorControls();
}

PlanFrameRect CH2DChild::GetInitialRect() {
    // The initial frame size comes from the width of the first display only.
    return GetPlanFrameRect(wxDisplay(0U).GetGeometry().GetWidth());
}

// ---- Bars

void CH2DChild::ShowBars(bool show) {
    // Each child window except the view and top-level windows is treated as a bar. Layout
    // afterwards hands the freed room to the view, which has proportion 1.
    for (wxWindow* child : GetChildren()) {
        if (child != m_pView && !child->IsTopLevel()) {
            child->Show(show);
        }
    }
    Layout();
}

wxWindow* CH2DChild::GetBar(int barId) const {
    // Only the six bar ids are looked up; any other id returns null, even if a child window has
    // that id.
    switch (barId) {
        case kSettingsBar:
        case kControlBar:
        case kWindowToolBar:
        case kWallBar:
        case kDisplayBar:
        case kDrawingToolBar:
            return FindWindow(barId);
        default:
            return nullptr;
    }
}

wxWindow* CH2DChild::CreateSettingsBar() {
    auto* bar = new wxPanel(this, kSettingsBar);
    bar->SetLabel(Utf8("2D設定工具列"));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(MakeBitmapButton(bar, kSettingsButton, 320, "2D平面設定項目"), 0, wxALL, 2);
    bar->SetSizer(sizer);
    // Bound on the bar with the button's id, so only that button's clicks reach the handler.
    bar->Bind(wxEVT_BUTTON, &CH2DChild::OnSettingsButton, this, kSettingsButton);
    return bar;
}

wxToolBar* CH2DChild::CreateWindowToolBar() {
    m_pWindowToolBar =
        new wxToolBar(this, kWindowToolBar, wxDefaultPosition, wxDefaultSize, wxTB_FLAT);
    m_pWindowToolBar->SetLabel(Utf8("2D視窗工具列"));
    AddTool(m_pWindowToolBar, kSelectTool, 32777, "選擇物件");
    AddTool(m_pWindowToolBar, 32778, 32778, "2D-新增牆、樑、柱", wxITEM_CHECK);
    AddTool(m_pWindowToolBar, 32807, 32807, "2D-新增地板", wxITEM_CHECK);
    AddTool(m_pWindowToolBar, 32808, 32808, "2D-新增天花板", wxITEM_CHECK);
    AddTool(m_pWindowToolBar, 32863, 32863, "2D-新增尺寸注標", wxITEM_CHECK);
    AddTool(m_pWindowToolBar, 32951, 32951, "2D-新增文字注標", wxITEM_CHECK);
    AddTool(m_pWindowToolBar, kGrowStructureTool, kGrowStructureTool, "2D-DXF長成結構",
            wxITEM_DROPDOWN);
    // Realize must follow the last AddTool, or the bar does not show the tools.
    m_pWindowToolBar->Realize();

    for (const CreationTool& tool : kCreationTools) {
        // These are bound on the panel, not on the tool bar; tool events are command events and
        // travel up from the bar to it.
        Bind(wxEVT_TOOL, &CH2DChild::OnCreationTool, this, tool.id);
    }
    Bind(wxEVT_TOOL, &CH2DChild::OnGrowStructure, this, kGrowStructureTool);
    // Selecting is the main frame's command, shared with its menu.
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { SendMainFrameCommand(kSelectTool); }, kSelectTool);
    return m_pWindowToolBar;
}

wxWindow* CH2DChild::CreateWallBar() {
    auto* bar = new wxPanel(this, kWallBar);
    bar->SetLabel(Utf8("進階控制工具列"));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (int id : {kWallTopEdit, kWallBottomEdit, kWallThicknessEdit}) {
        auto* edit = new wxTextCtrl(bar, id);
        // Leaving an edit applies the bar, so that walls are never raised
        // from a text that is no usable value.
        edit->Bind(wxEVT_KILL_FOCUS, [&doc = m_doc](wxFocusEvent& event) {
            event.Skip();
            doc.ApplyWallBarFields();
        });
        sizer->Add(edit, 0, wxALL, 2);
    }
    // The button's bitmap and the edit's enabled state start from the document's flag.
    // m_fixedAngleBitmap records the bitmap shown, so later updates swap it only when the flag has
    // changed.
    m_fixedAngleBitmap = m_doc.GetFixedWallAngle() != 0 ? 429 : 245;
    m_pFixedAngleButton = MakeBitmapButton(bar, kFixedAngleButton, m_fixedAngleBitmap, "固定角度");
    m_pFixedAngleEdit =
        new wxTextCtrl(bar, kFixedAngleEdit, wxString::Format("%d", m_doc.GetFixedAngleStep()));
    m_pFixedAngleEdit->Enable(m_doc.GetFixedWallAngle() != 0);
    sizer->Add(m_pFixedAngleButton, 0, wxALL, 2);
    sizer->Add(m_pFixedAngleEdit, 0, wxALL, 2);
    bar->SetSizer(sizer);

    bar->Bind(wxEVT_TEXT, &CH2DChild::OnThicknessText, this, kWallThicknessEdit);
    bar->Bind(wxEVT_TEXT, &CH2DChild::OnFixedAngleText, this, kFixedAngleEdit);
    bar->Bind(wxEVT_BUTTON, &CH2DChild::OnFixedAngleButton, this, kFixedAngleButton);
    // Bound on the panel rather than on the bar, like the tool buttons' update handlers.
    Bind(wxEVT_UPDATE_UI, &CH2DChild::OnUpdateFixedAngle, this, kFixedAngleButton);
    return bar;
}

wxToolBar* CH2DChild::CreateDrawingToolBar() {
    m_pDrawingToolBar =
        new wxToolBar(this, kDrawingToolBar, wxDefaultPosition, wxDefaultSize, wxTB_FLAT);
    m_pDrawingToolBar->SetLabel(Utf8("2D繪圖工具列"));
    // Dropdown tools open their sub-mode menus through OnToolDropDown.
    AddTool(m_pDrawingToolBar, 2000, 2000, "線條", wxITEM_DROPDOWN);
    AddTool(m_pDrawingToolBar, 2002, 2002, "弧線", wxITEM_DROPDOWN);
    AddTool(m_pDrawingToolBar, 2008, 2008, "曲線", wxITEM_DROPDOWN);
    AddTool(m_pDrawingToolBar, 2001, 2001, "箭頭", wxITEM_CHECK);
    AddTool(m_pDrawingToolBar, 2003, 2003, "矩形", wxITEM_CHECK);
    AddTool(m_pDrawingToolBar, 2007, 2007, "圓", wxITEM_DROPDOWN);
    m_pDrawingToolBar->AddSeparator();
    AddTool(m_pDrawingToolBar, 2004, 2004, "更改線條樣式");
    AddTool(m_pDrawingToolBar, 2005, 2005, "箭頭樣式");
    AddTool(m_pDrawingToolBar, 2006, 2006, "箭頭方向");
    m_pDrawingToolBar->AddSeparator();
    AddTool(m_pDrawingToolBar, kAddDxfIconTool, kAddDxfIconTool, "加入DXF圖示");
    AddTool(m_pDrawingToolBar, kInsertPictureTool, kInsertPictureTool, "加入圖檔");
    m_pDrawingToolBar->Realize();

    for (const ForwardedTool& tool : kForwardedTools) {
        Bind(wxEVT_TOOL, &CH2DChild::OnForwardedTool, this, tool.id);
    }
    for (const StyleTool& tool : kStyleTools) {
        Bind(wxEVT_TOOL, &CH2DChild::OnStyleTool, this, tool.id);
    }
    for (const ToolModes& tool : kToolModes) {
        // Because the handlers sit on the panel, this also covers the window tool bar's creation
        // and grow-structure buttons listed in kToolModes.
        Bind(wxEVT_UPDATE_UI, &CH2DChild::OnUpdateToolButton, this, tool.id);
    }
    Bind(wxEVT_TOOL, &CH2DChild::OnInsertPicture, this, kInsertPictureTool);
    Bind(wxEVT_UPDATE_UI, &CH2DChild::OnUpdateDrawingBarCommand, this, kInsertPictureTool);
    Bind(wxEVT_UPDATE_UI, &CH2DChild::OnUpdateDrawingBarCommand, this, kAddDxfIconTool);
    // Bound without an id, so a dropdown arrow on either tool bar reaches the same handler.
    Bind(wxEVT_TOOL_DROPDOWN, &CH2DChild::OnToolDropDown, this);
    for (const PlanSubModeMenu& menu : GetPlanSubModeMenus()) {
        // A sub-mode menu's item ids form one run from firstItem, so one ranged binding covers
        // them all. For example, four items from firstItem F bind F through F+3.
        Bind(wxEVT_MENU, &CH2DChild::OnSubModeItem, this, menu.firstItem,
             menu.firstItem + static_cast<int>(menu.items.size()) - 1);
    }
    return m_pDrawingToolBar;
}

wxWindow* CH2DChild::CreateControlBar() {
    auto* bar = new wxPanel(this, kControlBar);
    bar->SetLabel(Utf8("2D控制工具列"));
    m_pZoomCombo = new wxChoice(bar, kZoomCombo);
    // Levels are appended in index order, so a combo selection is a level index.
    for (int index = 0; index < PlanZoom::kLevelCount; ++index) {
        m_pZoomCombo->Append(wxString::Format("%d%%", PlanZoom::GetLevelPercent(index)));
    }
    // Selecting needs the items, so this must come after the loop.
    UpdateZoomCombo();
    m_pFloorCombo = new wxChoice(bar, kFloorCombo);
    // A storey button at the end shows its picture greyed.
    m_pFloorUpButton = MakeBitmapButton(bar, kFloorUpButton, 237, "上一個樓層");
    m_pFloorDownButton = MakeBitmapButton(bar, kFloorDownButton, 238, "下一個樓層");

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_pZoomCombo, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    sizer->Add(MakeBitmapButton(bar, kZoomOutButton, 234, "縮小圖面"), 0, wxALL, 2);
    sizer->Add(MakeBitmapButton(bar, kZoomResetButton, 235, "回復圖面大小"), 0, wxALL, 2);
    sizer->Add(MakeBitmapButton(bar, kZoomInButton, 232, "放大圖面"), 0, wxALL, 2);
    sizer->Add(m_pFloorCombo, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    sizer->Add(m_pFloorUpButton, 0, wxALL, 2);
    sizer->Add(m_pFloorDownButton, 0, wxALL, 2);
    bar->SetSizer(sizer);

    m_pZoomCombo->Bind(wxEVT_CHOICE, &CH2DChild::OnZoomSelected, this);
    bar->Bind(wxEVT_BUTTON, &CH2DChild::OnZoomStep, this, kZoomOutButton);
    bar->Bind(wxEVT_BUTTON, &CH2DChild::OnZoomStep, this, kZoomInButton);
    bar->Bind(wxEVT_BUTTON, &CH2DChild::OnZoomReset, this, kZoomResetButton);
    m_pFloorCombo->Bind(wxEVT_CHOICE, &CH2DChild::OnFloorSelected, this);
    bar->Bind(wxEVT_BUTTON, &CH2DChild::OnFloorStep, this, kFloorUpButton);
    bar->Bind(wxEVT_BUTTON, &CH2DChild::OnFloorStep, this, kFloorDownButton);
    return bar;
}

wxWindow* CH2DChild::CreateDisplayBar() {
    auto* bar = new wxPanel(this, kDisplayBar);
    bar->SetLabel(Utf8("2D檢視工具列"));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (const PlanDisplayToggle& toggle : GetPlanDisplayToggles()) {
        // Every button starts with its shown bitmap; UpdateDisplayToggles then swaps in the hidden
        // one wherever the document says the item is hidden.
        sizer->Add(MakeBitmapButton(bar, toggle.buttonId, toggle.shownBitmap, toggle.tip), 0, wxALL,
                   1);
        bar->Bind(wxEVT_BUTTON, &CH2DChild::OnDisplayToggle, this, toggle.buttonId);
    }
    bar->SetSizer(sizer);
    UpdateDisplayToggles();
    return bar;
}

// ---- Display bar

void CH2DChild::UpdateDisplayToggles() {
    for (const PlanDisplayToggle& toggle : GetPlanDisplayToggles()) {
        // An id with no window, or with a window that is not a bitmap button, is skipped.
        if (auto* button = dynamic_cast<wxBitmapButton*>(FindWindow(toggle.buttonId))) {
            const bool shown = IsDisplayToggleShown(m_doc, toggle);
            button->SetBitmapLabel(
                MakePlanBarBitmap(shown ? toggle.shownBitmap : toggle.hiddenBitmap));
        }
    }
}

void CH2DChild::OnDisplayToggle(wxCommandEvent& event) {
    RunDisplayToggle(event.GetId());
}

void CH2DChild::RunDisplayToggle(int buttonId) {
    const PlanDisplayToggle* toggle = FindPlanDisplayToggle(buttonId);
    // An id that is not a display toggle does nothing.
    if (toggle == nullptr) {
        return;
    }
    // A toggle whose command is 0 is handled here. It flips the document's frame paper flag
    // between 0 and 1, refreshes the bitmaps and redraws the plan at once.
    if (toggle->command == 0) {
        m_doc.SetFramePaperShown(m_doc.GetFramePaperShown() != 0 ? 0 : 1);
        UpdateDisplayToggles();
        m_pView->RedrawNow();
        m_pView->SetFocus();
        return;
    }
    // Every other toggle runs as a main-frame command.
    SendMainFrameCommand(toggle->command);
    // The 3D view shows no rulers, grid lines of the plan or 3D text lines.
    if (toggle->state == PlanDisplayToggle::State::Layer && buttonId != 1298) {
        m_doc.Repaint3DView();
    }
    // Only ruler toggles refresh the bitmaps here.
    if (toggle->state == PlanDisplayToggle::State::Ruler) {
        UpdateDisplayToggles();
    }
    // The focus goes back to the view, so keys reach the plan after a click on the bar.
    m_pView->SetFocus();
}

// ---- Settings bar

void CH2DChild::OnSettingsButton(wxCommandEvent& event) {
    wxMenu menu;
    menu.Append(kEditSettingsItem, Utf8("2D編輯設定"));
    // The main frame opens the option sheet on the page chosen.
    menu.Append(kViewSettingsItem, Utf8("2D檢視設定"));
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (button != nullptr) {
        // The menu opens just below the button's bottom-left corner.
        button->PopupMenu(&menu, 0, button->GetSize().y);
    }
}

// ---- Tool bars

void CH2DChild::SendMainFrameCommand(int command) {
    wxWindow* top = wxGetTopLevelParent(this);
    // Without a top-level parent, the command is dropped.
    if (top == nullptr) {
        return;
    }
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(this);
    // ProcessEvent runs the handler synchronously, so the command has finished when this returns.
    top->GetEventHandler()->ProcessEvent(event);
}

void CH2DChild::OnCreationTool(wxCommandEvent& event) {
    const auto tool = std::find_if(kCreationTools.begin(), kCreationTools.end(),
                                   [&](const CreationTool& t) { return t.id == event.GetId(); });
    if (tool == kCreationTools.end()) {
        return;
    }
    // If the tool's layer bit is clear in show2DState, the layer's display toggle runs first, so
    // that what is drawn can be seen. For example, the wall tool with kWalls hidden runs toggle
    // 1234 and then enters mode 20.
    if ((static_cast<uint32_t>(m_doc.Settings().show2DState) & tool->layer) == 0) {
        RunDisplayToggle(tool->toggle);
    }
    const int mode = m_doc.GetEditMode();
    // A click while already in modeA or modeB keeps that mode and does not reset it to modeA.
    if (mode != tool->modeA && mode != tool->modeB) {
        m_doc.SetEditModeAndRefresh(tool->modeA);
    }
}

void CH2DChild::OnGrowStructure(wxCommandEvent&) {
    // A click while already growing the structure changes nothing and sends no refresh.
    if (m_doc.GetEditMode() != kGrowStructureMode) {
        m_doc.SetEditModeAndRefresh(kGrowStructureMode);
    }
}

void CH2DChild::OnForwardedTool(wxCommandEvent& event) {
    for (const ForwardedTool& tool : kForwardedTools) {
        if (tool.id == event.GetId()) {
            SendMainFrameCommand(tool.command);
        }
    }
}

void CH2DChild::OnStyleTool(wxCommandEvent& event) {
    for (const StyleTool& tool : kStyleTools) {
        if (tool.id == event.GetId()) {
            // The choice object lives only for the length of the dialog call.
            CPlanStyleChoice choice(m_doc, tool.kind);
            RunPlanStyleDialog(choice);
        }
    }
}

void CH2DChild::OnToolDropDown(wxCommandEvent& event) {
    const PlanSubModeMenu* subModes = FindSubModeMenuOfButton(event.GetId());
    // GTK sends the arrow's event without an object: the bar is the one
    // holding the tool.
    wxToolBar* bar = m_pDrawingToolBar->FindById(event.GetId()) != nullptr ? m_pDrawingToolBar
                                                                           : m_pWindowToolBar;
    // No menu opens while a drawing is in progress, or for a tool without sub-modes.
    if (subModes == nullptr || m_doc.IsDrawingInProgress()) {
        return;
    }
    wxMenu menu;
    // subMode points to a member of the settings. The item whose index equals its value is
    // checked; for example, a value of 2 checks the third item.
    const int32_t current = m_doc.Settings().*(subModes->subMode);
    for (std::size_t i = 0; i < subModes->items.size(); ++i) {
        const int id = subModes->firstItem + static_cast<int>(i);
        menu.AppendCheckItem(id, Utf8(subModes->items[i]));
        menu.Check(id, static_cast<int32_t>(i) == current);
    }
    bar->PopupMenu(&menu);
    // The tool's button shows the tool state again.
    m_doc.SetEditModeAndRefresh(m_doc.GetEditMode());
}

void CH2DChild::OnSubModeItem(wxCommandEvent& event) {
    const PlanSubModeMenu* subModes = FindSubModeMenuOfItem(event.GetId());
    if (subModes == nullptr) {
        return;
    }
    // The item's offset from firstItem becomes the stored sub-mode; for example, item firstItem+1
    // stores 1.
    m_doc.Settings().*(subModes->subMode) = event.GetId() - subModes->firstItem;
    // The grow-structure tool is handled in this panel, not by the main frame, so its handler is
    // called directly with an event built here.
    if (subModes->command == kGrowStructureTool) {
        wxCommandEvent grow(wxEVT_TOOL, kGrowStructureTool);
        OnGrowStructure(grow);
    } else {
        SendMainFrameCommand(subModes->command);
    }
}

void CH2DChild::OnInsertPicture(wxCommandEvent&) {
    // m_lastPicturePath lives in the panel, so it persists from one insert to the next; the
    // callback can run display toggle 1245.
    InsertPlanPicture(m_doc, m_lastPicturePath, [this] { RunDisplayToggle(1245); });
}

// Each listed button is enabled and checked from the current mode and its pair. The wall tool's
// event also drives the wall bar's three edits.
void CH2DChild::OnUpdateToolButton(wxUpdateUIEvent& event) {
    const int mode = m_doc.GetEditMode();
    for (const ToolModes& tool : kToolModes) {
        if (tool.id == event.GetId()) {
            const ToolButtonState state = GetToolButtonState(mode, tool.modeA, tool.modeB);
            event.Enable(state.enabled);
            event.Check(state.checked);
        }
    }
    if (event.GetId() != 32778) {
        return;
    }
    // When the mode gives no wall bar state, the edits keep whatever enabled state they had.
    if (const std::optional<WallBarEditState> edits = GetWallBarEditState(mode)) {
        const std::array<std::pair<int, bool>, 3> states = {
            {{kWallTopEdit, edits->top},
             {kWallBottomEdit, edits->bottom},
             {kWallThicknessEdit, edits->thickness}}};
        for (const auto& [id, enabled] : states) {
            if (wxWindow* edit = FindWindow(id)) {
                edit->Enable(enabled);
            }
        }
    }
}

void CH2DChild::OnUpdateDrawingBarCommand(wxUpdateUIEvent& event) {
    event.Enable(IsDrawingBarCommandEnabled(m_doc.GetEditMode()));
}

// ---- Wall bar

void CH2DChild::OnThicknessText(wxCommandEvent& event) {
    auto* edit = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (edit == nullptr) {
        return;
    }
    // A returned text means the typed one was not usable: the user is warned and the edit shows
    // the corrected text. ChangeValue raises no text event, so this handler does not run again.
    if (const std::optional<std::string> corrected =
            CorrectThicknessText(edit->GetValue().utf8_string())) {
        ShowMessage(kValueError, PromptButtons::Ok, PromptIcon::Warning);
        edit->ChangeValue(wxString::FromUTF8(*corrected));
    }
}

void CH2DChild::OnFixedAngleText(wxCommandEvent&) {
    const FixedAngleInput input = CheckFixedAngleText(m_pFixedAngleEdit->GetValue().utf8_string());
    // Accept stores the step; Refuse warns and puts back the stored step. Any other action leaves
    // the text as typed and the step unchanged.
    if (input.action == FixedAngleInput::Action::Accept) {
        m_doc.SetFixedAngleStep(input.angle);
    } else if (input.action == FixedAngleInput::Action::Refuse) {
        ShowMessage(kValueError, PromptButtons::Ok, PromptIcon::Warning);
        m_pFixedAngleEdit->ChangeValue(wxString::Format("%d", m_doc.GetFixedAngleStep()));
    }
}

void CH2DChild::OnFixedAngleButton(wxCommandEvent&) {
    // The view flips the flag. The bar is then updated at once instead of waiting for the next
    // update-UI pass.
    m_pView->ToggleFixedWallAngle();
    wxUpdateUIEvent update(kFixedAngleButton);
    OnUpdateFixedAngle(update);
}

// The flag also flips from the coordinate box's key, so the button and the
// edit follow it whenever the bar updates.
void CH2DChild::OnUpdateFixedAngle(wxUpdateUIEvent& event) {
    const bool fixed = m_doc.GetFixedWallAngle() != 0;
    const int bitmapId = fixed ? 429 : 245;
    if (bitmapId != m_fixedAngleBitmap) {
        m_fixedAngleBitmap = bitmapId;
        m_pFixedAngleButton->SetBitmapLabel(MakePlanBarBitmap(bitmapId));
    }
    m_pFixedAngleEdit->Enable(fixed);
    // The button itself stays enabled in either state.
    event.Enable(true);
}

// ---- Control bar

void CH2DChild::SetZoomLevel(int index) {
    // An out-of-range index is clamped first, so the combo and the document only ever get a valid
    // level.
    const int level = PlanZoom::ClampLevel(index);
    // The combo shows the new level before the views redraw at it.
    m_pZoomCombo->SetSelection(level);
    ApplyPlanZoom(m_doc, PlanZoom::GetLevelPercent(level));
    m_pView->SetFocus();
}

void CH2DChild::UpdateZoomCombo() {
    // A scale that no level has, as a design file may hold, selects none.
    m_pZoomCombo->SetSelection(PlanZoom::FindLevel(m_doc.GetPlanZoomFactor()));
}

int CH2DChild::GetCurrentFloor() const {
    I3DView* view = m_doc.Get3DView();
    // The 3D scene's current floor takes precedence whenever a 3D view with a scene exists.
    if (const CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr) {
        return scene->GetCurrentFloor();
    }
    // The storey shown in the combo; the first before any is chosen.
    return std::max(m_pFloorCombo->GetSelection(), 0);
}

void CH2DChild::UpdateFloorControls() {
    const int count = static_cast<int>(m_pFloorCombo->GetCount());
    // The top index is count-1, floored at 0 for an empty combo. The selection is only set while
    // it lies inside the combo, so an empty combo is left without a selection.
    const FloorControlState state = GetFloorControlState(GetCurrentFloor(), std::max(count - 1, 0));
    if (state.selection < count) {
        m_pFloorCombo->SetSelection(state.selection);
    }
    m_pFloorUpButton->Enable(state.upEnabled);
    m_pFloorDownButton->Enable(state.downEnabled);
}

void CH2DChild::SwitchFloor(int level) {
    I3DView* view = m_doc.Get3DView();
    const CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
    std::vector<float> bases;
    // Collects the base heights of storeys 0 through the scene's storey index, inclusive.
    for (int storey = 0; storey <= scene->GetStoreyIndex(); ++storey) {
        bases.push_back(scene->GetStoreyBase(storey));
    }
    const CameraPosition eye = m_doc.GetCameraPosition();
    const std::optional<float> height =
        GetSwitchFloorEyeHeight(bases, scene->GetCurrentFloor(), level, eye.y);
    // Without a height, nothing moves, and the design is not marked as modified.
    if (!height) {
        return;
    }
    // Only the eye height changes; x and z are kept.
    m_doc.SetCameraPosition(eye.x, *height, eye.z);
    m_doc.UpdateAllViews(kFullRefreshHint);
    m_doc.SetDesignModified(1);
}

void CH2DChild::SetFloorComboTexts(const std::vector<std::string>& texts) {
    // Clearing the combo drops its selection; UpdateFloorControls sets it again.
    m_pFloorCombo->Clear();
    for (const std::string& text : texts) {
        m_pFloorCombo->Append(wxString::FromUTF8(text));
    }
}

int CH2DChild::GetZoomSelection() const {
    return m_pZoomCombo->GetSelection();
}

std::string CH2DChild::GetWallBarText(int controlId) const {
    const auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(controlId));
    // An id that has no text control gives an empty string.
    return edit != nullptr ? edit->GetValue().utf8_string() : std::string();
}

void CH2DChild::SetWallBarText(int controlId, std::string_view text) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(controlId))) {
        // ChangeValue raises no text event, so OnThicknessText does not check this text.
        edit->ChangeValue(wxString::FromUTF8(text.data(), text.size()));
    }
}

void CH2DChild::OnZoomSelected(wxCommandEvent& event) {
    SetZoomLevel(event.GetSelection());
}

void CH2DChild::OnZoomStep(wxCommandEvent& event) {
    // Zoom in moves the level index down by one, and zoom out moves it up by one.
    const int step = event.GetId() == kZoomInButton ? -1 : 1;
    // Both the combo selection and the document's factor are passed, because the combo may show no
    // level. When there is no target, nothing changes.
    if (const auto level = GetZoomStepTarget(GetZoomSelection(), m_doc.GetPlanZoomFactor(), step)) {
        SetZoomLevel(*level);
    }
}

void CH2DChild::OnZoomReset(wxCommandEvent&) {
    // At the default level, a reset only refocuses the view.
    if (GetZoomSelection() != PlanZoom::kDefaultLevel) {
        SetZoomLevel(PlanZoom::kDefaultLevel);
    }
    m_pView->SetFocus();
}

void CH2DChild::OnFloorSelected(wxCommandEvent& event) {
    SwitchFloor(event.GetSelection());
    UpdateFloorControls();
    m_pView->SetFocus();
}

void CH2DChild::OnFloorStep(wxCommandEvent& event) {
    // Up adds one to the combo selection and down subtracts one. With no selection, -1 + 1 gives
    // storey 0 when going up.
    const int step = event.GetId() == kFloorUpButton ? 1 : -1;
    SwitchFloor(m_pFloorCombo->GetSelection() + step);
    UpdateFloorControls();
    m_pView->SetFocus();
}
