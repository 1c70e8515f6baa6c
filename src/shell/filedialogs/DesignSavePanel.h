/*
 * Declares the save dialog's panel and the ids of its check box and group choice. m_dialog must
 * outlive the panel.
 */
#pragma once

#include "shell/filedialogs/FileDialogExtrasPanel.h"

class CDesignSaveDlg;
class wxCheckBox;
class wxChoice;

// The save dialog's show group choice.
class CDesignSavePanel : public CFileDialogExtrasPanel {
public:
    static constexpr int kCheckId = 1200;
    static constexpr int kGroupComboId = 1318;

    CDesignSavePanel(wxWindow* parent, CDesignSaveDlg& dialog);

protected:
    void ShowModel() override;

private:
    CDesignSaveDlg& m_dialog;
    wxCheckBox* m_pCheck;
    wxChoice* m_pGroups;
};
