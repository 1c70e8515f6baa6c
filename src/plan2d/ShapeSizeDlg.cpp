/*
 * Runs the modal picture-size dialog over a CPictureSizeRules. The rules hold the size being
 * edited. Each accepted edit is shown again and written straight to the shape through Apply, and
 * Cancel writes back the size stored at opening. Length and width edits are checked after their
 * edit loses focus, deferred with CallAfter. m_pendingSide, m_checking and m_ended keep a queued
 * check, a refusal's focus change, and OK or Cancel from running over one another.
 */
#include "plan2d/ShapeSizeDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "document/HousDoc.h"
#include "objects/2DImageShape.h"

namespace {

wxString Number(int value) {
    return wxString::Format("%d", value);
}

std::string Utf8(const wxString& text) {
    return text.utf8_string();
}

}  // namespace

// m_opening is taken from the shape before anything can change it, so Cancel can put it back.
CShapeSizeDlg::CShapeSizeDlg(CHousDoc& doc, C2DPictureShape& picture, wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("修改")),
      m_doc(doc),
      m_picture(picture),
      m_opening(StorePictureSize(picture)),
      m_rules(ReadPictureSize(picture)) {
    BuildControls();
    BindEvents();
    // Only raster images may go back to their natural size, and only the other kinds take an
    // angle.
    const bool image = picture.GetKind() == C2DPictureShape::kImage;
    m_pNaturalSize->Enable(image);
    m_pAngle->Enable(!image);
    m_pAngleSpin->Enable(!image);
    ShowValues();
    CentreOnParent();
}

void CShapeSizeDlg::BuildControls() {
    auto edit = [this](int id) {
        return new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(90, -1));
    };
    auto spin = [this](int id, int minimum, int maximum) {
        auto* button = new wxSpinButton(this, id, wxDefaultPosition, wxDefaultSize,
                                        wxSP_VERTICAL | wxSP_ARROW_KEYS);
        button->SetRange(minimum, maximum);
        return button;
    };
    m_pLength = edit(kLengthId);
    m_pWidth = edit(kWidthId);
    m_pAngle = edit(kAngleId);
    m_pLengthSpin = spin(kLengthSpinId, CPictureSizeRules::kMinSize, CPictureSizeRules::kMaxSize);
    m_pWidthSpin = spin(kWidthSpinId, CPictureSizeRules::kMinSize, CPictureSizeRules::kMaxSize);
    m_pAngleSpin = spin(kAngleSpinId, CPictureSizeRules::kMinAngle, CPictureSizeRules::kMaxAngle);
    m_pKeepRatio = new wxCheckBox(this, kKeepRatioId, wxString::FromUTF8("等比例"));
    // Keep ratio starts checked, so changing one side changes the other in step.
    m_pKeepRatio->SetValue(true);
    m_pNaturalSize = new wxButton(this, kNaturalSizeId, wxString::FromUTF8("原尺寸"));

    auto* grid = new wxFlexGridSizer(3, 6, 6);
    auto row = [&](const char* label, wxTextCtrl* text, wxSpinButton* button) {
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(text);
        grid->Add(button, 0, wxEXPAND);
    };
    row("長", m_pLength, m_pLengthSpin);
    row("寬", m_pWidth, m_pWidthSpin);
    row("角度", m_pAngle, m_pAngleSpin);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(m_pKeepRatio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    options->Add(m_pNaturalSize);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 10);
    sizer->Add(options, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
}

void CShapeSizeDlg::BindEvents() {
    m_pLength->Bind(wxEVT_KILL_FOCUS, &CShapeSizeDlg::OnEditKillFocus, this);
    m_pWidth->Bind(wxEVT_KILL_FOCUS, &CShapeSizeDlg::OnEditKillFocus, this);
    m_pAngle->Bind(wxEVT_KILL_FOCUS, &CShapeSizeDlg::OnAngleKillFocus, this);
    for (wxSpinButton* button : {m_pLengthSpin, m_pWidthSpin, m_pAngleSpin}) {
        button->Bind(wxEVT_SPIN, &CShapeSizeDlg::OnSpin, this);
    }
    m_pNaturalSize->Bind(wxEVT_BUTTON, &CShapeSizeDlg::OnNaturalSize, this);
    // OK and Cancel are bound here in place of the default handlers, so the checks, or the
    // restore, run before the dialog ends.
    Bind(wxEVT_BUTTON, &CShapeSizeDlg::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CShapeSizeDlg::OnCancel, this, wxID_CANCEL);
}

void CShapeSizeDlg::ShowValues() {
    const PictureSize& size = m_rules.GetSize();
    // ChangeValue sets the text without sending a text event, so showing values starts no edit
    // handling.
    m_pLength->ChangeValue(Number(size.length));
    m_pWidth->ChangeValue(Number(size.width));
    m_pAngle->ChangeValue(Number(size.angle));
    m_pLengthSpin->SetValue(size.length);
    m_pWidthSpin->SetValue(size.width);
    m_pAngleSpin->SetValue(size.angle);
}

