/*
 * Gathers the outline segments of one type's objects that lie on the current floor. It uses the
 * document's level setting, or the level of default settings when there is no document.
 */
#include <vector>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/Segment2F.h"
#include "objects/DesignObject.h"

void CDesignScene::CollectTypeOutlines(std::vector<CSegment2F>& segments, int type) const {
    const int level = m_pDoc != nullptr ? m_pDoc->Settings().level : HousSettings{}.level;
    for (const CDesignObject* object : m_objects[type]) {
        if (IsOnCurrentFloor(*object)) {
            object->GetOutlineSegments(segments, level);
        }
    }
}
