#pragma once

// The plan's small dialogs opened in the running program as a person opens
// them, from the plan's menu and tool bar, and used with real clicks.

#include <functional>
#include <string>

#include <wx/textctrl.h>

#include "PlanProgramFixture.h"

namespace plan_program {

constexpr int kLineStyleTool = 2004;

// A click on the edit, then its text selected from its start to its end and
// typed over.
inline void TypeOver(wxTextCtrl& edit, const char* text) {
    ClickOn(edit);
    wxUIActionSimulator keys;
    keys.Char(WXK_HOME);
    keys.Char(WXK_END, wxMOD_SHIFT);
    keys.Text(text);
    DrainEvents();
}

class PlanDialogsProgramTest : public PlanProgramTest {
protected:
    // The dialog the step opens, shown modally: the person's use of it,
    // which ends by closing it. False when it stayed open.
    bool InDialog(const std::string& title, const std::function<void()>& step,
                  const std::function<void(wxDialog&)>& use) {
        int shown = 0;
        bool closed = false;
        dialogs.take = [&](wxDialog& dialog) {
            if (dialog.GetTitle().utf8_string() != title) {
                ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
                return wxID_CANCEL;
            }
            ++shown;
            dialog.CallAfter([&, target = &dialog] {
                WaitFor([target] { return target->IsShownOnScreen(); });
                use(*target);
                closed = WaitFor([target] { return !target->IsModal(); }, 5s);
                if (!closed) {
                    target->EndModal(wxID_CANCEL);
                }
            });
            return wxID_NONE;
        };
        step();
        DrainEvents();
        dialogs.take = {};
        EXPECT_EQ(shown, 1) << Messages();
        return closed;
    }
};

}  // namespace plan_program
