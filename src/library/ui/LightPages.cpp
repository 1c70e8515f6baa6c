/*
 * Builds the two pages the attribute sheet shows for a light: the light page over CLightAttr1
 * (place, turn, cone, type and move axis) and the colour page over CLightAttr2 (colours, sliders
 * and attenuation). Each page owns its rules and points at its window only between CreateWindow
 * and WindowDestroyed; Detach nulls the window's rules, so later events do nothing. The light
 * page's Run copies every edit, the type and the axis into the rules before each step. The colour
 * page's Run reads no controls; each of its controls commits its own value through the rules when
 * it changes.
 */
#include "library/ui/LightPages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <utility>

#include "library/ui/PageSpin.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

using Field = CLightAttr1::Field;

// Ties an edit's id to the rules field it spins and to the text member it reads and shows.
struct LightField {
    int id;
    Field field;
    std::string LightPageTexts::*text;
};

// One row per edit. ReadTexts and ShowTexts walk all ten, and AddEdit adds a spin only for an id
// listed here.
constexpr std::array<LightField, 10> kLightFields = {{
    {CLightPage::kXId, Field::X, &LightPageTexts::x},
    {CLightPage::kYId, Field::Y, &LightPageTexts::y},
    {CLightPage::kZId, Field::Z, &LightPageTexts::z},
    {CLightPage::kElevationId, Field::Elevation, &LightPageTexts::elevation},
    {CLightPage::kHeadingId, Field::Heading, &LightPageTexts::heading},
    {CLightPage::kRollId, Field::Roll, &LightPageTexts::roll},
    {CLightPage::kRangeId, Field::Range, &LightPageTexts::range},
    {CLightPage::kInnerId, Field::Inner, &LightPageTexts::inner},
    {CLightPage::kOuterId, Field::Outer, &LightPageTexts::outer},
    {CLightPage::kFalloffId, Field::Falloff, &LightPageTexts::falloff},
}};

wxString Wide(const std::string& text) {
    return wxString::FromUTF8(text);
}

}  // namespace

// ---- The light page's window

class CLightPageWindow : public wxPanel {
public:
    CLightPageWindow(wxWindow* parent, CLightAttr1& rules);
    void Detach() { m_rules = nullptr; }
    void ShowTexts();

private:
    wxTextCtrl* Edit(int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); }
    wxRadioButton* Radio(int id) { return static_cast<wxRadioButton*>(FindWindow(id)); }
    bool ReadTexts();
    // Unlike the effects page, ShowTexts runs whatever the step did; ShowTexts itself returns
    // early once Detach has run.
    template <class Step>
    void Run(Step step) {
        if (m_rules == nullptr || m_rules->GetLight() == nullptr) {
            return;
        }
        ReadTexts();
        step(*m_rules);
        ShowTexts();
    }
    void AddEdit(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int id);

    CLightAttr1* m_rules;
};

