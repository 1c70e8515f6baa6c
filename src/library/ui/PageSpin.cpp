#include "library/ui/PageSpin.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include <utility>

namespace {

constexpr int kSpinRange = 1000;

}  // namespace

wxSpinButton* AddPageSpin(wxWindow* parent, wxSizer* sizer, int id, std::function<void(int)> step) {
    auto* spin = new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(-kSpinRange, kSpinRange);
    spin->SetValue(0);
    const auto click = [step = std::move(step)](wxSpinEvent& event, int direction) {
        // Setting the value inside the toolkit's change notification leaves
        // the button out of step with it: the next click then goes unseen
        // or comes back as a second click the other way. The veto has the
        // toolkit put its own value back.
        event.Veto();
        step(direction);
    };
    spin->Bind(wxEVT_SPIN_UP, [click](wxSpinEvent& event) { click(event, 1); });
    spin->Bind(wxEVT_SPIN_DOWN, [click](wxSpinEvent& event) { click(event, -1); });
    sizer->Add(spin);
    return spin;
}
