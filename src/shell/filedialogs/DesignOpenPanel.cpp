/*
 * Places a design preview box and an information box side by side. Painting and sizing of the
 * preview go to the CDesignOpenDlg rules. Clicking the check box writes to the rules and then
 * calls ShowModel. ShowModel reads the check state, the info lines and the list's enabled state
 * back from the rules and repaints. File and filter changes arrive through the base panel and also
 * end in ShowModel.
 */
#include "shell/filedialogs/DesignOpenPanel.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "document/DesignOpenDlg.h"
#include "shell/filedialogs/FileDialogPreview.h"

namespace {

constexpr int kPreviewWidth = 240;
constexpr int kPreviewHeight = 180;

}  // namespace

CDesignOpenPanel::CDesignOpenPanel(wxWindow* parent, CDesignOpenDlg& dialog)
    : CFileDialogExtrasPanel(parent, dialog), m_dialog(dialog) {
    auto* preview =
        new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(CDesignOpenDlg::kPreviewLabel));
    m_pPreview = new CFileDialogPreview(
        *preview, kPreviewId, wxSize(kPreviewWidth, kPreviewHeight),
        [this](draw::DrawContext& dc) { m_dialog.OnPaint(dc); },
        [this](const draw::Rect& area) { m_dialog.OnSize(area); });

    auto* info = new wxStaticBoxSizer(wxVERTICAL, this);
    m_pInfoCheck = new wxCheckBox(info->GetStaticBox(), kInfoCheckId,
                                  wxString::FromUTF8(CDesignOpenDlg::kInfoCheckLabel));
    m_pInfoList = new wxListBox(info->GetStaticBox(), kInfoListId, wxDefaultPosition,
                                wxSize(kPreviewWidth, kPreviewHeight - 30));
    info->Add(m_pInfoCheck, 0, wxALL, 4);
    info->Add(m_pInfoList, 1, wxEXPAND | wxALL, 4);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Both boxes have proportion 1, so they split any extra width equally.
    sizer->Add(preview, 1, wxEXPAND | wxRIGHT, 6);
    sizer->Add(info, 1, wxEXPAND);
    SetSizerAndFit(sizer);

    m_pInfoCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        // The rules decide first and ShowModel then shows their result, so the box and list
        // display whatever state the rules kept.
        m_dialog.SetInfoCheck(event.IsChecked() ? 1 : 0);
        ShowModel();
    });
    // The rules learn the preview area before the first ShowModel fills the controls.
    m_dialog.OnInitDone(m_pPreview->GetArea());
    ShowModel();
}

void CDesignOpenPanel::ShowModel() {
    m_pInfoCheck->SetValue(m_dialog.GetInfoCheck() != 0);
    wxArrayString lines;
    for (const std::string& line : m_dialog.GetInfoLines()) {
        lines.Add(wxString::FromUTF8(line));
    }
    // Set replaces every item, so the list is rebuilt from the rules on each call.
    m_pInfoList->Set(lines);
    m_pInfoList->Enable(m_dialog.IsInfoListEnabled());
    m_pPreview->Refresh(false);
}
