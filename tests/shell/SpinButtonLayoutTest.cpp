// The program's window as it opens: every spin button gets at least the
// room GTK needs for it, or GTK complains on stderr at every layout.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/spinbutt.h>

#include <functional>
#include <string>

#include "FreshMainWindow.h"

TEST(SpinButtonLayoutTest, EverySpinButtonOfTheOpenWindowHasTheRoomGtkNeeds) {
    FreshMainWindow program;
    int spins = 0;
    std::function<void(wxWindow*)> check = [&](wxWindow* window) {
        if (auto* spin = dynamic_cast<wxSpinButton*>(window); spin && spin->IsShownOnScreen()) {
            ++spins;
            int minimumWidth = 0;
            int minimumHeight = 0;
            gtk_widget_get_preferred_width(spin->m_widget, &minimumWidth, nullptr);
            gtk_widget_get_preferred_height(spin->m_widget, &minimumHeight, nullptr);
            EXPECT_GE(spin->GetSize().x, minimumWidth) << "spin button " << spin->GetId();
            EXPECT_GE(spin->GetSize().y, minimumHeight) << "spin button " << spin->GetId();
        }
        for (wxWindow* child : window->GetChildren()) {
            check(child);
        }
    };
    check(program.frame);
    EXPECT_GT(spins, 0);
}
