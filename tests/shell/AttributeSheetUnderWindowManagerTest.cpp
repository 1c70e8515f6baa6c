// A message raised from an attribute sheet as a window manager stacks it: a
// click on the sheet, which the message keeps from answering, leaves the
// message above the sheet, and the message's 確定 closes it.

#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/propdlg.h>

#include <string>
#include <vector>

#include "AttributeSheetSteps.h"
#include "library/ui/AttributeSheets.h"
#include "library/ui/MaterialsPage.h"
#include "library/ui/ObjectPage.h"
#include "library/ui/ShadowPage.h"
#include "library/ui/TexturePickRunner.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "support/ShownMessageBox.h"
#include "support/ToolkitTimerSteps.h"

namespace {

using namespace room_program;

GdkRectangle FrameOf(GtkWidget* window) {
    GdkRectangle rect{};
    gdk_window_get_frame_extents(gtk_widget_get_window(window), &rect);
    return rect;
}

bool Inside(const GdkRectangle& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// Where the window manager stacks the window among the program's: its
// place from the bottom, -1 when it does not list it.
int StackingPlace(GtkWidget* window) {
    GdkWindow* own = gtk_widget_get_window(window);
    GList* stack = gdk_screen_get_window_stack(gdk_screen_get_default());
    int place = -1;
    int index = 0;
    for (GList* node = stack; node != nullptr; node = node->next, ++index) {
        if (node->data == own) {
            place = index;
        }
        g_object_unref(node->data);
    }
    g_list_free(stack);
    return place;
}

void ClickOnScreen(int x, int y) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(x, y);
    mouse.MouseClick();
}

// What a person does while the message is up, step by step on the
// toolkit's timer, as the message's own loop runs: a click on the sheet
// beside the message, then one on the message's 確定.
class MessageOverTheSheet : public CToolkitTimerSteps {
public:
    explicit MessageOverTheSheet(wxWindow& sheet) : m_sheet(sheet) { Start(); }
    bool seen = false;
    bool aboveAfterClick = false;
    std::string okLabel;
    // The message was still up after the click on 確定, and was closed
    // by the test.
    bool closedByTest = false;

private:
    bool Step() override {
        ++m_ticks;
        GtkWidget* box = ShownMessageBox();
        GtkWidget* sheet = m_sheet.GetHandle();
        switch (m_phase) {
            case 0:
                // Framed and stacked by the window manager, then a moment
                // more, as a person reads it.
                if (box == nullptr || StackingPlace(box) < 0) {
                    return m_ticks < 200;
                }
                seen = true;
                m_message = box;
                m_phase = 1;
                m_ticks = 0;
                return true;
            case 1: {
                if (m_ticks < 10) {
                    return true;
                }
                // A point of the sheet the message does not cover.
                const GdkRectangle message = FrameOf(box);
                const wxRect book = m_sheet.GetScreenRect();
                for (const wxPoint& point :
                     {wxPoint(book.x + 20, book.y + 40), wxPoint(book.GetRight() - 20, book.y + 40),
                      wxPoint(book.x + 20, book.GetBottom() - 20),
                      wxPoint(book.GetRight() - 20, book.GetBottom() - 20)}) {
                    if (!Inside(message, point.x, point.y)) {
                        ClickOnScreen(point.x, point.y);
                        break;
                    }
                }
                m_phase = 2;
                m_ticks = 0;
                return true;
            }
            case 2: {
                if (m_ticks < 20) {
                    return true;
                }
                aboveAfterClick = StackingPlace(box) > StackingPlace(sheet);
                GtkWidget* ok =
                    gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
                if (ok == nullptr) {
                    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
                    closedByTest = true;
                    return false;
                }
                okLabel = gtk_button_get_label(GTK_BUTTON(ok));
                int x = 0;
                int y = 0;
                gtk_widget_translate_coordinates(ok, box, 0, 0, &x, &y);
                int originX = 0;
                int originY = 0;
                gdk_window_get_origin(gtk_widget_get_window(box), &originX, &originY);
                GtkAllocation size{};
                gtk_widget_get_allocation(ok, &size);
                ClickOnScreen(originX + x + size.width / 2, originY + y + size.height / 2);
                m_phase = 3;
                m_ticks = 0;
                return true;
            }
            default:
                if (box != m_message) {
                    return false;
                }
                // A click that reached something else leaves the message up.
                if (m_ticks > 60) {
                    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
                    closedByTest = true;
                    return false;
                }
                return true;
        }
    }

