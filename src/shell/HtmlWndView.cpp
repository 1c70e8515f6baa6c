/*
 * A panel holding a web view when the platform has a default web view back end, and otherwise a
 * text saying none is available. Navigate sends an address whose scheme is not file straight to
 * the browser. Any other target is read as a local page and set as the page text, with its file
 * URL as the base so that relative links resolve. A page that cannot be read is replaced by its
 * escaped error message. Without a browser, Navigate does nothing.
 */
#include "shell/HtmlWndView.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include "output/LocalHtmlPage.h"

namespace {

bool IsWebAddress(const std::string& target) {
    const std::size_t colon = target.find("://");
    return colon != std::string::npos && target.compare(0, colon, "file") != 0;
}

// Only &, < and > are replaced, which is what text placed between tags needs; quotes stay as they
// are.
std::string EscapedForHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

CHtmlWndView::CHtmlWndView(wxWindow* parent)
    : wxPanel(parent, kControlId, wxDefaultPosition, parent->GetClientSize(), wxTAB_TRAVERSAL,
              "Html Viewer") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        m_pBrowser = wxWebView::New(this, wxID_ANY);
    }
    if (m_pBrowser != nullptr) {
        sizer->Add(m_pBrowser, 1, wxEXPAND);
    } else {
        sizer->Add(
            new wxStaticText(this, wxID_ANY,
                             wxString::FromUTF8("系統沒有可用的網頁瀏覽元件，無法顯示網頁。")),
            1, wxEXPAND | wxALL, 8);
    }
    SetSizer(sizer);
}

void CHtmlWndView::Navigate(const std::string& target) {
    if (m_pBrowser == nullptr) {
        return;
    }
    if (IsWebAddress(target)) {
        m_pBrowser->LoadURL(wxString::FromUTF8(target));
        return;
    }
    const pfs::Result<std::string> page = LoadLocalHtmlPage(target);
    if (page) {
        ShowText(page.Value(), LocalFileUrl(target));
    } else {
        ShowText("<html><head><meta charset=\"UTF-8\"></head><body><p>無法顯示這一頁：</p><p>" +
                     EscapedForHtml(page.Error()) + "</p></body></html>",
                 LocalFileUrl(target));
    }
}

// Called only from Navigate after its null check, so the browser exists here.
void CHtmlWndView::ShowText(const std::string& html, const std::string& baseUrl) {
    m_pBrowser->SetPage(wxString::FromUTF8(html), wxString::FromUTF8(baseUrl));
}
