#pragma once

#include <wx/dialog.h>

#include "shell/dialogs/ArrayCopyRules.h"

class wxButton;

// "陣列複製": the offsets move the pasted copy at once as a preview; OK
// makes the further copies and Cancel takes the copy away again.
class CArrayCopyDlg : public wxDialog {
public:
    static constexpr int kRightId = 1104;
    static constexpr int kUpId = 1205;
    static constexpr int kForwardId = 1357;
    static constexpr int kRightSpinId = 1111;
    static constexpr int kUpSpinId = 1109;
    static constexpr int kForwardSpinId = 1110;
    static constexpr int kCountId = 1362;
    static constexpr int kCountSpinId = 1349;
    static constexpr int kCopyMirrorId = 1363;
    static constexpr int kCopyShadowId = 1353;
    static constexpr int kApplyId = 1017;

    CArrayCopyDlg(CArrayCopyRules& rules, wxWindow* parent);

private:
    using Offset = CArrayCopyRules::Offset;

    void AddOffsetRow(wxSizer& grid, const char* label, Offset which, int editId, int spinId);
    // A spin stepped the edit: the data is taken and, for an offset, the
    // copy shown where it now stands.
    void OnSpin(int editId, bool offset, int steps);
    void OnApply();
    void OnOK();
    void OnCancel();

    CArrayCopyRules& m_rules;
    wxButton* m_pApply = nullptr;
};
