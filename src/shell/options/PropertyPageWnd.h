#pragma once

#include <wx/panel.h>

// A page window of a property sheet. The sheet makes every page window when
// it opens but a page takes its values only when first shown: a page never
// shown keeps what its owner loaded.
class CPropertyPageWnd : public wxPanel {
public:
    explicit CPropertyPageWnd(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}

    // The page becomes the current one.
    void SetActive();
    // The page is left (another page, or OK): false keeps it current.
    bool KillActive();
    bool IsInitialised() const { return m_initialised; }
    // A page already shown takes its owner's values again.
    void Reinitialise();

protected:
    // The page's values into its controls, at its first showing.
    virtual void InitialisePage() = 0;
    // The page's checks and the controls' values back into the page; false
    // after the message of the first failure.
    virtual bool ExchangeFromControls() = 0;

private:
    bool m_initialised = false;
};
