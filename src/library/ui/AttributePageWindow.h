#pragma once

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

// The window of an attribute page over its rules: the sheet detaches it when
// the page's object goes, so that no late event reaches the rules. Derived
// holds ReadValues (controls to rules) and ShowValues (rules to controls).
template <class Derived, class Rules>
class CAttributePageWindow : public wxPanel {
public:
    CAttributePageWindow(wxWindow* parent, Rules& rules) : wxPanel(parent), m_rules(&rules) {}

    void Detach() { m_rules = nullptr; }

    // The object changed outside the page: the page shows it again, with
    // what the person changed and has not applied yet.
    void FollowObject() {
        if (m_rules == nullptr || m_rules->GetObject() == nullptr) {
            return;
        }
        auto& page = static_cast<Derived&>(*this);
        page.ReadValues();
        if (m_rules->FollowObject()) {
            page.ShowValues();
        }
    }

protected:
    wxTextCtrl* Edit(int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); }
    wxCheckBox* Check(int id) { return static_cast<wxCheckBox*>(FindWindow(id)); }

    // Runs a step of the rules on the controls' values, then shows the
    // result, unless a dialog the step opened outlived the page.
    template <class Step>
    void Run(Step step) {
        if (m_rules == nullptr || m_rules->GetObject() == nullptr) {
            return;
        }
        auto& page = static_cast<Derived&>(*this);
        page.ReadValues();
        step(*m_rules);
        if (m_rules != nullptr) {
            page.ShowValues();
        }
    }

    Rules* m_rules;
};
