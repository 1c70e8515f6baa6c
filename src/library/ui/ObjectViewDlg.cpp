/*
 * Shows one model in a dialog built from a placeholder panel, a zoom slider and two buttons. A
 * CModelWndFrame is created as a child of the panel and resized whenever the panel is resized. The
 * model is loaded once, in the constructor. Slider positions run from -kZoomRange to kZoomRange
 * and become a model scale through ModelScaleForSliderPosition. The exit button ends the dialog
 * whether it was shown modal or modeless.
 */
#include "library/ui/ObjectViewDlg.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "library/ModelViewerRules.h"
#include "library/ui/ModelWndFrame.h"
#include "library/ui/ModelWndView.h"

namespace {

constexpr int kViewWidth = 480;
constexpr int kViewHeight = 400;

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CObjectViewDlg::CObjectViewDlg(wxWindow* parent, const std::string& modelPath, CHousDoc* doc)
    : wxDialog(parent, wxID_ANY, Utf8("物件檢視視窗")), m_modelPath(modelPath) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The viewing area's place; the viewer is laid over it.
    auto* area =
        new wxPanel(this, kViewAreaId, wxDefaultPosition, FromDIP(wxSize(kViewWidth, kViewHeight)));
    column->Add(area, 1, wxEXPAND | wxALL, 5);

    auto* zoom = new wxBoxSizer(wxHORIZONTAL);
    zoom->Add(new wxStaticText(this, wxID_ANY, Utf8("縮小")), 0, wxALIGN_CENTER_VERTICAL);
    // Starts at 0, the middle of the range, and moves one step per arrow key.
    m_slider = new wxSlider(this, kZoomSliderId, 0, -kZoomRange, kZoomRange);
    m_slider->SetTickFreq(1);
    m_slider->SetLineSize(1);
    zoom->Add(m_slider, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    zoom->Add(new wxStaticText(this, wxID_ANY, Utf8("放大")), 0, wxALIGN_CENTER_VERTICAL);
    column->Add(zoom, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kSmoothId, Utf8("圓滑")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, kExitId, Utf8("結束")));
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(column);

    // Created after SetSizerAndFit, so the panel's client size is already laid out when it becomes
    // the frame's size.
    m_frame = new CModelWndFrame(area, wxID_ANY, doc, wxPoint(0, 0), area->GetClientSize());
    // Skip lets the panel's own size handling run as well as this resize.
    area->Bind(wxEVT_SIZE, [this, area](wxSizeEvent& event) {
        event.Skip();
        m_frame->SetSize(area->GetClientSize());
    });
    // The view can be absent, so its settings are applied only when it exists, and before the
    // model is loaded.
    if (CModelWndView* view = m_frame->GetView()) {
        view->EnableDoubleClick(false);
        view->EnableRightDragMove(true);
        view->StopTurntable();
    }
    m_frame->LoadModel(m_modelPath);

    Bind(wxEVT_SLIDER, &CObjectViewDlg::OnZoom, this, kZoomSliderId);
    Bind(wxEVT_BUTTON, &CObjectViewDlg::OnSmooth, this, kSmoothId);
    Bind(wxEVT_BUTTON, &CObjectViewDlg::OnExit, this, kExitId);
    CentreOnParent();
}

void CObjectViewDlg::OnZoom(wxCommandEvent& /*event*/) {
    CModelWndView* view = m_frame->GetView();
    // Does nothing while there is no view or no model loaded.
    if (view == nullptr || m_frame->GetModel() == nullptr) {
        return;
    }
    const auto scale = static_cast<float>(ModelScaleForSliderPosition(m_slider->GetValue()));
    // The scale is set only when it differs from the view's current one.
    if (view->GetModelScale() != scale) {
        view->SetModelScale(scale);
    }
}

void CObjectViewDlg::OnSmooth(wxCommandEvent& /*event*/) {
    // The busy cursor shows for the whole smoothing call and is restored when this scope ends.
    const wxBusyCursor wait;
    if (CModelWndView* view = m_frame->GetView()) {
        view->SmoothShownFrame();
    }
}

void CObjectViewDlg::OnExit(wxCommandEvent& /*event*/) {
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        Close();
    }
}
