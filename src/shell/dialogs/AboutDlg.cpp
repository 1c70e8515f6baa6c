/*
 * Builds the About box and supplies its title text. The constructor lays out an optional icon
 * beside the title, then an OK button and a site button. A click on the site button goes through
 * the stored launcher.
 */
#include "shell/dialogs/AboutDlg.h"

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <system_error>
#include <utility>

#include "foundation/ProductSite.h"
#include "foundation/Prompt.h"
#include "foundation/ResourceStrings.h"
#include "platform/desktop/WebLink.h"
#include "platform/fs/DefaultContent.h"

namespace {

// MakeAboutTitle appends this build date to the product title, in parentheses.
constexpr const char* kBuildDate = "2012/02/24";

}  // namespace

std::string MakeAboutTitle() {
    std::string title;
    // LoadProductTitle fills the string in place.
    LoadProductTitle(title);
    return title + " (" + kBuildDate + ")";
}

CAboutDlg::CAboutDlg(wxWindow* parent, BrowserLauncher launcher)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("關於Velmora")),
      m_launcher(launcher ? std::move(launcher) : BrowserLauncher(desktop::LaunchBrowser)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The program's icon is its picture; an installation without it shows none.
    const auto icon = pfs::FindResourceFolder() / "icons" / "velmora.svg";
    // The error_code overload of exists reports a failure instead of throwing, so a folder that
    // cannot be read just leaves out the picture.
    std::error_code error;
    if (std::filesystem::exists(icon, error)) {
        // The SVG is given a default size of 48 by 48. IsOk screens out a file that failed to
        // load.
        const wxBitmapBundle picture = wxBitmapBundle::FromSVGFile(icon.string(), wxSize(48, 48));
        if (picture.IsOk()) {
            row->Add(new wxStaticBitmap(this, wxID_ANY, picture), 0, wxALL, 10);
        }
    }
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(MakeAboutTitle())), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 10);
    top->Add(row);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    auto* visit = new wxButton(this, kVisitSiteId, wxString::FromUTF8("連結網站"));
    buttons->Add(visit, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 5);
    visit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { VisitSite(); });
    SetSizerAndFit(top);
    CentreOnParent();
}

void CAboutDlg::VisitSite() {
    // The launcher's false return is the only failure reported here. The address comes from
    // kProductSiteAddress.
    if (!m_launcher(std::string(kProductSiteAddress))) {
        ShowMessage("無法開啟Velmora網站!", PromptButtons::Ok, PromptIcon::Error);
    }
}
