/*
 * Declares the open dialog's panel and the window ids of its preview, info list and info check
 * box. The panel keeps a reference to its CDesignOpenDlg rules, which must outlive it.
 */
#pragma once

#include "shell/filedialogs/FileDialogExtrasPanel.h"

class CDesignOpenDlg;
class CFileDialogPreview;
class wxCheckBox;
class wxListBox;

// The open dialog's design preview and information list.
class CDesignOpenPanel : public CFileDialogExtrasPanel {
public:
    static constexpr int kInfoListId = 1236;
    static constexpr int kPreviewId = 1237;
    static constexpr int kInfoCheckId = 1238;

    CDesignOpenPanel(wxWindow* parent, CDesignOpenDlg& dialog);

protected:
    void ShowModel() override;

private:
    CDesignOpenDlg& m_dialog;
    CFileDialogPreview* m_pPreview;
    wxCheckBox* m_pInfoCheck;
    wxListBox* m_pInfoList;
};
