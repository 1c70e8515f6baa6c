/*
 * Turns the widget-free tables of MainMenuTable into wx objects. BuildMainMenuBar walks the menu
 * table recursively through FillMenu. BuildMainAcceleratorTable maps each MainAccelerator row to a
 * wx accelerator entry, and FindMainAcceleratorCommand matches a key event against the same rows
 * by hand. Both key paths convert the table's key numbers through WxKeyCode, so they read the keys
 * alike. Command ids are let through wx's high-id assert while menus are built.
 */
#include "shell/menus/MainMenuBar.h"

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/menu.h>

#include "shell/mainframe/CommandUpdateRules.h"
#include "shell/menus/HighCommandIds.h"
#include "shell/menus/MainMenuTable.h"

namespace {

// A plain letter after the tab would become a window-wide key in GTK and
// take that letter from the views, which use it themselves; such an entry
// is shown without it.
wxString MenuLabel(const std::string& text) {
    const std::size_t tab = text.find('\t');
    // Only a single character after the tab is dropped: "…\tA" (size − tab == 2) loses its key
    // text, while "…\tCtrl+N" or "…\tF3" keep theirs.
    if (tab != std::string::npos && text.size() - tab == 2) {
        return wxString::FromUTF8(text.substr(0, tab));
    }
    return wxString::FromUTF8(text);
}

void FillMenu(wxMenu& menu, const std::vector<MainMenuEntry>& entries, wxMenu*& recentFileMenu) {
    for (const MainMenuEntry& entry : entries) {
        switch (entry.kind) {
            case MainMenuEntry::Kind::Command:
                // Commands for which HasCheckMark holds become check items and all others plain
                // items; no help string is given.
                menu.Append(entry.id, MenuLabel(entry.text), wxString(),
                            HasCheckMark(entry.id) ? wxITEM_CHECK : wxITEM_NORMAL);
                break;
            case MainMenuEntry::Kind::Separator:
                menu.AppendSeparator();
                break;
            case MainMenuEntry::Kind::Submenu: {
                auto* submenu = new wxMenu;
                // The same recentFileMenu reference is passed down, so a RecentFiles entry at any
                // depth is reported.
                FillMenu(*submenu, entry.children, recentFileMenu);
                menu.AppendSubMenu(submenu, MenuLabel(entry.text));
                break;
            }
            case MainMenuEntry::Kind::RecentFiles:
                // The menu is created empty. If the table held more than one RecentFiles entry,
                // the last one reached would be the one returned.
                recentFileMenu = new wxMenu;
                menu.AppendSubMenu(recentFileMenu, MenuLabel(entry.text));
                break;
        }
    }
}

int WxKeyCode(int key) {
    // End is tested first because its number lies just below kAccelKeyF1, so the F-key branch
    // would not catch it and it would pass through unchanged. Example: kAccelKeyF1 + 2 gives
    // WXK_F1 + 2, that is F3; a letter such as 'S' is returned as it is.
    if (key == kAccelKeyEnd) {
        return WXK_END;
    }
    if (key >= kAccelKeyF1) {
        return WXK_F1 + (key - kAccelKeyF1);
    }
    return key;
}

}  // namespace

wxMenuBar* BuildMainMenuBar(wxMenu*& recentFileMenu) {
    // Kept for the whole build, since every Append below takes a command id.
    CAllowHighCommandIds highIds;
    // Reset first, so a table without a RecentFiles entry yields null.
    recentFileMenu = nullptr;
    auto* menuBar = new wxMenuBar;
    for (const MainMenuEntry& top : GetMainMenuTable()) {
        auto* menu = new wxMenu;
        FillMenu(*menu, top.children, recentFileMenu);
        menuBar->Append(menu, MenuLabel(top.text));
    }
    return menuBar;
}

wxAcceleratorTable BuildMainAcceleratorTable() {
    std::vector<wxAcceleratorEntry> entries;
    for (const MainAccelerator& accel : GetMainAcceleratorTable()) {
        int flags = wxACCEL_NORMAL;
        if ((accel.modifiers & MainAccelerator::kCtrl) != 0) {
            flags |= wxACCEL_CTRL;
        }
        if ((accel.modifiers & MainAccelerator::kAlt) != 0) {
            flags |= wxACCEL_ALT;
        }
        entries.emplace_back(flags, WxKeyCode(accel.key), accel.id);
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

int FindMainAcceleratorCommand(const wxKeyEvent& key) {
    const int keyCode = key.GetKeyCode();
    for (const MainAccelerator& accel : GetMainAcceleratorTable()) {
        const bool control = (accel.modifiers & MainAccelerator::kCtrl) != 0;
        const bool alt = (accel.modifiers & MainAccelerator::kAlt) != 0;
        // Modifiers must match exactly and Shift must be up. Ctrl+S finds kFileSave, Ctrl+Alt+S
        // finds only kFileSaveAs, and Ctrl+Shift+S finds nothing. The first matching row wins.
        if (WxKeyCode(accel.key) == keyCode && key.ControlDown() == control &&
            key.AltDown() == alt && !key.ShiftDown()) {
            return accel.id;
        }
    }
    return -1;
}
