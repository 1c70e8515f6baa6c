/*
 * Shows and edits the company, telephone, fax, address and page-header lines kept in a
 * CDesignerDlg, plus that page's date in three read-only boxes. The constructor builds the
 * controls and groups them. InitialisePage copies the page's values into the controls, and
 * ExchangeFromControls copies the five editable lines back, so the page object is the one store
 * used in both directions.
 */
#include "shell/options/DesignerPanel.h"

#include "shell/options/DesignerDlg.h"
#include "shell/options/OptionPanelParts.h"

using namespace option_panel;

CDesignerPanel::CDesignerPanel(wxWindow* parent, CDesignerDlg& page)
    : CPropertyPageWnd(parent), m_page(page) {
    m_pCompany = Edit(this, 1112, 260);
    m_pTelephone = Edit(this, 1114, 160);
    m_pFax = Edit(this, 1115, 160);
    m_pAddress = Edit(this, 1116, 260);
    m_pHeader = Edit(this, 1117, 260);
    // The year, month and day boxes are read-only: they only display the page's date, and nothing
    // here reads them back.
    m_pYear =
        new wxTextCtrl(this, 1120, wxString(), wxDefaultPosition, wxSize(50, -1), wxTE_READONLY);
    m_pMonth =
        new wxTextCtrl(this, 1118, wxString(), wxDefaultPosition, wxSize(36, -1), wxTE_READONLY);
    m_pDay =
        new wxTextCtrl(this, 1119, wxString(), wxDefaultPosition, wxSize(36, -1), wxTE_READONLY);

    auto* lines = Group(this, "3D直接列印出圖使用");
    lines->Add(Row(this, "公司名", m_pCompany), 0, wxALL, 4);
    lines->Add(Row(this, "電話號碼", m_pTelephone), 0, wxALL, 4);
    lines->Add(Row(this, "傳真號碼", m_pFax), 0, wxALL, 4);
    lines->Add(Row(this, "住    址", m_pAddress), 0, wxALL, 4);
    auto* header = Group(this, "頁首");
    header->Add(m_pHeader, 0, wxALL, 4);
    auto* date = Group(this, "日期");
    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    dateRow->Add(m_pYear, 0, wxRIGHT, 4);
    dateRow->Add(m_pMonth, 0, wxRIGHT, 4);
    dateRow->Add(m_pDay);
    date->Add(dateRow, 0, wxALL, 4);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(lines, 0, wxEXPAND | wxALL, 6);
    sizer->Add(header, 0, wxEXPAND | wxALL, 6);
    sizer->Add(date, 0, wxEXPAND | wxALL, 6);
    SetSizer(sizer);
}

void CDesignerPanel::InitialisePage() {
    const CDesignerDlg::Values& values = m_page.GetValues();
    // ChangeValue fills the edits without raising text-change events.
    m_pCompany->ChangeValue(Utf8(values.company));
    m_pTelephone->ChangeValue(Utf8(values.telephone));
    m_pFax->ChangeValue(Utf8(values.fax));
    m_pAddress->ChangeValue(Utf8(values.address));
    m_pHeader->ChangeValue(Utf8(values.headInfo));
    m_pYear->ChangeValue(Utf8(m_page.GetYear()));
    m_pMonth->ChangeValue(Utf8(m_page.GetMonth()));
    m_pDay->ChangeValue(Utf8(m_page.GetDay()));
}

bool CDesignerPanel::ExchangeFromControls() {
    // Writes straight into the page's Values by reference. The date is left alone, and the
    // exchange cannot fail, so it always returns true.
    CDesignerDlg::Values& values = m_page.GetValues();
    values.company = TextOf(m_pCompany);
    values.telephone = TextOf(m_pTelephone);
    values.fax = TextOf(m_pFax);
    values.address = TextOf(m_pAddress);
    values.headInfo = TextOf(m_pHeader);
    return true;
}
