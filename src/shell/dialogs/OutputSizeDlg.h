#pragma once

#include <wx/dialog.h>

#include "shell/dialogs/SizeEdits.h"

class COutputSizeRules;

// "輪出影像大小": the pixel size of an output picture or video.
class COutputSizeDlg : public wxDialog {
public:
    static constexpr int kApplyId = 1016;
    static constexpr int kViewSizeId = 1507;

    COutputSizeDlg(COutputSizeRules& rules, wxWindow* parent);

private:
    void OnViewSize(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    COutputSizeRules& m_rules;
    CSizeEdits m_edits;
};
