/*
 * Builds the effects page of the attribute sheet. CEffectsPage owns a CModelAttr3 for the whole
 * run and, while a sheet shows it, one CEffectsPageWindow over those rules. Every control event
 * goes through the base class's Run: it copies the two edits into the rules, runs one rules step
 * and, if the window is still attached, writes the rules' values back to all controls. Bind points
 * the rules at the document and object, and CreateWindow makes the window. WindowDestroyed
 * detaches the window, so a late event finds null rules and does nothing, and Reload asks the
 * window to follow an object changed elsewhere.
 */
#include "library/ui/EffectsPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/ColorConversion.h"
#include "library/ui/AttributePageWindow.h"
#include "library/ui/PageSpin.h"
#include "objects/ObjectTypeCodes.h"

namespace {

using Page = CEffectsPage;
using Swatch = CModelAttr3::Swatch;

// Swatch height in pixels; each swatch is twice as wide, 48 by 24.
constexpr int kSwatchSize = 24;

wxString Wide(const std::string& text) {
    return wxString::FromUTF8(text);
}

}  // namespace

// The page's panel. The base class calls ReadValues and ShowValues through the derived type, so
// the friend line lets it reach the private ReadValues.
class CEffectsPageWindow : public CAttributePageWindow<CEffectsPageWindow, CModelAttr3> {
    friend CAttributePageWindow<CEffectsPageWindow, CModelAttr3>;

public:
    CEffectsPageWindow(wxWindow* parent, CModelAttr3& rules);

    void ShowValues();

private:
    // Controls to rules; true when an edit's text changed.
    bool ReadValues();
    // Adds an edit, its spin control and a default button to sizer. spin is the rules member the
    // spin calls with its direction; the default button's click is bound by the constructor, not
    // here.
    void AddEdit(wxWindow* parent, wxSizer* sizer, int id, int spinId, int defaultId,
                 void (CModelAttr3::*spin)(int));
};

