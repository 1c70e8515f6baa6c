#include <algorithm>
#include <vector>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "objects/2DShapeSet.h"
#include "objects/ObjectTypeCodes.h"

void CHousDoc::DeleteSelectedPlanShapes() {
    CDesignScene* scene = GetScene();
    if (scene == nullptr || scene->BaseDrawing().IsSelected() == 0) {
        return;
    }
    if (m_p2DView != nullptr) {
        m_p2DView->InvalidateLineCache(kBaseDrawingType);
    }
    C2DShapeSet& drawing = scene->BaseDrawing();
    const std::vector<CDesignObject*> members = drawing.GetMembers();
    drawing.RemoveAll();
    for (CDesignObject* member : members) {
        // Back from the history, a member that kept its flag would be in
        // no set, and a set member is neither drawn nor hit on its own.
        member->SetInShapeSet(0);
        const std::vector<CDesignObject*>& list = scene->Objects(member->GetType());
        if (std::find(list.begin(), list.end(), member) != list.end()) {
            scene->DeleteObjectWithUndo(member->GetType(), member);
        }
    }
}
