#pragma once

// The attribute sheet of the running program, as its tests reach it: the
// sheet shown, a control of the page shown, a page picked by its caption.

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <string>

#include "RoomProgramFixture.h"
#include "library/ui/AttributeSheets.h"

namespace room_program {

class AttributeSheetSteps : public RoomProgramTest {
protected:
    wxPropertySheetDialog* Sheet() { return frame->GetAttributeSheets()->GetSheet(); }

    // The control on the page shown first: pages reuse each other's ids.
    template <class Control>
    Control& In(int id) {
        wxWindow* page = Sheet()->GetBookCtrl()->GetCurrentPage();
        wxWindow* found = page != nullptr ? page->FindWindow(id) : nullptr;
        auto* control = dynamic_cast<Control*>(found != nullptr ? found : Sheet()->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    // Shows the sheet's page with this caption; false when the sheet has none.
    bool ShowPage(const std::string& caption) {
        wxBookCtrlBase* book = Sheet()->GetBookCtrl();
        for (size_t page = 0; page < book->GetPageCount(); ++page) {
            if (book->GetPageText(page).utf8_string() == caption) {
                book->SetSelection(page);
                DrainEvents();
                return true;
            }
        }
        return false;
    }

    // A person's click on a control of the sheet, at the point given in
    // parts of its width and height, through the display server.
    void ClickIn(int id, double across, double down) {
        Sheet()->Raise();
        DrainEvents();
        const wxRect rect = In<wxWindow>(id).GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(rect.x + static_cast<int>(rect.width * across),
                        rect.y + static_cast<int>(rect.height * down));
        DrainEvents();
        mouse.MouseClick();
        DrainEvents();
        // A second click soon after would be a double click.
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }
};

}  // namespace room_program
