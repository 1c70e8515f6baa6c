#include <string>

#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "objects/3DObject.h"
#include "objects/ObjectRecordFields.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/desktop/WebLink.h"
#include "platform/media/SoundFile.h"
#include "view3d/HousView.h"

namespace {

constexpr int kShowEditMode = 950;

}  // namespace

bool CHousView::IsInShowMode() const {
    return m_pDoc->GetShowMode() != 0 || m_pDoc->GetEditMode() == kShowEditMode;
}

// The object the click picked, not an older picked object of another
// type, is the one whose link opens and whose sound plays. Lights carry
// neither.
void CHousView::OpenPickedObjectLink() {
    const C3DObject* object = m_picked.object;
    if (object == nullptr || m_picked.type == kLightObjectType) {
        return;
    }
    OpenLinkInBrowser(object->GetWebLink());
    PlaySoundFile(object->GetTriggerSound());
}

void CHousView::OpenLinkInBrowser(const std::string& url) {
    if (!url.empty() && !desktop::OpenWebLink(url)) {
        ShowMessage("無法開啟網站!");
    }
}

void CHousView::PlaySoundFile(const std::string& name) {
    if (!name.empty()) {
        media::PlaySoundFile(MediaFileOfStoredPath(name));
    }
}
