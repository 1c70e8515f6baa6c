#pragma once

#include <wx/panel.h>

#include <string>

class wxWebView;

// The browser of an HTML window. The design's update notices never reach
// it: it shows a page and nothing else.
class CHtmlWndView : public wxPanel {
public:
    static constexpr int kControlId = 121;

    explicit CHtmlWndView(wxWindow* parent);

    // An address (scheme://) is loaded as it is; a local file is shown as
    // the page it makes (an XML file laid out by the stylesheet it names), since the
    // browser would take an XML or ".ade" file by its type instead. A file
    // that cannot be shown leaves a page saying why.
    void Navigate(const std::string& target);

    // Null when the system has no browser engine.
    wxWebView* GetBrowser() const { return m_pBrowser; }

private:
    void ShowText(const std::string& html, const std::string& baseUrl);

    wxWebView* m_pBrowser = nullptr;
};
