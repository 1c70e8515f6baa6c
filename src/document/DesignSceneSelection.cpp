/*
 * Keeps the scene's per-type selection lists in step with each object's selected flag and answers
 * questions about the selection. Among the codes below kSavedTypeCount, those with a non-negative
 * PlanSymbolTypeOf have a plan symbol per object. Those symbols are flagged and listed along with
 * their owners, and deselecting such a code also clears its picked object in the document. Some
 * routines clear flags but keep the lists, so MarkSelectedObjects can set the flags again, while
 * RebuildSelectionLists and CollectSelectedSavedObjects rebuild the lists from the flags.
 * RecountSelection feeds SelectionEditMode, whose result UpdateSelectionEditMode passes to the
 * document.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "document/PickedKindOfType.h"
#include "objects/2DCircleShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Codes 0 to 6 form the first block of types; the 3D checks and counts, the picked-object calls
// and the list rebuilds walk only these.
constexpr int kSavedTypeCount = 7;

bool Contains(const std::vector<CDesignObject*>& list, const CDesignObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// The cast is unchecked, so a non-negative PlanSymbolTypeOf is taken to mean the object is a
// C3DObject; types without a symbol give null.
C2DPictureShape* SymbolOf(int type, CDesignObject* object) {
    return PlanSymbolTypeOf(type) >= 0 ? static_cast<C3DObject*>(object)->GetPlanIcon() : nullptr;
}

// Turns a type code into a mask bit; codes must stay below 32 for the shift to be defined.
constexpr uint32_t Bit(int type) {
    return uint32_t{1} << type;
}

// The line family is the range of codes from line to chain, so the order of the codes decides
// which shapes HasMixedSelection counts as one kind.
bool IsLineFamily(int type) {
    return type >= kLineShapeType && type <= kChainShapeType;
}

// The codes a selection is counted by: 0, 2 and 4 count through their plan
// symbols.
bool IsCountedType(int type) {
    return type != kModelObjectType && type != kLightObjectType && type != kPhotoObjectType &&
           type != kBaseDrawingType;
}

}  // namespace

// Clears the flag of every object of the type, not just the listed ones, together with each
// object's plan symbol, and drops the document's picked object for the type. With empty false the
// list keeps its pointers, so MarkSelectedObjects can set the flags back; the symbol list is left
// as it is either way.
void CDesignScene::DeselectType(int type, bool empty) {
    for (CDesignObject* object : m_objects[type]) {
        object->SetSelected(0);
        if (C2DPictureShape* symbol = SymbolOf(type, object)) {
            symbol->SetSelected(0);
        }
    }
    ClearPickedObjectOfType(type);
    if (empty) {
        m_selected[type].clear();
    }
}

// Walks all objects of the type rather than the list, so flags set without a list entry are
// cleared too; the picked object is left alone.
void CDesignScene::ClearTypeSelection(int type) {
    for (CDesignObject* object : m_objects[type]) {
        object->SetSelected(0);
    }
    m_selected[type].clear();
}

// Touches only listed objects, so a flagged object missing from the list stays selected.
void CDesignScene::DeselectSelectedOfType(int type, bool empty) {
    for (CDesignObject* object : m_selected[type]) {
        object->SetSelected(0);
    }
    if (empty) {
        m_selected[type].clear();
    }
}

void CDesignScene::DeselectSavedTypes(bool empty) {
    for (int type = 0; type < kSavedTypeCount; ++type) {
        DeselectType(type, empty);
    }
}

// Runs from kLineShapeType to the end of the codes, through the listed objects only.
void CDesignScene::DeselectPlanTypes(bool empty) {
    for (int type = kLineShapeType; type < kTypeCount; ++type) {
        DeselectSelectedOfType(type, empty);
    }
}

// Only the named shape types are cleared, with all their objects; other codes in the plan range
// keep their lists. The base drawing has no list, so its own flag is cleared here.
void CDesignScene::ClearPlanSelection() {
    for (const int type :
         {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType, kDimensionShapeType,
          kTextShapeType, kImageShapeType, kDxfIconShapeType, kModelIconShapeType,
          kPhotoIconShapeType, kLightIconShapeType, kGroupShapeType}) {
        ClearTypeSelection(type);
    }
    m_baseDrawing.SetSelected(0);
}

void CDesignScene::ClearPlanSelectionAndMode() {
    // The plan symbols stay with their selected 3D owners.
    for (int type = kLineShapeType; type <= kBaseDrawingType; ++type) {
        if (type != kModelIconShapeType && type != kPhotoIconShapeType &&
            type != kLightIconShapeType) {
            DeselectSelectedOfType(type, true);
        }
    }
    // The edit mode follows from what remains selected, so it is worked out again after the lists
    // change.
    UpdateSelectionEditMode();
}

// Brings each saved type's list into line with the flags while keeping the order of selecting:
// listed objects still flagged and still in the scene stay in place, then newly flagged objects
// are appended in scene order. Example: list [B, A], objects [A, B, C], A and C flagged: B is
// dropped, A is kept, C is appended, giving [A, C]. Types with plan symbols then get their symbol
// list rebuilt in that same order.
void CDesignScene::RebuildSelectionLists() {
    for (int type = 0; type < kSavedTypeCount; ++type) {
        std::vector<CDesignObject*>& selected = m_selected[type];
        // Sets keep selecting everything of a large design linear; an empty
        // list needs none.
        std::unordered_set<const CDesignObject*> kept;
        if (!selected.empty()) {
            const std::unordered_set<const CDesignObject*> listed(m_objects[type].begin(),
                                                                  m_objects[type].end());
            // Drops entries that are deselected or no longer among the type's objects.
            std::erase_if(selected, [&listed](CDesignObject* object) {
                return object->IsSelected() == 0 || !listed.contains(object);
            });
            kept.insert(selected.begin(), selected.end());
        }
        for (CDesignObject* object : m_objects[type]) {
            // An empty kept set means the list is empty too, so no duplicate check is needed;
            // otherwise the insert fails for objects already in the list.
            if (object->IsSelected() != 0 && (kept.empty() || kept.insert(object).second)) {
                selected.push_back(object);
            }
        }
        const int symbolType = PlanSymbolTypeOf(type);
        if (symbolType < 0) {
            continue;
        }
        // The symbols follow their owners, in the owners' order.
        for (CDesignObject* object : m_objects[type]) {
            if (C2DPictureShape* symbol = SymbolOf(type, object)) {
                symbol->SetSelected(0);
            }
        }
        m_selected[symbolType].clear();
        for (CDesignObject* object : selected) {
            if (C2DPictureShape* symbol = SymbolOf(type, object)) {
                symbol->SetSelected(1);
                m_selected[symbolType].push_back(symbol);
            }
        }
    }
}

// Rebuilds the lists from the flags alone, in scene order, so the order of selecting is lost;
// symbols and their lists are not touched.
void CDesignScene::CollectSelectedSavedObjects() {
    for (int type = 0; type < kSavedTypeCount; ++type) {
        m_selected[type].clear();
        for (CDesignObject* object : m_objects[type]) {
            if (object->IsSelected() != 0) {
                m_selected[type].push_back(object);
            }
        }
    }
}

// The reverse of CollectSelectedSavedObjects: the lists decide the flags. Flags of unlisted
// objects are not cleared.
void CDesignScene::MarkSelectedObjects() {
    for (int type = 0; type < kSavedTypeCount; ++type) {
        for (CDesignObject* object : m_selected[type]) {
            object->SetSelected(1);
        }
    }
}

// Removes from every list, through DeselectObject, the objects no longer among their type's
// objects or with no parent, then unflags the base drawing.
void CDesignScene::PruneSelectionLists() {
    for (int type = 0; type < kTypeCount; ++type) {
        // Deselecting changes the list being walked.
        const std::vector<CDesignObject*> selected = m_selected[type];
        for (CDesignObject* object : selected) {
            if (!Contains(m_objects[type], object) || object->HasParent() == 0) {
                DeselectObject(type, object);
            }
        }
    }
    m_baseDrawing.SetSelected(0);
}

bool CDesignScene::HasSelectionOfType(int type) const {
    return !m_selected[type].empty();
}

bool CDesignScene::HasSelected3DObject() const {
    return std::any_of(m_selected.begin(), m_selected.begin() + kSavedTypeCount,
                       [](const auto& list) { return !list.empty(); });
}

// All line-family codes together make one kind, each other counted code one more, and a selected
// base drawing one more. Lines and chains alone give 1 and false; lines plus the base drawing give
// 2 and true.
bool CDesignScene::HasMixedSelection() const {
    int kinds = 0;
    bool lineFamily = false;
    for (int type = 0; type < kTypeCount; ++type) {
        if (!IsCountedType(type) || m_selected[type].empty()) {
            continue;
        }
        if (IsLineFamily(type)) {
            kinds += lineFamily ? 0 : 1;
            lineFamily = true;
        } else {
            ++kinds;
        }
    }
    if (m_baseDrawing.IsSelected() != 0) {
        ++kinds;
    }
    return kinds > 1;
}

int CDesignScene::CountSelected3DObjects() const {
    int count = 0;
    for (int type = 0; type < kSavedTypeCount; ++type) {
        count += static_cast<int>(m_selected[type].size());
    }
    return count;
}

// Sums the counted types from walls to light icons, leaving out chains, and adds one for a
// selected base drawing.
int CDesignScene::CountSelectedPlanObjects() const {
    int count = 0;
    for (int type = kWallObjectType; type <= kLightIconShapeType; ++type) {
        if (IsCountedType(type) && type != kChainShapeType) {
            count += static_cast<int>(m_selected[type].size());
        }
    }
    // The base drawing is selected by its members' flags, as one object.
    return count + (m_baseDrawing.IsSelected() != 0 ? 1 : 0);
}

// count and typeMask cover the counted types and the base drawing; chains and lines are plain list
// sizes. linesWithHeads and fullCircles come from checking each listed line and circle, skipping
// any entry of another dynamic type.
SelectionSummary CDesignScene::RecountSelection() const {
    SelectionSummary summary;
    for (int type = 0; type < kTypeCount; ++type) {
        if (!IsCountedType(type) || m_selected[type].empty()) {
            continue;
        }
        summary.count += static_cast<int>(m_selected[type].size());
        summary.typeMask |= Bit(type);
    }
    if (m_baseDrawing.IsSelected() != 0) {
        ++summary.count;
        summary.typeMask |= Bit(kBaseDrawingType);
    }
    summary.chains = static_cast<int>(m_selected[kChainShapeType].size());
    summary.lines = static_cast<int>(m_selected[kLineShapeType].size());
    for (const CDesignObject* object : m_selected[kLineShapeType]) {
        if (const auto* line = dynamic_cast<const C2DLineShape*>(object);
            line != nullptr && line->HasArrowHeads()) {
            ++summary.linesWithHeads;
        }
    }
    summary.circles = static_cast<int>(m_selected[kCircleShapeType].size());
    for (const CDesignObject* object : m_selected[kCircleShapeType]) {
        if (const auto* circle = dynamic_cast<const C2DCircleShape*>(object);
            circle != nullptr && circle->GetKind() == C2DCircleShape::kCircle) {
            ++summary.fullCircles;
        }
    }
    return summary;
}

// Returns the mode even without a document, in which case nothing is set.
int CDesignScene::UpdateSelectionEditMode() {
    const int mode = SelectionEditMode(RecountSelection());
    if (m_pDoc != nullptr) {
        m_pDoc->SetEditMode(mode);
    }
    return mode;
}

void CDesignScene::ClearPickedObjects() {
    for (int type = 0; type < kSavedTypeCount; ++type) {
        ClearPickedObjectOfType(type);
    }
}

// Types without a picked kind are ignored, as is every type while the scene has no document.
void CDesignScene::SetPickedObject(int type, C3DObject* object) {
    const std::optional<CHousDoc::PickedKind> kind = PickedKindOfType(type);
    if (kind && m_pDoc != nullptr) {
        m_pDoc->SetPickedObject(*kind, object);
    }
}

void CDesignScene::ClearPickedObjectOfType(int type) {
    SetPickedObject(type, nullptr);
}

// Only these six codes are looked at; hidden lists of other codes do not count.
bool CDesignScene::HasHiddenObjects() const {
    constexpr std::array kHideableTypes = {kModelObjectType, kWallObjectType,  kText3DObjectType,
                                           kPhotoObjectType, kFloorObjectType, kCeilingObjectType};
    return std::any_of(kHideableTypes.begin(), kHideableTypes.end(),
                       [this](int type) { return !m_hidden[type].empty(); });
}

// Union of the non-empty boxes of the list. Each box is normalised first, so a box with minX 10
// and maxX 0 spans 0 to 10. The first non-empty box replaces the default extent and clears its
// empty mark. An empty list, or one of empty boxes only, gives the default extent unchanged.
CIntBoundingBox2D CDesignScene::GetListExtent(const std::vector<CDesignObject*>& list) {
    CIntBoundingBox2D extent;
    for (const CDesignObject* object : list) {
        const CIntBoundingBox2D box = object->GetBoundingBox();
        if (box.empty != 0) {
            continue;
        }
        const int left = std::min(box.minX, box.maxX);
        const int right = std::max(box.minX, box.maxX);
        const int top = std::min(box.minY, box.maxY);
        const int bottom = std::max(box.minY, box.maxY);
        if (extent.empty != 0) {
            extent = {0, left, top, right, bottom};
            continue;
        }
        extent.minX = std::min(extent.minX, left);
        extent.minY = std::min(extent.minY, top);
        extent.maxX = std::max(extent.maxX, right);
        extent.maxY = std::max(extent.maxY, bottom);
    }
    return extent;
}

CIntBoundingBox2D CDesignScene::GetTypeExtent(int type) const {
    return GetListExtent(m_objects[type]);
}

CIntBoundingBox2D CDesignScene::GetSelectedTypeExtent(int type) const {
    return GetListExtent(m_selected[type]);
}
