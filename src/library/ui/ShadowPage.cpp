/*
 * Builds the shadow page's window: two light lists with move, select-all and refresh buttons, a
 * colour swatch, a depth edit with a spin button, a receiver checkbox, and apply-at-once and apply
 * controls. Nearly every action goes through Run. Run returns at once without rules or an object,
 * pushes the receiver checkbox into the rules, runs the step, then shows every value again. The
 * window holds only a pointer to the CModelAttr5 that CShadowPage owns. WindowDestroyed, also
 * called from the page's destructor, clears that pointer through Detach, so later events stop at
 * the null checks. Bind attaches the object and opens the rules, Reload follows outside changes,
 * and ShadowLightsChosen refills only the lists.
 */
#include "library/ui/ShadowPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <vector>

#include "library/ui/PageSpin.h"
#include "objects/ObjectTypeCodes.h"

namespace {

using Page = CShadowPage;

wxString Wide(const std::string& text) {
    return wxString::FromUTF8(text);
}

wxArrayString RowsOf(const std::vector<std::string>& rows) {
    wxArrayString strings;
    for (const std::string& row : rows) {
        strings.Add(Wide(row));
    }
    return strings;
}

// Returns the indices of the selected rows in list order, ready for the rules' move calls.
std::vector<int> SelectedRows(const wxListBox& list) {
    wxArrayInt selected;
    list.GetSelections(selected);
    return {selected.begin(), selected.end()};
}

// In these multiple-selection lists, SetSelection adds each row without clearing the others, so
// all rows end up selected.
void SelectAll(wxListBox& list) {
    for (unsigned int row = 0; row < list.GetCount(); ++row) {
        list.SetSelection(static_cast<int>(row));
    }
}

}  // namespace

class CShadowPageWindow : public wxPanel {
public:
    CShadowPageWindow(wxWindow* parent, CModelAttr5& rules);

    // Called when the page lets go of the window. From then on, every handler below stops at its
    // null check.
    void Detach() { m_rules = nullptr; }
    void ShowValues();
    // Only the two light lists, leaving an edit being typed alone.
    void ShowLists();
    // The object changed outside the page: shown again, with what the person
    // changed and has not applied yet.
    void FollowObject();

private:
    // The receiver checkbox is copied into the rules before each step, so the step sees its
    // current state. m_rules is tested again afterwards, so ShowValues runs only while the window
    // is still attached.
    template <class Step>
    void Run(Step step) {
        if (m_rules == nullptr || m_rules->GetObject() == nullptr) {
            return;
        }
        m_rules->SetReceiver(m_receiver->GetValue());
        step(*m_rules);
        if (m_rules != nullptr) {
            ShowValues();
        }
    }
    wxListBox* AddList(wxSizer* sizer, const char* label, int id, int selectAllId);

    // Not owned; it points into CShadowPage and is null after Detach.
    CModelAttr5* m_rules;
    wxListBox* m_others = nullptr;
    wxListBox* m_shadows = nullptr;
    wxTextCtrl* m_depth = nullptr;
    wxCheckBox* m_receiver = nullptr;
};

