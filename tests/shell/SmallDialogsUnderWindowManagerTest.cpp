// Two small dialogs as a window manager frames them: the title bar has room
// for the whole title, and the height's arrows are a spin button with the
// room GTK needs for both its arrows.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/spinbutt.h>

#include <chrono>
#include <thread>

#include "FreshMainWindow.h"
#include "document/DocumentViews.h"
#include "plan2d/SurfaceFillDlg.h"
#include "plan2d/SurfaceFillRules.h"
#include "shell/dialogs/ImportHeightDlg.h"
#include "shell/dialogs/ImportHeightRules.h"

namespace {

using namespace std::chrono_literals;

CHousDoc& DocumentOf(FreshMainWindow& program) {
    return *program.frame->GetActiveChildDocument();
}

// Shown, and framed by the window manager.
void ShowFramed(wxDialog& dialog) {
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }, 5s));
    std::this_thread::sleep_for(300ms);
    DrainEvents();
}

TEST(SmallDialogsUnderWindowManager, TheFillDialogIsWideEnoughForItsWholeTitle) {
    FreshMainWindow program;
    CHousDoc& doc = DocumentOf(program);
    CSurfaceFillRules rules(doc, *doc.Get3DView()->GetScene());
    CSurfaceFillDlg dialog(rules, program.frame);
    ASSERT_NO_FATAL_FAILURE(ShowFramed(dialog));
    ASSERT_EQ(dialog.GetTitle().utf8_string(), "修改結構物件");
    // A title bar draws the title bold, beside the icon and three buttons.
    const wxFont bold = dialog.GetFont().Bold();
    int title = 0;
    dialog.GetTextExtent(dialog.GetTitle(), &title, nullptr, nullptr, nullptr, &bold);
    constexpr int kFourTitleBarButtons = 4 * 24;
    EXPECT_GE(dialog.GetSize().x, title + kFourTitleBarButtons);
    dialog.Hide();
}

TEST(SmallDialogsUnderWindowManager, TheHeightsArrowsAreASpinButtonWithTheRoomItNeeds) {
    FreshMainWindow program;
    CImportHeightRules rules(DocumentOf(program));
    CImportHeightDlg dialog(rules, program.frame);
    ASSERT_NO_FATAL_FAILURE(ShowFramed(dialog));
    auto* arrows = dynamic_cast<wxSpinButton*>(dialog.FindWindow(CImportHeightDlg::kArrowsId));
    ASSERT_NE(arrows, nullptr);
    int width = 0;
    int height = 0;
    gtk_widget_get_preferred_width(arrows->m_widget, &width, nullptr);
    gtk_widget_get_preferred_height(arrows->m_widget, &height, nullptr);
    EXPECT_GE(arrows->GetSize().x, width);
    EXPECT_GE(arrows->GetSize().y, height);
    dialog.Hide();
}

}  // namespace
