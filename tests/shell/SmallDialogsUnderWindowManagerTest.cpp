// Two small dialogs as a window manager frames them: the title bar has room
// for the whole title, and the height's arrows are a spin button with the
// room GTK needs for both its arrows, each of which steps the height once
// per click.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "FreshMainWindow.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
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

// A person's click at a point of the window given in parts of its size,
// through the display server.
void ClickAt(wxWindow& window, double across, double down) {
    const wxRect rect = window.GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(rect.x + static_cast<int>(rect.width * across),
                    rect.y + static_cast<int>(rect.height * down));
    DrainEvents();
    mouse.MouseClick();
    // A second click soon after would be a double click.
    const auto until = std::chrono::steady_clock::now() + 600ms;
    while (std::chrono::steady_clock::now() < until) {
        DrainEvents();
        std::this_thread::sleep_for(20ms);
    }
}

// A spin button's halves: "+" at the top of a standing one, at the right of
// a lying one (as GTK draws it); "-" at the other end.
void ClickSpin(wxWindow& spin, int direction) {
    const wxSize size = spin.GetSize();
    const double end = direction > 0 ? 0.75 : 0.25;
    if (size.x > size.y) {
        ClickAt(spin, end, 0.5);
    } else {
        ClickAt(spin, 0.5, 1.0 - end);
    }
}

TEST(SmallDialogsUnderWindowManager, EachClickOnTheHeightsArrowsStepsTheSelectionOnce) {
    FreshMainWindow program;
    CHousDoc& doc = DocumentOf(program);
    CDesignScene& scene = *doc.Get3DView()->GetScene();
    // The scene moves objects once the shown 3D view has bound it to the
    // design.
    ASSERT_TRUE(WaitFor([&] { return scene.GetDocument() != nullptr; }, 10s));
    auto box = std::make_unique<CTest3DObject>(kModelObjectType);
    box->MakeBox({-10, -10, -10}, {10, 10, 10}, 1);
    box->SetPositionVector({0.0f, 40.0f, 0.0f});
    CTest3DObject* imported = box.get();
    scene.AddObjectIfAbsent(kModelObjectType, box.release());
    scene.SelectObject(kModelObjectType, imported);

    CImportHeightRules rules(doc);
    CImportHeightDlg dialog(rules, program.frame);
    ASSERT_NO_FATAL_FAILURE(ShowFramed(dialog));
    auto* height = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CImportHeightDlg::kHeightId));
    auto* arrows = dialog.FindWindow(CImportHeightDlg::kArrowsId);
    ASSERT_NE(height, nullptr);
    ASSERT_NE(arrows, nullptr);
    ASSERT_EQ(height->GetValue().utf8_string(), "0");
    ASSERT_FLOAT_EQ(imported->GetPosition().y, 0.0f);

    // The dialog opens with the height focused and its number selected, so
    // typed digits take its place.
    EXPECT_EQ(wxWindow::FindFocus(), height);
    wxUIActionSimulator().Text("125");
    DrainEvents();
    EXPECT_EQ(height->GetValue().utf8_string(), "125");
    EXPECT_TRUE(dialog.FindWindow(CImportHeightDlg::kApplyId)->IsEnabled());

    // Each click on "+" raises, on "-" lowers, by one centimetre, applied
    // at once.
    struct Step {
        int direction;
        const char* text;
    };
    for (const Step& step :
         {Step{1, "126"}, Step{-1, "125"}, Step{-1, "124"}, Step{1, "125"}, Step{1, "126"}}) {
        ClickSpin(*arrows, step.direction);
        EXPECT_EQ(height->GetValue().utf8_string(), step.text) << "after " << step.direction;
        EXPECT_FLOAT_EQ(imported->GetPosition().y, std::stof(step.text))
            << "after " << step.direction;
    }
    dialog.Hide();
    doc.SetDesignModified(0);
}

}  // namespace
