#pragma once

#include <initializer_list>

class CProportionalSizeTexts;
class wxButton;
class wxCheckBox;
class wxDialog;
class wxSizer;
class wxTextCtrl;
class wxWindow;

// The width and height edits with "像素" and the "等比例" check that the
// size dialogs share, bound to their keep-ratio rules: an edit that loses
// focus sets the other side when the check is on.
class CSizeEdits {
public:
    static constexpr int kWidthId = 1000;
    static constexpr int kHeightId = 1002;
    static constexpr int kKeepRatioId = 1019;

    CSizeEdits(wxWindow* parent, CProportionalSizeTexts& texts);

    wxSizer* GetSizer() const { return m_pSizer; }
    wxTextCtrl* GetWidthEdit() const { return m_pWidth; }
    wxTextCtrl* GetHeightEdit() const { return m_pHeight; }
    bool IsKeepRatioChecked() const;
    // The rules' texts into the edits.
    void ShowTexts();

private:
    CProportionalSizeTexts& m_texts;
    wxTextCtrl* m_pWidth = nullptr;
    wxTextCtrl* m_pHeight = nullptr;
    wxCheckBox* m_pKeepRatio = nullptr;
    wxSizer* m_pSizer = nullptr;
};

// The size dialogs' layout: the edits, and right of them the buttons one
// under another, the first the default; centred on the dialog's parent.
void LayOutSizeDialog(wxDialog& dialog, const CSizeEdits& edits,
                      std::initializer_list<wxButton*> buttons);
