#pragma once

#include <wx/dialog.h>

#include "shell/dialogs/SizeEdits.h"

class C3DWindowSizeRules;

// "3D設定視窗寬高像素": sets the 3D view to an exact client size.
class C3DWindowSizeDlg : public wxDialog {
public:
    static constexpr int kApplyId = 1016;

    C3DWindowSizeDlg(C3DWindowSizeRules& rules, wxWindow* parent);

private:
    bool Apply();

    C3DWindowSizeRules& m_rules;
    CSizeEdits m_edits;
};
