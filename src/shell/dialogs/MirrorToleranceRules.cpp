/*
 * Reads and writes the mirror tolerance held by the 3D view's scene, looking the scene up again on
 * each call. With no 3D view the opening text is "0" and Accept changes nothing.
 */
#include "shell/dialogs/MirrorToleranceRules.h"

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/EditValidation.h"
#include "foundation/TextFormat.h"

namespace {

CDesignScene* SceneOf(const CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

}  // namespace

CMirrorToleranceRules::CMirrorToleranceRules(CHousDoc& doc) : m_doc(doc) {
    const CDesignScene* scene = SceneOf(doc);
    m_openingText = FormatString("%d", scene != nullptr ? scene->GetMirrorTolerance() : 0);
}

void CMirrorToleranceRules::Accept(std::string_view text) {
    CDesignScene* scene = SceneOf(m_doc);
    const int tolerance = ParseIntText(text);
    // An unchanged number returns early, so the design is not marked modified and the view is not
    // repainted.
    if (scene == nullptr || tolerance == scene->GetMirrorTolerance()) {
        return;
    }
    scene->SetMirrorTolerance(tolerance);
    m_doc.SetDesignModified(1);
    m_doc.Repaint3DView();
}
