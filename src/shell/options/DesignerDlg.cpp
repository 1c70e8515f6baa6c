/*
 * Moves the designer lines between the document settings and the page values. Cancel resets only
 * the page values, because nothing reaches the settings before StoreToDocument.
 */
#include "shell/options/DesignerDlg.h"

#include "document/HousDoc.h"

void CDesignerDlg::LoadFromDocument() {
    const HousSettings& s = m_doc.Settings();
    // The brace order follows Values: company, telephone, fax, address, headInfo.
    m_values = {s.company, s.telephone, s.fax, s.address, s.headInfo};
}

void CDesignerDlg::KeepOpeningValues() {
    m_opening = m_values;
}

void CDesignerDlg::StoreToDocument() {
    HousSettings& s = m_doc.Settings();
    s.company = m_values.company;
    s.telephone = m_values.telephone;
    s.fax = m_values.fax;
    s.address = m_values.address;
    s.headInfo = m_values.headInfo;
}

void CDesignerDlg::RestoreOpeningValues() {
    m_values = m_opening;
}

const std::string& CDesignerDlg::GetYear() const {
    return m_doc.GetYear();
}

const std::string& CDesignerDlg::GetMonth() const {
    return m_doc.GetMonth();
}

const std::string& CDesignerDlg::GetDay() const {
    return m_doc.GetDay();
}