void CShapeSizeDlg::Apply() {
    ApplyPictureSize(m_doc, m_picture, m_rules.GetSize());
}

void CShapeSizeDlg::OnEditKillFocus(wxFocusEvent& event) {
    // Skip lets the toolkit finish its own focus handling.
    event.Skip();
    if (m_checking || m_ended) {
        return;
    }
    // Only the edit that lost focus is remembered. A later loss of focus replaces it.
    m_pendingSide = event.GetId() == kLengthId ? Side::Length : Side::Width;
    // GTK is still moving the focus; a message box now would fight it.
    CallAfter([this] {
        // OK may have checked it meanwhile.
        if (m_ended || !m_pendingSide) {
            return;
        }
        // Focus moving back over an edit left as it was changes nothing.
        const PictureSize before = m_rules.GetSize();
        if (CheckPendingSide() && m_rules.GetSize() != before) {
            m_doc.SetDesignModified(1);
        }
    });
}

bool CShapeSizeDlg::CheckPendingSide() {
    if (m_checking) {
        return false;
    }
    if (!m_pendingSide) {
        return true;
    }
    const Side side = *m_pendingSide;
    // Cleared before the check, so OK or another queued call finds nothing left to check for this
    // edit.
    m_pendingSide.reset();
    if (!CheckSide(side, Edit(side)->GetValue())) {
        return false;
    }
    ShowValues();
    Apply();
    return true;
}

bool CShapeSizeDlg::CheckSide(Side side, const wxString& text) {
    const bool keepRatio = m_pKeepRatio->GetValue();
    // Held across the check and the refocus, so the focus moves these cause are ignored by the
    // kill-focus and spin handlers.
    m_checking = true;
    const bool accepted = side == Side::Length ? m_rules.SetLength(Utf8(text), keepRatio)
                                               : m_rules.SetWidth(Utf8(text), keepRatio);
    if (!accepted) {
        // On refusal the rules keep their old values. Showing them puts the edit's old text back,
        // and the text is selected for retyping.
        ShowValues();
        wxTextCtrl* control = Edit(side);
        control->SetFocus();
        control->SelectAll();
    }
    m_checking = false;
    return accepted;
}

void CShapeSizeDlg::OnAngleKillFocus(wxFocusEvent& event) {
    event.Skip();
    if (m_checking || m_ended) {
        return;
    }
    // The angle is never refused. Whatever the rules make of the text is applied, without marking
    // the design modified.
    CallAfter([this] {
        if (m_ended) {
            return;
        }
        m_rules.SetAngle(Utf8(m_pAngle->GetValue()));
        Apply();
    });
}

void CShapeSizeDlg::OnSpin(wxSpinEvent& event) {
    if (m_checking || m_ended) {
        return;
    }
    const wxString value = Number(event.GetPosition());
    // The angle spin skips the side check. A side spin goes through it, so the keep-ratio choice
    // applies just as for typed text.
    if (event.GetId() == kAngleSpinId) {
        m_rules.SetAngle(Utf8(value));
    } else if (!CheckSide(event.GetId() == kLengthSpinId ? Side::Length : Side::Width, value)) {
        return;
    }
    ShowValues();
    Apply();
}

void CShapeSizeDlg::OnNaturalSize(wxCommandEvent&) {
    // Only a raster image has a natural size, and the static cast below relies on this kind test.
    if (m_picture.GetKind() != C2DPictureShape::kImage) {
        return;
    }
    const auto& image = static_cast<const C2DImageShape&>(m_picture);
    m_rules.SetNaturalSize(image.GetNaturalWidth(), image.GetNaturalHeight());
    Apply();
    ShowValues();
}

void CShapeSizeDlg::OnOk(wxCommandEvent&) {
    if (m_checking || m_ended) {
        return;
    }
    // A check still queued for the edit just left counts first; its refusal
    // has been told already.
    if (!CheckPendingSide() || !CheckSide(Side::Length, m_pLength->GetValue()) ||
        !CheckSide(Side::Width, m_pWidth->GetValue())) {
        return;
    }
    // The angle is read last, once both sides are accepted. OK marks the design modified whether
    // or not anything changed.
    m_rules.SetAngle(Utf8(m_pAngle->GetValue()));
    Apply();
    m_doc.SetDesignModified(1);
    // Set before EndModal so that callbacks still queued do nothing.
    m_ended = true;
    EndModal(wxID_OK);
}

void CShapeSizeDlg::OnCancel(wxCommandEvent&) {
    // While a check is running, Cancel is ignored. Otherwise the queued side is dropped and the
    // shape gets back its opening size, whatever was applied since.
    if (m_checking) {
        return;
    }
    m_ended = true;
    m_pendingSide.reset();
    RestorePictureSize(m_doc, m_picture, m_opening);
    EndModal(wxID_CANCEL);
}
