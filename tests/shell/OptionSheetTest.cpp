/*
 * Tests the tree-shaped property sheet on its own and the option sheet inside a running main
 * frame. Sheet builds a CTreePropSheet in tree mode with counting pages under the given titles,
 * and reads back the root item texts and the selection. ModalScript hooks every modal dialog and
 * runs its steps one per turn of the dialog's event loop, and Press sends a button event. The last
 * test creates a real main frame in a temporary home and opens the sheet from the plan frame's
 * menu. It then checks the refusal of a zero grid spacing and that Cancel gives the grid switch
 * back.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "plan2d/H2DChild.h"
#include "shell/HousApp.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "shell/options/OptionSheetDialog.h"
#include "shell/options/PageFrame.h"
#include "shell/options/PropertyPageWnd.h"
#include "shell/options/TreePropSheet.h"
#include "support/GuiEventLoop.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"

namespace {

// A page that counts its first showings and may refuse to be left.
class CountingPage : public CPropertyPageWnd {
public:
    // Each page is a child of the sheet's page parent, created in Sheet's constructor.
    explicit CountingPage(wxWindow* parent) : CPropertyPageWnd(parent) {}
    int initialisations = 0;
    bool refuseLeaving = false;

protected:
    // Counts the calls, so a test can tell which pages were ever shown.
    void InitialisePage() override { ++initialisations; }
    // Returning false refuses to leave the page, so the sheet keeps it selected and refuses OK.
    bool ExchangeFromControls() override { return !refuseLeaving; }
};

struct Sheet {
    explicit Sheet(const std::vector<std::string>& titles)
        : sheet(nullptr, wxString::FromUTF8("設定選項")) {
        // Tree mode is set before any page is added; the set-up test shows it refused once pages
        // exist.
        sheet.SetTreeViewMode(true, true, true);
        sheet.SetEmptyPageText(wxString::FromUTF8("請選擇'%s'下一層設定."));
        for (const std::string& title : titles) {
            auto* page = new CountingPage(sheet.GetPageParent());
            pages.push_back(page);
            sheet.AddPage(page, wxString::FromUTF8(title));
        }
    }

    // Walks only the first level of the tree, with wx's child cookie, in tree order.
    std::vector<std::string> RootTexts() const {
        std::vector<std::string> texts;
        wxTreeCtrl* tree = sheet.GetPageTree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            texts.push_back(tree->GetItemText(item).utf8_string());
        }
        return texts;
    }

    std::string SelectedText() const {
        wxTreeCtrl* tree = sheet.GetPageTree();
        // Reads the selected item, so some page must have been selected first.
        return tree->GetItemText(tree->GetSelection()).utf8_string();
    }

    CTreePropSheet sheet;
    std::vector<CountingPage*> pages;
};

// Runs each dialog the program shows modally with the steps given for it,
// one step per turn of its event loop, so that what each step queued has
// run before the next.
class ModalScript : public wxModalDialogHook {
public:
    // The hook is registered only for the object's life, so each scoped block scripts just the
    // dialogs it opens.
    ModalScript() { Register(); }
    ~ModalScript() override { Unregister(); }

    // Steps run in order, one per dialog turn; a step that ends the dialog stops the rest.
    std::vector<std::function<void(wxDialog&)>> steps;
    int dialogs = 0;

protected:
    // Returning wxID_NONE lets the dialog go on to run modally. The first step is queued with
    // CallAfter, so it runs only once the dialog's own event loop is turning.
    int Enter(wxDialog* dialog) override {
        ++dialogs;
        dialog->CallAfter([this, dialog] { RunStep(*dialog, 0); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    void RunStep(wxDialog& dialog, std::size_t index) {
        // If the steps run out and the dialog is still modal, the test fails, and the dialog is
        // cancelled so its loop does not run on forever.
        if (index >= steps.size()) {
            if (dialog.IsModal()) {
                ADD_FAILURE() << "the sheet was left open";
                dialog.EndModal(wxID_CANCEL);
            }
            return;
        }
        steps[index](dialog);
        // The next step is queued only while the dialog stays modal, so anything this step queued
        // runs before it.
        if (dialog.IsModal()) {
            dialog.CallAfter([this, &dialog, index] { RunStep(dialog, index + 1); });
        }
    }
};

void Press(wxDialog& dialog, int buttonId) {
    // Finds the button by id among the dialog's children. The ASSERT returns from Press at once if
    // no button has that id.
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(buttonId));
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, buttonId);
    event.SetEventObject(button);
    // The button processes the event first and passes it on to the dialog's handlers, as a click
    // would.
    button->ProcessWindowEvent(event);
}

}  // namespace

TEST(TreePropSheet, FlatTitlesAreRootItemsInPageOrder) {
    Sheet s({"一般", "輸入/輸出", "2D編輯", "2D檢視", "3D編輯", "3D檢視", "使用者資訊設定"});
    EXPECT_EQ(s.RootTexts(), (std::vector<std::string>{"一般", "輸入/輸出", "2D編輯", "2D檢視",
                                                       "3D編輯", "3D檢視", "使用者資訊設定"}));
    // Index 3 is the fourth page.
    ASSERT_TRUE(s.sheet.SetActivePage(3));
    EXPECT_EQ(s.SelectedText(), "2D檢視");
    EXPECT_EQ(s.sheet.GetPageFrame()->GetCaption().utf8_string(), "2D檢視");
    // Only the pages shown take their values.
    EXPECT_EQ(s.pages[3]->initialisations, 1);
    EXPECT_EQ(s.pages[0]->initialisations, 0);
}

TEST(TreePropSheet, LevelsOfTitlesShareOneItem) {
    Sheet s({"X::Y", "X::Z", "X\\::W"});
    // Two titles under "X" share one root item. The escaped title is a single root item, "X::W".
    EXPECT_EQ(s.RootTexts(), (std::vector<std::string>{"X", "X::W"}));
    wxTreeCtrl* tree = s.sheet.GetPageTree();
    wxTreeItemIdValue cookie;
    const wxTreeItemId x = tree->GetFirstChild(tree->GetRootItem(), cookie);
    EXPECT_EQ(tree->GetChildrenCount(x, false), 2u);
    // The level's item has the folder picture and stands for the first page.
    EXPECT_EQ(tree->GetItemImage(x), 0);
    ASSERT_TRUE(s.sheet.SetActivePage(2));
    tree->SelectItem(x);
    // Selecting the level item makes its first page, index 0, active, even though page 2 was
    // active before.
    EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
}

TEST(TreePropSheet, CtrlTabWrapsAroundTheTree) {
    // In tree order the items are A, B, C and D, and the level item B can be selected as well.
    Sheet s({"A", "B::C", "D"});
    ASSERT_TRUE(s.sheet.SetActivePage(2));
    // Forward from the last item, D, wraps to A.
    s.sheet.SelectNextPage(true);
    EXPECT_EQ(s.SelectedText(), "A");
    // Backward from A wraps to D, then steps back through C and the level item B.
    s.sheet.SelectNextPage(false);
    EXPECT_EQ(s.SelectedText(), "D");
    s.sheet.SelectNextPage(false);
    EXPECT_EQ(s.SelectedText(), "C");
    s.sheet.SelectNextPage(false);
    EXPECT_EQ(s.SelectedText(), "B");
}

TEST(TreePropSheet, APageThatRefusesToBeLeftKeepsTheSelection) {
    Sheet s({"A", "B"});
    ASSERT_TRUE(s.sheet.SetActivePage(0));
    s.pages[0]->refuseLeaving = true;
    // Selects B's item directly in the tree control while page A refuses to be left.
    s.sheet.GetPageTree()->SelectItem(
        s.sheet.GetPageTree()->GetNextSibling(s.sheet.GetPageTree()->GetSelection()));
    EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
    EXPECT_EQ(s.SelectedText(), "A");
    // SetActivePage is refused in the same way and returns false.
    EXPECT_FALSE(s.sheet.SetActivePage(1));
}

TEST(TreePropSheet, SetUpIsRefusedOnceBuiltOrWithoutTwoDefaultImages) {
    Sheet s({"A"});
    // The sheet already holds a page, so changing the mode is refused.
    EXPECT_FALSE(s.sheet.SetTreeViewMode(false, false, false));
    wxImageList three(16, 16, true, 3);
    for (int i = 0; i < 3; ++i) {
        three.Add(wxBitmap(16, 16));
    }
    // Three images are refused because the defaults must be exactly two.
    EXPECT_FALSE(s.sheet.SetTreeDefaultImages(three));
}

TEST(OptionSheet, RefusesZeroGridSpacingAndCancelGivesTheGridBack) {
    TempFolder home;
    // The light glyph files are copied into the temporary home before the frame is created from
    // it.
    CopyLightGlyphs(home.Path());
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    // Installed before the frame is built and removed at the end, so the menu command opens this
    // sheet.
    InstallOptionSheet();
    CMainFrame* frame = CHousApp::CreateMainWindow(home.Path());
    frame->Show();
    // Lets the frame finish creating its child windows before the test reads the active document.
    DrainEvents();
    CHousDoc* document = frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    document->Settings().gridGap = 50;
    document->Settings().gridShow = 1;

    {
        ModalScript script;
        script.steps = {
            [](wxDialog& sheet) {
                auto* gap = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(1305));
                ASSERT_NE(gap, nullptr);
                // Text box 1305 holds the grid spacing. Typing 0 here only changes the box, and
                // the refusal shows on the next turn.
                gap->SetValue("0");
            },
            [&](wxDialog& sheet) {
                auto* gap = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(1305));
                // The box is set back to the document's 50, and the document never took the 0.
                EXPECT_EQ(gap->GetValue(), "50");
                EXPECT_EQ(document->Settings().gridGap, 50);
                // OK on a valid page closes the sheet, so no steps are left to run.
                Press(sheet, wxID_OK);
            },
        };
        // The plan frame's "2D檢視設定" opens the sheet on the plan's look.
        wxCommandEvent open(wxEVT_MENU, CH2DChild::kViewSettingsItem);
        frame->ProcessWindowEvent(open);
        // Exactly one sheet was opened by the menu command.
        EXPECT_EQ(script.dialogs, 1);
    }
    EXPECT_EQ(document->Settings().gridGap, 50);
    // One message only: the refused 0 in the first step.
    EXPECT_EQ(messages, std::vector<std::string>{"請輸入介於0和3000之間的數值!"});

    // OK checks the page it leaves first: typed and confirmed at once, the
    // spacing is refused and the sheet stays open.
    messages.clear();
    {
        ModalScript script;
        script.steps = {
            [](wxDialog& sheet) {
                dynamic_cast<wxTextCtrl*>(sheet.FindWindow(1305))->SetValue("0");
                // Typing and OK in the same step: OK checks the page first, refuses the 0 and
                // keeps the sheet open.
                Press(sheet, wxID_OK);
                EXPECT_TRUE(sheet.IsModal());
            },
            [&](wxDialog& sheet) {
                // After the refusal the box again shows the document's 50, and the second OK
                // closes the sheet.
                EXPECT_EQ(dynamic_cast<wxTextCtrl*>(sheet.FindWindow(1305))->GetValue(), "50");
                Press(sheet, wxID_OK);
            },
        };
        wxCommandEvent open(wxEVT_MENU, CH2DChild::kViewSettingsItem);
        frame->ProcessWindowEvent(open);
    }
    EXPECT_EQ(document->Settings().gridGap, 50);
    // Again exactly one message, this time from the refusal on OK.
    EXPECT_EQ(messages, std::vector<std::string>{"請輸入介於0和3000之間的數值!"});

    {
        ModalScript script;
        script.steps = {
            [](wxDialog& sheet) {
                auto* grid = dynamic_cast<wxCheckBox*>(sheet.FindWindow(1304));
                ASSERT_NE(grid, nullptr);
                // Setting the box's value sends no event on its own, so the click event is built
                // and processed by hand with the new state.
                grid->SetValue(false);
                wxCommandEvent clicked(wxEVT_CHECKBOX, 1304);
                clicked.SetEventObject(grid);
                clicked.SetInt(0);
                grid->ProcessWindowEvent(clicked);
            },
            [&](wxDialog& sheet) {
                // The grid box acts on the document at once and disables the spacing box.
                EXPECT_EQ(document->Settings().gridShow, 0);
                EXPECT_FALSE(sheet.FindWindow(1305)->IsEnabled());
                Press(sheet, wxID_CANCEL);
            },
        };
        wxCommandEvent open(wxEVT_MENU, CH2DChild::kViewSettingsItem);
        frame->ProcessWindowEvent(open);
        EXPECT_EQ(script.dialogs, 1);
    }
    // Cancel gives back the grid switch that the box changed while the sheet was open.
    EXPECT_EQ(document->Settings().gridShow, 1);

    // The frame is destroyed only after the sheet is removed, and the events are drained so the
    // destruction queued by Destroy runs before the temporary home goes.
    RemoveOptionSheet();
    frame->Destroy();
    DrainEvents();
}
