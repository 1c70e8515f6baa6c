/*
 * Builds the walk-step bar: a speed choice, step and turn edits with their labels, four bitmap
 * toggle buttons for the 3D display switches, and an apply button. The speed, edit and apply
 * controls are created disabled. A toggle press is re-sent to the top-level frame as a menu
 * command with the same id. The frame reports the switch state back through SetSwitchBitmap, which
 * swaps a button's icon by bitmap number.
 */
#include "shell/WalkStepBar.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "foundation/TextFormat.h"
#include "platform/desktop/ToolIcon.h"
#include "shell/CommandIds.h"
#include "shell/HighCommandIds.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

struct SwitchIcon {
    int bitmapId;
    const char* name;
    ToolIconMark mark;
};

// Each switch has two bitmap numbers; the second of each pair draws the same icon with the Off
// mark.
constexpr SwitchIcon kSwitchIcons[] = {
    {240, "show-reflection", ToolIconMark::None}, {243, "show-reflection", ToolIconMark::Off},
    {246, "show-shadow", ToolIconMark::None},     {248, "show-shadow", ToolIconMark::Off},
    {595, "show-textures", ToolIconMark::None},   {596, "show-textures", ToolIconMark::Off},
    {570, "hardware-accel", ToolIconMark::None},  {571, "hardware-accel", ToolIconMark::Off},
};

}  // namespace

CWalkStepBar::CWalkStepBar(wxWindow* parent, double normalStep) : wxPanel(parent, 140) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The gap is given in DIPs, so it scales with the display's density.
    const int gap = FromDIP(4);
    auto addLabel = [&](const char* text) {
        sizer->Add(new wxStaticText(this, wxID_ANY, Utf8(text)), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
    };

    addLabel("瀏覽步伐");
    // A sorted list: "一般" comes first.
    const wxString speeds[] = {Utf8("快速"), Utf8("一般"), Utf8("慢速")};
    m_pSpeedCombo =
        new wxChoice(this, kSpeedCombo, wxDefaultPosition, wxDefaultSize, 3, speeds, wxCB_SORT);
    // The index counts in sorted order, not in the order of speeds[].
    m_pSpeedCombo->SetSelection(0);
    sizer->Add(m_pSpeedCombo, 0, wxALIGN_CENTER_VERTICAL);

    // A height of -1 leaves the edits at the default height.
    const wxSize editSize(FromDIP(50), -1);
    sizer->Add(new wxTextCtrl(this, kStepEdit, wxString::FromUTF8(FormatNumberText(normalStep)),
                              wxDefaultPosition, editSize),
               0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    addLabel("轉動");
    // The turn edit starts at half the step: a normal step of 10 shows 5.
    sizer->Add(new wxTextCtrl(this, kTurnEdit, wxString::FromUTF8(FormatNumberText(normalStep / 2)),
                              wxDefaultPosition, editSize),
               0, wxALIGN_CENTER_VERTICAL);
    addLabel("度");

    const struct {
        int id;
        const char* text;
        const char* icon;
    } toggles[] = {{cmd::kShowReflection, "顯示反射", "show-reflection"},
                   {cmd::kShowShadow, "顯示陰影", "show-shadow"},
                   {cmd::kShowTextures, "顯示貼圖", "show-textures"},
                   {cmd::kHardwareAccel, "顯示硬體加速", "hardware-accel"}};
    // This object is held while the toggle buttons carrying the frame's command ids are created.
    CAllowHighCommandIds highIds;
    for (const auto& toggle : toggles) {
        auto* button = new wxBitmapToggleButton(this, toggle.id, LoadToolIcon(toggle.icon));
        button->SetToolTip(Utf8(toggle.text));
        sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
        // The handler is bound per id, so only these four buttons reach OnSwitchButton.
        Bind(wxEVT_TOGGLEBUTTON, &CWalkStepBar::OnSwitchButton, this, toggle.id);
    }
    sizer->Add(new wxButton(this, kApplyButton, Utf8("確定"), wxDefaultPosition, wxDefaultSize,
                            wxBU_EXACTFIT),
               0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
    // The bar's walk settings do not reach the keyboard walk yet; until they
    // do they are shown as they are and cannot be changed.
    for (int id : {kSpeedCombo, kStepEdit, kTurnEdit, kApplyButton}) {
        // Each of these ids was created just above, so FindWindow finds a child for every one of
        // them.
        FindWindow(id)->Disable();
    }
    SetSizerAndFit(sizer);
}

void CWalkStepBar::SetSwitchBitmap(int command, int bitmapId) {
    // wxDynamicCast yields null for an id that is not one of the toggle buttons, so an unknown
    // command is ignored.
    auto* button = wxDynamicCast(FindWindow(command), wxBitmapToggleButton);
    if (button == nullptr) {
        return;
    }
    // An unlisted bitmap number leaves the icon unchanged; 248, for example, loads show-shadow
    // with the Off mark.
    for (const SwitchIcon& icon : kSwitchIcons) {
        if (icon.bitmapId == bitmapId) {
            button->SetBitmapLabel(LoadToolIcon(icon.name, icon.mark));
        }
    }
}

// The button's own pressed state follows the switch at the next update of
// the frame's commands.
void CWalkStepBar::OnSwitchButton(wxCommandEvent& event) {
    wxWindow* frame = wxGetTopLevelParent(this);
    if (frame == nullptr) {
        return;
    }
    // The event keeps the toggle's id, so the frame's menu handler for that command runs, and
    // ProcessEvent runs it at once rather than queuing it.
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    frame->GetEventHandler()->ProcessEvent(command);
}
