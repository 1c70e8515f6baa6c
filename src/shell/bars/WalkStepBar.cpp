/*
 * Builds the walk-step bar's widgets and passes their events to CWalkStepRules together with the
 * current document. Choosing a speed, F7's cycle and leaving the step edit each call into the
 * rules, and ShowTexts then writes the step and turn texts the rules return. While the step is
 * typed, the turn follows each keystroke without touching the document. The four toggle buttons
 * forward their ids to the top-level frame as menu commands, and SetSwitchBitmap lets the caller
 * show each switch's state. Every handler that needs the document does nothing while the accessor
 * yields null.
 */
#include "shell/bars/WalkStepBar.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <utility>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "platform/desktop/ToolIcon.h"
#include "shell/menus/CommandIds.h"
#include "shell/menus/HighCommandIds.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

struct SwitchIcon {
    int bitmapId;
    const char* name;
    ToolIconMark mark;
};

// Maps each switch bitmap number to an icon name and mark. Each switch has an on entry with no
// mark and an off entry with the Off mark.
constexpr SwitchIcon kSwitchIcons[] = {
    {240, "show-reflection", ToolIconMark::None}, {243, "show-reflection", ToolIconMark::Off},
    {246, "show-shadow", ToolIconMark::None},     {248, "show-shadow", ToolIconMark::Off},
    {595, "show-textures", ToolIconMark::None},   {596, "show-textures", ToolIconMark::Off},
    {570, "hardware-accel", ToolIconMark::None},  {571, "hardware-accel", ToolIconMark::Off},
};

}  // namespace

CWalkStepBar::CWalkStepBar(wxWindow* parent, std::function<CHousDoc*()> document)
    : wxPanel(parent, kBarId), m_document(std::move(document)) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // FromDIP scales the 4-pixel gap with the display's DPI, so the spacing looks the same on
    // high-resolution screens.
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
    // Selecting kNormal relies on the sorted list putting the normal entry at index 0, which is
    // the index the rules use for it.
    m_pSpeedCombo->SetSelection(CWalkStepRules::kNormal);
    sizer->Add(m_pSpeedCombo, 0, wxALIGN_CENTER_VERTICAL);

    // The edits start from the normal preset, with the turn edit at half of it: 30 for the step
    // and 15 for the turn, both formatted by FormatNumberText.
    const double step = m_rules.GetPreset(CWalkStepRules::kNormal);
    const wxSize editSize(FromDIP(50), -1);
    m_pStep = new wxTextCtrl(this, kStepEdit, wxString::FromUTF8(FormatNumberText(step)),
                             wxDefaultPosition, editSize);
    sizer->Add(m_pStep, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    addLabel("轉動");
    // The turn follows the step; it is not typed.
    m_pTurn = new wxTextCtrl(this, kTurnEdit, wxString::FromUTF8(FormatNumberText(step / 2)),
                             wxDefaultPosition, editSize, wxTE_READONLY);
    sizer->Add(m_pTurn, 0, wxALIGN_CENTER_VERTICAL);
    addLabel("度");

    const struct {
        int id;
        const char* text;
        const char* icon;
    } toggles[] = {{cmd::kShowReflection, "顯示反射", "show-reflection"},
                   {cmd::kShowShadow, "顯示陰影", "show-shadow"},
                   {cmd::kShowTextures, "顯示貼圖", "show-textures"},
                   {cmd::kHardwareAccel, "顯示硬體加速", "hardware-accel"}};
    CAllowHighCommandIds highIds;
    for (const auto& toggle : toggles) {
        auto* button = new wxBitmapToggleButton(this, toggle.id, LoadToolIcon(toggle.icon));
        button->SetToolTip(Utf8(toggle.text));
        sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
        // Bound on the panel by id, so each toggle's click reaches OnSwitchButton with the
        // toggle's command id as the event id.
        Bind(wxEVT_TOGGLEBUTTON, &CWalkStepBar::OnSwitchButton, this, toggle.id);
    }
    auto* apply = new wxButton(this, kApplyButton, Utf8("確定"), wxDefaultPosition, wxDefaultSize,
                               wxBU_EXACTFIT);
    sizer->Add(apply, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
    // SetSizerAndFit sizes the panel to its children, so the bar takes no more room than its
    // single row needs.
    SetSizerAndFit(sizer);

    m_pSpeedCombo->Bind(wxEVT_CHOICE, &CWalkStepBar::OnSpeedChosen, this);
    m_pStep->Bind(wxEVT_TEXT, &CWalkStepBar::OnStepTyped, this);
    // Checking waits until the focus leaves rather than running on each keystroke, so partial
    // input such as an empty edit is not refused mid-typing.
    m_pStep->Bind(wxEVT_KILL_FOCUS, &CWalkStepBar::OnStepLeft, this);
    // Leaving the step edit for the 3D view takes the typed step.
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Focus3DView(); });
}

