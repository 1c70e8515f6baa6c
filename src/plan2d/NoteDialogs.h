#pragma once

#include <wx/dialog.h>

#include "plan2d/NoteDialogRules.h"

class C2DDimensionShape;
class C2DTextShape;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// "標定尺寸": the dimension's value, its unit and whether the unit is
// written, and the font. OK stays open on a text the note cannot keep.
class CDimensionLabelDlg : public wxDialog {
public:
    CDimensionLabelDlg(C2DDimensionShape& note, wxWindow* parent);

private:
    void OnUnit(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CDimensionLabelRules m_rules;
    wxTextCtrl* m_pValue = nullptr;
    wxChoice* m_pUnit = nullptr;
    wxCheckBox* m_pUnitShown = nullptr;
};

// "文字輸入": the note's text and font.
class CTextInputDlg : public wxDialog {
public:
    CTextInputDlg(C2DTextShape& note, wxWindow* parent);

private:
    void OnFont(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CTextInputRules m_rules;
    wxTextCtrl* m_pText = nullptr;
};
