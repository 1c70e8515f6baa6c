/*
 * A page initialises once, on its first activation; leaving or reinitialising a page never shown
 * does nothing.
 */
#include "shell/options/PropertyPageWnd.h"

void CPropertyPageWnd::SetActive() {
    if (!m_initialised) {
        m_initialised = true;
        InitialisePage();
    }
}

bool CPropertyPageWnd::KillActive() {
    return !m_initialised || ExchangeFromControls();
}

void CPropertyPageWnd::Reinitialise() {
    if (m_initialised) {
        InitialisePage();
    }
}
