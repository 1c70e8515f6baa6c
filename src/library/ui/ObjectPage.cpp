/*
 * Builds and runs the object page window over CModelAttr1, with edits for name, number, position,
 * size, three angles, price and note. Spin buttons sit beside the nine numeric edits, alongside a
 * proportional box, a facing box, move-axis radios and action buttons. Text goes from the edits
 * into the rules' ObjectPageTexts only when an edit loses focus and something differs;
 * ValueCommitted then runs and the edits are refreshed. Spins and buttons go through the base's
 * Run. CObjectPage keeps the rules, binds them to an object, and makes and detaches the window.
 */
#include "library/ui/ObjectPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <utility>

#include "library/ui/AttributePageWindow.h"
#include "library/ui/PageSpin.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

using Field = CModelAttr1::Field;

// Pairs an edit's window id with the rules field its spin button steps.
struct SpinField {
    int id;
    Field field;
};

// Only the nine edits that carry spin buttons are listed; name, number, price and note have none.
constexpr std::array<SpinField, 9> kSpinFields = {{
    {CObjectPage::kXId, Field::X},
    {CObjectPage::kYId, Field::Y},
    {CObjectPage::kZId, Field::Z},
    {CObjectPage::kWidthId, Field::Width},
    {CObjectPage::kDepthId, Field::Depth},
    {CObjectPage::kHeightId, Field::Height},
    {CObjectPage::kHeadingId, Field::Heading},
    {CObjectPage::kElevationId, Field::Elevation},
    {CObjectPage::kRollId, Field::Roll},
}};

wxString Wide(const std::string& text) {
    return wxString::FromUTF8(text);
}

}  // namespace

// The page's controls; every change goes through the rules, which the page
// keeps after this window has gone.
class CObjectPageWindow : public CAttributePageWindow<CObjectPageWindow, CModelAttr1> {
    // Lets the base template call this class's private members, such as ReadValues.
    friend CAttributePageWindow<CObjectPageWindow, CModelAttr1>;

public:
    CObjectPageWindow(wxWindow* parent, CModelAttr1& rules);

    // Rules to controls.
    void ShowValues();

private:
    // The cast assumes the id names a radio button; it is used only with the three move-axis ids.
    wxRadioButton* Radio(int id) { return static_cast<wxRadioButton*>(FindWindow(id)); }
    // Controls to rules; true when a text or choice changed.
    bool ReadValues();

    void AddEdit(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int id, bool spin);
    void OnEditLeft(wxFocusEvent& event);
    void OnSpin(int editId, int direction);
};

