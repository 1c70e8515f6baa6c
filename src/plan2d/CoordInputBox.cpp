#include "plan2d/CoordInputBox.h"

#include <wx/dialog.h>
#include <wx/stattext.h>

#include "foundation/EditValidation.h"
#include "plan2d/CoordInputText.h"

namespace {

// The box's layout in dialog units.
const wxSize kBoxSize(56, 31);
const wxRect kFirstEditRect(28, 3, 25, 12);
const wxRect kSecondEditRect(28, 17, 25, 12);
const wxRect kFirstLabelRect(4, 6, 24, 8);
const wxRect kSecondLabelRect(4, 19, 24, 8);

constexpr int kVkF3 = 114;
constexpr int kVkF7 = 118;
constexpr int kVkF8 = 119;

}  // namespace

CCoordInputBox::CCoordInputBox(wxWindow* owner)
    : m_pWindow(new wxDialog(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxBORDER_RAISED)) {
    wxDialog* box = m_pWindow;
    auto place = [box](const wxRect& rect) {
        return wxRect(box->ConvertDialogToPixels(rect.GetPosition()),
                      box->ConvertDialogToPixels(rect.GetSize()));
    };
    const wxRect firstLabel = place(kFirstLabelRect);
    const wxRect secondLabel = place(kSecondLabelRect);
    const wxRect firstEdit = place(kFirstEditRect);
    const wxRect secondEdit = place(kSecondEditRect);
    m_pFirstLabel = new wxStaticText(box, kFirstLabel, wxString(), firstLabel.GetPosition(),
                                     firstLabel.GetSize());
    m_pSecondLabel = new wxStaticText(box, kSecondLabel, wxString(), secondLabel.GetPosition(),
                                      secondLabel.GetSize());
    m_pFirstEdit = new CNumericEdit(box, kFirstEdit, firstEdit.GetPosition(), firstEdit.GetSize());
    m_pSecondEdit =
        new CNumericEdit(box, kSecondEdit, secondEdit.GetPosition(), secondEdit.GetSize());
    box->SetClientSize(box->ConvertDialogToPixels(kBoxSize));
    m_pFirstEdit->SetOwner(this);
    m_pSecondEdit->SetOwner(this);
    SetPolarMode(0);
    box->Hide();
}

CCoordInputBox::~CCoordInputBox() {
    m_pWindow->Destroy();
}

void CCoordInputBox::SetPolarMode(int polar) {
    m_polar = polar;
    m_pFirstLabel->SetLabel(wxString::FromUTF8(polar == 1 ? "長度：" : "X："));
    m_pSecondLabel->SetLabel(wxString::FromUTF8(polar == 1 ? "角度：" : "Y："));
    SelectFirstEdit();
}

void CCoordInputBox::SelectFirstEdit() {
    FocusEntry();
    // Selecting all leaves the caret at the end, in view; moving the caret
    // again would drop the selection, and the first key typed would then be
    // added to the shown number instead of replacing it.
    m_pFirstEdit->SelectAll();
}

void CCoordInputBox::ShowPoint(const POINT& logical) {
    const CoordInputText text = FormatCoordPoint(logical);
    m_pFirstEdit->ChangeValue(wxString::FromUTF8(text.first));
    m_pSecondEdit->ChangeValue(wxString::FromUTF8(text.second));
    SetPolarMode(0);
    m_reference = logical;
}

void CCoordInputBox::ShowSegment(const POINT& cursor, const POINT& lastPoint) {
    const CoordInputText text = FormatCoordSegment(cursor, lastPoint);
    m_pFirstEdit->ChangeValue(wxString::FromUTF8(text.first));
    m_pSecondEdit->ChangeValue(wxString::FromUTF8(text.second));
    SetPolarMode(1);
    m_reference = lastPoint;
}

void CCoordInputBox::FocusEntry() {
    // The focus inside a window that is not the active one waits for that
    // window: the box takes the keyboard from the plan, so that the first
    // digit typed lands in it.
    if (m_pWindow->IsShown() && !m_pWindow->IsActive()) {
        m_pWindow->Raise();
    }
    m_pFirstEdit->SetFocus();
}

void CCoordInputBox::ResumeTyping() {
    FocusEntry();
    // Focusing an entry selects its text, which the next digit would
    // replace.
    m_pFirstEdit->SetInsertionPointEnd();
}

bool CCoordInputBox::StartTyping(int wxKeyCode) {
    char digit = 0;
    if (wxKeyCode >= '0' && wxKeyCode <= '9') {
        digit = static_cast<char>(wxKeyCode);
    } else if (wxKeyCode >= WXK_NUMPAD0 && wxKeyCode <= WXK_NUMPAD9) {
        digit = static_cast<char>('0' + (wxKeyCode - WXK_NUMPAD0));
    } else {
        return false;
    }
    FocusEntry();
    // Digits typed faster than the keyboard moves over follow the first.
    if (m_active == 1) {
        m_pFirstEdit->AppendText(wxString(digit));
    } else {
        m_pFirstEdit->ChangeValue(wxString(digit));
        m_pFirstEdit->SetInsertionPointEnd();
    }
    m_active = 1;
    return true;
}

int CCoordInputBox::IsActive() {
    if (!m_pWindow->IsShown()) {
        m_active = 0;
    }
    return m_active;
}

int CCoordInputBox::OnWheel(int flags, int delta, int x, int y) {
    return m_pTarget != nullptr ? m_pTarget->OnMouseWheel(flags, delta, x, y) : 0;
}

int CCoordInputBox::OnEnter() {
    SelectFirstEdit();
    const double first = ParseFloatText(m_pFirstEdit->GetValue().utf8_string());
    const double second = ParseFloatText(m_pSecondEdit->GetValue().utf8_string());
    if (m_pTarget != nullptr && m_pTarget->ApplyTypedPoint(first, second) == 1) {
        m_active = 0;
    }
    return 0;
}

int CCoordInputBox::OnEscape() {
    // What was typed is dropped with the point: the plan takes the mouse
    // again, and the box follows it.
    m_active = 0;
    if (m_pTarget != nullptr) {
        m_pTarget->CancelTypedPoint();
    }
    return 0;
}

int CCoordInputBox::OnKey(int key, int /*repeat*/, int /*flags*/) {
    if (IsCoordEntryKey(key)) {
        m_active = 1;
    } else if (key == kVkF7) {
        wxCommandEvent command(wxEVT_MENU, kCycleWalkSpeedCommand);
        if (wxWindow* frame = wxGetTopLevelParent(m_pWindow->GetParent())) {
            frame->GetEventHandler()->ProcessEvent(command);
        }
    } else if (m_pTarget != nullptr && key == kVkF3) {
        m_pTarget->ToggleSnap();
    } else if (m_pTarget != nullptr && key == kVkF8) {
        m_pTarget->ToggleFixedWallAngle();
    }
    return 0;
}
