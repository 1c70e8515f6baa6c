#include "library/ui/PageSpin.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include <utility>

namespace {

constexpr int kSpinRange = 1000;

}  // namespace

void AddPageSpin(wxWindow* parent, wxSizer* sizer, int id, std::function<void(int)> step) {
    auto* spin = new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(-kSpinRange, kSpinRange);
    spin->SetValue(0);
    const auto click = [spin, step = std::move(step)](int direction) {
        step(direction);
        spin->SetValue(0);
    };
    spin->Bind(wxEVT_SPIN_UP, [click](wxSpinEvent&) { click(1); });
    spin->Bind(wxEVT_SPIN_DOWN, [click](wxSpinEvent&) { click(-1); });
    sizer->Add(spin);
}
