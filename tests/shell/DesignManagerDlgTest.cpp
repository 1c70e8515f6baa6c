/*
 * Tests the start-up design manager dialog against a temporary program folder that holds two
 * showcase group files and one locked group of the user's own designs. The fixture writes each
 * group's settings text and small design files, then a bitmap named after the first design. Each
 * test builds the dialog on an untitled document and drives it through its public calls
 * (SelectGroup, SelectSource, Pick, Scroll, RemovePicked) or by clicking its controls. Prompts and
 * nested dialogs are answered by scoped handlers, so nothing waits for a user. The last test moves
 * the real pointer and inspects GTK's toplevel windows to see which tip and menu windows are
 * mapped.
 */
#include "shell/showcase/DesignManagerDlg.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "shell/menus/HighCommandIds.h"
#include "shell/showcase/ShowGroupNameRules.h"
#include "shell/showcase/ShowcaseManageRules.h"
#include "support/ControlEvents.h"
#include "support/GuiEventLoop.h"
#include "support/TempFolder.h"

namespace {

// A program folder with two showcase groups (3 and 9 designs) and one
// locked group of the user's own designs.
class DesignManagerDlgTest : public ::testing::Test {
protected:
    // The program folder is set before anything is written or the document is built. Group 0 is
    // named, group 1 has no name so the dialog must make one up, and the user's group is written
    // with lock 1.
    void SetUp() override {
        SetProgramFolder(home.Path());
        WriteGroup("Show/S0_Show.ini", "客廳", 3, "a", 0);
        WriteGroup("Show/S1_Show.ini", "", 9, "n", 0);
        WriteGroup("MyDesign/S0_Show.ini", "Mine", 1, "m", 1);
        // A solid 16 by 12 bitmap saved as a1.bmp beside a1.dg6; SaveFile failing stops the test
        // here, before the document exists.
        wxImage preview(16, 12);
        preview.SetRGB(wxRect(0, 0, 16, 12), 200, 30, 30);
        ASSERT_TRUE(preview.SaveFile(Design("Show", "a1.bmp"), wxBITMAP_TYPE_BMP));
        // The document is emplaced only now, after SetProgramFolder, and its design path is
        // cleared so each test can see whether the dialog sets it.
        document.emplace();
        document->SetDesignPath("");
    }

    // Full path below the temporary program folder, for example Design("Show", "a1.dg6") gives
    // <home>/Show/a1.dg6.
    std::string Design(const char* folder, const std::string& name) const {
        return (home.Path() / folder / name).string();
    }

    // Writes one group file and a design file for each entry. The folder is the text before the
    // first '/', so "MyDesign/S0_Show.ini" puts its designs in MyDesign. Lines end in CRLF and
    // entries are numbered from 1: with prefix "a" and count 3 the files are a1.dg6 to a3.dg6,
    // shown as "Show a1" to "Show a3". GROUPNAME is left out when the name is empty, while
    // GROUPLOCK is always written.
    void WriteGroup(const std::string& file, const std::string& name, int count,
                    const std::string& prefix, int lock) {
        const std::string folder = file.substr(0, file.find('/'));
        std::string text = "[QV_SHOW]\r\nCOUNT=" + std::to_string(count) + "\r\n";
        if (!name.empty()) {
            text += "GROUPNAME=" + name + "\r\n";
        }
        text += "GROUPLOCK=" + std::to_string(lock) + "\r\n";
        for (int i = 1; i <= count; ++i) {
            const std::string design = prefix + std::to_string(i) + ".dg6";
            home.Write(folder + "/" + design, "design");
            const std::string n = std::to_string(i);
            text += "FILENAME" + n + "=" + design + "\r\nSHOWNAME" + n + "=Show " + prefix + n +
                    "\r\nDESIGNER" + n + "=Lin\r\nINTRO" + n + "=Bright room\r\n";
        }
        // Group names are CP950 in the file; the test writes only ASCII then.
        if (name == "客廳") {
            // The UTF-8 name is swapped for the stored bytes given here; the first test expects
            // the group list to show it back as the UTF-8 name.
            text.replace(text.find("客廳"), std::string("客廳").size(), "\xab\xc8\xc6\x55");
        }
        home.Write(file, text);
    }

    TempFolder home;
    // Optional so that construction waits for SetUp, after the program folder is in place.
    std::optional<CHousDoc> document;
};

// Collects a list box's rows in order as UTF-8, for comparison with plain string vectors.
std::vector<std::string> Lines(const wxListBox& list) {
    std::vector<std::string> lines;
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        lines.push_back(list.GetString(i).utf8_string());
    }
    return lines;
}

