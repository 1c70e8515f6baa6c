/*
 * Builds the information page. Bind takes a description of the object once, and CreateWindow lays
 * it out as label and value rows, hiding the area row when the object has no area; the texts are
 * those taken at Bind.
 */
#include "library/ui/InformationPage.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "objects/ObjectTypeCodes.h"

namespace {

wxString Wide(const std::string& text) {
    return wxString::FromUTF8(text);
}

}  // namespace

// The same range as the effects page: model through ceiling, lights excluded.
bool CInformationPage::Serves(int objectType) const {
    return objectType >= kModelObjectType && objectType <= kCeilingObjectType &&
           objectType != kLightObjectType;
}

void CInformationPage::Bind(CHousDoc& /*doc*/, C3DObject& object, int /*pickedMaterial*/) {
    m_info = DescribeObject(object);
}

wxWindow* CInformationPage::CreateWindow(wxWindow* book) {
    auto* panel = new wxPanel(book);
    // Two columns, label then value.
    auto* grid = new wxFlexGridSizer(2, 8, 12);
    // labelId is wxID_ANY except for the area row, whose label needs an id so that it can be
    // hidden.
    const auto row = [panel, grid](const char* label, int labelId, int id,
                                   const std::string& text) {
        grid->Add(new wxStaticText(panel, labelId, Wide(label)));
        grid->Add(new wxStaticText(panel, id, Wide(text)));
    };
    row("類型 :", wxID_ANY, kKindId, m_info.kind);
    row("總點數 :", wxID_ANY, kPointsId, m_info.points);
    row("總面數 :", wxID_ANY, kFacesId, m_info.faces);
    row("面積 :", kAreaLabelId, kAreaId, m_info.area);
    panel->FindWindow(kAreaLabelId)->Show(m_info.hasArea);
    panel->FindWindow(kAreaId)->Show(m_info.hasArea);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 12);
    panel->SetSizer(top);
    return panel;
}
