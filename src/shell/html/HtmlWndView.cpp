/*
 * Hosts a web page control, or a text saying why there is none. Addresses are loaded directly.
 * Local files are first turned into HTML and shown with the file's URL as their base.
 */
#include "shell/html/HtmlWndView.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "output/LocalHtmlPage.h"

namespace {

bool IsAddress(const std::string& target) {
    // Any target containing "://" counts as an address, whatever its scheme.
    return target.find("://") != std::string::npos;
}

}  // namespace

CHtmlWndView::CHtmlWndView(wxWindow* parent)
    : wxPanel(parent, kControlId, wxDefaultPosition, parent->GetClientSize(), wxTAB_TRAVERSAL,
              "Html Viewer") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    std::string missing;
    // On failure, CreateWebPage leaves the reason in missing, and that reason is shown in place of
    // the browser.
    m_pBrowser = web::CreateWebPage(this, &missing);
    if (m_pBrowser) {
        sizer->Add(m_pBrowser->Window(), 1, wxEXPAND);
    } else {
        sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(missing)), 1,
                   wxEXPAND | wxALL, 8);
    }
    SetSizer(sizer);
}

void CHtmlWndView::Navigate(const std::string& target) {
    // Without a browser, Navigate does nothing.
    if (m_pBrowser == nullptr) {
        return;
    }
    if (IsAddress(target)) {
        m_pBrowser->LoadUrl(target);
        return;
    }
    // A file that cannot be loaded still gets a page, one carrying the error, with the same base
    // URL so relative links resolve against the file's folder.
    const pfs::Result<std::string> page = LoadLocalHtmlPage(target);
    if (page) {
        ShowText(page.Value(), LocalFileUrl(target));
    } else {
        ShowText(HtmlPageOfMessage("無法顯示這一頁：" + page.Error()), LocalFileUrl(target));
    }
}

void CHtmlWndView::ShowText(const std::string& html, const std::string& baseUrl) {
    m_pBrowser->SetPage(html, baseUrl);
}