// Runs the start-up screen as the program does while the test works it;
// whatever the test leaves open is closed, so the run never waits.
DesignManagerResult RunWhileShown(CHousDoc& document,
                                  const std::function<void(CDesignManagerDlg&)>& whileShown) {
    // Queued before RunStartupDesignManager enters its modal loop, so it runs inside that loop. It
    // finds the dialog among the top-level windows, runs the test's steps and cancels the dialog
    // if it is still modal; a test that chooses nothing therefore gets DesignManagerChoice::None
    // instead of a hang.
    wxTheApp->CallAfter([whileShown] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<CDesignManagerDlg*>(window)) {
                whileShown(*dialog);
                if (dialog->IsModal()) {
                    dialog->EndModal(wxID_CANCEL);
                }
            }
        }
    });
    return RunStartupDesignManager(nullptr, document);
}

}  // namespace

// Shown without a modal run, the dialog keeps the document busy at 1 and puts the first design's
// path straight into the document.
TEST_F(DesignManagerDlgTest, ShowsTheFirstGroupAndPicksItsFirstDesign) {
    CDesignManagerDlg dialog(nullptr, *document);
    dialog.Show();
    EXPECT_EQ(document->GetBusy(), 1);
    ASSERT_EQ(dialog.GetEntries().size(), 3u);
    EXPECT_EQ(dialog.GetPicked(), 0);
    EXPECT_EQ(document->GetDesignPath(), Design("Show", "a1.dg6"));
    auto* fileName = static_cast<wxStaticText*>(dialog.FindWindow(CDesignManagerDlg::kFileNameId));
    EXPECT_TRUE(fileName->IsShown());
    EXPECT_EQ(fileName->GetLabel().utf8_string(), Design("Show", "a1.dg6"));
    // Information rows are the show name, a blank row, the designer, a blank row, then the
    // introduction.
    EXPECT_EQ(Lines(*static_cast<wxListBox*>(dialog.FindWindow(CDesignManagerDlg::kInformationId))),
              (std::vector<std::string>{"Show a1", "", "Lin", "", "Bright room"}));
    // Three designs fill the first column and the top of the second.
    for (int slot = 0; slot < kDesignThumbnailSlots; ++slot) {
        EXPECT_EQ(dialog.FindWindow(CDesignManagerDlg::kFirstCaptionId + slot)->IsShown(), slot < 3)
            << slot;
    }
    // Three designs fit on one page, so the scroll bar stays hidden.
    EXPECT_FALSE(dialog.FindWindow(CDesignManagerDlg::kScrollId)->IsShown());
    auto* groups = static_cast<wxChoice*>(dialog.FindWindow(CDesignManagerDlg::kGroupId));
    ASSERT_EQ(groups->GetCount(), 2u);
    EXPECT_EQ(groups->GetString(0).utf8_string(), "客廳");
    // The unnamed second group gets a made-up name carrying its index 1.
    EXPECT_EQ(groups->GetString(1).utf8_string(), "設計案群組_1");

    dialog.SelectGroup(1);
    ASSERT_EQ(dialog.GetEntries().size(), 9u);
    EXPECT_TRUE(dialog.FindWindow(CDesignManagerDlg::kScrollId)->IsShown());
    // The scroll position counts columns of two thumbnails, so one step right starts the view at
    // entry index 2.
    dialog.Scroll(DesignScroll::LineRight);
    EXPECT_EQ(dialog.GetFirstShown(), 2);  // entries 3 to 9
    // The dialog records the shown group's index on the document.
    EXPECT_EQ(document->GetShowGroupIndex(), 1);
}

