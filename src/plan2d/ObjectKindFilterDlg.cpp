/*
 * Shows a dialog with one check box per entry of CObjectKindFilter::GetKinds plus an all box, and
 * keeps every tick in the shared filter rather than in the boxes. Each handler writes its change
 * into the filter, then ShowTicks reads every tick back, so the boxes always show the filter's
 * state.
 */
#include "plan2d/ObjectKindFilterDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

CObjectKindFilterDlg::CObjectKindFilterDlg(CObjectKindFilter& filter, wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("請選擇物件種類")), m_filter(filter) {
    auto* grid = new wxGridSizer(2, 6, 16);
    const auto& kinds = CObjectKindFilter::GetKinds();
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        m_kinds[kind] =
            new wxCheckBox(this, kinds[kind].controlId, wxString::FromUTF8(kinds[kind].label));
        // A kind the filter reports as not enabled gets a greyed-out box, but its tick still comes
        // from the filter.
        m_kinds[kind]->Enable(filter.IsEnabled(kind));
        // The lambda captures the loop index by value, so each box reports its own kind to OnKind.
        m_kinds[kind]->Bind(wxEVT_CHECKBOX,
                            [this, kind](wxCommandEvent& event) { OnKind(event, kind); });
        grid->Add(m_kinds[kind]);
    }
    m_pAll = new wxCheckBox(this, kAllId, wxString::FromUTF8("全選"));
    m_pAll->Bind(wxEVT_CHECKBOX, &CObjectKindFilterDlg::OnAll, this);

    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 10);
    sizer->Add(m_pAll, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
    ok->SetDefault();
    ShowTicks();
    CentreOnParent();
}

void CObjectKindFilterDlg::OnAll(wxCommandEvent&) {
    m_filter.SetAll(m_pAll->GetValue());
    ShowTicks();
}

void CObjectKindFilterDlg::OnKind(wxCommandEvent&, std::size_t kind) {
    m_filter.SetTicked(kind, m_kinds[kind]->GetValue());
    ShowTicks();
}

void CObjectKindFilterDlg::ShowTicks() {
    for (std::size_t kind = 0; kind < m_kinds.size(); ++kind) {
        m_kinds[kind]->SetValue(m_filter.IsTicked(kind));
    }
    m_pAll->SetValue(m_filter.IsAllTicked());
}
