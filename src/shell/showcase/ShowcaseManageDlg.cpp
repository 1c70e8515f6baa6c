/*
 * The management dialog: a group list, the designs of the selected group, a preview panel and
 * seven buttons. All state lives in CShowcaseManageRules; the dialog passes each selection, double
 * click and button to the rules and then redraws from them. ShowGroups refills the group list and
 * calls ShowDesigns, which refills the design list and calls ShowPreview, which reloads the
 * preview image and repaints. Focus on either list tells the rules which list Modify, Delete and
 * the move buttons act on, and every button operation is followed by a full ShowGroups.
 */
#include "shell/showcase/ShowcaseManageDlg.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <filesystem>
#include <optional>

#include "platform/fs/PathLookup.h"
#include "shell/showcase/ShowcaseManageRules.h"

namespace {

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

// An empty name yields an invalid image, and the panel then paints only its background.
wxImage LoadPreview(const std::string& file) {
    wxImage image;
    if (file.empty()) {
        return image;
    }
    if (const std::optional<std::filesystem::path> existing =
            pfs::ResolvePathCaseInsensitive(file)) {
        // A damaged preview is simply not shown.
        wxLogNull quiet;
        image.LoadFile(FromUtf8(existing->string()), wxBITMAP_TYPE_ANY);
    }
    return image;
}

}  // namespace

CShowcaseManageDlg::CShowcaseManageDlg(CShowcaseManageRules& rules, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, FromUtf8("設計案管理")), m_rules(rules) {
    const wxSize listSize(FromDIP(180), FromDIP(200));
    auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("群組"));
    m_pGroups = new wxListBox(groupBox->GetStaticBox(), kGroupListId, wxDefaultPosition, listSize);
    groupBox->Add(m_pGroups, 1, wxEXPAND | wxALL, 4);
    auto* designBox = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("設計案名稱"));
    m_pDesigns =
        new wxListBox(designBox->GetStaticBox(), kDesignListId, wxDefaultPosition, listSize);
    designBox->Add(m_pDesigns, 1, wxEXPAND | wxALL, 4);
    m_pPreview =
        new wxPanel(this, kPreviewId, wxDefaultPosition, wxSize(FromDIP(200), FromDIP(150)));
    // Paint style tells wx that the paint handler draws the whole panel itself, as
    // wxAutoBufferedPaintDC expects.
    m_pPreview->SetBackgroundStyle(wxBG_STYLE_PAINT);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(groupBox, 1, wxEXPAND | wxRIGHT, 8);
    lists->Add(designBox, 1, wxEXPAND | wxRIGHT, 8);
    lists->Add(m_pPreview, 0, wxALIGN_TOP | wxTOP, 8);

    // Two rows of four cells: the seven buttons fill them in row order and leave the last cell
    // empty.
    auto* buttons = new wxGridSizer(2, 4, 6, 6);
    const std::pair<int, const char*> labels[] = {
        {kNewGroupId, "新增群組"}, {kAddDesignId, "加入設計案"}, {kModifyId, "修改"},
        {wxID_OK, "離開"},         {kMoveUpId, "上移"},          {kDeleteId, "刪除"},
        {kMoveDownId, "下移"},
    };
    // "離開" has wxID_OK, so it closes the dialog through wxDialog's own handling; SetEscapeId below
    // makes Escape end with the same id.
    for (const auto& [id, label] : labels) {
        buttons->Add(new wxButton(this, id, FromUtf8(label)), 0, wxEXPAND);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(lists, 1, wxEXPAND | wxALL, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);

    m_pPreview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_pPreview);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        const wxSize size = m_pPreview->GetClientSize();
        // The image is stretched to the panel's whole client size on every paint, so its
        // proportions are not kept.
        if (m_preview.IsOk() && size.x > 0 && size.y > 0) {
            dc.DrawBitmap(wxBitmap(m_preview.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH)), 0, 0);
        }
    });
    // Only these focus events set the rules' focus; clicking a button leaves it on the list last
    // focused, which is why Modify, Move and Delete know their target. Skip lets the list box
    // handle focus as usual.
    m_pGroups->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        m_rules.SetFocus(CShowcaseManageRules::Focus::Groups);
        event.Skip();
    });
    m_pDesigns->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        m_rules.SetFocus(CShowcaseManageRules::Focus::Designs);
        event.Skip();
    });
    m_pGroups->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        // GetInt is the index just selected.
        m_rules.SelectGroup(event.GetInt());
        ShowDesigns();
    });
    m_pDesigns->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        m_rules.SelectDesign(event.GetInt());
        ShowPreview();
    });
    m_pDesigns->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
        // The design list is rebuilt so an edited show name appears at once.
        m_rules.EditDesign(event.GetInt());
        ShowDesigns();
    });
    const std::pair<int, void (CShowcaseManageRules::*)()> operations[] = {
        {kNewGroupId, &CShowcaseManageRules::NewGroup},
        {kAddDesignId, &CShowcaseManageRules::AddDesign},
        {kModifyId, &CShowcaseManageRules::Modify},
        {kMoveUpId, &CShowcaseManageRules::MoveUp},
        {kDeleteId, &CShowcaseManageRules::Delete},
        {kMoveDownId, &CShowcaseManageRules::MoveDown},
    };
    for (const auto& [id, operation] : operations) {
        Bind(
            wxEVT_BUTTON, [this, operation = operation](wxCommandEvent&) { Run(operation); }, id);
    }
    SetEscapeId(wxID_OK);
    ShowGroups();
    CentreOnParent();
}

void CShowcaseManageDlg::Run(void (CShowcaseManageRules::*operation)()) {
    (m_rules.*operation)();
    ShowGroups();
}

void CShowcaseManageDlg::ShowGroups() {
    m_pGroups->Clear();
    for (const std::string& name : m_rules.GetGroupNames()) {
        m_pGroups->Append(FromUtf8(name));
    }
    if (m_rules.GetSelectedGroup() >= 0) {
        // With no group (-1) the list stays unselected. Setting the selection from code raises no
        // wxEVT_LISTBOX, so this does not loop back into the rules.
        m_pGroups->SetSelection(m_rules.GetSelectedGroup());
    }
    ShowDesigns();
}

void CShowcaseManageDlg::ShowDesigns() {
    m_pDesigns->Clear();
    for (const ShowcaseDesign& design : m_rules.GetDesigns()) {
        m_pDesigns->Append(FromUtf8(design.showName));
    }
    if (m_rules.GetSelectedDesign() >= 0) {
        m_pDesigns->SetSelection(m_rules.GetSelectedDesign());
    }
    ShowPreview();
}

void CShowcaseManageDlg::ShowPreview() {
    // The preview file is read from disk on each call.
    m_preview = LoadPreview(m_rules.GetPreviewFile());
    m_pPreview->Refresh();
}
