/*
 * Builds and shows the plan's right-click popup from the item tree of a menu number. An item is
 * kept only when the plan view has a state for its command or the main frame handles it.
 * Separators are collapsed, empty submenus are dropped, and on the arc menu the thickness item is
 * greyed for sectors and segments. Before showing, the edit mode is refreshed from the scene's
 * selection and the click point is stored in logical units for the chosen command.
 */
#include "plan2d/PlanSelectionMenu.h"

#include <wx/menu.h>

#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/GeometryMath.h"
#include "objects/2DCircleShape.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanContextMenuTable.h"
#include "plan2d/PlanEditModes.h"
#include "plan2d/PlanShapeProperties.h"

using plan_menu::MenuItem;

namespace {

// The circle edit mode, and the inclusive range of outline modes whose selection is not refreshed
// before the menu opens.
constexpr int kCircleState = 720;
constexpr int kFirstOutlineMode = 10;
constexpr int kLastOutlineMode = 31;

// Sectors and segments take no thickness: their arc menu greys it.
bool GreysArcThickness(CH2DView& view) {
    CHousDoc& doc = view.GetDocument();
    const auto* circle =
        doc.GetEditMode() == kCircleState
            ? dynamic_cast<const C2DCircleShape*>(plan_properties::GetStateShape(doc))
            : nullptr;
    // Kinds numbered after the arc are greyed; no circle selected, or another mode, greys nothing.
    return circle != nullptr && circle->GetKind() > C2DCircleShape::kArc;
}

bool IsOffered(CH2DView& view, int command) {
    return view.GetPlanCommandState(command).has_value() || view.IsFrameCommand(command);
}

// Separators only between offered items, never two together.
void AppendSeparator(wxMenu& menu) {
    const size_t count = menu.GetMenuItemCount();
    if (count > 0 && !menu.FindItemByPosition(count - 1)->IsSeparator()) {
        menu.AppendSeparator();
    }
}

void DropTrailingSeparator(wxMenu& menu) {
    const size_t count = menu.GetMenuItemCount();
    if (count > 0 && menu.FindItemByPosition(count - 1)->IsSeparator()) {
        menu.Destroy(menu.FindItemByPosition(count - 1));
    }
}

// Declared ahead because a submenu item appends its children through AppendItems, which calls back
// here.
void AppendItem(CH2DView& view, wxMenu& menu, const MenuItem& item, bool grey);

void AppendItems(CH2DView& view, wxMenu& menu, const std::vector<MenuItem>& items,
                 int greyedPosition) {
    // The greyed position counts the items of this one list, separators included; nested lists get
    // -1, so only a top-level item can be greyed.
    for (size_t position = 0; position < items.size(); ++position) {
        AppendItem(view, menu, items[position], static_cast<int>(position) == greyedPosition);
    }
    // AppendSeparator never puts one first or doubles one, so at most a single trailing separator
    // is left to remove.
    DropTrailingSeparator(menu);
}

void AppendItem(CH2DView& view, wxMenu& menu, const MenuItem& item, bool grey) {
    if (item.IsSeparator()) {
        AppendSeparator(menu);
        return;
    }
    const wxString text = wxString::FromUTF8(item.text);
    wxMenuItem* added = nullptr;
    if (!item.children.empty()) {
        auto submenu = std::make_unique<wxMenu>();
        AppendItems(view, *submenu, item.children, -1);
        // A submenu with nothing offered is not shown; the unique_ptr frees it on return.
        if (submenu->GetMenuItemCount() == 0) {
            return;
        }
        // The menu takes ownership of the released submenu.
        added = menu.AppendSubMenu(submenu.release(), text);
    } else if (IsOffered(view, item.command)) {
        // An item whose rule gives a check mark shows it.
        const std::optional<PlanCommandState> state = view.GetPlanCommandState(item.command);
        // A command the frame answers but the view has no state for is appended as a plain item.
        const bool checkable = state && state->checked.has_value();
        added =
            menu.Append(item.command, text, wxString(), checkable ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    if (added != nullptr && grey) {
        added->Enable(false);
    }
}

}  // namespace

std::unique_ptr<wxMenu> BuildPlanSelectionMenu(CH2DView& view, int menu) {
    const int greyed = menu == plan_menu::kArcMenu && GreysArcThickness(view)
                           ? plan_menu::kArcMenuThicknessItem
                           : -1;
    auto popup = std::make_unique<wxMenu>();
    AppendItems(view, *popup, plan_menu::GetMenuItems(menu), greyed);
    if (popup->GetMenuItemCount() == 0) {
        return nullptr;
    }
    return popup;
}

void ShowPlanSelectionMenu(CH2DView& view, POINT client) {
    CHousDoc& doc = view.GetDocument();
    int mode = doc.GetEditMode();
    if (GetPlanContextMenu(mode) == 0 || GetPlanContextMenu(mode) == plan_menu::kOutlineMenu) {
        return;
    }
    // The menu follows what is selected now, not the mode the last click
    // left.
    if ((mode < kFirstOutlineMode || mode > kLastOutlineMode) && doc.GetShowMode() == 0) {
        I3DView* view3D = doc.Get3DView();
        if (CDesignScene* scene = view3D != nullptr ? view3D->GetScene() : nullptr) {
            scene->UpdateSelectionEditMode();
            mode = doc.GetEditMode();
        }
    }
    // The refresh can change the menu, so it is checked a second time.
    const int menu = GetPlanContextMenu(mode);
    if (menu == 0 || menu == plan_menu::kOutlineMenu) {
        return;
    }
    const CVector2D logical = view.ClientToLogical(client);
    // Stored rounded to whole logical units.
    view.State().SetContextMenuPoint(POINT{RoundToInt(logical.x), RoundToInt(logical.y)});
    if (std::unique_ptr<wxMenu> popup = BuildPlanSelectionMenu(view, menu)) {
        view.PopupMenu(popup.get(), wxPoint(client.x, client.y));
    }
}

void SendPlanMenuCommand(CH2DView& view, int command) {
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(&view);
    view.GetEventHandler()->ProcessEvent(event);
}
