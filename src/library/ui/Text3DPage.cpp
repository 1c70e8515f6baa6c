/*
 * Builds the 3D text attribute page, which binds a CShapeText to the picked 3D text object and
 * creates a panel whose text edit and two buttons drive it. Each button goes through the panel's
 * Run: it copies the edit's text into the rules, calls one CShapeText step, then shows the rules'
 * text again. The panel holds a raw pointer to the page's rules, and WindowDestroyed and the
 * destructor clear it through Detach, so the panel does nothing once the page is gone.
 */
#include "library/ui/Text3DPage.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "objects/ObjectTypeCodes.h"
#include "objects/Text3DObject.h"

class CText3DPageWindow : public wxPanel {
public:
    CText3DPageWindow(wxWindow* parent, CShapeText& rules);
    // Called when the page ends or its window is destroyed; after this, Run returns at once.
    void Detach() { m_rules = nullptr; }
    // The text changed outside the page: shown again, unless the person
    // typed another and has not applied it.
    void FollowObject() {
        Run([](CShapeText& r) { r.FollowObject(); });
    }

private:
    wxTextCtrl* TextEdit() { return static_cast<wxTextCtrl*>(FindWindow(CText3DPage::kTextId)); }
    template <class Step>
    void Run(Step step) {
        // With no rules or no bound object, nothing is read or written, and the edit keeps what
        // was typed.
        if (m_rules == nullptr || m_rules->GetObject() == nullptr) {
            return;
        }
        // The typed text goes in first, so the step works on what the edit shows, whether or not
        // it has been applied.
        m_rules->Text() = TextEdit()->GetValue().utf8_string();
        step(*m_rules);
        // Checked again so the text is written back only while the panel still has its rules.
        // ChangeValue runs only on a difference and sends no text event.
        if (m_rules != nullptr) {
            const wxString text = wxString::FromUTF8(m_rules->Text());
            if (TextEdit()->GetValue() != text) {
                TextEdit()->ChangeValue(text);
            }
        }
    }

    CShapeText* m_rules;
};

CText3DPageWindow::CText3DPageWindow(wxWindow* parent, CShapeText& rules)
    : wxPanel(parent), m_rules(&rules) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("文字 :")), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, CText3DPage::kTextId, wxString::FromUTF8(rules.Text()),
                             wxDefaultPosition, wxSize(240, -1)),
              1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("厚度 :")), 0,
              wxALIGN_CENTER_VERTICAL);
    // Kept as the page has always shown it; no value of the object is its.
    auto* thickness = new wxTextCtrl(this, CText3DPage::kThicknessId, {});
    // Empty and disabled: no step reads or writes it.
    thickness->Disable();
    grid->Add(thickness);
    top->Add(grid, 0, wxALL | wxEXPAND, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, CText3DPage::kFontId, wxString::FromUTF8("設定字型")), 0,
                 wxRIGHT, 4);
    buttons->Add(new wxButton(this, CText3DPage::kApplyId, wxString::FromUTF8("套用")));
    top->Add(buttons, 0, wxALL, 6);
    SetSizer(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CShapeText& r) { r.ChooseFont(); }); },
        CText3DPage::kFontId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CShapeText& r) { r.Apply(); }); },
        CText3DPage::kApplyId);
}

CText3DPage::CText3DPage() = default;

CText3DPage::~CText3DPage() {
    WindowDestroyed();
}

bool CText3DPage::Serves(int objectType) const {
    return objectType == kText3DObjectType;
}

// The cast assumes a 3D text object, which is the only type Serves accepts. The picked material is
// not used.
void CText3DPage::Bind(CHousDoc& doc, C3DObject& object, int /*pickedMaterial*/) {
    m_rules.SetObject(&doc, static_cast<CText3DObject*>(&object));
    m_rules.Open();
}

void CText3DPage::Unbind() {
    m_rules.SetObject(nullptr, nullptr);
}

wxWindow* CText3DPage::CreateWindow(wxWindow* book) {
    m_window = new CText3DPageWindow(book, m_rules);
    return m_window;
}

// A second call finds m_window null and does nothing.
void CText3DPage::WindowDestroyed() {
    if (m_window != nullptr) {
        m_window->Detach();
        m_window = nullptr;
    }
}

void CText3DPage::Reload() {
    if (m_window != nullptr) {
        m_window->FollowObject();
    }
}