CLightPageWindow::CLightPageWindow(wxWindow* parent, CLightAttr1& rules)
    : wxPanel(parent), m_rules(&rules) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Two columns, label then value.
    auto* head = new wxFlexGridSizer(2, 4, 4);
    head->Add(new wxStaticText(this, wxID_ANY, "ID :"), 0, wxALIGN_CENTER_VERTICAL);
    head->Add(new wxStaticText(this, CLightPage::kIdTextId, Wide(rules.GetIdText())));
    head->Add(new wxStaticText(this, wxID_ANY, Wide("類型 :")), 0, wxALIGN_CENTER_VERTICAL);
    auto* type = new wxChoice(this, CLightPage::kTypeId);
    // TypeChosen gets the row index, so this order is what the rules see as the type row.
    for (const char* row : {"點光源", "聚光燈源", "平行光源"}) {
        type->Append(Wide(row));
    }
    head->Add(type);
    top->Add(head, 0, wxALL, 4);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // group adds a titled box to the middle row and returns the box window, which parents its
    // controls, with the grid to fill.
    const auto group = [this, middle](const char* caption) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, Wide(caption));
        auto* grid = new wxFlexGridSizer(2, 4, 4);
        box->Add(grid, 0, wxALL, 4);
        middle->Add(box, 0, wxALL, 4);
        return std::pair{box->GetStaticBox(), grid};
    };
    auto [placeBox, place] = group("位置");
    AddEdit(placeBox, place, "X :", CLightPage::kXId);
    AddEdit(placeBox, place, "Y :", CLightPage::kYId);
    AddEdit(placeBox, place, "Z :", CLightPage::kZId);
    auto [turnBox, turn] = group("方向");
    // The turn group labels its edits X, Y and Z, but they hold elevation, heading and roll.
    AddEdit(turnBox, turn, "X :", CLightPage::kElevationId);
    AddEdit(turnBox, turn, "Y :", CLightPage::kHeadingId);
    AddEdit(turnBox, turn, "Z :", CLightPage::kRollId);
    auto [coneBox, cone] = group("光錐");
    AddEdit(coneBox, cone, "範圍 :", CLightPage::kRangeId);
    AddEdit(coneBox, cone, "內角度 :", CLightPage::kInnerId);
    AddEdit(coneBox, cone, "外角度 :", CLightPage::kOuterId);
    AddEdit(coneBox, cone, "衰減 :", CLightPage::kFalloffId);
    top->Add(middle);

    auto* axes = new wxBoxSizer(wxHORIZONTAL);
    axes->Add(new wxStaticText(this, wxID_ANY, Wide("移動軸 :")), 0, wxALIGN_CENTER_VERTICAL);
    // wxRB_GROUP on the first makes the three buttons one exclusive group.
    axes->Add(new wxRadioButton(this, CLightPage::kMoveAxisXYId, "XY", wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP));
    axes->Add(new wxRadioButton(this, CLightPage::kMoveAxisXId, "X"));
    axes->Add(new wxRadioButton(this, CLightPage::kMoveAxisYId, "Y"));
    top->Add(axes, 0, wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxCheckBox(this, CLightPage::kApplyAtOnceId, Wide("立即套用")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    buttons->Add(new wxButton(this, CLightPage::kApplyId, Wide("套用")), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, CLightPage::kRestoreId, Wide("還原")));
    top->Add(buttons, 0, wxALL, 4);
    SetSizer(top);

    // Run reads every edit before TypeChosen; the event is used by reference inside the step,
    // which runs before the handler returns.
    type->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        Run([&event](CLightAttr1& r) { r.TypeChosen(event.GetSelection()); });
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CLightAttr1& r) { r.Apply(); }); },
        CLightPage::kApplyId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CLightAttr1& r) { r.Restore(); }); },
        CLightPage::kRestoreId);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent& event) {
            Run([&event](CLightAttr1& r) { r.SetApplyAtOnce(event.IsChecked()); });
        },
        CLightPage::kApplyAtOnceId);
    // Bound without an id, so a click on any radio button in the panel commits; ReadTexts has
    // already taken the new axis.
    Bind(wxEVT_RADIOBUTTON,
         [this](wxCommandEvent&) { Run([](CLightAttr1& r) { r.ValueCommitted(); }); });
    ShowTexts();
}

void CLightPageWindow::AddEdit(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int id) {
    grid->Add(new wxStaticText(parent, wxID_ANY, Wide(label)), 0, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxTE_PROCESS_ENTER lets Enter raise the text-enter event that applies the page.
    auto* edit =
        new wxTextCtrl(parent, id, {}, wxDefaultPosition, wxSize(70, -1), wxTE_PROCESS_ENTER);
    // Leaving an edit commits only when ReadTexts saw any change, in a text, the type or the axis.
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (m_rules != nullptr && m_rules->GetLight() != nullptr && ReadTexts()) {
            m_rules->ValueCommitted();
            ShowTexts();
        }
    });
    // Enter applies the page after Run has read every edit.
    edit->Bind(wxEVT_TEXT_ENTER,
               [this](wxCommandEvent&) { Run([](CLightAttr1& r) { r.Apply(); }); });
    row->Add(edit);
    for (const LightField& field : kLightFields) {
        if (field.id == id) {
            const Field which = field.field;
            // Spin ids are the edit's id plus kSpinOffset; ShowTexts finds the spin the same way
            // to enable it.
            AddPageSpin(parent, row, id + CLightPage::kSpinOffset, [this, which](int direction) {
                Run([which, direction](CLightAttr1& r) { r.Spin(which, direction); });
            });
        }
    }
    grid->Add(row);
}