// Each shown caption sits right under its own thumbnail, and the picked
// design's file name under the preview, clear of the information list,
// through every change of group, scroll and source.
TEST_F(DesignManagerDlgTest, CaptionsAndFileNameAreLaidOutUnderTheirPictures) {
    // Every removal question is answered Ok; the user's group is rewritten unlocked so its one
    // design can be removed later.
    CScopedPromptHandlers prompts([](const MessageRequest&) { return PromptAnswer::Ok; });
    WriteGroup("MyDesign/S0_Show.ini", "Mine", 1, "m", 0);
    CDesignManagerDlg dialog(nullptr, *document);
    dialog.Show();
    // Taken once: no caption may ever overlap the source or group choices.
    const wxRect source = dialog.FindWindow(CDesignManagerDlg::kSourceId)->GetRect();
    const wxRect groups = dialog.FindWindow(CDesignManagerDlg::kGroupId)->GetRect();
    auto expectLaidOut = [&](const char* step) {
        SCOPED_TRACE(step);
        // Yield lets pending layout run before any rectangle is read.
        wxTheApp->Yield();
        for (int slot = 0; slot < kDesignThumbnailSlots; ++slot) {
            const wxWindow* caption = dialog.FindWindow(CDesignManagerDlg::kFirstCaptionId + slot);
            if (!caption->IsShown()) {
                continue;
            }
            const wxRect thumbnail =
                dialog.FindWindow(CDesignManagerDlg::kFirstThumbnailId + slot)->GetRect();
            const wxRect text = caption->GetRect();
            EXPECT_EQ(text.x, thumbnail.x) << slot;
            EXPECT_GE(text.y, thumbnail.GetBottom()) << slot;
            // A caption starts at its thumbnail's left edge and no more than 8 pixels below its
            // bottom.
            EXPECT_LE(text.y, thumbnail.GetBottom() + 8) << slot;
            EXPECT_GT(text.height, 0) << slot;
            EXPECT_FALSE(text.Intersects(source) || text.Intersects(groups)) << slot;
        }
        const wxWindow* fileName = dialog.FindWindow(CDesignManagerDlg::kFileNameId);
        if (!fileName->IsShown()) {
            return;
        }
        const wxRect preview = dialog.FindWindow(CDesignManagerDlg::kPreviewId)->GetRect();
        const wxRect information = dialog.FindWindow(CDesignManagerDlg::kInformationId)->GetRect();
        const wxRect text = fileName->GetRect();
        EXPECT_EQ(text.x, preview.x);
        EXPECT_GT(text.y, preview.GetBottom());
        EXPECT_GT(text.height, 0);
        // The file name sits between the preview and the information list.
        EXPECT_LT(text.GetBottom(), information.y);
    };
    expectLaidOut("first group");
    dialog.SelectGroup(1);
    expectLaidOut("nine designs");
    dialog.Scroll(DesignScroll::LineRight);
    expectLaidOut("scrolled");
    // The last design removed hides the name; the next source shows it again.
    dialog.SelectSource(1);
    // Removes the only design of the user's group, which leaves nothing picked.
    dialog.RemovePicked();
    EXPECT_FALSE(dialog.FindWindow(CDesignManagerDlg::kFileNameId)->IsShown());
    dialog.SelectSource(0);
    EXPECT_TRUE(dialog.FindWindow(CDesignManagerDlg::kFileNameId)->IsShown());
    EXPECT_TRUE(dialog.FindWindow(CDesignManagerDlg::kFirstCaptionId)->IsShown());
    expectLaidOut("back to the showcase");
}

// The same question is asked for each removal; only the answer changes.
TEST_F(DesignManagerDlgTest, RemovingAsksAndRewritesTheGroupFile) {
    std::vector<std::string> asked;
    PromptAnswer answer = PromptAnswer::Cancel;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        asked.push_back(request.text);
        // Enter on the question must not remove the design.
        EXPECT_TRUE(request.cancelDefault);
        return answer;
    });
    {
        CDesignManagerDlg dialog(nullptr, *document);
        dialog.Pick(1);
        // Answered Cancel, so all three entries remain.
        dialog.RemovePicked();
        EXPECT_EQ(dialog.GetEntries().size(), 3u);
        answer = PromptAnswer::Ok;
        dialog.RemovePicked();
        EXPECT_EQ(asked, (std::vector<std::string>{"您確定要移除作品展示: Show a2 ?",
                                                   "您確定要移除作品展示: Show a2 ?"}));
        ASSERT_EQ(dialog.GetEntries().size(), 2u);
        // Entry 1 removed leaves the pick on entry 0.
        EXPECT_EQ(dialog.GetPicked(), 0);
    }
    // A new dialog reads the group file again, so this shows the removal was written, with a3
    // moved up to second place.
    CDesignManagerDlg again(nullptr, *document);
    ASSERT_EQ(again.GetEntries().size(), 2u);
    EXPECT_EQ(again.GetEntries()[1].designFile, Design("Show", "a3.dg6"));
}

