#pragma once

class wxWindow;

// The window a dialog opens over: the top-level window the person works in
// (a modeless attribute sheet, the dialog open at the moment), so that a
// window manager keeps the dialog above it and the dialog owns the small
// dialogs it asks for; else the program's top window.
wxWindow* SeamDialogParent();