CObjectPageWindow::CObjectPageWindow(wxWindow* parent, CModelAttr1& rules)
    : CAttributePageWindow<CObjectPageWindow, CModelAttr1>(parent, rules) {
    auto* top = new wxBoxSizer(wxVERTICAL);

    // Two columns: label and edit.
    auto* nameGrid = new wxFlexGridSizer(2, 4, 4);
    AddEdit(this, nameGrid, "模型名稱 :", CObjectPage::kNameId, false);
    AddEdit(this, nameGrid, "ID :", CObjectPage::kNumberId, false);
    top->Add(nameGrid, 0, wxALL | wxEXPAND, 4);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // Each group is a static box holding a three-column grid. It returns the box, used as the
    // controls' parent inside the wxStaticBoxSizer, together with the grid.
    const auto group = [this, middle](const char* caption) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, Wide(caption));
        auto* grid = new wxFlexGridSizer(3, 4, 4);
        box->Add(grid, 0, wxALL, 4);
        middle->Add(box, 0, wxALL, 4);
        return std::pair{box->GetStaticBox(), grid};
    };
    auto [placeBox, place] = group("位置");
    AddEdit(placeBox, place, "X :", CObjectPage::kXId, true);
    AddEdit(placeBox, place, "Y :", CObjectPage::kYId, true);
    AddEdit(placeBox, place, "Z :", CObjectPage::kZId, true);
    auto [sizeBox, size] = group("尺寸");
    AddEdit(sizeBox, size, "寬 :", CObjectPage::kWidthId, true);
    AddEdit(sizeBox, size, "深 :", CObjectPage::kDepthId, true);
    AddEdit(sizeBox, size, "高 :", CObjectPage::kHeightId, true);
    // Parented to the box, it lands in the first cell of a fourth grid row below width, depth and
    // height.
    size->Add(new wxCheckBox(sizeBox, CObjectPage::kProportionalId, Wide("等比例")));
    auto [turnBox, turn] = group("旋轉角度");
    AddEdit(turnBox, turn, "XY平面 :", CObjectPage::kHeadingId, true);
    AddEdit(turnBox, turn, "YZ平面 :", CObjectPage::kElevationId, true);
    AddEdit(turnBox, turn, "XZ平面 :", CObjectPage::kRollId, true);
    top->Add(middle);

    auto* lower = new wxFlexGridSizer(2, 4, 4);
    AddEdit(this, lower, "價格", CObjectPage::kPriceId, false);
    AddEdit(this, lower, "註記 :", CObjectPage::kNoteId, false);
    top->Add(lower, 0, wxALL, 4);

    auto* axes = new wxBoxSizer(wxHORIZONTAL);
    axes->Add(new wxStaticText(this, wxID_ANY, Wide("移動軸 :")), 0, wxALIGN_CENTER_VERTICAL);
    // wxRB_GROUP starts the group, so selecting one of the three radios clears the other two.
    axes->Add(new wxRadioButton(this, CObjectPage::kMoveAxisXYId, "XY", wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP));
    axes->Add(new wxRadioButton(this, CObjectPage::kMoveAxisXId, "X"));
    axes->Add(new wxRadioButton(this, CObjectPage::kMoveAxisYId, "Y"));
    axes->AddSpacer(12);
    axes->Add(new wxCheckBox(this, CObjectPage::kFacingId, Wide("隨視點旋轉")));
    top->Add(axes, 0, wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* atOnce = new wxCheckBox(this, CObjectPage::kApplyAtOnceId, Wide("立即套用"));
    buttons->Add(atOnce, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // Buttons are made in this list's order, each from an id and label pair.
    for (const auto& [id, label] :
         {std::pair{CObjectPage::kDefaultId, "預設"},
          std::pair{CObjectPage::kZeroAnglesId, "全部歸零"},
          std::pair{CObjectPage::kRightAnglesId, "直角校正"},
          std::pair{CObjectPage::kApplyId, "套用"}, std::pair{CObjectPage::kRestoreId, "還原"}}) {
        buttons->Add(new wxButton(this, id, Wide(label)), 0, wxRIGHT, 4);
    }
    top->Add(buttons, 0, wxALL, 4);
    SetSizer(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CModelAttr1& r) { r.DefaultSize(); }); },
        CObjectPage::kDefaultId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CModelAttr1& r) { r.ZeroAngles(); }); },
        CObjectPage::kZeroAnglesId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CModelAttr1& r) { r.RightAngles(); }); },
        CObjectPage::kRightAnglesId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CModelAttr1& r) { r.Apply(); }); },
        CObjectPage::kApplyId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CModelAttr1& r) { r.Restore(); }); },
        CObjectPage::kRestoreId);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent& event) {
            // The new checked state is passed straight to the rules.
            Run([&event](CModelAttr1& r) { r.SetApplyAtOnce(event.IsChecked()); });
        },
        CObjectPage::kApplyAtOnceId);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent& event) {
            Run([&event](CModelAttr1& r) { r.SetProportional(event.IsChecked()); });
        },
        CObjectPage::kProportionalId);
    // The facing box and the radios carry no value of their own here; ReadValues copies their
    // state into texts.facing and texts.moveAxis.
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) { Run([](CModelAttr1& r) { r.ValueCommitted(); }); },
        CObjectPage::kFacingId);
    // Bound with no id, so it catches radio events from any radio in this window, which are the
    // three move-axis buttons.
    Bind(wxEVT_RADIOBUTTON,
         [this](wxCommandEvent&) { Run([](CModelAttr1& r) { r.ValueCommitted(); }); });
    ShowValues();
}

