/*
 * Builds the 3D window panel: a wxAUI manager holds the 3D view as the centre pane and docks three
 * bars in one row along the top. Tool clicks and tool update queries are sent to the top-level
 * window as menu and update events, so the tools mirror the main frame's menus. The light-kind
 * menu and the placement bar talk to the view directly. The constructor's order matters: the view
 * exists before the bars, and the placement bar's gap controls exist before SetPlacementMode
 * enables or disables them. The placement arithmetic is in the free functions it calls; this code
 * only carries text and values between widgets and the view.
 */
#include "shell/mainframe/ChildFrame.h"

#include <algorithm>

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>

#include "platform/desktop/ToolIcon.h"
#include "shell/menus/CommandIds.h"
#include "shell/widgets/StepSpin.h"
#include "view3d/HousView.h"

namespace {

// One tool-bar entry: command id, UTF-8 label used as both short and long help, icon name, overlay
// mark for the icon, and whether the tool is a plain button or a check tool.
struct Tool {
    int id;
    const char* text;
    const char* icon;
    ToolIconMark mark;
    wxItemKind kind;
};

// The 3D editing tools, the main frame's commands as its menus run them.
// The modes show whether they are on.
constexpr std::array<Tool, 9> kTools = {{
    {cmd::kSelectObjects, "選擇物件", "plan-select", ToolIconMark::None, wxITEM_NORMAL},
    {cmd::kSetTexture, "3D-設定貼圖材質", "set-texture", ToolIconMark::None, wxITEM_NORMAL},
    {cmd::kWallItemsMode, "3D-設定門窗/分割/挖洞", "wall-items", ToolIconMark::None, wxITEM_CHECK},
    {cmd::kAddFurniture, "3D-新增傢俱", "layer-furniture", ToolIconMark::Add, wxITEM_NORMAL},
    {cmd::kAddLight, "3D-新增光源", "layer-lights", ToolIconMark::Add, wxITEM_NORMAL},
    {cmd::kAddPicture, "3D-新增圖片", "layer-photos", ToolIconMark::Add, wxITEM_NORMAL},
    {cmd::kAddText3D, "3D-新增3D文字", "layer-text3d", ToolIconMark::Add, wxITEM_NORMAL},
    {cmd::kCopyTextureMode, "3D-複製貼圖", "copy-texture", ToolIconMark::None, wxITEM_CHECK},
    {cmd::kCopySplitLineMode, "3D-複製水平分割線", "copy-split-line", ToolIconMark::None,
     wxITEM_CHECK},
}};

// Maps a drop-down menu id to the light type number handed to the view and compared with it.
struct LightItem {
    int id;
    const char* text;
    int lightType;
};
constexpr std::array<LightItem, 3> kLightItems = {{
    {CChildFrame::kPointLightItem, "點光源", 1},
    {CChildFrame::kSpotLightItem, "聚光燈源", 2},
    {CChildFrame::kDirectionalLightItem, "平行光源", 3},
}};

// Linear search of the three light items; null for any other id, which both callers treat as
// nothing to do.
const LightItem* FindLightItem(int id) {
    for (const LightItem& item : kLightItems) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// The labels are UTF-8 literals; converting them explicitly keeps the Chinese text intact whatever
// narrow encoding the locale uses.
wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// A bar may float in a window of its own, where nothing rises to the main
// window, so what it asks of the main window is sent there.
void SendToMainFrame(wxWindow& from, wxEvent& event) {
    // ProcessEvent runs the top window's handlers before it returns, so an update event comes back
    // with its enable and check fields already filled in; with no top-level parent nothing
    // happens.
    if (wxWindow* top = wxGetTopLevelParent(&from)) {
        top->GetEventHandler()->ProcessEvent(event);
    }
}

}  // namespace

CChildFrame::CChildFrame(wxWindow* parent, CHousDoc& doc) : wxPanel(parent) {
    SetLabel(Utf8("3D視窗"));
    // The view is a child of this panel and becomes the centre pane, around which the bars dock.
    m_pView = new CHousView(this, &doc);
    m_aui.SetManagedWindow(this);
    m_aui.AddPane(m_pView, wxAuiPaneInfo().Name("view").CenterPane().PaneBorder(false));
    // The tool bar must exist before DockBars, which reads m_pToolBar.
    CreateToolBar();
    DockBars(CreateSettingsBar(), CreatePlacementBar());
    // Starts in paste mode, which checks the paste radio button and disables the gap controls.
    SetPlacementMode(kPlacementPaste);
    // Matches the view's gap to the edit's initial "0.0" text.
    m_pView->SetPlacementGap(0.0f);
}

CChildFrame::~CChildFrame() {
    // The manager is detached from the panel before the panel and its children are destroyed.
    m_aui.UnInit();
}

ChildFrameSize CChildFrame::GetInitialSize() {
    // Sized from the first display only, whichever display the window appears on.
    return GetChildFrameSize(wxDisplay(0U).GetGeometry().GetWidth());
}

// ---- Bars

void CChildFrame::CreateToolBar() {
    m_pToolBar = new wxAuiToolBar(this, kToolBar, wxDefaultPosition, wxDefaultSize,
                                  wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    m_pToolBar->SetToolBitmapSize(kToolIconSize);
    for (const Tool& tool : kTools) {
        const wxString text = Utf8(tool.text);
        m_pToolBar->AddTool(tool.id, text, LoadToolIcon(tool.icon, tool.mark), text, tool.kind);
        m_pToolBar->SetToolLongHelp(tool.id, text);
    }
    // Only the light tool gets an arrow; its drop-down event is bound below.
    m_pToolBar->SetToolDropDown(cmd::kAddLight, true);
    // Realize lays out the tools after all of them have been added.
    m_pToolBar->Realize();

    for (const Tool& tool : kTools) {
        // Bound on the tool bar itself, so the tool events are caught where they start.
        m_pToolBar->Bind(wxEVT_TOOL, &CChildFrame::ForwardCommand, this, tool.id);
        // The tools show the state of the main frame's commands.
        m_pToolBar->Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) {
                // A fresh update event with the same id is put to the main frame, and only the
                // fields its handlers set are copied back. A command the frame does not update
                // leaves the tool as it is.
                wxUpdateUIEvent asked(event.GetId());
                asked.SetEventObject(this);
                SendToMainFrame(*this, asked);
                if (asked.GetSetEnabled()) {
                    event.Enable(asked.GetEnabled());
                }
                if (asked.GetSetChecked()) {
                    event.Check(asked.GetChecked());
                }
            },
            tool.id);
    }
    m_pToolBar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CChildFrame::OnLightDropDown, this,
                     cmd::kAddLight);
    for (const LightItem& item : kLightItems) {
        // The popup menu is shown from the tool bar, so its item events and update queries arrive
        // at the tool bar.
        m_pToolBar->Bind(wxEVT_MENU, &CChildFrame::OnLightItem, this, item.id);
        m_pToolBar->Bind(wxEVT_UPDATE_UI, &CChildFrame::OnUpdateLightItem, this, item.id);
    }
}

