#pragma once

#include "shell/filedialogs/FileDialogExtrasPanel.h"

class C2DLoadDlg;
class CFileDialogPreview;

// The plan-symbol dialog's preview of the picked DXF symbol.
class C2DLoadPanel : public CFileDialogExtrasPanel {
public:
    static constexpr int kPreviewId = 1306;

    C2DLoadPanel(wxWindow* parent, C2DLoadDlg& dialog);

protected:
    void ShowModel() override;

private:
    C2DLoadDlg& m_dialog;
    CFileDialogPreview* m_pPreview;
};
