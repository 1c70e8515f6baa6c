// The web view module: the toolkit's web view (WebKitGTK) behind IWebPage,
// and the one symbol the program looks up.

#include <wx/webview.h>

#include "platform/web/WebViewModule.h"

namespace {

class CWebKitPage : public web::IWebPage {
public:
    explicit CWebKitPage(wxWebView* view) : m_view(view) {}

    wxWindow* Window() override { return m_view; }
    void LoadUrl(const std::string& url) override { m_view->LoadURL(wxString::FromUTF8(url)); }
    void SetPage(const std::string& html, const std::string& baseUrl) override {
        m_view->SetPage(wxString::FromUTF8(html), wxString::FromUTF8(baseUrl));
    }
    [[nodiscard]] bool IsBusy() const override { return m_view->IsBusy(); }
    [[nodiscard]] std::string PageSource() const override {
        return m_view->GetPageSource().utf8_string();
    }

private:
    wxWebView* m_view;  // owned by its parent window
};

web::IWebPage* Create(wxWindow* parent) {
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        return nullptr;
    }
    wxWebView* view = wxWebView::New(parent, wxID_ANY);
    return view != nullptr ? new CWebKitPage(view) : nullptr;
}

constexpr web::WebViewModule kModule{web::kWebViewModuleVersion, Create};

}  // namespace

extern "C" __attribute__((visibility("default"))) const web::WebViewModule*
velmora_webview_module() {
    return &kModule;
}
