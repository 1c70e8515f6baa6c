#pragma once

#include <functional>

class wxSizer;
class wxSpinButton;
class wxWindow;

// A vertical spin button for an attribute page's edit: each click calls
// step once, with +1 (up) or -1 (down). The toolkit sends nothing at the
// end of a button's range, so the button sits in the middle of a wide range
// and goes back there after each click.
wxSpinButton* AddPageSpin(wxWindow* parent, wxSizer* sizer, int id, std::function<void(int)> step);
