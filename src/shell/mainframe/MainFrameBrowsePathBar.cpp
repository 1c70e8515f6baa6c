// The main frame's walk-through path bar: made once, shown in show mode,
// closed before another design comes, and the frame's end of its point menu.

#include <stdlib.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "document/HousDoc.h"
#include "platform/fs/ScratchNames.h"
#include "platform/fs/UserFolders.h"
#include "shell/bars/NavigationBar.h"
#include "shell/mainframe/BrowsePathScene.h"
#include "shell/mainframe/MainFrame.h"
#include "view3d/BrowsePathBar.h"
#include "view3d/BrowsePathVideoExport.h"
#include "view3d/HousView.h"

namespace {

// A folder of its own for this run, so that two running programs never
// share working thumbnails; a killed run's is swept at the next start.
std::optional<pfs::LockedScratchFolder> MakeThumbnailFolder() {
    pfs::Result<std::filesystem::path> cache =
        pfs::CacheFolder(pfs::UserEnvironment::FromProcess());
    const std::filesystem::path parent =
        cache ? cache.Value() : std::filesystem::temp_directory_path();
    std::optional<pfs::LockedScratchFolder> folder =
        pfs::LockedScratchFolder::Create(parent, pfs::scratch_names::kWalkThumbnails);
    if (!folder) {
        std::fprintf(stderr, "velmora: cannot make a folder for walk-through thumbnails in %s\n",
                     parent.c_str());
    }
    return folder;
}

// How low, in the frame's client area, the bar may reach: above the bars
// docked along the bottom, and above the navigation bar's place even while
// it is hidden, since show mode is where the user calls it up to walk.
int LowestBrowsePathBarEdge(wxAuiManager& aui, wxWindow* navigation, int clientHeight) {
    constexpr int kGap = 4;
    int lowest = clientHeight;
    wxAuiPaneInfoArray& panes = aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes[i];
        if (pane.window == nullptr || pane.IsFloating() ||
            pane.dock_direction != wxAUI_DOCK_BOTTOM) {
            continue;
        }
        if (pane.IsShown()) {
            lowest = std::min(lowest, pane.window->GetPosition().y - kGap);
        } else if (pane.window == navigation) {
            lowest -= navigation->GetBestSize().GetHeight() + kGap;
        }
    }
    return lowest;
}

}  // namespace

void CMainFrame::CreateBrowsePathBar() {
    m_browseThumbFolder = MakeThumbnailFolder();
    m_pBrowsePathScene = std::make_unique<CBrowsePathScene>(*this);
    m_pBrowsePathBar = new CBrowsePathBar(
        this, *m_pBrowsePathScene,
        m_browseThumbFolder ? m_browseThumbFolder->Path() : std::filesystem::path());
    m_commands.SetBrowsePathBarClose(
        {[this] { return m_pBrowsePathBar->GetRules().AskToSaveBeforeClose(); },
         [this] { m_pBrowsePathBar->GetRules().CloseBar(); },
         [this] { m_pBrowsePathBar->GetRules().KeepBar(); }});
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        FollowClientBottomWithBrowsePathBar();
    });
    // The export tells the user of every outcome itself.
    m_pBrowsePathBar->SetVideoExport(
        [this](const BrowsePointList& points, const std::string& mmvPath) {
            if (m_pDocument != nullptr && m_p3DView != nullptr) {
                ExportBrowsePathVideo(*m_pDocument, *m_p3DView, points, mmvPath,
                                      m_pDocument->GetProjectDirectory());
            }
        });

    namespace bb = browse_bar;
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { m_pBrowsePathBar->ToggleFixedPointPlay(); },
        bb::kFixedPointPlayCommand);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
            event.Check(m_pBrowsePathBar->GetRules().IsCurrentFixed());
        },
        bb::kFixedPointPlayCommand);
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, bb::kLeaveCommand);
}

// Shown without taking the focus, which the 3D view keeps for walking.
void CMainFrame::ShowBrowsePathBar(bool show) {
    if (m_pBrowsePathBar == nullptr || show == m_pBrowsePathBar->IsShown()) {
        return;
    }
    if (show) {
        if (!m_browsePathBarPlaced) {
            // Along the frame's lower left corner, clear of the middle of the
            // 3D view where the user walks and clicks.
            const wxPoint origin = ClientToScreen(wxPoint(0, 0));
            const int lowest =
                LowestBrowsePathBarEdge(m_aui, m_pNavigationBar, GetClientSize().GetHeight());
            const int y = lowest - m_pBrowsePathBar->GetSize().GetHeight();
            m_pBrowsePathBar->Move(origin.x, origin.y + std::max(0, y));
            m_browsePathBarPlaced = true;
            m_browsePathBarClientHeight = GetClientSize().GetHeight();
        }
        m_pBrowsePathBar->ShowWithoutActivating();
    } else {
        m_pBrowsePathBar->Hide();
    }
}

// The frame's lower edge moves (the toolkit settling its bars, the user
// resizing): the shown bar moves with it, staying clear of the bars docked
// along the bottom.
void CMainFrame::FollowClientBottomWithBrowsePathBar() {
    const int height = GetClientSize().GetHeight();
    if (m_pBrowsePathBar != nullptr && m_pBrowsePathBar->IsShown() && m_browsePathBarPlaced &&
        height != m_browsePathBarClientHeight) {
        const wxPoint at = m_pBrowsePathBar->GetPosition();
        m_pBrowsePathBar->Move(at.x, at.y + height - m_browsePathBarClientHeight);
    }
    m_browsePathBarClientHeight = height;
}

void CMainFrame::RemoveBrowseThumbnailFolder() {
    m_browseThumbFolder.reset();
}
