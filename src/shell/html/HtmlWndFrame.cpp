#include "shell/html/HtmlWndFrame.h"

#include "shell/html/HtmlWndView.h"

CHtmlWndFrame::CHtmlWndFrame(wxWindow* parent, const wxRect& rect)
    : wxPanel(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxTAB_TRAVERSAL, "HtmlView") {
    Bind(wxEVT_SIZE, &CHtmlWndFrame::OnSize, this);
    // The toolkit sizes a window later than it makes it; the owner
    // navigates at once, so the view is made from the size it was given.
    CreateViewWhenSized();
}

void CHtmlWndFrame::Navigate(const std::string& target) {
    if (m_pView != nullptr) {
        m_pView->Navigate(target);
    } else {
        m_pending = target;
    }
}

void CHtmlWndFrame::OnSize(wxSizeEvent& event) {
    event.Skip();
    CreateViewWhenSized();
    if (m_pView != nullptr) {
        m_pView->SetSize(GetClientSize());
    }
}

void CHtmlWndFrame::CreateViewWhenSized() {
    const wxSize client = GetClientSize();
    if (m_pView != nullptr || client.x <= 0 || client.y <= 0) {
        return;
    }
    m_pView = new CHtmlWndView(this);
    m_pView->SetSize(client);
    m_pView->Show();
    if (!m_pending.empty()) {
        m_pView->Navigate(std::exchange(m_pending, {}));
    }
}