bool CLightPageWindow::ReadTexts() {
    if (m_rules == nullptr) {
        return false;
    }
    LightPageTexts& texts = m_rules->Texts();
    const LightPageTexts before = texts;
    for (const LightField& field : kLightFields) {
        texts.*field.text = Edit(field.id)->GetValue().utf8_string();
    }
    // With no row selected, the rules keep the type they had.
    const int row = static_cast<wxChoice*>(FindWindow(CLightPage::kTypeId))->GetSelection();
    if (row != wxNOT_FOUND) {
        texts.typeRow = row;
    }
    // The X button gives 1, the Y button 2, and otherwise XY gives 0.
    texts.moveAxis = Radio(CLightPage::kMoveAxisXId)->GetValue()   ? 1
                     : Radio(CLightPage::kMoveAxisYId)->GetValue() ? 2
                                                                   : 0;
    // Uses the struct's ==, so a change in any field counts, not only in the texts.
    return !(texts == before);
}

void CLightPageWindow::ShowTexts() {
    if (m_rules == nullptr) {
        return;
    }
    const LightPageTexts& texts = m_rules->Texts();
    for (const LightField& field : kLightFields) {
        wxTextCtrl* edit = Edit(field.id);
        if (edit->GetValue().utf8_string() != texts.*field.text) {
            edit->ChangeValue(Wide(texts.*field.text));
        }
        // Each edit and its spin are enabled together from the rules, field by field.
        const bool enabled = m_rules->IsEnabled(field.field);
        edit->Enable(enabled);
        FindWindow(field.id + CLightPage::kSpinOffset)->Enable(enabled);
    }
    // typeRow goes straight to the choice as a row index.
    static_cast<wxChoice*>(FindWindow(CLightPage::kTypeId))->SetSelection(texts.typeRow);
    const int axis = texts.moveAxis == 1   ? CLightPage::kMoveAxisXId
                     : texts.moveAxis == 2 ? CLightPage::kMoveAxisYId
                                           : CLightPage::kMoveAxisXYId;
    // Selecting one button of the group clears the other two.
    Radio(axis)->SetValue(true);
    static_cast<wxCheckBox*>(FindWindow(CLightPage::kApplyAtOnceId))
        ->SetValue(m_rules->GetApplyAtOnce());
}

CLightPage::CLightPage() = default;

// Detaches a window still alive when the page goes, so its events find no rules.
CLightPage::~CLightPage() {
    WindowDestroyed();
}

bool CLightPage::Serves(int objectType) const {
    return objectType == kLightObjectType;
}

void CLightPage::Bind(CHousDoc& doc, C3DObject& object, int /*pickedMaterial*/) {
    // The cast holds because Serves accepts only the light type, and the sheet binds only the
    // pages that serve the object's type.
    m_rules.SetLight(&doc, static_cast<CLightObject*>(&object));
    m_rules.Open();
}

void CLightPage::Unbind() {
    m_rules.SetLight(nullptr, nullptr);
}

wxWindow* CLightPage::CreateWindow(wxWindow* book) {
    m_window = new CLightPageWindow(book, m_rules);
    return m_window;
}

void CLightPage::WindowDestroyed() {
    if (m_window != nullptr) {
        m_window->Detach();
        m_window = nullptr;
    }
}

// ReadTexts is not called first, so the rules' texts come from LoadFromLight alone, and ShowTexts
// overwrites every control whose text differs.
void CLightPage::Reload() {
    if (m_window != nullptr && m_rules.GetLight() != nullptr) {
        m_rules.LoadFromLight();
        m_window->ShowTexts();
    }
}

// ---- The colour page's window

