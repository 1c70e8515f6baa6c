#pragma once

#include <wx/dialog.h>

#include <vector>

#include "plan2d/ShapeEditRules.h"

class CColourSwatch;
class wxTextCtrl;

// The circle, line and rectangle dialogs: the colour swatch, one edit per
// value, OK and Cancel. A click on the swatch opens the colour dialog; OK
// stays open on a refused value, its edit selected.
class CShapeEditDlg : public wxDialog {
public:
    CShapeEditDlg(CShapeEditRules& rules, wxWindow* parent);

private:
    void OnSwatchClick(wxMouseEvent& event);
    void OnOk(wxCommandEvent& event);

    CShapeEditRules& m_rules;
    CColourSwatch* m_pSwatch = nullptr;
    std::vector<wxTextCtrl*> m_edits;
};

class CLineEditDlg : public CShapeEditDlg {
public:
    CLineEditDlg(CLineEditRules& rules, wxWindow* parent) : CShapeEditDlg(rules, parent) {}
};

class CRectEditDlg : public CShapeEditDlg {
public:
    CRectEditDlg(CRectEditRules& rules, wxWindow* parent) : CShapeEditDlg(rules, parent) {}
};

class CCircleEditDlg : public CShapeEditDlg {
public:
    CCircleEditDlg(CCircleEditRules& rules, wxWindow* parent) : CShapeEditDlg(rules, parent) {}
};