CShadowPageWindow::CShadowPageWindow(wxWindow* parent, CModelAttr5& rules)
    : wxPanel(parent), m_rules(&rules) {
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    m_others = AddList(lists, "未啟用", Page::kOtherListId, Page::kSelectAllOthersId);
    auto* moves = new wxBoxSizer(wxVERTICAL);
    moves->Add(new wxButton(this, Page::kMoveRightId, ">>"), 0, wxBOTTOM, 4);
    moves->Add(new wxButton(this, Page::kMoveLeftId, "<<"), 0, wxBOTTOM, 4);
    moves->Add(new wxButton(this, Page::kRefreshId, Wide("重新整理")));
    lists->Add(moves, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_shadows = AddList(lists, "啟用", Page::kShadowListId, Page::kSelectAllShadowsId);

    auto* shadow = new wxBoxSizer(wxHORIZONTAL);
    shadow->Add(new wxStaticText(this, wxID_ANY, Wide("顏色")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* swatch =
        new wxPanel(this, Page::kColourId, wxDefaultPosition, wxSize(48, 24), wxBORDER_SIMPLE);
    shadow->Add(swatch, 0, wxRIGHT, 12);
    shadow->Add(new wxStaticText(this, wxID_ANY, Wide("深度")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_depth = new wxTextCtrl(this, Page::kDepthId, {}, wxDefaultPosition, wxSize(60, -1));
    shadow->Add(m_depth);
    // Each spin click moves the depth by one step through the rules, +1 up and -1 down, and then
    // the values are shown again.
    AddPageSpin(this, shadow, Page::kDepthSpinId, [this](int direction) {
        Run([direction](CModelAttr5& r) { r.SpinDepth(direction); });
    });

    m_receiver = new wxCheckBox(this, Page::kReceiverId, Wide("陰影可顯示在本物件上"));
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxCheckBox(this, Page::kApplyAtOnceId, Wide("立即套用")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    bottom->Add(new wxButton(this, Page::kApplyId, Wide("套用")));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lists, 1, wxALL | wxEXPAND, 4);
    top->Add(shadow, 0, wxALL, 4);
    top->Add(m_receiver, 0, wxALL, 4);
    top->Add(bottom, 0, wxALL, 4);
    SetSizer(top);

    // Binds a button id to a step that runs through Run.
    const auto button = [this](int id, auto step) {
        Bind(
            wxEVT_BUTTON, [this, step](wxCommandEvent&) { Run(step); }, id);
    };
    button(Page::kMoveRightId,
           [this](CModelAttr5& r) { r.MoveToShadowLights(SelectedRows(*m_others)); });
    button(Page::kMoveLeftId,
           [this](CModelAttr5& r) { r.MoveToOtherLights(SelectedRows(*m_shadows)); });
    button(Page::kRefreshId, [](CModelAttr5& r) { r.FillLightLists(); });
    // The typed depth is copied into the rules before Apply, so Apply uses it even when the edit
    // never lost focus.
    button(Page::kApplyId, [this](CModelAttr5& r) {
        r.DepthText() = m_depth->GetValue().utf8_string();
        r.Apply();
    });
    // The select-all buttons only change list selection, so they bypass Run and leave the rules
    // untouched.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAll(*m_others); }, Page::kSelectAllOthersId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAll(*m_shadows); },
        Page::kSelectAllShadowsId);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent& event) {
            Run([&event](CModelAttr5& r) { r.SetApplyAtOnce(event.IsChecked()); });
        },
        Page::kApplyAtOnceId);
    // A double-click on the swatch runs the colour choice through the rules, and Run then repaints
    // the swatch from GetColour.
    swatch->Bind(wxEVT_LEFT_DCLICK,
                 [this](wxMouseEvent&) { Run([](CModelAttr5& r) { r.ChooseColour(); }); });
    // Skip keeps the default focus handling. Text that already equals the rules' depth commits
    // nothing.
    m_depth->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        const std::string typed = m_depth->GetValue().utf8_string();
        if (m_rules == nullptr || typed == m_rules->DepthText()) {
            return;
        }
        // The message must not run inside the focus change.
        CallAfter([this, typed] {
            // typed was captured by value because this runs after the handler returns. Run checks
            // again at that point that the window is still attached.
            Run([&typed](CModelAttr5& r) {
                r.DepthText() = typed;
                r.CommitDepth();
            });
        });
    });
    // Fills the controls from the rules, then selects the first unused light when there is one.
    ShowValues();
    if (m_others->GetCount() > 0) {
        m_others->SetSelection(0);
    }
}

// The list and its select-all button are parented to the static box. wxLB_EXTENDED allows
// selecting several rows with Shift and Ctrl.
wxListBox* CShadowPageWindow::AddList(wxSizer* sizer, const char* label, int id, int selectAllId) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, Wide(label));
    auto* list = new wxListBox(box->GetStaticBox(), id, wxDefaultPosition, wxSize(140, 140), 0,
                               nullptr, wxLB_EXTENDED);
    box->Add(list, 1, wxEXPAND | wxALL, 4);
    box->Add(new wxButton(box->GetStaticBox(), selectAllId, Wide("全選")), 0, wxALL, 4);
    sizer->Add(box, 1, wxEXPAND | wxALL, 4);
    return list;
}

