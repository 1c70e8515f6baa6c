/*
 * Builds and shows the 3D view's right-click menu. GetContextMenuItems lets the state of the
 * selection pick one of the context_menu tables, then keeps only the commands IsCommandAvailable
 * allows. AppendItems turns the result into a wxMenu. While the popup is open,
 * m_contextMenuPastePoint holds the plan point under the click, found through
 * PlanPointUnderCursor, for the commands run from the menu.
 */
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <array>

#include "document/DesignScene.h"
#include "foundation/FaceEditorSeam.h"
#include "platform/gfx/VectorMath.h"
#include "view3d/HousView.h"

using context_menu::MenuItem;

namespace {

constexpr int kSavedTypeCount = 7;

// An item whose rule gives a check mark shows it.
bool IsCheckedItem(int command) {
    // The rule is asked with an empty context: only whether it gives a check value at all matters
    // here, not that value.
    const auto update = view_commands::GetViewCommandUpdate(command, {});
    return update && update->checked.has_value();
}

void AppendItems(wxMenu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.children.empty()) {
            menu.Append(item.command, wxString::FromUTF8(item.text), wxString(),
                        IsCheckedItem(item.command) ? wxITEM_CHECK : wxITEM_NORMAL);
        } else {
            // AppendSubMenu hands the new menu to its parent, which deletes it with itself.
            auto* submenu = new wxMenu;
            AppendItems(*submenu, item.children);
            menu.AppendSubMenu(submenu, wxString::FromUTF8(item.text));
        }
    }
}

}  // namespace

bool CHousView::IsCommandAvailable(int command) const {
    // The shadow-picture command is always offered; others must be bound by the view or accepted
    // by the filter, if one is set.
    return command == context_menu::kAddShadowPicture || m_viewCommands.contains(command) ||
           (m_commandFilter && m_commandFilter(command));
}

std::vector<MenuItem> CHousView::GetContextMenuItems() {
    CDesignScene& scene = m_renderer.GetScene();
    std::array<bool, kSavedTypeCount> selected{};
    for (int type = 0; type < kSavedTypeCount; ++type) {
        selected[static_cast<std::size_t>(type)] = !scene.Selected(type).empty();
    }
    std::vector<MenuItem> offered;
    // The items are moved out of the table's copy. Children are filtered first, so a submenu is
    // kept only if at least one of its commands survives.
    for (MenuItem& item : context_menu::GetMenuItems(context_menu::ChooseMenu(selected))) {
        const bool submenu = !item.children.empty();
        std::erase_if(item.children,
                      [this](const MenuItem& child) { return !IsCommandAvailable(child.command); });
        if (submenu ? !item.children.empty() : IsCommandAvailable(item.command)) {
            offered.push_back(std::move(item));
        }
    }
    return offered;
}

void CHousView::OnContextMenu(wxContextMenuEvent& event) {
    if (m_inputBlocked) {
        return;
    }
    // With nothing to offer, no empty menu is shown.
    const std::vector<MenuItem> items = GetContextMenuItems();
    if (items.empty()) {
        return;
    }
    wxMenu menu;
    AppendItems(menu, items);
    // The chosen command comes to the view and goes on up to the main
    // frame when the view does not answer it.
    const wxPoint screen = event.GetPosition();
    // A menu opened from the keyboard reports wxDefaultPosition. PopupMenu is then given the
    // default too, so it opens at the mouse, while the paste point uses the current mouse
    // position.
    const wxPoint at = screen == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(screen);
    const wxPoint clicked = at == wxDefaultPosition ? ScreenToClient(wxGetMousePosition()) : at;
    m_contextMenuPastePoint = PlanPointUnderCursor(clicked.x, clicked.y);
    // These two are set only while PopupMenu runs, and are reset once it returns.
    m_contextMenuOpen = true;
    PopupMenu(&menu, at);
    m_contextMenuOpen = false;
    m_contextMenuPastePoint.reset();
}

std::optional<CVector2D> CHousView::PlanPointUnderCursor(int x, int y) {
    const ScenePick pick = PickNearestObject(x, y);
    const ScenePickQuery query = MakePickQuery(x, y);
    gfx::Vector3 origin;
    gfx::Vector3 direction;
    // The plan point is where the ray through the pixel reaches the nearest picked object; with no
    // object or no ray there is none.
    if (pick.object == nullptr ||
        !ComputeWorldPickRay(query.projection, query.view, x, y, query.width, query.height, &origin,
                             &direction)) {
        return std::nullopt;
    }
    const gfx::Vector3 hit = origin + direction * pick.distance;
    // Height is dropped: the plan uses the world's x and z.
    return CVector2D(hit.x, hit.z);
}

void CHousView::RunViewCommand(int command) {
    // The event goes through the view's own handler chain, just as a menu choice would.
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}
