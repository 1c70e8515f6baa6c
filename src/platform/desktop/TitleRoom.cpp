#include "platform/desktop/TitleRoom.h"

#include <wx/font.h>
#include <wx/toplevel.h>

namespace {

// The title bar's icon, minimise, maximise and close buttons and margins.
constexpr int kTitleBarButtonsWidth = 120;

}  // namespace

void MakeRoomForTitle(wxTopLevelWindow& window) {
    // Title bars draw the title bold, a little wider than the window's font.
    const wxFont bold = window.GetFont().Bold();
    int titleWidth = 0;
    window.GetTextExtent(window.GetTitle(), &titleWidth, nullptr, nullptr, nullptr, &bold);
    const int needed = titleWidth + kTitleBarButtonsWidth;
    const wxSize client = window.GetClientSize();
    if (client.x < needed) {
        window.SetMinClientSize(wxSize(needed, client.y));
        window.SetClientSize(needed, client.y);
    }
}
