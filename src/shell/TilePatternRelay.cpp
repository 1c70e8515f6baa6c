#include "shell/TilePatternRelay.h"

#include <wx/utils.h>
#include <wx/window.h>

#include "library/ui/DocumentViewAtPoint.h"
#include "library/ui/TilePatternDlg.h"

namespace {

CTilePatternDlg* EditorOf(wxWindow* window) {
    auto* editor = dynamic_cast<CTilePatternDlg*>(wxGetTopLevelParent(window));
    return editor != nullptr && editor->IsShown() ? editor : nullptr;
}

}  // namespace

bool CTilePatternRelay::IsEditorAt(int screenX, int screenY) const {
    wxWindow* window = wxFindWindowAtPoint(wxPoint(screenX, screenY));
    return window != nullptr && EditorOf(window) != nullptr;
}

void CTilePatternRelay::RelayLeftUp(int screenX, int screenY) {
    // The canvas or the dialog around it takes the release as it takes a
    // browser's drop: at that point, not where the drag was last seen.
    wxPoint client;
    IDocumentView* view = FindDocumentViewAt(wxPoint(screenX, screenY), &client);
    auto* window = dynamic_cast<wxWindow*>(view);
    if (window != nullptr && EditorOf(window) != nullptr) {
        view->DropLibraryEntry(client.x, client.y);
    }
}
