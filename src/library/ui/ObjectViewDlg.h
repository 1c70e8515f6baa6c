#pragma once

#include <wx/dialog.h>

#include <string>

class CHousDoc;
class CModelWndFrame;
class wxSlider;

// "物件檢視視窗": one model in a larger viewer that the right button moves,
// with a zoom slider and a softening of the shown picture.
class CObjectViewDlg : public wxDialog {
public:
    static constexpr int kViewAreaId = 1509;
    static constexpr int kZoomSliderId = 1508;
    static constexpr int kSmoothId = 1012;
    static constexpr int kExitId = 1;
    static constexpr int kZoomRange = 10;

    CObjectViewDlg(wxWindow* parent, const std::string& modelPath, CHousDoc* doc);

    [[nodiscard]] CModelWndFrame* GetModelFrame() const { return m_frame; }

private:
    void OnZoom(wxCommandEvent& event);
    void OnSmooth(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);

    std::string m_modelPath;
    wxSlider* m_slider = nullptr;
    CModelWndFrame* m_frame = nullptr;
};
