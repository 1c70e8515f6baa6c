/*
 * Lets the user choose the tiled 3D image's size and anti-aliasing. The dialog opens either on a
 * 3D view window or on an image output size request, and both constructors pass a client size to
 * the shared one. Each slider move updates the CImageResolution and refreshes the labels and OK.
 * OK keeps the scale and pass count in the dialog and, when there is a request, also writes tiles,
 * passes, width and height into it.
 */
#include "shell/dialogs/ImageResolutionDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "view3d/ImageOutputSizeRequest.h"

namespace {

wxSize ClientSizeOf(const wxWindow* window) {
    return window != nullptr ? window->GetClientSize() : wxSize(0, 0);
}

wxStaticText* Label(wxWindow* parent, const char* utf8) {
    return new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(utf8));
}

}  // namespace

// A null view gives a 0×0 size, so the height stays 0 and OK stays disabled.
CImageResolutionDlg::CImageResolutionDlg(wxWindow* view3D, wxWindow* parent)
    : CImageResolutionDlg(ClientSizeOf(view3D), nullptr, parent) {}

CImageResolutionDlg::CImageResolutionDlg(ImageOutputSizeRequest& request, wxWindow* parent)
    : CImageResolutionDlg(wxSize(request.viewWidth, request.viewHeight), &request, parent) {}

// request is null when opened on a view, and the results then stay only in the dialog.
CImageResolutionDlg::CImageResolutionDlg(wxSize viewClientSize, ImageOutputSizeRequest* request,
                                         wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("設定輸出解析度")),
      m_resolution(viewClientSize.x, viewClientSize.y),
      m_pRequest(request) {
    // The size slider starts at the minimum scale, matching the single tile CImageResolution
    // starts with.
    m_pSizeSlider =
        new wxSlider(this, kSizeSliderId, CImageResolution::kMinScale, CImageResolution::kMinScale,
                     CImageResolution::kMaxScale, wxDefaultPosition, wxSize(240, -1));
    m_pSizeText = new wxStaticText(this, kSizeTextId, wxString());
    m_pEstimate = new wxStaticText(this, kEstimateId, wxString());
    // The anti-alias slider starts at 2, the same starting value CImageResolution holds.
    m_pAntiAliasSlider =
        new wxSlider(this, kAntiAliasSliderId, CImageResolution::kStartAntiAlias,
                     CImageResolution::kMinAntiAlias, CImageResolution::kMaxAntiAlias,
                     wxDefaultPosition, wxSize(240, -1));
    m_pAntiAliasValue = new wxStaticText(this, kAntiAliasValueId, wxString());
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"));

    auto* size = new wxBoxSizer(wxHORIZONTAL);
    size->Add(Label(this, "輸出的圖片尺寸為"), 0, wxRIGHT, 6);
    size->Add(m_pSizeText);
    auto* estimate = new wxBoxSizer(wxHORIZONTAL);
    estimate->Add(Label(this, "預估輸出檔案大小為"), 0, wxRIGHT, 6);
    estimate->Add(m_pEstimate, 0, wxRIGHT, 6);
    estimate->Add(Label(this, "K Bytes"));
    auto* antiAlias = new wxBoxSizer(wxHORIZONTAL);
    antiAlias->Add(Label(this, "去鋸齒程度"), 0, wxRIGHT, 6);
    antiAlias->Add(m_pAntiAliasValue);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(cancel);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pSizeSlider, 0, wxEXPAND | wxALL, 10);
    sizer->Add(size, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(estimate, 0, wxALL, 10);
    sizer->Add(m_pAntiAliasSlider, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(antiAlias, 0, wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);

    m_pSizeSlider->Bind(wxEVT_SLIDER, &CImageResolutionDlg::OnSizeSlider, this);
    m_pAntiAliasSlider->Bind(wxEVT_SLIDER, &CImageResolutionDlg::OnAntiAliasSlider, this);
    ok->Bind(wxEVT_BUTTON, &CImageResolutionDlg::OnOk, this);
    ShowValues();
    // The dialog is centred only on a parent that has a width.
    if (parent != nullptr && parent->GetClientSize().x > 0) {
        CentreOnParent();
    }
}

void CImageResolutionDlg::OnSizeSlider(wxCommandEvent&) {
    m_resolution.SetScale(m_pSizeSlider->GetValue());
    ShowValues();
}

void CImageResolutionDlg::OnAntiAliasSlider(wxCommandEvent&) {
    m_resolution.SetAntiAliasValue(m_pAntiAliasSlider->GetValue());
    ShowValues();
}

void CImageResolutionDlg::OnOk(wxCommandEvent&) {
    // OK is checked again here, so a size that cannot be made never closes the dialog with OK.
    if (!m_resolution.CanConfirm()) {
        return;
    }
    m_scale = m_pSizeSlider->GetValue();
    m_passCount = m_resolution.GetPassCount();
    // Only a dialog opened on a request writes its results back.
    if (m_pRequest != nullptr) {
        m_pRequest->tiles = m_scale;
        m_pRequest->passes = m_passCount;
        m_pRequest->width = m_resolution.GetWidth();
        m_pRequest->height = m_resolution.GetHeight();
    }
    EndModal(wxID_OK);
}

// Refreshes the size, estimate and anti-alias labels after any change.
void CImageResolutionDlg::ShowValues() {
    m_pSizeText->SetLabel(wxString::FromUTF8(m_resolution.GetSizeText()));
    m_pEstimate->SetLabel(
        wxString::Format("%lld", static_cast<long long>(m_resolution.GetEstimatedKBytes())));
    m_pAntiAliasValue->SetLabel(wxString::Format("%d", m_resolution.GetAntiAliasValue()));
    // The OK button is enabled only while an image can be made.
    if (wxWindow* ok = FindWindow(wxID_OK)) {
        ok->Enable(m_resolution.CanConfirm());
    }
    // The labels' lengths change, so the layout is redone.
    Layout();
}