// The receiver state and the typed depth are handed to the rules before FollowObject, so unapplied
// edits survive the update. The window is redrawn only when FollowObject returns true.
void CShadowPageWindow::FollowObject() {
    if (m_rules == nullptr || m_rules->GetObject() == nullptr) {
        return;
    }
    m_rules->SetReceiver(m_receiver->GetValue());
    m_rules->DepthText() = m_depth->GetValue().utf8_string();
    if (m_rules->FollowObject()) {
        ShowValues();
    }
}

// Each list is replaced only when its rows differ, because Set discards the current selection.
void CShadowPageWindow::ShowLists() {
    if (m_rules == nullptr) {
        return;
    }
    const wxArrayString others = RowsOf(m_rules->GetOtherRows());
    if (others != m_others->GetStrings()) {
        m_others->Set(others);
    }
    const wxArrayString shadows = RowsOf(m_rules->GetShadowRows());
    if (shadows != m_shadows->GetStrings()) {
        m_shadows->Set(shadows);
    }
}

// The depth edit is rewritten only when its text differs, and by ChangeValue, so no text event
// fires and the caret stays put while the person is typing.
void CShadowPageWindow::ShowValues() {
    if (m_rules == nullptr) {
        return;
    }
    ShowLists();
    if (m_depth->GetValue().utf8_string() != m_rules->DepthText()) {
        m_depth->ChangeValue(Wide(m_rules->DepthText()));
    }
    m_receiver->SetValue(m_rules->GetReceiver());
    // The apply-at-once checkbox is not kept as a member, so it is looked up by id.
    static_cast<wxCheckBox*>(FindWindow(Page::kApplyAtOnceId))->SetValue(m_rules->GetApplyAtOnce());
    // Clamps a 0–1 channel and truncates it to a byte: 0.5 gives 127, and 1.2 clamps to 1 and
    // gives 255.
    const auto byte = [](float channel) {
        return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    };
    const std::array<float, 3>& colour = m_rules->GetColour();
    FindWindow(Page::kColourId)
        ->SetBackgroundColour(wxColour(byte(colour[0]), byte(colour[1]), byte(colour[2])));
    Refresh();
}

CShadowPage::CShadowPage() = default;

// Detaches a window that is still alive, so it never points into the destroyed page's rules.
CShadowPage::~CShadowPage() {
    WindowDestroyed();
}

// Serves object types from kModelObjectType through kCeilingObjectType inclusive, except
// kLightObjectType.
bool CShadowPage::Serves(int objectType) const {
    return objectType >= kModelObjectType && objectType <= kCeilingObjectType &&
           objectType != kLightObjectType;
}

// The picked material is not used by this page.
void CShadowPage::Bind(CHousDoc& doc, C3DObject& object, int /*pickedMaterial*/) {
    m_rules.SetObject(&doc, &object);
    m_rules.Open();
}

void CShadowPage::Unbind() {
    // Leaves the window in place. Run and FollowObject then return early, because GetObject is
    // null.
    m_rules.SetObject(nullptr, nullptr);
}

// The window keeps a pointer to m_rules, which is why WindowDestroyed or the destructor must
// detach it.
wxWindow* CShadowPage::CreateWindow(wxWindow* book) {
    m_window = new CShadowPageWindow(book, m_rules);
    return m_window;
}

void CShadowPage::WindowDestroyed() {
    if (m_window != nullptr) {
        m_window->Detach();
        m_window = nullptr;
    }
}

void CShadowPage::Reload() {
    if (m_window != nullptr) {
        m_window->FollowObject();
    }
}

// Acts only while a window exists and an object is bound. Only the lists are refreshed, so a depth
// being typed is left alone.
void CShadowPage::ShadowLightsChosen() {
    if (m_window != nullptr && m_rules.GetObject() != nullptr) {
        m_rules.FillLightLists();
        m_window->ShowLists();
    }
}
