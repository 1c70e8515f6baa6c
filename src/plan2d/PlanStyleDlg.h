#pragma once

#include <wx/dialog.h>

#include <memory>
#include <vector>

class CPlanStyleChoice;
class wxPaintEvent;
class wxMouseEvent;
class wxPanel;
class wxRadioButton;
class wxSlider;
class wxTextCtrl;
namespace draw {
class ImageDrawContext;
}

// The line style, arrow style and arrow direction dialogs: a radio per
// choice beside its sample, the line width slider for line styles, and an
// OK button only. Every choice is made through the rules at once.
class CPlanStyleDlg : public wxDialog {
public:
    static constexpr int kFirstRadio = 1078;
    static constexpr int kWidthSlider = 1138;
    static constexpr int kWidthEdit = 1103;

    CPlanStyleDlg(CPlanStyleChoice& choice, wxWindow* parent);
    ~CPlanStyleDlg() override;

private:
    void OnRadio(wxCommandEvent& event);
    void OnSlider(wxCommandEvent& event);
    void TakeTypedWidth();
    void OnSampleClick(wxMouseEvent& event);
    void OnSamplePaint(wxPaintEvent& event);
    void Choose(int index);
    void ShowWidth();

    CPlanStyleChoice& m_choice;
    std::vector<wxRadioButton*> m_radios;
    wxSlider* m_pSlider = nullptr;
    wxTextCtrl* m_pWidthEdit = nullptr;
    wxPanel* m_pSamples = nullptr;
    std::unique_ptr<draw::ImageDrawContext> m_pBackBuffer;
};
