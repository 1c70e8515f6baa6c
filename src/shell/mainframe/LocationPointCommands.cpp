/*
 * Saves the 3D camera as a named view point, shows the point list, and reloads the points from the
 * 3D view's block once a design is open.
 */
#include "shell/mainframe/LocationPointCommands.h"

#include <memory>

#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "document/ViewPointTable.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "shell/dialogs/ViewPointListRules.h"
#include "shell/dialogs/ViewPointNameRules.h"

bool SaveViewPoint(CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    if (view == nullptr) {
        return false;
    }
    // The design file has room for no more; a further point would vanish
    // at the next save.
    if (doc.ViewPoints().size() >= kViewPointSlotCount) {
        ShowMessage(
            FormatString("定位點最多 %d 個, 無法再新增", static_cast<int>(kViewPointSlotCount)),
            PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // The name dialog starts with a proposed name and is given the existing points.
    CViewPointNameRules name(CViewPointNameRules::kAddCaption, doc.ViewPoints());
    name.SetName(ProposeViewPointName(doc.ViewPoints()));
    if (!RunDialog(name)) {
        return false;
    }
    auto point = std::make_shared<ViewPointRecord>();
    point->name = name.GetName();
    // The eye position is copied one component at a time; heading and pitch are narrowed to float.
    const CameraPosition eye = view->GetCameraPosition();
    point->x = eye.x;
    point->y = eye.y;
    point->z = eye.z;
    point->heading = static_cast<float>(view->GetCameraHeading());
    point->pitch = static_cast<float>(view->GetCameraPitch());
    doc.ViewPoints().push_back(std::move(point));
    // Only a saved point marks the design modified. Every earlier return leaves both the list and
    // the modified flag unchanged.
    doc.SetDesignModified(1);
    return true;
}

void ShowViewPointList(CHousDoc& doc) {
    CViewPointListRules list(doc);
    RunDialog(list);
}

void LoadViewPointsFromBlock(CHousDoc& doc) {
    // The list is cleared first, so without a 3D view or block it stays empty instead of keeping
    // the previous design's points.
    doc.ViewPoints().clear();
    if (const I3DView* view = doc.Get3DView()) {
        if (const ViewPointTable* table = view->GetViewPointBlock()) {
            doc.ViewPoints() = UnpackViewPoints(*table);
        }
    }
}
