/*
 * Shows the plan-symbol dialog's preview in a panel of the file dialog. The panel passes the
 * preview's size to C2DLoadDlg at start and on each resize. On each paint, the dialog draws into
 * an offscreen image the size of the preview, which is then copied to the window.
 */
#include "shell/2DLoadPanel.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "document/2DLoadDlg.h"
#include "plan2d/BackBufferPaint.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 260;

draw::Rect ClientRect(const wxWindow& window) {
    const wxSize size = window.GetClientSize();
    return {0, 0, size.x, size.y};
}

}  // namespace

C2DLoadPanel::C2DLoadPanel(wxWindow* parent, C2DLoadDlg& dialog)
    : CFileDialogExtrasPanel(parent, dialog), m_dialog(dialog) {
    auto* box =
        new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(C2DLoadDlg::kPreviewLabel));
    m_pPreview = new wxWindow(box->GetStaticBox(), kPreviewId, wxDefaultPosition,
                              wxSize(kPreviewWidth, kPreviewHeight));
    // The paint handler supplies every pixel from the back buffer, so the background is not erased
    // first.
    m_pPreview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    box->Add(m_pPreview, 1, wxEXPAND | wxALL, 4);
    SetSizerAndFit(box);

    m_pPreview->Bind(wxEVT_PAINT, &C2DLoadPanel::OnPreviewPaint, this);
    m_pPreview->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the default size handling still run after the dialog is told the new size.
        event.Skip();
        m_dialog.OnSize(ClientRect(*m_pPreview));
        m_pPreview->Refresh(false);
    });
    m_dialog.OnInitDone(ClientRect(*m_pPreview));
}

void C2DLoadPanel::ShowModel() {
    m_pPreview->Refresh(false);
}

void C2DLoadPanel::OnPreviewPaint(wxPaintEvent&) {
    wxPaintDC dc(m_pPreview);
    const draw::Rect area = ClientRect(*m_pPreview);
    // A zero width or height would need an empty back buffer, so nothing is drawn.
    if (area.IsEmpty()) {
        return;
    }
    draw::ImageDrawContext backBuffer(area.Width(), area.Height());
    m_dialog.OnPaint(backBuffer);
    ShowBackBuffer(dc, backBuffer);
}