// Even with every question answered Ok, a locked group keeps its design and reports that nothing
// can be removed.
TEST_F(DesignManagerDlgTest, LockedGroupKeepsItsDesignsAndTheLastRemovalPicksNothing) {
    CScopedPromptHandlers prompts([](const MessageRequest&) { return PromptAnswer::Ok; });
    CDesignManagerDlg dialog(nullptr, *document);
    dialog.SelectSource(1);
    ASSERT_EQ(dialog.GetEntries().size(), 1u);
    EXPECT_FALSE(dialog.CanRemovePicked());
    dialog.RemovePicked();
    EXPECT_EQ(dialog.GetEntries().size(), 1u);

    // Rewritten unlocked; selecting the source again rereads the file and picks up the new lock.
    WriteGroup("MyDesign/S0_Show.ini", "Mine", 1, "m", 0);
    dialog.SelectSource(1);
    dialog.RemovePicked();
    EXPECT_TRUE(dialog.GetEntries().empty());
    // An empty group leaves the pick at -1 and hides the file name.
    EXPECT_EQ(dialog.GetPicked(), -1);
    EXPECT_FALSE(dialog.FindWindow(CDesignManagerDlg::kFileNameId)->IsShown());
}

// The picked design is handed to the caller; the document stays untitled
// until the caller's load succeeds.
TEST_F(DesignManagerDlgTest, ChoicesEndTheScreenAndLeaveTheDocumentUntitled) {
    // Each case names the steps run while the screen is up, the choice it must return and the
    // design path handed back.
    struct Case {
        const char* name;
        std::function<void(CDesignManagerDlg&)> act;
        DesignManagerChoice choice;
        std::string designPath;
    };
    const Case cases[] = {
        {"new", [](CDesignManagerDlg& d) { Click(d, CDesignManagerDlg::kNewId); },
         DesignManagerChoice::NewDesign, ""},
        {"open", [](CDesignManagerDlg& d) { Click(d, CDesignManagerDlg::kOpenId); },
         DesignManagerChoice::OpenDialog, ""},
        {"picked",
         [](CDesignManagerDlg& d) {
             d.Pick(2);
             d.OpenPicked();
         },
         DesignManagerChoice::OpenPicked, Design("Show", "a3.dg6")},
        {"closed", [](CDesignManagerDlg&) {}, DesignManagerChoice::None, ""},
    };
    // Each case is a fresh modal run on the same document; after each, the design path is still
    // empty and the busy count is back to 0.
    for (const Case& c : cases) {
        const DesignManagerResult result = RunWhileShown(*document, c.act);
        EXPECT_EQ(result.choice, c.choice) << c.name;
        EXPECT_EQ(result.designPath, c.designPath) << c.name;
        EXPECT_EQ(document->GetDesignPath(), "") << c.name;
        EXPECT_EQ(document->GetBusy(), 0) << c.name;
    }
}

