/*
 * Declares the video save panel and its check box id. m_dialog must outlive the panel.
 */
#pragma once

#include "shell/filedialogs/FileDialogExtrasPanel.h"

class CMediaSaveDlg;
class wxCheckBox;

// The video save dialog's box "Xvid壓縮".
class CMediaSavePanel : public CFileDialogExtrasPanel {
public:
    static constexpr int kXvidCheckId = 1019;

    CMediaSavePanel(wxWindow* parent, CMediaSaveDlg& dialog);

protected:
    void ShowModel() override;

private:
    CMediaSaveDlg& m_dialog;
    wxCheckBox* m_pCheck;
};
