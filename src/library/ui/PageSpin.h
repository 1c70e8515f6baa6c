#pragma once

#include <functional>

class wxSizer;
class wxWindow;

// A vertical spin button for an attribute page's edit: each click calls
// step with +1 (up) or -1 (down). Its wide range is put back to the middle
// after each click, as the toolkit sends nothing at a range end.
void AddPageSpin(wxWindow* parent, wxSizer* sizer, int id, std::function<void(int)> step);
