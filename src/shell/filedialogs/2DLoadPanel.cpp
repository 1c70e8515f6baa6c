/*
 * Builds the symbol dialog's preview: a fixed-size drawing area in a labelled box. Painting and
 * resizing are handed to the C2DLoadDlg rules. ShowModel only repaints, so what the rules hold is
 * seen through their own drawing.
 */
#include "shell/filedialogs/2DLoadPanel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "document/2DLoadDlg.h"
#include "shell/filedialogs/FileDialogPreview.h"

namespace {

constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 260;

}  // namespace

C2DLoadPanel::C2DLoadPanel(wxWindow* parent, C2DLoadDlg& dialog)
    : CFileDialogExtrasPanel(parent, dialog), m_dialog(dialog) {
    auto* box =
        new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(C2DLoadDlg::kPreviewLabel));
    m_pPreview = new CFileDialogPreview(
        *box, kPreviewId, wxSize(kPreviewWidth, kPreviewHeight),
        [this](draw::DrawContext& dc) { m_dialog.OnPaint(dc); },
        [this](const draw::Rect& area) { m_dialog.OnSize(area); });
    SetSizerAndFit(box);
    // The rules get the preview's client rectangle after the sizer has fitted the panel.
    m_dialog.OnInitDone(m_pPreview->GetArea());
}

void C2DLoadPanel::ShowModel() {
    // Passing false skips erasing the background; the back-buffered paint covers the whole area.
    m_pPreview->Refresh(false);
}
