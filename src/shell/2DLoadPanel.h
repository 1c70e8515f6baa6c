#pragma once

#include "shell/FileDialogExtrasPanel.h"

class C2DLoadDlg;

// The plan-symbol dialog's preview of the picked DXF symbol.
class C2DLoadPanel : public CFileDialogExtrasPanel {
public:
    static constexpr int kPreviewId = 1306;

    C2DLoadPanel(wxWindow* parent, C2DLoadDlg& dialog);

protected:
    void ShowModel() override;

private:
    void OnPreviewPaint(wxPaintEvent& event);

    C2DLoadDlg& m_dialog;
    wxWindow* m_pPreview;
};
