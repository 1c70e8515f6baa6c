#pragma once

#include <wx/panel.h>

#include <memory>
#include <string>

#include "platform/web/WebPage.h"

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

    // Null when the web view module or the system's browser engine is
    // missing; the window then says so.
    web::IWebPage* GetBrowser() const { return m_pBrowser.get(); }

private:
    void ShowText(const std::string& html, const std::string& baseUrl);

    std::unique_ptr<web::IWebPage> m_pBrowser;
};
