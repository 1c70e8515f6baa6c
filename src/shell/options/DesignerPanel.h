/*
 * Declares the panel bound to one CDesignerDlg by reference, so that page must outlive the panel;
 * the eight text-control pointers stay null until the constructor creates the controls.
 */
#pragma once

#include "shell/options/PropertyPageWnd.h"

class CDesignerDlg;
class wxTextCtrl;

// The designer page's window: the lines printed with 3D images.
class CDesignerPanel : public CPropertyPageWnd {
public:
    CDesignerPanel(wxWindow* parent, CDesignerDlg& page);

protected:
    void InitialisePage() override;
    bool ExchangeFromControls() override;

private:
    CDesignerDlg& m_page;
    wxTextCtrl* m_pCompany = nullptr;
    wxTextCtrl* m_pTelephone = nullptr;
    wxTextCtrl* m_pFax = nullptr;
    wxTextCtrl* m_pAddress = nullptr;
    wxTextCtrl* m_pHeader = nullptr;
    wxTextCtrl* m_pYear = nullptr;
    wxTextCtrl* m_pMonth = nullptr;
    wxTextCtrl* m_pDay = nullptr;
};
