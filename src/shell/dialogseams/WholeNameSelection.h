#pragma once

class wxFileDialog;

// Whenever the name field of the save chooser takes the keyboard, its whole
// name is selected, as in a save dialog's name field elsewhere. GTK selects
// the name only up to its extension, so a whole name typed over the offered
// one would keep the offered extension after it: "u15.dg6" typed over
// "lr.dg6" would name the file "u15.dg6.dg6".
void SelectWholeNameWhenFocused(wxFileDialog& chooser);
