/*
 * While any CAllowHighCommandIds lives, wx's assert handler is LetHighIdsThrough. A shared count
 * means the first guard installs it and keeps the handler it replaced, and the last guard puts
 * that handler back.
 */
#include "shell/menus/HighCommandIds.h"

#include <wx/debug.h>

namespace {

wxAssertHandler_t g_outerHandler = nullptr;
int g_liveCount = 0;

void LetHighIdsThrough(const wxString& file, int line, const wxString& func, const wxString& cond,
                       const wxString& msg) {
    // Matched by exact message text. If no handler was set before, every other assert is dropped
    // too.
    if (msg == "invalid itemid value" || msg == "invalid id value") {
        return;
    }
    if (g_outerHandler != nullptr) {
        g_outerHandler(file, line, func, cond, msg);
    }
}

}  // namespace

CAllowHighCommandIds::CAllowHighCommandIds() {
    if (g_liveCount++ == 0) {
        g_outerHandler = wxSetAssertHandler(&LetHighIdsThrough);
    }
}

CAllowHighCommandIds::~CAllowHighCommandIds() {
    if (--g_liveCount == 0) {
        wxSetAssertHandler(g_outerHandler);
    }
}