    wxWindow& m_sheet;
    int m_phase = 0;
    int m_ticks = 0;
    GtkWidget* m_message = nullptr;
};

class AttributeSheetUnderWindowManager : public AttributeSheetSteps {
protected:
    void Settle() {
        const auto until = std::chrono::steady_clock::now() + 800ms;
        while (std::chrono::steady_clock::now() < until) {
            DrainEvents();
            std::this_thread::sleep_for(20ms);
        }
    }

    // The sheet of a wall, opened with "修改" from the 3D view.
    void OpenWallSheet() {
        const std::optional<wxPoint> wall = FindOnScreen(kWallObjectType);
        ASSERT_TRUE(wall.has_value()) << "no wall in sight";
        Click(*wall);
        ASSERT_TRUE(ChooseFromContextMenu(*wall, context_menu::kModify));
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_TRUE(WaitFor([&] { return Sheet()->IsShownOnScreen(); }));
        Settle();
    }
};

// Each row raises its message from a page of a wall's sheet, as a person
// does: the move lock of walls (on by default) refuses a spin click on the
// position, the shadow page refuses a depth beyond 1 when the edit is left.
TEST_F(AttributeSheetUnderWindowManager, AMessageFromTheSheetStaysAboveItAndItsOkClosesIt) {
    std::vector<std::string> shown;
    CScopedPromptHandlers realMessages([&shown](const MessageRequest& request) {
        shown.push_back(request.text);
        return ShowMessageDialog(request);
    });
    dialogs.take = [](wxDialog&) { return static_cast<int>(wxID_NONE); };

    struct Case {
        const char* page;
        const char* message;
        std::function<void()> raise;
    };
    const std::array<Case, 2> cases = {{
        {"物件", "天花板/牆/地板移動鎖定中, 不可移動或轉動",
         [this] { ClickIn(CObjectPage::kXId + CObjectPage::kSpinOffset, 0.5, 0.2); }},
        {"陰影設定", "陰影深度範圍 (0..1)！",
         [this] {
             ClickIn(CShadowPage::kDepthId, 0.5, 0.5);
             Key('A', wxMOD_CONTROL);
             wxUIActionSimulator().Text("5");
             DrainEvents();
             Key(WXK_TAB);
             Settle();
         }},
    }};
    ASSERT_NO_FATAL_FAILURE(OpenWallSheet());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        shown.clear();
        ASSERT_TRUE(ShowPage(c.page));
        Settle();
        {
            MessageOverTheSheet person(*Sheet());
            c.raise();
            ASSERT_TRUE(WaitFor([&] { return !person.seen || ShownMessageBox() == nullptr; }));
            ASSERT_TRUE(person.seen) << "no message shown";
            EXPECT_TRUE(person.aboveAfterClick) << "the message went behind the sheet";
            EXPECT_EQ(person.okLabel, "確定");
            EXPECT_FALSE(person.closedByTest) << "確定 did not close the message";
        }
        ASSERT_EQ(shown, std::vector<std::string>{c.message});
        ASSERT_NE(Sheet(), nullptr);
    }

    // The sheet answers again: a click ticks its box.
    ASSERT_TRUE(ShowPage("物件"));
    const bool proportional = In<wxCheckBox>(CObjectPage::kProportionalId).GetValue();
    ClickIn(CObjectPage::kProportionalId, 0.1, 0.5);
    EXPECT_NE(In<wxCheckBox>(CObjectPage::kProportionalId).GetValue(), proportional);
}

// The texture browser that 變更 opens from a wall's materials page belongs to
// the sheet, so that the window manager keeps it above the sheet the person
// works in.
TEST_F(AttributeSheetUnderWindowManager, TheTextureBrowserOpensOverTheSheetThatAskedForIt) {
    InstallTexturePickRunner();
    int shown = 0;
    wxWindow* parent = nullptr;
    std::string title;
    dialogs.take = [&](wxDialog& dialog) {
        ++shown;
        parent = dialog.GetParent();
        title = dialog.GetTitle().utf8_string();
        return static_cast<int>(wxID_CANCEL);
    };
    ASSERT_NO_FATAL_FAILURE(OpenWallSheet());
    ASSERT_TRUE(ShowPage("材質及貼圖"));
    Settle();
    ASSERT_TRUE(In<wxWindow>(CMaterialsPage::kChangeId).IsEnabled());
    ClickIn(CMaterialsPage::kChangeId, 0.5, 0.5);
    RemoveTexturePickRunner();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(parent, Sheet()) << title;
}

}  // namespace