CEffectsPageWindow::CEffectsPageWindow(wxWindow* parent, CModelAttr3& rules)
    : CAttributePageWindow<CEffectsPageWindow, CModelAttr3>(parent, rules) {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, Wide("整體顏色"));
    // Two columns, each row a label then its swatch, four rows in all.
    auto* swatches = new wxFlexGridSizer(2, 4, 4);
    const char* labels[] = {"環境光", "擴散光", "反射光", "自發光"};
    for (int i = 0; i < 4; ++i) {
        // Controls inside a static box sizer are children of its box window.
        wxWindow* box = colours->GetStaticBox();
        swatches->Add(new wxStaticText(box, wxID_ANY, Wide(labels[i])), 0, wxALIGN_CENTER_VERTICAL);
        // i both offsets the id from kAmbientId and is cast to Swatch, so the id order and the
        // Swatch order must agree.
        auto* swatch = new wxPanel(box, Page::kAmbientId + i, wxDefaultPosition,
                                   wxSize(kSwatchSize * 2, kSwatchSize), wxBORDER_SIMPLE);
        // A double click asks the rules to choose that swatch's colour.
        swatch->Bind(wxEVT_LEFT_DCLICK, [this, i](wxMouseEvent&) {
            Run([i](CModelAttr3& r) { r.ChooseSwatchColour(static_cast<Swatch>(i)); });
        });
        swatches->Add(swatch);
    }
    colours->Add(swatches, 0, wxALL, 4);
    colours->Add(
        new wxCheckBox(colours->GetStaticBox(), Page::kApplyColourId, Wide("套用整體顏色")), 0,
        wxALL, 4);
    top->Add(colours, 0, wxALL | wxEXPAND, 4);

    auto* transparency = new wxBoxSizer(wxHORIZONTAL);
    transparency->Add(new wxStaticText(this, wxID_ANY, Wide("透明度")), 0,
                      wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    AddEdit(this, transparency, Page::kTransparencyId, Page::kTransparencySpinId,
            Page::kDefaultTransparencyId, &CModelAttr3::SpinTransparency);
    top->Add(transparency, 0, wxALL, 4);

    auto* effects = new wxStaticBoxSizer(wxHORIZONTAL, this, Wide("效果項目"));
    wxWindow* effectsBox = effects->GetStaticBox();
    effects->Add(new wxStaticText(effectsBox, wxID_ANY, Wide("反射強度")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    AddEdit(effectsBox, effects, Page::kStrengthId, Page::kStrengthSpinId, Page::kDefaultStrengthId,
            &CModelAttr3::SpinStrength);
    effects->Add(new wxCheckBox(effectsBox, Page::kMirrorId, Wide("鏡面")), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    top->Add(effects, 0, wxALL | wxEXPAND, 4);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxCheckBox(this, Page::kApplyAtOnceId, Wide("立即套用")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    bottom->Add(new wxButton(this, Page::kApplyId, Wide("套用")));
    top->Add(bottom, 0, wxALL, 4);
    SetSizer(top);

    // check binds a check box id to a rules setter taking the box's new state. The event is
    // captured by reference, which holds because Run calls the step before the handler returns.
    const auto check = [this](int id, void (CModelAttr3::*step)(bool)) {
        Bind(
            wxEVT_CHECKBOX,
            [this, step](wxCommandEvent& event) {
                Run([&event, step](CModelAttr3& r) { (r.*step)(event.IsChecked()); });
            },
            id);
    };
    check(Page::kApplyColourId, &CModelAttr3::SetApplyColour);
    check(Page::kMirrorId, &CModelAttr3::SetMirror);
    check(Page::kApplyAtOnceId, &CModelAttr3::SetApplyAtOnce);
    // button binds a button id to a rules step that takes no argument.
    const auto button = [this](int id, auto step) {
        Bind(
            wxEVT_BUTTON, [this, step](wxCommandEvent&) { Run(step); }, id);
    };
    button(Page::kApplyId, [](CModelAttr3& r) { r.Apply(); });
    button(Page::kDefaultTransparencyId, [](CModelAttr3& r) { r.DefaultTransparency(); });
    button(Page::kDefaultStrengthId, [](CModelAttr3& r) { r.DefaultStrength(); });
    // Fills the controls from the rules before the page is first shown.
    ShowValues();
}

void CEffectsPageWindow::AddEdit(wxWindow* parent, wxSizer* sizer, int id, int spinId,
                                 int defaultId, void (CModelAttr3::*spin)(int)) {
    auto* edit = new wxTextCtrl(parent, id, {}, wxDefaultPosition, wxSize(70, -1));
    // Leaving an edit commits only when ReadValues saw a text change, so moving focus through
    // untouched edits never calls ValueCommitted. As in Run, m_rules is checked again after the
    // commit, so a page detached meanwhile is not filled.
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // Skip lets the default focus handling still run.
        event.Skip();
        if (m_rules != nullptr && m_rules->GetObject() != nullptr && ReadValues()) {
            m_rules->ValueCommitted();
            if (m_rules != nullptr) {
                ShowValues();
            }
        }
    });
    sizer->Add(edit);
    // The spin's direction is passed through to the rules member given as spin.
    AddPageSpin(parent, sizer, spinId, [this, spin](int direction) {
        Run([spin, direction](CModelAttr3& r) { (r.*spin)(direction); });
    });
    sizer->Add(new wxButton(parent, defaultId, Wide("預設")), 0, wxLEFT, 4);
}

// Writes the two edits' texts into the rules' values and compares them with a copy taken first.
// Check boxes and swatches are not read here, since their own events set them in the rules.
bool CEffectsPageWindow::ReadValues() {
    if (m_rules == nullptr) {
        return false;
    }
    EffectsPageValues& values = m_rules->Values();
    const EffectsPageValues before = values;
    values.transparency = Edit(Page::kTransparencyId)->GetValue().utf8_string();
    values.strength = Edit(Page::kStrengthId)->GetValue().utf8_string();
    // Example: transparency left as typed and strength changed from "3" to "4" gives true.
    return values.transparency != before.transparency || values.strength != before.strength;
}

void CEffectsPageWindow::ShowValues() {
    if (m_rules == nullptr) {
        return;
    }
    const EffectsPageValues& values = m_rules->Values();
    // An edit is rewritten only when its text differs, and with ChangeValue, which sends no text
    // event.
    const auto show = [this](int id, const std::string& text) {
        if (Edit(id)->GetValue().utf8_string() != text) {
            Edit(id)->ChangeValue(Wide(text));
        }
    };
    show(Page::kTransparencyId, values.transparency);
    show(Page::kStrengthId, values.strength);
    Check(Page::kApplyColourId)->SetValue(values.applyColour);
    Check(Page::kMirrorId)->SetValue(values.mirror);
    // The mirror box's enabled state is taken from the rules on every show.
    Check(Page::kMirrorId)->Enable(m_rules->IsMirrorEnabled());
    Check(Page::kApplyAtOnceId)->SetValue(m_rules->GetApplyAtOnce());
    // The COLORREF is split with red in the low byte, green in the next and blue in the third;
    // e.g. 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    for (int i = 0; i < 4; ++i) {
        const draw::COLORREF colour = ColorValueToColorRef(values.swatches[i]);
        FindWindow(Page::kAmbientId + i)
            ->SetBackgroundColour(
                wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    }
    // Repaints so the swatches show their new backgrounds.
    Refresh();
}

CEffectsPage::CEffectsPage() = default;

// Detaches a window still alive when the page goes, so its events find no rules.
CEffectsPage::~CEffectsPage() {
    WindowDestroyed();
}

// Types kModelObjectType through kCeilingObjectType with the light excluded, the same test as the
// information page.
bool CEffectsPage::Serves(int objectType) const {
    return objectType >= kModelObjectType && objectType <= kCeilingObjectType &&
           objectType != kLightObjectType;
}

// The picked material is not used by this page; Open runs only after the rules know the document
// and object.
void CEffectsPage::Bind(CHousDoc& doc, C3DObject& object, int /*pickedMaterial*/) {
    m_rules.SetObject(&doc, &object);
    m_rules.Open();
}

// Leaves the window in place; the sheet calls WindowDestroyed right after.
void CEffectsPage::Unbind() {
    m_rules.SetObject(nullptr, nullptr);
}

// The book becomes the window's parent; the page keeps only a pointer so it can detach the window
// later.
wxWindow* CEffectsPage::CreateWindow(wxWindow* book) {
    m_window = new CEffectsPageWindow(book, m_rules);
    return m_window;
}

void CEffectsPage::WindowDestroyed() {
    if (m_window != nullptr) {
        m_window->Detach();
        m_window = nullptr;
    }
}

// Does nothing while no sheet shows the page.
void CEffectsPage::Reload() {
    if (m_window != nullptr) {
        m_window->FollowObject();
    }
}
