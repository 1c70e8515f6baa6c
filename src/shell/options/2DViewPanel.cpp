/*
 * Builds the plan look page's window from the C2DViewDlg item table. Each item gets an icon or a
 * blank, a label or display box, and a colour swatch, followed by the grid group, the pick
 * tolerance slider and the apply button. Swatches and boxes are kept in maps, so InitialisePage
 * and the handlers reach them by item index or control id. Display boxes, the grid spacing and the
 * apply button act through the page at once. ExchangeFromControls only settles the spacing text
 * and the slider.
 */
#include "shell/options/2DViewPanel.h"

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/statbmp.h>

#include "plan2d/ColourSwatch.h"
#include "platform/desktop/ToolIcon.h"
#include "shell/options/2DViewDlg.h"
#include "shell/options/OptionEditText.h"
#include "shell/options/OptionPanelParts.h"

using namespace option_panel;

namespace {

// The swatch controls of the items, by index.
int SwatchId(int index) {
    // Holds seventeen ids by item index. Slot 9 is 0 because no item has index 9, so it is never
    // asked for.
    static constexpr int kIds[C2DViewDlg::kItemCount] = {1232, 1404, 1406, 1407, 1408, 1409,
                                                         1233, 1412, 1413, 0,    1410, 1417,
                                                         1418, 1234, 1414, 1415, 1416};
    return kIds[index];
}

// The picture beside an item's box, and the control that shows it: the
// kinds the plan draws, as its display bar shows them. The fills have none.
struct ItemIcon {
    int controlId = 0;
    const char* picture = nullptr;
};

ItemIcon IconOf(int index) {
    // Only the first thirteen entries are given. The rest are value-initialised with a null
    // picture, which the constructor reads as no icon.
    static constexpr ItemIcon kIcons[C2DViewDlg::kItemCount] = {
        {1141, "layer-dimensions"}, {1137, "layer-text-notes"},
        {1136, "layer-walls"},      {1139, "layer-floors"},
        {1140, "layer-ceilings"},   {1142, "layer-furniture"},
        {1147, "layer-photos"},     {1144, "layer-lights"},
        {1149, "layer-lines"},      {},
        {1143, "layer-dxf"},        {1146, "layer-text3d"},
        {1148, "layer-camera"}};
    return kIcons[index];
}

}  // namespace

C2DViewPanel::C2DViewPanel(wxWindow* parent, C2DViewDlg& page)
    : CPropertyPageWnd(parent), m_page(page) {
    // The grid has six columns and each item fills three cells (icon, label and swatch), so two
    // items share a row.
    auto* colours = new wxFlexGridSizer(6, 4, 8);
    for (const PlanColourItem& item : C2DViewDlg::GetItems()) {
        if (const ItemIcon icon = IconOf(item.index); icon.picture != nullptr) {
            colours->Add(new wxStaticBitmap(this, icon.controlId, LoadToolIcon(icon.picture)), 0,
                         wxALIGN_CENTER_VERTICAL);
        } else {
            colours->Add(kToolIconSize.x, kToolIconSize.y);
        }
        wxWindow* label = nullptr;
        if (item.displayBox != 0) {
            wxCheckBox* box = Check(this, item.displayBox, item.label);
            m_displayBoxes[item.displayBox] = box;
            label = box;
        } else if (item.index >= 14) {
            label = Label(this, (std::string(item.label) + " 填滿").c_str());
        } else {
            label = Label(this, item.label);
        }
        auto* swatch = new CColourSwatch(this, SwatchId(item.index), 0);
        // The swatch is repainted only when ChooseColour took a colour; a cancelled dialog leaves
        // both the swatch and the value unchanged.
        OnDoubleClick(swatch, [this, index = item.index] {
            if (m_page.ChooseColour(index)) {
                m_swatches[index]->SetColour(m_page.GetValues().colours[index]);
            }
        });
        m_swatches[item.index] = swatch;
        colours->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        colours->Add(swatch, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* colourGroup = Group(this, "顏色及顯示");
    colourGroup->Add(colours, 0, wxALL, 4);
    colourGroup->Add(Label(this, "請按滑鼠左鍵雙擊顏色區框改變顏色"), 0, wxALL, 4);

    wxCheckBox* grid = Check(this, C2DViewDlg::kGridBox, "顯示網格");
    m_displayBoxes[C2DViewDlg::kGridBox] = grid;
    m_pGridGap = Edit(this, kGridGapEdit);
    auto* gridGroup = Group(this, "網格");
    gridGroup->Add(grid, 0, wxALL, 4);
    gridGroup->Add(Row(this, "網格間距", m_pGridGap, "公分"), 0, wxALL, 4);

    // The tolerance runs 1..20 and starts at 4 until InitialisePage sets the page value.
    m_pSense = new wxSlider(this, 1316, 4, 1, 20, wxDefaultPosition, wxSize(160, -1));
    m_pSenseText = Label(this, "4", 1319);
    auto* senseRow = new wxBoxSizer(wxHORIZONTAL);
    senseRow->Add(m_pSense, 0, wxRIGHT, 6);
    senseRow->Add(m_pSenseText, 0, wxALIGN_CENTER_VERTICAL);
    auto* senseGroup = Group(this, "選取靈敏度");
    senseGroup->Add(senseRow, 0, wxALL, 4);
    senseGroup->Add(Label(this, "建議預設值為4"), 0, wxALL, 4);

    auto* apply = new wxButton(this, kApplyButton, wxString::FromUTF8("將顏色套用目前物件"));

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(gridGroup, 0, wxEXPAND | wxALL, 3);
    right->Add(senseGroup, 0, wxEXPAND | wxALL, 3);
    right->Add(apply, 0, wxALL, 3);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(colourGroup, 0, wxALL, 3);
    sizer->Add(right, 0, wxALL, 3);
    SetSizer(sizer);

    for (const auto& [id, box] : m_displayBoxes) {
        // The command flips state in the document, so every box is reread from it, not just the
        // one clicked. The grid box also re-enables the spacing edit and the grid colour swatch.
        box->Bind(wxEVT_CHECKBOX, [this, id = id](wxCommandEvent&) {
            m_page.RunDisplayBox(id);
            ShowDisplayBoxes();
            if (id == C2DViewDlg::kGridBox) {
                EnableGridControls();
            }
        });
    }
    m_pGridGap->Bind(wxEVT_TEXT, &C2DViewPanel::OnGridGapChanged, this);
    m_pSense->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        m_page.GetValues().selectSense = m_pSense->GetValue();
        m_pSenseText->SetLabel(wxString::Format("%d", m_pSense->GetValue()));
    });
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.ApplyColoursToObjects(); });
}