void CObjectPageWindow::AddEdit(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int id,
                                bool spin) {
    grid->Add(new wxStaticText(parent, wxID_ANY, Wide(label)), 0, wxALIGN_CENTER_VERTICAL);
    // Spin edits are 70 pixels wide and plain edits 160.
    auto* edit = new wxTextCtrl(parent, id, {}, wxDefaultPosition, wxSize(spin ? 70 : 160, -1));
    // Every edit commits on losing focus, so typing alone changes nothing in the rules.
    edit->Bind(wxEVT_KILL_FOCUS, &CObjectPageWindow::OnEditLeft, this);
    if (!spin) {
        grid->Add(edit);
        return;
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(edit);
    // The spin's id is the edit id plus kSpinOffset; ShowValues finds it the same way to enable or
    // disable it.
    AddPageSpin(parent, row, id + CObjectPage::kSpinOffset,
                [this, id](int direction) { OnSpin(id, direction); });
    grid->Add(row);
    // The empty spacer fills the grid's third column, so each labelled spin edit takes one full
    // row of three cells.
    grid->AddSpacer(0);
}

void CObjectPageWindow::OnEditLeft(wxFocusEvent& event) {
    // Skip lets wx finish its own focus change.
    event.Skip();
    if (m_rules == nullptr || m_rules->GetObject() == nullptr) {
        return;
    }
    // Commits and redisplays only when some text differs; leaving an untouched edit does nothing.
    if (ReadValues()) {
        m_rules->ValueCommitted();
        // Shows the texts as the rules hold them after the commit, which may differ from what was
        // typed.
        ShowValues();
    }
}

void CObjectPageWindow::OnSpin(int editId, int direction) {
    // Searches the table for the edit id; an id not in it runs nothing. The ids are distinct, so
    // at most one Run happens.
    for (const SpinField& spin : kSpinFields) {
        if (spin.id == editId) {
            Run([&spin, direction](CModelAttr1& r) { r.Spin(spin.field, direction); });
        }
    }
}

bool CObjectPageWindow::ReadValues() {
    if (m_rules == nullptr) {
        return false;
    }
    ObjectPageTexts& texts = m_rules->Texts();
    // A copy taken before the edits are read gives the result: any difference means a change.
    const ObjectPageTexts before = texts;
    const auto read = [this](int id) { return Edit(id)->GetValue().utf8_string(); };
    texts.name = read(CObjectPage::kNameId);
    texts.number = read(CObjectPage::kNumberId);
    texts.x = read(CObjectPage::kXId);
    texts.y = read(CObjectPage::kYId);
    texts.z = read(CObjectPage::kZId);
    texts.width = read(CObjectPage::kWidthId);
    texts.depth = read(CObjectPage::kDepthId);
    texts.height = read(CObjectPage::kHeightId);
    texts.heading = read(CObjectPage::kHeadingId);
    texts.elevation = read(CObjectPage::kElevationId);
    texts.roll = read(CObjectPage::kRollId);
    texts.price = read(CObjectPage::kPriceId);
    texts.note = read(CObjectPage::kNoteId);
    texts.facing = Check(CObjectPage::kFacingId)->GetValue();
    // Maps X to 1, Y to 2, and otherwise (XY) to 0; ShowValues maps back the same way.
    texts.moveAxis = Radio(CObjectPage::kMoveAxisXId)->GetValue()   ? 1
                     : Radio(CObjectPage::kMoveAxisYId)->GetValue() ? 2
                                                                    : 0;
    return !(texts == before);
}

void CObjectPageWindow::ShowValues() {
    if (m_rules == nullptr) {
        return;
    }
    const ObjectPageTexts& texts = m_rules->Texts();
    const auto show = [this](int id, const std::string& text) {
        // Rewrites only edits whose text differs, so matching edits keep their caret and
        // selection.
        if (Edit(id)->GetValue().utf8_string() != text) {
            Edit(id)->ChangeValue(Wide(text));
        }
    };
    show(CObjectPage::kNameId, texts.name);
    show(CObjectPage::kNumberId, texts.number);
    show(CObjectPage::kXId, texts.x);
    show(CObjectPage::kYId, texts.y);
    show(CObjectPage::kZId, texts.z);
    show(CObjectPage::kWidthId, texts.width);
    show(CObjectPage::kDepthId, texts.depth);
    show(CObjectPage::kHeightId, texts.height);
    show(CObjectPage::kHeadingId, texts.heading);
    show(CObjectPage::kElevationId, texts.elevation);
    show(CObjectPage::kRollId, texts.roll);
    show(CObjectPage::kPriceId, texts.price);
    show(CObjectPage::kNoteId, texts.note);
    Check(CObjectPage::kFacingId)->SetValue(texts.facing);
    // Any moveAxis other than 1 or 2 selects XY.
    const int axis = texts.moveAxis == 1   ? CObjectPage::kMoveAxisXId
                     : texts.moveAxis == 2 ? CObjectPage::kMoveAxisYId
                                           : CObjectPage::kMoveAxisXYId;
    // Setting one radio in the group clears the others.
    Radio(axis)->SetValue(true);
    Check(CObjectPage::kProportionalId)->SetValue(m_rules->GetProportional());
    Check(CObjectPage::kApplyAtOnceId)->SetValue(m_rules->GetApplyAtOnce());

    // Each field's edit and its spin button are enabled together from the same rule.
    const bool depth = m_rules->IsDepthEditable();
    const bool height = m_rules->IsHeightEditable();
    Edit(CObjectPage::kDepthId)->Enable(depth);
    FindWindow(CObjectPage::kDepthId + CObjectPage::kSpinOffset)->Enable(depth);
    Edit(CObjectPage::kHeightId)->Enable(height);
    FindWindow(CObjectPage::kHeightId + CObjectPage::kSpinOffset)->Enable(height);
    Check(CObjectPage::kFacingId)->Enable(m_rules->IsFacingEditable());
    for (const int id :
         {CObjectPage::kMoveAxisXYId, CObjectPage::kMoveAxisXId, CObjectPage::kMoveAxisYId}) {
        Radio(id)->Enable(m_rules->IsMoveAxisEditable());
    }
}

CObjectPage::CObjectPage() = default;

CObjectPage::~CObjectPage() {
    // Detaches any live window before m_rules goes with the page.
    WindowDestroyed();
}

bool CObjectPage::Serves(int objectType) const {
    // Covers the same types as the multimedia page: the inclusive range without light objects.
    return objectType >= kModelObjectType && objectType <= kCeilingObjectType &&
           objectType != kLightObjectType;
}

void CObjectPage::Bind(CHousDoc& doc, C3DObject& object, int /*pickedMaterial*/) {
    // The object is set before Open.
    m_rules.SetObject(&doc, &object);
    m_rules.Open();
}

void CObjectPage::Unbind() {
    m_rules.SetObject(nullptr, nullptr);
}

wxWindow* CObjectPage::CreateWindow(wxWindow* book) {
    // The book owns the window through wx parenting; the page keeps a pointer until
    // WindowDestroyed clears it.
    m_window = new CObjectPageWindow(book, m_rules);
    return m_window;
}

void CObjectPage::WindowDestroyed() {
    if (m_window != nullptr) {
        m_window->Detach();
        m_window = nullptr;
    }
}

void CObjectPage::Reload() {
    // Reloads from the object and refreshes only when both a window and a bound object exist.
    if (m_window != nullptr && m_rules.GetObject() != nullptr) {
        m_rules.LoadFromObject();
        m_window->ShowValues();
    }
}
