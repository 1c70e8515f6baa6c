/*
 * Holds what the fill dialog edits for the selected walls, floors and ceilings. The values shown
 * come from one reference surface, chosen by the edit mode, with defaults when there is none.
 * Every change goes to all selected surfaces of the three kinds through ChangeAll, which then
 * marks the design modified and redraws the plan.
 */
#include "plan2d/SurfaceFillRules.h"

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/HatchPicker.h"

namespace {

constexpr draw::COLORREF kBlack = draw::Rgb(0, 0, 0);
constexpr draw::COLORREF kWhite = draw::Rgb(255, 255, 255);

// Each pair of edit modes picks the kind whose first selected object is shown. Any other mode
// gives none.
int ReferenceTypeOf(int editMode) {
    switch (editMode) {
        case 210:
        case 216:
            return kWallObjectType;
        case 220:
        case 226:
            return kFloorObjectType;
        case 250:
        case 256:
            return kCeilingObjectType;
        default:
            return kNoObjectType;
    }
}

}  // namespace

CSurfaceFillRules::CSurfaceFillRules(CHousDoc& doc, CDesignScene& scene)
    : m_doc(doc), m_scene(scene) {
    if (const int type = ReferenceTypeOf(doc.GetEditMode()); type != kNoObjectType) {
        const std::vector<CDesignObject*>& selected = scene.Selected(type);
        // With no selection of that kind there is no reference. The object is used as a
        // CWallObject whatever its kind.
        m_pReference = selected.empty() ? nullptr : static_cast<CWallObject*>(selected.front());
    }
    // Without a reference the fill mode starts at 0, and the getters below give black lines, white
    // fill, black pattern and style 0.
    m_fillMode = m_pReference != nullptr ? m_pReference->GetFillMode() : 0;
}

draw::COLORREF CSurfaceFillRules::GetLineColour() const {
    return m_pReference != nullptr ? m_pReference->GetColor() : kBlack;
}

draw::COLORREF CSurfaceFillRules::GetFillColour() const {
    return m_pReference != nullptr ? m_pReference->GetFillColour() : kWhite;
}

draw::COLORREF CSurfaceFillRules::GetPatternColour() const {
    return m_pReference != nullptr ? m_pReference->GetHatchColour() : kBlack;
}

int CSurfaceFillRules::GetHatchStyle() const {
    return m_pReference != nullptr ? m_pReference->GetHatchStyle() : 0;
}

template <class Change>
void CSurfaceFillRules::ChangeAll(const Change& change) {
    // All three kinds are changed, not only the reference's kind. The design is marked modified
    // and redrawn even when nothing is selected.
    for (const int type : {kWallObjectType, kCeilingObjectType, kFloorObjectType}) {
        for (CDesignObject* object : m_scene.Selected(type)) {
            change(*static_cast<CWallObject*>(object));
        }
    }
    m_doc.SetDesignModified(1);
    m_doc.Redraw2DView();
}

void CSurfaceFillRules::SetFillMode(int mode) {
    m_fillMode = mode;
    ChangeAll([mode](CWallObject& surface) { surface.SetFillMode(mode); });
}

void CSurfaceFillRules::Edit(int controlId) {
    if (controlId == kPatternSampleId) {
        // The picker opens on the current style, and the style changes only when it ends with OK.
        CHatchPickerRules picker(GetHatchStyle());
        if (RunDialog(picker)) {
            const int style = picker.GetChosen();
            ChangeAll([style](CWallObject& surface) { surface.SetHatchStyle(style); });
        }
        return;
    }
    using Setter = void (CWallObject::*)(draw::COLORREF);
    Setter setter = nullptr;
    switch (controlId) {
        case kLineColourId:
            setter = &CWallObject::SetColor;
            break;
        case kFillColourId:
            setter = &CWallObject::SetFillColour;
            break;
        case kPatternColourId:
            setter = &CWallObject::SetHatchColour;
            break;
        // An unknown control opens no dialog.
        default:
            return;
    }
    ColourChoice choice;
    if (RunDialog(choice)) {
        // The chosen colour goes through the setter picked above to every selected surface.
        ChangeAll([setter, &choice](CWallObject& surface) { (surface.*setter)(choice.colour); });
    }
}
