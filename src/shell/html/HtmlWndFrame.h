#pragma once

#include <wx/panel.h>

#include <string>

class CHtmlWndView;

// A browser put inside a dialog: a child window at a fixed place whose
// client area the browser covers.
class CHtmlWndFrame : public wxPanel {
public:
    CHtmlWndFrame(wxWindow* parent, const wxRect& rect);

    // Shows a web address or a local file (CHtmlWndView::Navigate).
    void Navigate(const std::string& target);

    // Null until the frame has a client area.
    CHtmlWndView* GetView() const { return m_pView; }

private:
    void OnSize(wxSizeEvent& event);
    void CreateViewWhenSized();

    CHtmlWndView* m_pView = nullptr;
    // Navigated to before the view existed.
    std::string m_pending;
};
