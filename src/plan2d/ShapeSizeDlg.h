#pragma once

#include <wx/dialog.h>

#include <optional>

#include "plan2d/PictureSizeRules.h"

class C2DPictureShape;
class CHousDoc;
class wxButton;
class wxCheckBox;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

// "修改": the size and turn of a DXF symbol or a picture on the plan. Every
// accepted value goes to the shape at once, so the plan shows it while the
// dialog is open; Cancel puts back the values the shape had at opening.
// Raster pictures are never turned and may go back to their own size.
class CShapeSizeDlg : public wxDialog {
public:
    static constexpr int kDialogId = 500;
    static constexpr int kLengthId = 1388;
    static constexpr int kWidthId = 1132;
    static constexpr int kAngleId = 1133;
    static constexpr int kLengthSpinId = 1352;
    static constexpr int kWidthSpinId = 1395;
    static constexpr int kAngleSpinId = 1397;
    static constexpr int kKeepRatioId = 1391;
    static constexpr int kNaturalSizeId = 1385;

    CShapeSizeDlg(CHousDoc& doc, C2DPictureShape& picture, wxWindow* parent);

private:
    enum class Side { Length, Width };

    void BuildControls();
    void BindEvents();
    void ShowValues();
    void Apply();

    void OnEditKillFocus(wxFocusEvent& event);
    // Checks the side whose edit lost the focus; false when it was refused.
    // The refusal's message moves the focus again; the guard keeps that
    // from starting another check.
    bool CheckPendingSide();
    bool CheckSide(Side side, const wxString& text);
    void OnAngleKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnNaturalSize(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxTextCtrl* Edit(Side side) const { return side == Side::Length ? m_pLength : m_pWidth; }

    CHousDoc& m_doc;
    C2DPictureShape& m_picture;
    StoredPictureSize m_opening;
    CPictureSizeRules m_rules;
    std::optional<Side> m_pendingSide;
    bool m_checking = false;
    // OK or Cancel has run: checks still queued do nothing.
    bool m_ended = false;

    wxTextCtrl* m_pLength = nullptr;
    wxTextCtrl* m_pWidth = nullptr;
    wxTextCtrl* m_pAngle = nullptr;
    wxSpinButton* m_pLengthSpin = nullptr;
    wxSpinButton* m_pWidthSpin = nullptr;
    wxSpinButton* m_pAngleSpin = nullptr;
    wxCheckBox* m_pKeepRatio = nullptr;
    wxButton* m_pNaturalSize = nullptr;
};
