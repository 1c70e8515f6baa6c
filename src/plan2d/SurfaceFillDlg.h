#pragma once

#include <wx/dialog.h>

#include <memory>

#include "plan2d/HatchPicker.h"
#include "plan2d/SurfaceFillRules.h"

class CColourSwatch;
class wxPanel;
class wxRadioButton;
namespace draw {
class ImageDrawContext;
}

// "修改結構物件": the fill radios and, each changed by a double click, the
// line, fill and pattern colour swatches and the hatch sample. Every change
// is made at once; there is no OK or Cancel, closing keeps them all.
class CSurfaceFillDlg : public wxDialog {
public:
    CSurfaceFillDlg(CSurfaceFillRules& rules, wxWindow* parent);
    ~CSurfaceFillDlg() override;

private:
    void OnRadio(wxCommandEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnSamplePaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void ShowValues();

    CSurfaceFillRules& m_rules;
    CColourSwatch* m_pLineColour = nullptr;
    CColourSwatch* m_pFillColour = nullptr;
    CColourSwatch* m_pPatternColour = nullptr;
    wxPanel* m_pSample = nullptr;
    std::unique_ptr<draw::ImageDrawContext> m_pSampleBuffer;
};

// "Dialog": the six hatch samples; a double click takes one and closes.
class CHatchPickerDlg : public wxDialog {
public:
    CHatchPickerDlg(CHatchPickerRules& rules, wxWindow* parent);
    ~CHatchPickerDlg() override;

private:
    void OnClick(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);

    CHatchPickerRules& m_rules;
    wxPanel* m_pSamples = nullptr;
    std::unique_ptr<draw::ImageDrawContext> m_pBackBuffer;
};
