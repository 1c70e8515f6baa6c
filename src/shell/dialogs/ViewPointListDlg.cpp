/*
 * Lists the point names kept by CViewPointListRules and turns each button into a call on those
 * rules, followed by Refill, which rebuilds the list from them. The rules own the selection: a
 * click passes the list's index to Select, and Refill copies the rules' selection back into the
 * list. A table pairs each button id and caption with a rules member, so one loop builds those
 * buttons and Run calls the chosen member. "離開" is the escape id and ends the dialog with
 * wxID_CANCEL.
 */
#include "shell/dialogs/ViewPointListDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "shell/dialogs/ViewPointListRules.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CViewPointListDlg::CViewPointListDlg(CViewPointListRules& rules, wxWindow* parent)
    : wxDialog(parent, kDialogId, Utf8("檢視定位點")), m_rules(rules) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, Utf8("定位點"));
    // The list is a child of the group's static box and is sized in DIPs; wxLB_NEEDED_SB shows a
    // scroll bar only when the names overflow.
    m_pList =
        new wxListBox(group->GetStaticBox(), kListId, wxDefaultPosition,
                      wxSize(FromDIP(200), FromDIP(220)), 0, nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
    group->Add(m_pList, 1, wxEXPAND | wxALL, 6);

    const struct {
        int id;
        const char* text;
        void (CViewPointListRules::*change)();
    } buttons[] = {{kRenameId, "變更名稱", &CViewPointListRules::Rename},
                   {kDeleteId, "刪除", &CViewPointListRules::Delete},
                   {kUpId, "上移", &CViewPointListRules::MoveUp},
                   {kDownId, "下移", &CViewPointListRules::MoveDown},
                   {kDeleteAllId, "刪除全部", &CViewPointListRules::DeleteAll}};
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* view = new wxButton(this, kViewId, Utf8("檢視"));
    // kViewId is wxID_OK, but this handler does not Skip, so the dialog's default OK handling,
    // which would close it, never runs.
    view->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnView(); });
    column->Add(view, 0, wxEXPAND | wxBOTTOM, 6);
    for (const auto& button : buttons) {
        auto* control = new wxButton(this, button.id, Utf8(button.text));
        control->Bind(wxEVT_BUTTON,
                      [this, change = button.change](wxCommandEvent&) { Run(change); });
        column->Add(control, 0, wxEXPAND | wxBOTTOM, 6);
    }
    column->AddStretchSpacer();
    column->Add(new wxButton(this, kLeaveId, Utf8("離開")), 0, wxEXPAND);
    // Esc and the window's close act as "離開".
    SetEscapeId(kLeaveId);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 10);
    sizer->Add(column, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);

    m_pList->Bind(wxEVT_LISTBOX,
                  [this](wxCommandEvent&) { m_rules.Select(m_pList->GetSelection()); });
    m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        m_rules.Select(m_pList->GetSelection());
        OnView();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, kLeaveId);
    // Fills the list and sets which buttons are enabled before the dialog is first shown.
    Refill();
    CentreOnParent();
}

void CViewPointListDlg::OnView() {
    Run(&CViewPointListRules::View);
}

void CViewPointListDlg::Run(void (CViewPointListRules::*change)()) {
    (m_rules.*change)();
    Refill();
}

void CViewPointListDlg::Refill() {
    wxArrayString names;
    for (const std::string& name : m_rules.GetNames()) {
        names.Add(wxString::FromUTF8(name));
    }
    m_pList->Set(names);
    // A selection of -1 means nothing is selected, so the list keeps no selection.
    if (m_rules.GetSelection() >= 0) {
        m_pList->SetSelection(m_rules.GetSelection());
    }
    // These need at least one entry; kViewId is among them, so "檢視" is disabled on an empty list.
    for (int id : {kRenameId, kDeleteId, kDeleteAllId, kViewId}) {
        FindWindow(id)->Enable(m_rules.HasEntries());
    }
    for (int id : {kUpId, kDownId}) {
        FindWindow(id)->Enable(m_rules.CanMove());
    }
    // With no entries every button but "離開" is disabled, so focus goes there.
    if (!m_rules.HasEntries()) {
        FindWindow(kLeaveId)->SetFocus();
    }
}
