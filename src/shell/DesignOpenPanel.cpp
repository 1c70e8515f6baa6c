/*
 * Builds the extra panel shown beside the design open dialog: a preview box and an info box
 * holding a check box and a list, laid side by side. The panel keeps no state of its own. Every
 * value it shows comes from the CDesignOpenDlg it was made with, and each change the user makes
 * goes back to that dialog before ShowModel reads the values again. The preview is drawn by the
 * dialog into an off-screen image of the preview's size, which is then copied to the window.
 */
#include "shell/DesignOpenPanel.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "document/DesignOpenDlg.h"
#include "plan2d/BackBufferPaint.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

// Starting size of the preview in pixels; the info list takes the same width and is 30 pixels
// shorter.
constexpr int kPreviewWidth = 240;
constexpr int kPreviewHeight = 180;

// The window's client area as a rectangle at the origin, the form the dialog's size and paint
// calls take.
draw::Rect ClientRect(const wxWindow& window) {
    const wxSize size = window.GetClientSize();
    return {0, 0, size.x, size.y};
}

}  // namespace

CDesignOpenPanel::CDesignOpenPanel(wxWindow* parent, CDesignOpenDlg& dialog)
    : CFileDialogExtrasPanel(parent, dialog), m_dialog(dialog) {
    auto* preview =
        new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(CDesignOpenDlg::kPreviewLabel));
    m_pPreview = new wxWindow(preview->GetStaticBox(), kPreviewId, wxDefaultPosition,
                              wxSize(kPreviewWidth, kPreviewHeight));
    // The paint handler covers the whole area, so the background is not erased first.
    m_pPreview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    preview->Add(m_pPreview, 1, wxEXPAND | wxALL, 4);

    auto* info = new wxStaticBoxSizer(wxVERTICAL, this);
    m_pInfoCheck = new wxCheckBox(info->GetStaticBox(), kInfoCheckId,
                                  wxString::FromUTF8(CDesignOpenDlg::kInfoCheckLabel));
    m_pInfoList = new wxListBox(info->GetStaticBox(), kInfoListId, wxDefaultPosition,
                                wxSize(kPreviewWidth, kPreviewHeight - 30));
    info->Add(m_pInfoCheck, 0, wxALL, 4);
    info->Add(m_pInfoList, 1, wxEXPAND | wxALL, 4);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(preview, 1, wxEXPAND | wxRIGHT, 6);
    sizer->Add(info, 1, wxEXPAND);
    SetSizerAndFit(sizer);

    m_pPreview->Bind(wxEVT_PAINT, &CDesignOpenPanel::OnPreviewPaint, this);
    // The dialog learns each new size before the repaint, so the next paint draws at that size;
    // Skip lets the sizer handling go on.
    m_pPreview->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        m_dialog.OnSize(ClientRect(*m_pPreview));
        m_pPreview->Refresh(false);
    });
    m_pInfoCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        m_dialog.SetInfoCheck(event.IsChecked() ? 1 : 0);
        ShowModel();
    });
    // Called after SetSizerAndFit, so the dialog gets the preview's laid-out area rather than a
    // default one.
    m_dialog.OnInitDone(ClientRect(*m_pPreview));
    ShowModel();
}

void CDesignOpenPanel::ShowModel() {
    m_pInfoCheck->SetValue(m_dialog.GetInfoCheck() != 0);
    wxArrayString lines;
    for (const std::string& line : m_dialog.GetInfoLines()) {
        lines.Add(wxString::FromUTF8(line));
    }
    m_pInfoList->Set(lines);
    m_pInfoList->Enable(m_dialog.IsInfoListEnabled());
    m_pPreview->Refresh(false);
}

void CDesignOpenPanel::OnPreviewPaint(wxPaintEvent&) {
    wxPaintDC dc(m_pPreview);
    const draw::Rect area = ClientRect(*m_pPreview);
    // A window of zero width or height gets no back buffer, so nothing is drawn.
    if (area.IsEmpty()) {
        return;
    }
    draw::ImageDrawContext backBuffer(area.Width(), area.Height());
    m_dialog.OnPaint(backBuffer);
    ShowBackBuffer(dc, backBuffer);
}
