/*
 * Hands the edit's keys, wheel, Enter and Esc to an owner in Windows-message form, and repairs the
 * text after each change. The char hook catches Tab, Enter and Esc before normal processing. Other
 * keys reach OnKeyDown, which reports them as virtual keys and still lets the control handle them.
 * With no owner, keys act as in a plain text control, and the wheel never reaches the control
 * either way.
 */
#include "plan2d/NumericEdit.h"

#include <algorithm>

#include "plan2d/CoordInputText.h"
#include "plan2d/VirtualKey.h"

namespace {

constexpr int kVkTab = 9;
// The modifier bits of a wheel message.
constexpr int kMkShift = 0x4;
constexpr int kMkControl = 0x8;
// Each toolkit key event is one press.
constexpr int kOnePress = 1;

}  // namespace

CNumericEdit::CNumericEdit(wxWindow* parent, int id, const wxPoint& position, const wxSize& size)
    : wxTextCtrl(parent, id, wxString(), position, size) {
    Bind(wxEVT_CHAR_HOOK, &CNumericEdit::OnCharHook, this);
    Bind(wxEVT_KEY_DOWN, &CNumericEdit::OnKeyDown, this);
    Bind(wxEVT_MOUSEWHEEL, &CNumericEdit::OnMouseWheel, this);
    Bind(wxEVT_TEXT, &CNumericEdit::OnTextChanged, this);
}

bool CNumericEdit::UsesKey(const wxKeyEvent& key) const {
    // Ctrl and Alt combinations return false, so they go on to the program's shortcuts.
    if (key.ControlDown() || key.AltDown()) {
        return false;
    }
    const int code = key.GetKeyCode();
    if (code >= WXK_F1 && code <= WXK_F24) {
        // F3, F7 and F8 the owner answers itself.
        return code == WXK_F3 || code == WXK_F7 || code == WXK_F8;
    }
    // Every other key, arrows and digits included, stays with the edit.
    return true;
}

void CNumericEdit::OnCharHook(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_TAB:
        case WXK_NUMPAD_TAB:
            if (m_pOwner != nullptr) {
                // The owner hears Tab as virtual key 9, and Skip then lets the usual focus move
                // happen.
                m_pOwner->OnKey(kVkTab, kOnePress, 0);
            }
            event.Skip();
            break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (m_pOwner != nullptr) {
                m_pOwner->OnEnter();
            }
            // No Skip: Enter stops here, so a default button of the dialog never fires on it.
            break;
        case WXK_ESCAPE:
            if (m_pOwner != nullptr) {
                m_pOwner->OnEscape();
            }
            break;
        default:
            event.Skip();
            break;
    }
}

void CNumericEdit::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Tab has been handed over before the focus moved.
    if (m_pOwner != nullptr && key != WXK_TAB && key != WXK_NUMPAD_TAB) {
        // Each event is reported as a single press with no flags, even when the key repeats.
        m_pOwner->OnKey(VirtualKeyFromWx(key), kOnePress, 0);
    }
    event.Skip();
}

void CNumericEdit::OnMouseWheel(wxMouseEvent& event) {
    if (m_pOwner == nullptr) {
        return;
    }
    // Rebuilds the modifier bits a wheel message carries.
    const int flags = (event.ControlDown() ? kMkControl : 0) | (event.ShiftDown() ? kMkShift : 0);
    // A wheel message carries the pointer in screen coordinates.
    const wxPoint screen = ClientToScreen(event.GetPosition());
    // Not skipped, so the edit itself never reacts to the wheel.
    m_pOwner->OnWheel(flags, event.GetWheelRotation(), screen.x, screen.y);
}

void CNumericEdit::OnTextChanged(wxCommandEvent& event) {
    // RepairCoordText gives nothing for an acceptable text; otherwise its corrected text replaces
    // the edit's.
    const std::optional<CoordTextRepair> repair = RepairCoordText(GetValue().utf8_string());
    if (repair) {
        // ChangeValue sends no text event, so the repair does not enter this handler again.
        ChangeValue(wxString::FromUTF8(repair->text));
        const long last = GetLastPosition();
        // Selects from the repair's point to the end, clamped to the new length; a selectFrom of 5
        // in a 3-character text leaves only the caret at 3.
        SetSelection(std::min<long>(repair->selectFrom, last), last);
        ShowPosition(last);
    }
    event.Skip();
}
