#pragma once

#include <wx/defs.h>
#include <wx/uiaction.h>

#include "support/GuiEventLoop.h"

// A key typed through the toolkit to the window with the focus, as a
// person's is, and the program's handling of it.
inline void PressKey(int keyCode, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator keyboard;
    keyboard.Char(keyCode, modifiers);
    DrainEvents();
}