void CWalkStepBar::CycleSpeed() {
    if (CHousDoc* doc = m_document()) {
        ShowTexts(m_rules.CycleSpeed(*doc));
        // SetSelection raises no choice event, so OnSpeedChosen does not run again and the focus
        // stays where it was.
        m_pSpeedCombo->SetSelection(m_rules.GetSpeed());
    }
}

void CWalkStepBar::OnSpeedChosen(wxCommandEvent&) {
    if (CHousDoc* doc = m_document()) {
        // GetSelection can return wxNOT_FOUND. SelectSpeed then keeps the current speed and only
        // reapplies its preset.
        ShowTexts(m_rules.SelectSpeed(m_pSpeedCombo->GetSelection(), *doc));
        Focus3DView();
    }
}

void CWalkStepBar::OnStepTyped(wxCommandEvent&) {
    // ChangeValue, unlike SetValue, raises no text event, so writing the turn edit never re-enters
    // a handler.
    m_pTurn->ChangeValue(
        wxString::FromUTF8(CWalkStepRules::TurnTextWhileTyping(m_pStep->GetValue().utf8_string())));
}

void CWalkStepBar::OnStepLeft(wxFocusEvent& event) {
    // Skip lets the default focus handling run even when the step is refused.
    event.Skip();
    wxWindow* top = wxGetTopLevelParent(this);
    CHousDoc* doc = m_document();
    // The edit also loses focus while the frame is being torn down; the commit and any message are
    // skipped then.
    if (doc == nullptr || top == nullptr || top->IsBeingDeleted()) {
        return;
    }
    const CWalkStepRules::Commit commit =
        m_rules.CommitStepText(m_pStep->GetValue().utf8_string(), *doc);
    ShowTexts(commit.texts);
    if (commit.accepted) {
        return;
    }
    // The message waits until the focus has settled, then the edit takes
    // the focus back for another try.
    CallAfter([this, message = commit.message] {
        ShowMessage(message, PromptButtons::Ok, PromptIcon::Warning);
        m_pStep->SetFocus();
        m_pStep->SelectAll();
        m_pStep->ShowPosition(0);
    });
}

void CWalkStepBar::ShowTexts(const CWalkStepRules::Texts& texts) {
    // The step edit is written only when the text differs. An accepted step comes back exactly as
    // typed, so the edit and its caret stay untouched.
    if (m_pStep->GetValue().utf8_string() != texts.step) {
        m_pStep->ChangeValue(wxString::FromUTF8(texts.step));
    }
    m_pTurn->ChangeValue(wxString::FromUTF8(texts.turn));
}

void CWalkStepBar::Focus3DView() {
    CHousDoc* doc = m_document();
    // The 3D view is reached through the document and cast to a window. With no document, or a
    // view that is not a window, the focus stays where it is.
    if (auto* view = doc != nullptr ? dynamic_cast<wxWindow*>(doc->Get3DView()) : nullptr) {
        view->SetFocus();
    }
}

void CWalkStepBar::SetSwitchBitmap(int command, int bitmapId) {
    auto* button = dynamic_cast<wxBitmapToggleButton*>(FindWindow(command));
    if (button == nullptr) {
        return;
    }
    // There is no break, so every entry with this number is applied. A number missing from the
    // table leaves the bitmap unchanged.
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
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    // ProcessEvent runs the frame's handler before this handler returns, so the switch has changed
    // by the time the click is done.
    frame->GetEventHandler()->ProcessEvent(command);
}