namespace {

// Indexed by k from 0 to 2; the constructor casts the same k to Colour for the boxes and swatches
// and to Component for the sliders and edits.
constexpr std::array<int, 3> kBoxIds = {CLightColourPage::kAmbientBoxId,
                                        CLightColourPage::kDiffuseBoxId,
                                        CLightColourPage::kSpecularBoxId};
constexpr std::array<int, 3> kSwatchIds = {CLightColourPage::kAmbientSwatchId,
                                           CLightColourPage::kDiffuseSwatchId,
                                           CLightColourPage::kSpecularSwatchId};
constexpr std::array<int, 3> kSliderIds = {CLightColourPage::kRedSliderId,
                                           CLightColourPage::kGreenSliderId,
                                           CLightColourPage::kBlueSliderId};
constexpr std::array<int, 3> kEditIds = {
    CLightColourPage::kRedEditId, CLightColourPage::kGreenEditId, CLightColourPage::kBlueEditId};
// In the order of CLightAttr2::Attenuation.
constexpr std::array<int, 3> kAttenuationIds = {
    CLightColourPage::kConstantId, CLightColourPage::kLinearId, CLightColourPage::kQuadraticId};
constexpr std::array<int, 3> kAttenuationSpinIds = {CLightColourPage::kConstantSpinId,
                                                    CLightColourPage::kLinearSpinId,
                                                    CLightColourPage::kQuadraticSpinId};

}  // namespace

// A panel over CLightAttr2 whose controls write each change to the rules through their own events;
// no step reads the controls back in bulk.
class CLightColourPageWindow : public wxPanel {
public:
    CLightColourPageWindow(wxWindow* parent, CLightAttr2& rules);
    void Detach() { m_rules = nullptr; }
    void ShowValues();
    // The light changed outside the page: shown again, with what the person
    // changed and has not applied yet; the light's type may have changed
    // what the page enables.
    void FollowObject() {
        // Goes through Run, so it does nothing once detached or while no light is set.
        Run([](CLightAttr2& r) { r.FollowObject(); });
    }

private:
    // Checks for rules and a light, runs the step, then shows the values; no controls are read
    // first.
    template <class Step>
    void Run(Step step) {
        if (m_rules == nullptr || m_rules->GetLight() == nullptr) {
            return;
        }
        step(*m_rules);
        // A colour dialog may have outlived the page.
        if (m_rules != nullptr) {
            ShowValues();
        }
    }

    CLightAttr2* m_rules;
};

