/*
 * Shows the messages the design reader gives when it refuses a file or reads only part of it, and
 * decides which background names count as a photo on the camera. Each refusal returns false, so a
 * reader can return its result directly.
 */
#include "document/DesignFileSections.h"

#include <string>

#include "foundation/ProductSite.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"

bool IsCustomBackground(std::string_view name) {
    // The comparison is exact, so any other text counts as custom, including "default" in lower
    // case.
    return !name.empty() && name != "Default";
}

bool RefuseDamagedDesign() {
    ShowMessageNow("設計案檔案已損壞，無法讀取。", PromptButtons::Ok, PromptIcon::Error);
    return false;
}

bool RefuseDesignTooLargeForMemory() {
    ShowMessageNow("記憶體不足，無法讀取設計案：檔案可能已損壞，未開啟。", PromptButtons::Ok,
                   PromptIcon::Error);
    return false;
}

void WarnUnreadTail(int64_t bytes) {
    ShowMessage(FormatString("設計案檔案的最後 %lld 位元組無法讀取，部分物件可能沒有載入。"
                             "請以「另存新檔」儲存，以免覆蓋原來的檔案。",
                             static_cast<long long>(bytes)),
                PromptButtons::Ok, PromptIcon::Warning);
}

bool RefuseNewerDesign() {
    ShowMessageNow("設計案版本比程式版本還新, 請至Orvik網站(" + std::string(kProductSiteAddress) +
                       ")更新您的程式.",
                   PromptButtons::Ok, PromptIcon::Warning);
    return false;
}