void C2DViewPanel::InitialisePage() {
    const C2DViewDlg::Values& values = m_page.GetValues();
    for (const auto& [index, swatch] : m_swatches) {
        swatch->SetColour(values.colours[static_cast<std::size_t>(index)]);
    }
    ShowDisplayBoxes();
    // ChangeValue raises no text event, so filling the edit here does not run OnGridGapChanged and
    // its check.
    m_pGridGap->ChangeValue(Utf8(WholeNumberText(values.gridGap)));
    EnableGridControls();
    m_pSense->SetValue(values.selectSense);
    m_pSenseText->SetLabel(wxString::Format("%d", values.selectSense));
}

void C2DViewPanel::ShowDisplayBoxes() {
    for (const auto& [id, box] : m_displayBoxes) {
        box->SetValue(m_page.IsDisplayBoxChecked(id));
    }
}

void C2DViewPanel::EnableGridControls() {
    const bool shown = m_page.IsDisplayBoxChecked(C2DViewDlg::kGridBox);
    m_pGridGap->Enable(shown);
    // Slot 13 is the grid colour item, so it is disabled along with the spacing edit while the
    // grid is hidden.
    m_swatches[13]->Enable(shown);
}

// The message waits until the edit has its text; a refused spacing puts the
// last one taken back.
void C2DViewPanel::OnGridGapChanged(wxCommandEvent&) {
    // Being deferred, the check judges the text the edit holds when it runs. Putting the kept
    // spacing back with ChangeValue raises no new text event, so a refusal does not loop.
    CallAfter([this] {
        if (!m_page.ChangeGridGap(TextOf(m_pGridGap))) {
            m_pGridGap->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().gridGap)));
        }
    });
}

bool C2DViewPanel::ExchangeFromControls() {
    const std::string gap = TextOf(m_pGridGap);
    // ChangeGridGap runs only for text that differs from the kept spacing, so an unchanged edit
    // brings no second message. A refusal restores the text and keeps the page open.
    if (gap != WholeNumberText(m_page.GetValues().gridGap) && !m_page.ChangeGridGap(gap)) {
        m_pGridGap->ChangeValue(Utf8(WholeNumberText(m_page.GetValues().gridGap)));
        m_pGridGap->SetFocus();
        return false;
    }
    m_page.GetValues().selectSense = m_pSense->GetValue();
    return true;
}