CLightColourPageWindow::CLightColourPageWindow(wxWindow* parent, CLightAttr2& rules)
    : wxPanel(parent), m_rules(&rules) {
    using A2 = CLightAttr2;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* itemsBox = new wxStaticBoxSizer(wxVERTICAL, this, Wide("顏色項目"));
    const std::array<const char*, 3> boxLabels = {"環境光 (Ambient)", "擴散光 (Diffuse)",
                                                  "反射光 (Specular)"};
    // k picks the row: its check box, its swatch and the Colour both are tied to.
    for (int k = 0; k < 3; ++k) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* box = new wxCheckBox(itemsBox->GetStaticBox(), kBoxIds[k], Wide(boxLabels[k]));
        row->Add(box, 1, wxALIGN_CENTER_VERTICAL);
        auto* swatch = new wxPanel(itemsBox->GetStaticBox(), kSwatchIds[k], wxDefaultPosition,
                                   wxSize(40, 18), wxBORDER_SIMPLE);
        row->Add(swatch);
        itemsBox->Add(row, 0, wxALL | wxEXPAND, 2);
        const auto colour = static_cast<A2::Colour>(k);
        box->Bind(wxEVT_CHECKBOX, [this, colour](wxCommandEvent& event) {
            Run([&event, colour](A2& r) { r.SetChecked(colour, event.IsChecked()); });
        });
        swatch->Bind(wxEVT_LEFT_DCLICK, [this, colour](wxMouseEvent&) {
            Run([colour](A2& r) { r.ChooseSwatch(colour); });
        });
    }
    top->Add(itemsBox, 0, wxALL | wxEXPAND, 4);

    // Three columns: label, slider and edit; column 1 grows so the sliders take any spare width.
    auto* sliders = new wxFlexGridSizer(3, 4, 4);
    sliders->AddGrowableCol(1);
    const std::array<const char*, 3> componentLabels = {"紅 :", "綠 :", "藍 :"};
    for (int k = 0; k < 3; ++k) {
        const auto component = static_cast<A2::Component>(k);
        sliders->Add(new wxStaticText(this, wxID_ANY, Wide(componentLabels[k])), 0,
                     wxALIGN_CENTER_VERTICAL);
        auto* slider = new wxSlider(this, kSliderIds[k], 0, 0, 255, wxDefaultPosition,
                                    wxSize(200, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
        slider->SetTickFreq(10);
        sliders->Add(slider, 1, wxEXPAND);
        auto* edit = new wxTextCtrl(this, kEditIds[k], {}, wxDefaultPosition, wxSize(50, -1),
                                    wxTE_PROCESS_ENTER);
        sliders->Add(edit);
        // Only a finished move: the thumb's release or a key step.
        slider->Bind(wxEVT_SCROLL_CHANGED, [this, component, slider](wxScrollEvent&) {
            Run([component, slider](A2& r) { r.SliderMoved(component, slider->GetValue()); });
        });
        // Leaving the edit does nothing when its text equals the slider's value in decimal, e.g.
        // "128" against 128; only a differing text goes to EditCommitted.
        edit->Bind(wxEVT_KILL_FOCUS, [this, component, edit](wxFocusEvent& event) {
            event.Skip();
            const std::string text = edit->GetValue().utf8_string();
            if (m_rules == nullptr || text == std::to_string(m_rules->GetSlider(component))) {
                return;
            }
            // The message must not run inside the focus change.
            CallAfter([this, component, text] {
                // text is copied into the deferred lambda, so the reference the step takes is
                // still valid when it runs later.
                Run([component, &text](A2& r) { r.EditCommitted(component, text); });
            });
        });
        // Enter applies the page with the value typed, once it is valid.
        edit->Bind(wxEVT_TEXT_ENTER, [this, component, edit](wxCommandEvent&) {
            const std::string text = edit->GetValue().utf8_string();
            // An unchanged text applies at once; a changed one applies only if EditCommitted
            // accepts it.
            Run([component, &text](A2& r) {
                if (text == std::to_string(r.GetSlider(component)) ||
                    r.EditCommitted(component, text)) {
                    r.Apply();
                }
            });
        });
    }
    top->Add(sliders, 0, wxALL | wxEXPAND, 4);
    auto* sync = new wxCheckBox(this, CLightColourPage::kSyncId, Wide("同步"));
    sync->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        Run([&event](A2& r) { r.SetSync(event.IsChecked()); });
    });
    top->Add(sync, 0, wxALL, 4);

    auto* attenuationBox = new wxStaticBoxSizer(wxHORIZONTAL, this, Wide("衰減係數"));
    // Labels are by Attenuation index; the loop runs k from 2 down to 0, so the quadratic term
    // comes first on screen and the constant last.
    const std::array<const char*, 3> attenuationLabels = {"c固定 :", "b線性 :", "a二次 :"};
    for (int k = 2; k >= 0; --k) {
        const auto which = static_cast<A2::Attenuation>(k);
        wxWindow* boxWindow = attenuationBox->GetStaticBox();
        attenuationBox->Add(new wxStaticText(boxWindow, wxID_ANY, Wide(attenuationLabels[k])), 0,
                            wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        auto* edit = new wxTextCtrl(boxWindow, kAttenuationIds[k], {}, wxDefaultPosition,
                                    wxSize(60, -1), wxTE_PROCESS_ENTER);
        attenuationBox->Add(edit);
        AddPageSpin(boxWindow, attenuationBox, kAttenuationSpinIds[k],
                    [this, which](int direction) {
                        Run([which, direction](A2& r) { r.SpinAttenuation(which, direction); });
                    });
        // Leaving commits only a text that differs from the rules' text for that term.
        edit->Bind(wxEVT_KILL_FOCUS, [this, which, edit](wxFocusEvent& event) {
            event.Skip();
            const std::string text = edit->GetValue().utf8_string();
            if (m_rules != nullptr && text != m_rules->GetAttenuationText(which)) {
                Run([which, &text](A2& r) { r.AttenuationCommitted(which, text); });
            }
        });
        // Enter applies whatever AttenuationCommitted did, and even for an unchanged text, unlike
        // the colour edits.
        edit->Bind(wxEVT_TEXT_ENTER, [this, which, edit](wxCommandEvent&) {
            const std::string text = edit->GetValue().utf8_string();
            Run([which, &text](A2& r) {
                r.AttenuationCommitted(which, text);
                r.Apply();
            });
        });
    }
    top->Add(attenuationBox, 0, wxALL | wxEXPAND, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* atOnce = new wxCheckBox(this, CLightColourPage::kApplyAtOnceId, Wide("立即套用"));
    atOnce->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        Run([&event](A2& r) { r.SetApplyAtOnce(event.IsChecked()); });
    });
    buttons->Add(atOnce, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    buttons->Add(new wxButton(this, CLightColourPage::kApplyId, Wide("套用")), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, CLightColourPage::kRestoreId, Wide("還原")));
    top->Add(buttons, 0, wxALL, 4);
    SetSizer(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](A2& r) { r.Apply(); }); },
        CLightColourPage::kApplyId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](A2& r) { r.Restore(); }); },
        CLightColourPage::kRestoreId);
    ShowValues();
}

