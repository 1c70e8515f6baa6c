/*
 * Builds the multimedia page window over CModelAttr4, with edits for a web link and a sound,
 * choose buttons, play and stop, and apply. Every button runs one action on the rules through the
 * base's Run. ShowValues fills the edits at construction. ReadValues copies the edits back and is
 * called by the page when the sheet closes. CMultimediaPage owns the rules, binds them to an
 * object, and creates and detaches the window.
 */
#include "library/ui/MultimediaPage.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "library/ui/AttributePageWindow.h"
#include "objects/ObjectTypeCodes.h"

namespace {

using Page = CMultimediaPage;

// Treats text as UTF-8, both the labels in this file and the strings held by the rules.
wxString Wide(const std::string& text) {
    return wxString::FromUTF8(text);
}

}  // namespace

class CMultimediaPageWindow : public CAttributePageWindow<CMultimediaPageWindow, CModelAttr4> {
    // Lets the base template reach members of this class.
    friend CAttributePageWindow<CMultimediaPageWindow, CModelAttr4>;

public:
    CMultimediaPageWindow(wxWindow* parent, CModelAttr4& rules);

    void ShowValues();
    // Controls to rules.
    void ReadValues();
};

CMultimediaPageWindow::CMultimediaPageWindow(wxWindow* parent, CModelAttr4& rules)
    : CAttributePageWindow<CMultimediaPageWindow, CModelAttr4>(parent, rules) {
    // Three columns: label, edit, button. Column 1 grows so the edits take the spare width.
    auto* grid = new wxFlexGridSizer(3, 4, 4);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, Wide("網頁連結")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, Page::kWebLinkId, {}, wxDefaultPosition, wxSize(260, -1)), 1,
              wxEXPAND);
    grid->Add(new wxButton(this, Page::kChooseWebPageId, Wide("指定")));
    grid->Add(new wxStaticText(this, wxID_ANY, Wide("觸發音效")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, Page::kSoundId, {}, wxDefaultPosition, wxSize(260, -1)), 1,
              wxEXPAND);
    grid->Add(new wxButton(this, Page::kChooseSoundId, Wide("變更")));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, Page::kPlayId, Wide("▶"), wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT));
    buttons->Add(new wxButton(this, Page::kStopId, Wide("■"), wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT),
                 0, wxLEFT, 4);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, Page::kApplyId, Wide("套用")));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 8);
    top->Add(buttons, 0, wxALL | wxEXPAND, 8);
    SetSizer(top);

    // Binds a button id to a step that Run applies to the rules; each step is captured by value
    // into the handler.
    const auto button = [this](int id, auto step) {
        Bind(
            wxEVT_BUTTON, [this, step](wxCommandEvent&) { Run(step); }, id);
    };
    button(Page::kChooseWebPageId, [](CModelAttr4& r) { r.ChooseWebPage(); });
    button(Page::kChooseSoundId, [](CModelAttr4& r) { r.ChooseSound(); });
    button(Page::kPlayId, [](CModelAttr4& r) { r.PlaySound(); });
    // Stopping is static on CModelAttr4 and takes no rule state.
    button(Page::kStopId, [](CModelAttr4&) { CModelAttr4::StopSounds(); });
    button(Page::kApplyId, [](CModelAttr4& r) { r.Apply(); });
    ShowValues();
}

void CMultimediaPageWindow::ReadValues() {
    // With no rules there is nothing to copy into, so the edits are left as they are.
    if (m_rules == nullptr) {
        return;
    }
    m_rules->WebLink() = Edit(Page::kWebLinkId)->GetValue().utf8_string();
    m_rules->Sound() = Edit(Page::kSoundId)->GetValue().utf8_string();
}

void CMultimediaPageWindow::ShowValues() {
    if (m_rules == nullptr) {
        return;
    }
    // ChangeValue, unlike SetValue, sends no text-changed event while the edits are filled.
    Edit(Page::kWebLinkId)->ChangeValue(Wide(m_rules->WebLink()));
    Edit(Page::kSoundId)->ChangeValue(Wide(m_rules->Sound()));
}

CMultimediaPage::CMultimediaPage() = default;

CMultimediaPage::~CMultimediaPage() {
    // Detaches any live window before the page's m_rules is destroyed with it.
    WindowDestroyed();
}

bool CMultimediaPage::Serves(int objectType) const {
    // The range is inclusive of both ends, with light objects excluded; a value equal to
    // kLightObjectType gives false.
    return objectType >= kModelObjectType && objectType <= kCeilingObjectType &&
           objectType != kLightObjectType;
}

void CMultimediaPage::Bind(CHousDoc& doc, C3DObject& object, int /*pickedMaterial*/) {
    // The object is set before Open, which works on it.
    m_rules.SetObject(&doc, &object);
    m_rules.Open();
}

void CMultimediaPage::Unbind() {
    m_rules.SetObject(nullptr, nullptr);
}

void CMultimediaPage::SheetClosing() {
    // The window's typed text reaches the rules first, so the rules' own SheetClosing sees it.
    if (m_window != nullptr) {
        m_window->ReadValues();
    }
    m_rules.SheetClosing();
}

wxWindow* CMultimediaPage::CreateWindow(wxWindow* book) {
    // The book, as the window's wx parent, owns the window; the page keeps only this pointer, and
    // WindowDestroyed clears it.
    m_window = new CMultimediaPageWindow(book, m_rules);
    return m_window;
}

void CMultimediaPage::WindowDestroyed() {
    if (m_window != nullptr) {
        m_window->Detach();
        m_window = nullptr;
    }
}

void CMultimediaPage::Reload() {
    if (m_window != nullptr) {
        // FollowObject comes from the base template.
        m_window->FollowObject();
    }
}