wxWindow* CChildFrame::CreateSettingsBar() {
    auto* bar = new wxPanel(this, kSettingsBar);
    bar->SetLabel(Utf8("3D控制工具列"));
    // The menu pops up from this button, so its item events reach the button first and are bound
    // there.
    auto* button = new wxBitmapButton(bar, kSettingsButton, LoadToolIcon("plan-settings"));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(button, 0, wxALL, 2);
    bar->SetSizer(sizer);
    button->Bind(wxEVT_BUTTON, &CChildFrame::OnSettingsButton, this);
    // The main frame opens its option sheet on the page chosen.
    for (int item : {kEditSettingsItem, kViewSettingsItem}) {
        button->Bind(wxEVT_MENU, &CChildFrame::ForwardCommand, this, item);
    }
    return bar;
}

wxWindow* CChildFrame::CreatePlacementBar() {
    auto* bar = new wxPanel(this, kPlacementBar);
    bar->SetLabel(Utf8("3D擺放工具列"));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const std::array<std::pair<int, const char*>, 3> modes = {
        {{kPasteButton, "貼上"}, {kStackButton, "堆疊"}, {kSnapButton, "靠攏"}}};
    for (const auto& [id, text] : modes) {
        // The first button starts the radio group and the other two join it, so checking one
        // unchecks the others.
        auto* radio = new wxRadioButton(bar, id, Utf8(text), wxDefaultPosition, wxDefaultSize,
                                        id == kPasteButton ? wxRB_GROUP : 0);
        sizer->Add(radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        bar->Bind(wxEVT_RADIOBUTTON, &CChildFrame::OnPlacementMode, this, id);
    }
    // The initial text matches the gap of 0.0 that the constructor sets on the view.
    m_pGapEdit = new wxTextCtrl(bar, kGapEdit, "0.0");
    // Wide enough for the widest expected text plus room for the border; -1 leaves the height to
    // the control.
    m_pGapEdit->SetInitialSize(wxSize(m_pGapEdit->GetTextExtent("-0000.0").x + 16, -1));
    // The spin only reports its steps; the edit holds the gap, which has
    // no bound. A step up adds a tenth.
    auto* spin = new CStepSpin(bar, kGapSpin, [this](int steps) { OnGapSpin(-steps); });
    m_pGapSpin = spin;
    sizer->Add(m_pGapEdit, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    sizer->Add(spin, 0, wxTOP | wxBOTTOM | wxRIGHT | wxALIGN_CENTER_VERTICAL, 2);
    bar->SetSizer(sizer);
    // The edit's text is parsed again on every change. ChangeValue in OnGapSpin raises no text
    // event, so a spin does not trigger this handler.
    bar->Bind(wxEVT_TEXT, &CChildFrame::OnGapText, this, kGapEdit);
    // A narrow 3D pane gives the bar less than its row needs. Its controls
    // keep their sizes and the bar's edge cuts them off: a spin button
    // squeezed below what GTK needs makes GTK complain on every layout.
    bar->Bind(wxEVT_SIZE, [bar](wxSizeEvent&) {
        if (wxSizer* row = bar->GetSizer()) {
            const wxSize needed = row->GetMinSize();
            const wxSize client = bar->GetClientSize();
            // Lays the row out at no less than its minimum in each direction. For example, a bar
            // 120 wide whose row needs 200 lays the row out 200 wide, and the bar clips it at 120.
            row->SetDimension(wxPoint(0, 0),
                              wxSize(std::max(client.x, needed.x), std::max(client.y, needed.y)));
        }
    });
    return bar;
}

// One row along the top: the settings bar, the tools beside it, then the
// placement bar.
void CChildFrame::DockBars(wxWindow* settingsBar, wxWindow* placementBar) {
    // The array's order is the left-to-right order: Position counts 0, 1 and 2 within row 0.
    const struct {
        wxWindow* bar;
        const char* name;
        const char* caption;
    } bars[] = {{settingsBar, "settings", "3D控制工具列"},
                {m_pToolBar, "tools", "3D視窗工具列"},
                {placementBar, "placement", "3D擺放工具列"}};
    int position = 0;
    for (const auto& bar : bars) {
        // Fit shrinks each bar to its contents, so the pane takes its best size from it.
        bar.bar->Fit();
        m_aui.AddPane(bar.bar, wxAuiPaneInfo()
                                   .Name(bar.name)
                                   .Caption(Utf8(bar.caption))
                                   .ToolbarPane()
                                   .Top()
                                   .Row(0)
                                   .Position(position++));
    }
    // One Update after all three panes are added applies the layout at once.
    m_aui.Update();
}

wxWindow* CChildFrame::GetBar(int barId) const {
    switch (barId) {
        case kToolBar:
            return m_pToolBar;
        case kSettingsBar:
        case kPlacementBar:
            // The two panel bars are found among the panel's descendants by their window ids; the
            // tool bar is kept in a member.
            return FindWindow(barId);
        default:
            return nullptr;
    }
}

bool CChildFrame::IsBarShown(int barId) {
    wxWindow* bar = GetBar(barId);
    // False for an unknown id as well as for a hidden bar.
    return bar != nullptr && m_aui.GetPane(bar).IsShown();
}

void CChildFrame::ShowBar(int barId, bool show) {
    if (wxWindow* bar = GetBar(barId)) {
        m_aui.GetPane(bar).Show(show);
        // The pane's new state only takes effect on Update.
        m_aui.Update();
    }
}

void CChildFrame::ShowBars(bool show) {
    for (int barId : {kSettingsBar, kToolBar, kPlacementBar}) {
        if (wxWindow* bar = GetBar(barId)) {
            m_aui.GetPane(bar).Show(show);
        }
    }
    // All three panes are changed first and then laid out in a single Update.
    m_aui.Update();
}

// ---- Tool bar

void CChildFrame::ForwardCommand(wxCommandEvent& event) {
    // A new menu event with the tool's id runs the main frame's menu handler as if the item had
    // been chosen from its menu.
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    SendToMainFrame(*this, command);
}

std::unique_ptr<wxMenu> CChildFrame::CreateLightMenu() {
    auto menu = std::make_unique<wxMenu>();
    for (const LightItem& item : kLightItems) {
        // Check items, so the update pass can mark the current kind.
        menu->AppendCheckItem(item.id, Utf8(item.text));
    }
    // Runs the update handlers through the tool bar, where OnUpdateLightItem is bound, so the
    // returned menu already has the view's current light type checked.
    menu->UpdateUI(m_pToolBar->GetEventHandler());
    return menu;
}

// The arrow opens the kinds of light under the tool; a click on the tool
// itself adds a light.
void CChildFrame::OnLightDropDown(wxAuiToolBarEvent& event) {
    if (!event.IsDropDownClicked()) {
        // Skip lets a click on the tool body go on to its other handlers.
        event.Skip();
        return;
    }
    std::unique_ptr<wxMenu> menu = CreateLightMenu();
    // PopupMenu returns only after the menu closes and its chosen item has been handled, so the
    // menu can be destroyed when this function returns.
    m_pToolBar->PopupMenu(menu.get(), m_pToolBar->GetToolRect(event.GetId()).GetBottomLeft());
}

void CChildFrame::OnLightItem(wxCommandEvent& event) {
    if (const LightItem* item = FindLightItem(event.GetId())) {
        // Only stores the kind of light on the view.
        m_pView->SetLightTypeToInsert(item->lightType);
    }
}

void CChildFrame::OnUpdateLightItem(wxUpdateUIEvent& event) {
    if (const LightItem* item = FindLightItem(event.GetId())) {
        // One item is checked when the view's type is 1, 2 or 3; none is checked for any other
        // type.
        event.Check(m_pView->GetLightTypeToInsert() == item->lightType);
    }
}

// ---- Settings bar

void CChildFrame::OnSettingsButton(wxCommandEvent& event) {
    // The menu pops up at the window that sent the event; a source that is no window does nothing.
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (button == nullptr) {
        return;
    }
    wxMenu menu;
    menu.Append(kEditSettingsItem, Utf8("3D編輯設定"));
    menu.Append(kViewSettingsItem, Utf8("3D檢視設定"));
    // Opens just below the button's bottom-left corner.
    button->PopupMenu(&menu, 0, button->GetSize().y);
}

// ---- Placement bar

void CChildFrame::SetPlacementMode(int mode) {
    // The view takes the mode first; the radio buttons and gap controls then follow it.
    m_pView->SetPlacementMode(mode);
    // Any mode other than stack or snap checks the paste button.
    const int checked = mode == kPlacementStack  ? kStackButton
                        : mode == kPlacementSnap ? kSnapButton
                                                 : kPasteButton;
    // SetValue raises no radio event, so this does not reenter OnPlacementMode.
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(checked))) {
        radio->SetValue(true);
    }
    // The gap controls are enabled only in snap mode.
    m_pGapEdit->Enable(IsPlacementGapEditable(mode));
    m_pGapSpin->Enable(IsPlacementGapEditable(mode));
}

void CChildFrame::OnPlacementMode(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kStackButton:
            SetPlacementMode(kPlacementStack);
            break;
        case kSnapButton:
            SetPlacementMode(kPlacementSnap);
            break;
        // Any other id, including the paste button, selects paste.
        default:
            SetPlacementMode(kPlacementPaste);
            break;
    }
}

void CChildFrame::OnGapText(wxCommandEvent&) {
    // Every change of the text sets the gap; text that is no number gives 0, so clearing the edit
    // sets a gap of 0.
    m_pView->SetPlacementGap(ParsePlacementGap(m_pGapEdit->GetValue().utf8_string()));
}

void CChildFrame::OnGapSpin(int delta) {
    // The step starts from the edit's current text rather than from the view's gap, so a typed
    // value is stepped from.
    const PlacementGapStep step = SpinPlacementGap(m_pGapEdit->GetValue().utf8_string(), delta);
    // ChangeValue writes the rounded text without firing OnGapText; the gap is then set once from
    // the same step.
    m_pGapEdit->ChangeValue(wxString::FromUTF8(step.text));
    m_pView->SetPlacementGap(step.gap);
}
