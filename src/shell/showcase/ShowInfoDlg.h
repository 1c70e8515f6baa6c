/*
 * Declares the dialog editing a design's show name, designer and introduction, with the ids of its
 * three edits.
 */
#pragma once

#include <wx/dialog.h>

struct ShowInfoRequest;
class wxTextCtrl;

// "資訊編輯": a design's show name, designer and introduction.
class CShowInfoDlg : public wxDialog {
public:
    static constexpr int kShowNameId = 1230;
    static constexpr int kDesignerId = 1231;
    static constexpr int kIntroId = 1232;

    CShowInfoDlg(ShowInfoRequest& request, wxWindow* parent);

private:
    void OnOk(wxCommandEvent& event);

    // Held by reference: the request must outlive the dialog.
    ShowInfoRequest& m_request;
    wxTextCtrl* m_pShowName = nullptr;
    wxTextCtrl* m_pDesigner = nullptr;
    wxTextCtrl* m_pIntro = nullptr;
};
