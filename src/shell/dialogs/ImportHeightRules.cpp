/*
 * Moves the 3D objects of an imported selection up or down as one group. Open drops the selection
 * onto the current floor and collects its 3D objects. Each Apply lifts them all by the gap between
 * their lowest position and the typed height. Both moves run with the document's wall lock held at
 * 0 by a scoped guard that puts the old value back. Apply does nothing until Open has collected
 * objects.
 */
#include "shell/dialogs/ImportHeightRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/DecimalText.h"
#include "foundation/TextFormat.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Imported walls, floors and ceilings move like the rest, whatever the wall
// lock says.
class CWallLockOff {
public:
    explicit CWallLockOff(CHousDoc& doc)
        : m_lock(doc.Settings().wallLock), m_saved(std::exchange(m_lock, 0)) {}
    ~CWallLockOff() { m_lock = m_saved; }
    CWallLockOff(const CWallLockOff&) = delete;
    CWallLockOff& operator=(const CWallLockOff&) = delete;

private:
    int32_t& m_lock;
    int32_t m_saved;
};

}  // namespace

void CImportHeightRules::Open() {
    // Cleared first, so when there is no 3D view, Apply finds nothing to move.
    m_objects.clear();
    I3DView* view = m_doc.Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    if (scene == nullptr) {
        m_openingText = "0";
        return;
    }
    const float floor = scene->GetCurrentFloorHeight();
    m_openingText = FormatString("%.0f", static_cast<double>(floor));
    {
        CWallLockOff unlocked(m_doc);
        scene->MoveSelectionBottomTo(floor);
    }
    m_doc.Repaint3DView();
    // Covers every type code from kModelObjectType through kCeilingObjectType; selected objects
    // that are not C3DObject are skipped.
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        for (CDesignObject* object : scene->Selected(type)) {
            if (auto* object3D = dynamic_cast<C3DObject*>(object)) {
                m_objects.push_back(object3D);
            }
        }
    }
}

std::string CImportHeightRules::StepText(std::string_view text, int delta) {
    return FormatString("%.0f", ParseDecimalText(text) + delta);
}

void CImportHeightRules::Apply(std::string_view text) {
    if (m_objects.empty()) {
        return;
    }
    const double typed = ParseDecimalText(text);
    // A height beyond a float's range has no place to go.
    if (!(std::fabs(typed) <= std::numeric_limits<float>::max())) {
        return;
    }
    const auto height = static_cast<float>(typed);
    float bottom = m_objects.front()->GetPosition().y;
    for (const C3DObject* object : m_objects) {
        bottom = std::min(bottom, object->GetPosition().y);
    }
    // Example: objects at y 120 and 135 with "300" typed give a lift of 180, putting them at 300
    // and 315.
    const float lift = height - bottom;
    if (lift == 0.0f || !std::isfinite(lift)) {
        return;
    }
    CWallLockOff unlocked(m_doc);
    for (C3DObject* object : m_objects) {
        gfx::Vector3 position = object->GetPosition();
        position.y += lift;
        // Placing an object also works out its world matrix.
        object->SetPositionVector(position);
    }
    m_doc.SetDesignModified(1);
    m_doc.Repaint3DView();
}