// The first Leave click is answered Cancel and the dialog stays modal; the second, answered Ok,
// ends it with Leave.
TEST_F(DesignManagerDlgTest, LeavingNeedsTheUsersYes) {
    std::vector<MessageRequest> asked;
    PromptAnswer answer = PromptAnswer::Cancel;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        asked.push_back(request);
        return answer;
    });
    const DesignManagerResult result = RunWhileShown(*document, [&](CDesignManagerDlg& dialog) {
        Click(dialog, CDesignManagerDlg::kLeaveId);
        EXPECT_TRUE(dialog.IsModal());
        answer = PromptAnswer::Ok;
        Click(dialog, CDesignManagerDlg::kLeaveId);
    });
    EXPECT_EQ(result.choice, DesignManagerChoice::Leave);
    ASSERT_EQ(asked.size(), 2u);
    // Only the first request's fields are checked; both clicks asked.
    EXPECT_EQ(asked[0].text, "是否要結束執行'Velmora'?");
    EXPECT_EQ(asked[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(asked[0].icon, PromptIcon::Question);
    EXPECT_TRUE(asked[0].cancelDefault);
}

TEST_F(DesignManagerDlgTest, TheShownGroupIsRememberedInTheSettingsFile) {
    // The settings file must already exist, since the rules test shows the group is remembered
    // only in an existing file.
    home.Write("Zadivav.ini", "[General]\r\n");
    {
        CDesignManagerDlg dialog(nullptr, *document);
        dialog.SelectGroup(1);
    }
    // A [Theme] section with the chosen group's index is added to the file.
    EXPECT_NE(home.Read("Zadivav.ini").find("[Theme]\r\nID=1\r\n"), std::string::npos);
}

// "編輯" runs the design management dialog; the groups it leaves are shown
// afterwards.
TEST_F(DesignManagerDlgTest, EditRunsTheManagementDialogAndShowsItsGroups) {
    // Source 1 is the user's group, for which the edit button is enabled.
    CDesignManagerDlg dialog(nullptr, *document);
    dialog.Show();
    dialog.SelectSource(1);
    ASSERT_TRUE(dialog.FindWindow(CDesignManagerDlg::kManageId)->IsEnabled());
    int runs = 0;
    // The management dialog's run is replaced: it sees the one existing group name, adds a group
    // named "Second" through a nested name-dialog runner, and returns true.
    CScopedDialogRunner<CShowcaseManageRules> manage([&](CShowcaseManageRules& rules) {
        ++runs;
        EXPECT_EQ(rules.GetGroupNames(), (std::vector<std::string>{"Mine"}));
        CScopedDialogRunner<CShowGroupNameRules> name(
            [](CShowGroupNameRules& group) { return group.Accept("Second"); });
        rules.NewGroup();
        return true;
    });
    Click(dialog, CDesignManagerDlg::kManageId);
    EXPECT_EQ(runs, 1);
    auto* groups = static_cast<wxChoice*>(dialog.FindWindow(CDesignManagerDlg::kGroupId));
    ASSERT_EQ(groups->GetCount(), 2u);
    EXPECT_EQ(groups->GetString(1).utf8_string(), "Second");
    // The new group appears in the list while the selection and its one entry stay as they were.
    EXPECT_EQ(groups->GetSelection(), 0);
    EXPECT_EQ(dialog.GetEntries().size(), 1u);
}

namespace {

// The toolkit's own windows for tips and popup menus that are on screen.
bool ToolkitWindowShown(bool (*kind)(GtkWidget*)) {
    // True if any mapped GTK toplevel matches kind. g_list_free frees only the list itself, not
    // the windows in it.
    GList* windows = gtk_window_list_toplevels();
    bool shown = false;
    for (GList* item = windows; item != nullptr; item = item->next) {
        auto* window = static_cast<GtkWidget*>(item->data);
        shown = shown || (gtk_widget_get_mapped(window) && kind(window));
    }
    g_list_free(windows);
    return shown;
}

bool IsTipWindow(GtkWidget* window) {
    // Tooltip windows are told apart by their GObject type name.
    return std::string(G_OBJECT_TYPE_NAME(window)) == "GtkTooltipWindow";
}

bool IsMenuWindow(GtkWidget* window) {
    // A popup menu lives in a toplevel whose single child is a GtkMenu; GTK_IS_BIN is checked
    // first so gtk_bin_get_child is only called on bins.
    GtkWidget* child = GTK_IS_BIN(window) ? gtk_bin_get_child(GTK_BIN(window)) : nullptr;
    return child != nullptr && GTK_IS_MENU(child);
}

}  // namespace

// A right click on a thumbnail whose tip is shown opens its popup menu with
// no tip over it, though the pointer stays where it clicked.
TEST_F(DesignManagerDlgTest, ThePopupMenuOfAThumbnailOpensWithoutItsTipOverIt) {
    // The popup's command numbers are the program's own, let through as the
    // main frame lets them through in the program.
    CAllowHighCommandIds highIds;
    // The dialog is shown and raised, then given 300 ms after it is on screen (a WaitFor that
    // never succeeds is only a delay) before the pointer moves.
    CDesignManagerDlg dialog(nullptr, *document);
    dialog.Show();
    dialog.Raise();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    WaitFor([] { return false; }, std::chrono::milliseconds(300));
    wxWindow* slot = dialog.FindWindow(CDesignManagerDlg::kFirstThumbnailId + 1);
    ASSERT_NE(slot, nullptr);
    wxUIActionSimulator mouse;
    const wxRect place = slot->GetScreenRect();
    // Pointer to the centre of the second thumbnail; its tip must appear within 5 seconds.
    mouse.MouseMove(place.x + place.width / 2, place.y + place.height / 2);
    ASSERT_TRUE(WaitFor([] { return ToolkitWindowShown(IsTipWindow); }, std::chrono::seconds(5)))
        << "the thumbnail's tip never showed";

    bool looked = false;
    bool menuShown = false;
    bool tipShown = false;
    wxTimer look;
    // Fires while the popup menu is open, records which toolkit windows are mapped, then sends
    // Escape to close the menu.
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        looked = true;
        menuShown = ToolkitWindowShown(IsMenuWindow);
        tipShown = ToolkitWindowShown(IsTipWindow);
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    // Long enough for a tip asked for again to show.
    look.StartOnce(1500);
    // The right click opens the menu; the timer then looks 1500 ms later.
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return looked; }, std::chrono::seconds(10)));
    // Waits for the menu to close so no popup outlives the test.
    WaitFor([] { return !ToolkitWindowShown(IsMenuWindow); });
    EXPECT_TRUE(menuShown);
    EXPECT_FALSE(tipShown);
    // The right click also picked the clicked thumbnail's design.
    EXPECT_EQ(dialog.GetPicked(), 1);
}