void CLightColourPageWindow::ShowValues() {
    if (m_rules == nullptr) {
        return;
    }
    using A2 = CLightAttr2;
    // Pass k fills colour row k, slider and edit k, and attenuation term k.
    for (int k = 0; k < 3; ++k) {
        static_cast<wxCheckBox*>(FindWindow(kBoxIds[k]))
            ->SetValue(m_rules->IsChecked(static_cast<A2::Colour>(k)));
        const draw::COLORREF swatch = m_rules->GetSwatch(static_cast<A2::Colour>(k));
        wxWindow* panel = FindWindow(kSwatchIds[k]);
        // The swatch's COLORREF is split into red, green and blue by the draw helpers.
        panel->SetBackgroundColour(
            wxColour(draw::RedOf(swatch), draw::GreenOf(swatch), draw::BlueOf(swatch)));
        panel->Refresh();
        const auto component = static_cast<A2::Component>(k);
        auto* slider = static_cast<wxSlider*>(FindWindow(kSliderIds[k]));
        auto* edit = static_cast<wxTextCtrl*>(FindWindow(kEditIds[k]));
        slider->SetValue(m_rules->GetSlider(component));
        // The slider edits are always rewritten, unlike the attenuation edits, which change only
        // when they differ.
        edit->ChangeValue(std::to_string(m_rules->GetSlider(component)));
        // A disabled component disables both its slider and its edit.
        const bool enabled = m_rules->IsSliderEnabled(component);
        slider->Enable(enabled);
        edit->Enable(enabled);
        auto* attenuation = static_cast<wxTextCtrl*>(FindWindow(kAttenuationIds[k]));
        const std::string& text = m_rules->GetAttenuationText(static_cast<A2::Attenuation>(k));
        if (attenuation->GetValue().utf8_string() != text) {
            attenuation->ChangeValue(Wide(text));
        }
        // All three attenuation terms and their spins are enabled or disabled together.
        attenuation->Enable(m_rules->AreAttenuationsEnabled());
        FindWindow(kAttenuationSpinIds[k])->Enable(m_rules->AreAttenuationsEnabled());
    }
    static_cast<wxCheckBox*>(FindWindow(CLightColourPage::kSyncId))->SetValue(m_rules->GetSync());
    static_cast<wxCheckBox*>(FindWindow(CLightColourPage::kApplyAtOnceId))
        ->SetValue(m_rules->GetApplyAtOnce());
}

CLightColourPage::CLightColourPage() = default;

// Detaches a window still alive when the page goes, so its events find no rules.
CLightColourPage::~CLightColourPage() {
    WindowDestroyed();
}

bool CLightColourPage::Serves(int objectType) const {
    return objectType == kLightObjectType;
}

// The cast holds for the same reason as on the light page: only the light type is served.
void CLightColourPage::Bind(CHousDoc& doc, C3DObject& object, int /*pickedMaterial*/) {
    m_rules.SetLight(&doc, static_cast<CLightObject*>(&object));
    m_rules.Open();
}

void CLightColourPage::Unbind() {
    m_rules.SetLight(nullptr, nullptr);
}

wxWindow* CLightColourPage::CreateWindow(wxWindow* book) {
    m_window = new CLightColourPageWindow(book, m_rules);
    return m_window;
}

void CLightColourPage::WindowDestroyed() {
    if (m_window != nullptr) {
        m_window->Detach();
        m_window = nullptr;
    }
}

// Unlike the light page's Reload, this goes through FollowObject and so keeps what was changed and
// not yet applied.
void CLightColourPage::Reload() {
    if (m_window != nullptr) {
        m_window->FollowObject();
    }
}
