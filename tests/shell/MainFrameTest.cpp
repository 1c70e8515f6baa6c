/*
 * Drives the real main window built by CHousApp::CreateMainWindow over a temporary home folder and
 * checks what it shows: title, status bar, menus, tool bars, plan pane and walk-step bar, plus the
 * show/edit layout swap and 3D view resizing. Every test installs a prompt handler that turns any
 * message box into a failure carrying its text and answers Ok, so an unexpected prompt cannot
 * block the run. The fixture shows the frame and drains events in SetUp and force-closes it in
 * TearDown. The first test closes the frame itself and pumps the loop to see the document go with
 * it.
 */
#include "shell/mainframe/MainFrame.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <chrono>

#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/Prompt.h"
#include "plan2d/H2DChild.h"
#include "shell/HousApp.h"
#include "shell/bars/WalkStepBar.h"
#include "shell/menus/CommandIds.h"
#include "shell/menus/MainToolBars.h"
#include "support/GuiEventLoop.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"

TEST(MainFrame, ComesUpWithTitleStatusBarAndTheDocument) {
    TempFolder home;
    // Auto-save is switched on in the settings file, so the timer check further down has a running
    // timer to find.
    home.Write("zadivav.ini", "[I/O]\r\nAUTO_SAVE=1\r\n");
    CopyLightGlyphs(home.Path());
    // Any prompt is a failure; answering Ok keeps a stray message box from holding up the test.
    CScopedPromptHandlers prompts([](const MessageRequest& request) {
        ADD_FAILURE() << request.text;
        return PromptAnswer::Ok;
    });

    // The frame belongs to the wx window tree, not to the test; it is destroyed through Close at
    // the end.
    CMainFrame* frame = CHousApp::CreateMainWindow(home.Path());
    // A plain child panel stands in for the frame's input area, so it can show what
    // EnableInput(false) disables.
    auto* panel = new wxPanel(frame);
    frame->Show();
    // Yield lets the show and document-creation events run before anything is checked.
    wxTheApp->Yield();

    EXPECT_EQ(frame->GetTitle().utf8_string(), "Velmora創業版");
    ASSERT_NE(frame->GetActiveChildDocument(), nullptr);
    // The global active-document lookup must agree with the frame's own child document.
    EXPECT_EQ(GetActiveHousDoc(), frame->GetActiveChildDocument());
    // The document's auto-save timer runs on the frame.
    EXPECT_TRUE(frame->IsTimerRunning(2));

    wxStatusBar* statusBar = frame->GetStatusBar();
    ASSERT_NE(statusBar, nullptr);
    // SetStatusText takes a UTF-8 std::string, and field 0 must give the same bytes back when read
    // as UTF-8.
    frame->SetStatusText(std::string("牆 1 已選取"));
    EXPECT_EQ(statusBar->GetStatusText(0).utf8_string(), "牆 1 已選取");

    frame->EnableInput(false);
    EXPECT_FALSE(panel->IsEnabled());
    // The status bar is left out of EnableInput and stays enabled while input is off.
    EXPECT_TRUE(statusBar->IsEnabled());
    frame->EnableInput(true);
    EXPECT_TRUE(panel->IsEnabled());

    frame->GetActiveChildDocument()->SetDesignPath("/d/a.dg6");
    // SetFrameTitle appends the path to the base title after " - ".
    frame->SetFrameTitle(frame->GetActiveChildDocument()->GetDesignPath());
    EXPECT_EQ(frame->GetTitle().utf8_string(), "Velmora創業版 - /d/a.dg6");

    // Closing the window with an unmodified design ends the frame and its document.
    frame->Close();
    // wx destroys a closed top-level window later, during idle processing. Yield, the
    // pending-event loop and ProcessIdle together let that happen, and the document goes with it
    // before the null check.
    wxTheApp->Yield();
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
    }
    wxTheApp->ProcessIdle();
    EXPECT_EQ(GetActiveHousDoc(), nullptr);
}

namespace {

// A shown main window with its document, closed at the end.
class MainFrameWindowTest : public ::testing::Test {
protected:
    // The same failing handler as above, kept in a unique_ptr so it lasts from SetUp until the
    // fixture is destroyed.
    void SetUp() override {
        m_prompts = std::make_unique<CScopedPromptHandlers>([](const MessageRequest& request) {
            ADD_FAILURE() << request.text;
            return PromptAnswer::Ok;
        });
        CopyLightGlyphs(m_home.Path());
        m_frame = CHousApp::CreateMainWindow(m_home.Path());
        m_frame->Show();
        DrainEvents();
    }
    // Close(true) forces the close, so no veto can keep the frame. The drain lets it be destroyed
    // before the fixture's members, including m_home's folder, go away.
    void TearDown() override {
        m_frame->Close(true);
        DrainEvents();
    }

    TempFolder m_home;
    std::unique_ptr<CScopedPromptHandlers> m_prompts;
    // Not owned; set in SetUp and no longer valid after TearDown.
    CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(MainFrameWindowTest, MenuBarHasItsFiveMenusAndAnEmptyRecentFileMenu) {
    wxMenuBar* menuBar = m_frame->GetMenuBar();
    ASSERT_NE(menuBar, nullptr);
    // Labels are compared by prefix: a table text such as "檔案(&F)" does not come back unchanged
    // through GetMenuLabelText, so only the leading name is checked.
    ASSERT_EQ(menuBar->GetMenuCount(), 5u);
    const char* labels[] = {"檔案", "編輯", "檢視", "模式", "說明"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(menuBar->GetMenuLabelText(i).utf8_string().starts_with(labels[i])) << i;
    }
    ASSERT_NE(m_frame->GetRecentFileMenu(), nullptr);
    // The home folder is new, so no recent designs exist and the submenu has no items.
    EXPECT_EQ(m_frame->GetRecentFileMenu()->GetMenuItemCount(), 0u);

    // Ctrl+N is a real key; the plain A of the fill modes stays with the views.
    wxMenuItem* newItem = menuBar->FindItem(cmd::kFileNew);
    ASSERT_NE(newItem, nullptr);
    // GetAccel returns a newly allocated entry that the caller owns, hence the unique_ptr.
    std::unique_ptr<wxAcceleratorEntry> accel(newItem->GetAccel());
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->GetKeyCode(), 'N');
    EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL);
    // MainMenuTableTest shows these table texts ending in a tab and A, yet the built items must
    // carry no accelerator at all.
    for (int id : {cmd::kViewSolid, cmd::kViewWireframe}) {
        wxMenuItem* item = menuBar->FindItem(id);
        ASSERT_NE(item, nullptr);
        std::unique_ptr<wxAcceleratorEntry> none(item->GetAccel());
        EXPECT_EQ(none, nullptr) << id;
    }
    // 31809 is the id MainMenuTableTest pairs with " 90%". The leading space must survive into the
    // built menu item.
    EXPECT_EQ(menuBar->FindItem(31809)->GetItemLabel().utf8_string(), " 90%");

    // Toggles show their state; plain commands have no check mark.
    EXPECT_TRUE(menuBar->FindItem(cmd::kToggleSnap)->IsCheckable());
    EXPECT_TRUE(menuBar->FindItem(cmd::kMoveLock)->IsCheckable());
    EXPECT_FALSE(menuBar->FindItem(cmd::kFileSave)->IsCheckable());
}

TEST_F(MainFrameWindowTest, ToolBarsHaveTheirButtonsAndModeDropDowns) {
    wxAuiToolBar* play = m_frame->GetPlayToolBar();
    // The play bar has exactly two tools, and the second carries a drop-down arrow.
    ASSERT_EQ(play->GetToolCount(), 2);
    EXPECT_EQ(play->FindToolByIndex(0)->GetId(), cmd::kViewPoints);
    EXPECT_EQ(play->FindToolByIndex(1)->GetId(), cmd::kEditModeButton);
    EXPECT_TRUE(play->GetToolDropDown(cmd::kEditModeButton));
    EXPECT_EQ(play->GetToolShortHelp(cmd::kEditModeButton).utf8_string(), "編輯模式");

    wxAuiToolBar* basic = m_frame->GetBasicToolBar();
    // 20 buttons and 7 separators, the show-mode button last.
    ASSERT_EQ(basic->GetToolCount(), 27);
    EXPECT_EQ(basic->FindToolByIndex(0)->GetId(), cmd::kFileNew);
    // Index 26 is the last of the 27 tools.
    EXPECT_EQ(basic->FindToolByIndex(26)->GetId(), cmd::kShowModeButton);
    EXPECT_TRUE(basic->GetToolDropDown(cmd::kShowModeButton));
    EXPECT_EQ(basic->GetToolShortHelp(cmd::kMoveLock).utf8_string(),
              "牆、樑、柱、地板、天花板移動鎖定");
}

TEST_F(MainFrameWindowTest, PlanPaneIsCaptioned2DWindow) {
    // GetManager finds the wxAuiManager from the plan window itself; the pane's caption is the
    // text shown above the plan.
    wxAuiManager* aui = wxAuiManager::GetManager(m_frame->GetPlanFrame());
    ASSERT_NE(aui, nullptr);
    EXPECT_EQ(aui->GetPane(m_frame->GetPlanFrame()).caption.utf8_string(), "2D視窗");
}

TEST(ModeDropDownMenu, OffersTheOtherModeAndTheMainMenu) {
    // Each case gives the mode the bar is in and the switch item that must come first: from edit
    // mode the switch to show mode, and from show mode the reverse.
    struct Case {
        bool showMode;
        int modeId;
        const char* modeText;
    };
    for (const Case& c : {Case{false, cmd::kMenuShowMode, "展示模式"},
                          Case{true, cmd::kMenuEditMode, "編輯模式"}}) {
        // The caller owns the returned menu.
        std::unique_ptr<wxMenu> menu(CreateModeDropDownMenu(c.showMode));
        ASSERT_EQ(menu->GetMenuItemCount(), 2u);
        EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), c.modeId);
        EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel().utf8_string(), c.modeText);
        EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), cmd::kMenuBackToMainMenu);
        EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabel().utf8_string(), "回主選單");
    }
}

TEST_F(MainFrameWindowTest, ShowModeLayoutSwapsTheToolBarsAndKeepsThe3DSize) {
    // Edit mode is the starting layout: the basic bar is shown and the play bar is hidden.
    EXPECT_TRUE(m_frame->IsBarShown(m_frame->GetBasicToolBar()));
    EXPECT_FALSE(m_frame->IsBarShown(m_frame->GetPlayToolBar()));
    int width = 0;
    int height = 0;
    m_frame->Get3DViewSize(width, height);
    ASSERT_GT(width, 0);

    // The layout swap may change the room left for the 3D view. Resize3DViewFrame is therefore
    // given the size read before the swap, and the view must come back to exactly that size.
    m_frame->ArrangeBarsForShowMode();
    m_frame->Resize3DViewFrame(width, height);
    DrainEvents();
    EXPECT_FALSE(m_frame->IsBarShown(m_frame->GetBasicToolBar()));
    EXPECT_TRUE(m_frame->IsBarShown(m_frame->GetPlayToolBar()));
    EXPECT_TRUE(m_frame->IsBarShown(m_frame->GetWalkStepBar()));
    EXPECT_TRUE(m_frame->GetStatusBar()->IsShown());
    int showWidth = 0;
    int showHeight = 0;
    m_frame->Get3DViewSize(showWidth, showHeight);
    EXPECT_EQ(showWidth, width);
    EXPECT_EQ(showHeight, height);

    m_frame->ArrangeBarsForEditMode();
    m_frame->Resize3DViewFrame(width, height);
    DrainEvents();
    EXPECT_TRUE(m_frame->IsBarShown(m_frame->GetBasicToolBar()));
    EXPECT_FALSE(m_frame->IsBarShown(m_frame->GetPlayToolBar()));
    int editWidth = 0;
    int editHeight = 0;
    m_frame->Get3DViewSize(editWidth, editHeight);
    EXPECT_EQ(editWidth, width);
    EXPECT_EQ(editHeight, height);

    // No drain follows HideAllBars; IsBarShown must reflect it at once.
    m_frame->HideAllBars();
    EXPECT_FALSE(m_frame->IsBarShown(m_frame->GetBasicToolBar()));
    EXPECT_FALSE(m_frame->IsBarShown(m_frame->GetPlayToolBar()));
    EXPECT_FALSE(m_frame->IsBarShown(m_frame->GetWalkStepBar()));
}

TEST_F(MainFrameWindowTest, Resize3DViewFrameGivesTheViewTheAskedSize) {
    int width = 0;
    int height = 0;
    m_frame->Get3DViewSize(width, height);
    // One size 120×60 smaller and one 80×40 larger than the starting view.
    for (const wxSize wanted :
         {wxSize(width - 120, height - 60), wxSize(width + 80, height + 40)}) {
        m_frame->Resize3DViewFrame(wanted.x, wanted.y);
        // The X server answers a resize of the frame in its own time.
        int newWidth = 0;
        int newHeight = 0;
        // Poll for at most three seconds, stopping as soon as the view reports the wanted size.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        do {
            DrainEvents();
            m_frame->Get3DViewSize(newWidth, newHeight);
        } while (wxSize(newWidth, newHeight) != wanted &&
                 std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(newWidth, wanted.x);
        EXPECT_EQ(newHeight, wanted.y);
    }
}

TEST_F(MainFrameWindowTest, StatusTextAndWalkStepBarStartValues) {
    m_frame->SetStatusText(std::string("請點選牆的起點"));
    EXPECT_EQ(m_frame->GetStatusText(), "請點選牆的起點");
    // The status bar has four fields.
    EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 4);

    CWalkStepBar* bar = m_frame->GetWalkStepBar();
    wxChoice* speeds = bar->GetSpeedCombo();
    // The speed choice has three entries, and the first is selected.
    ASSERT_EQ(speeds->GetCount(), 3u);
    EXPECT_EQ(speeds->GetSelection(), 0);
    EXPECT_EQ(speeds->GetString(0).utf8_string(), "一般");
    auto* step = dynamic_cast<wxTextCtrl*>(bar->FindWindow(CWalkStepBar::kStepEdit));
    auto* turn = dynamic_cast<wxTextCtrl*>(bar->FindWindow(CWalkStepBar::kTurnEdit));
    ASSERT_NE(step, nullptr);
    ASSERT_NE(turn, nullptr);
    // The step and turn fields start at 30 and 15.
    EXPECT_EQ(step->GetValue(), "30");
    EXPECT_EQ(turn->GetValue(), "15");
    // The speed, the step and 確定 are worked; the turn follows the step.
    for (int id :
         {CWalkStepBar::kSpeedCombo, CWalkStepBar::kStepEdit, CWalkStepBar::kApplyButton}) {
        EXPECT_TRUE(bar->FindWindow(id)->IsEnabled()) << id;
    }
    // The turn field is checked for editability, not enablement: it must be read-only.
    EXPECT_FALSE(turn->IsEditable());

    // The hardware switch stays on the bar whatever its state; whether it
    // can be used is its command's update rule.
    wxWindow* accel = bar->FindWindow(cmd::kHardwareAccel);
    ASSERT_NE(accel, nullptr);
    // Whichever of the two bitmaps is set, the button must stay shown.
    for (int bitmap : {571, 570}) {
        m_frame->SetHardwareAccelButton(bitmap);
        EXPECT_TRUE(accel->IsShown());
    }
}

TEST_F(MainFrameWindowTest, AMaximisedFrameShowsTheWholeStatusLine) {
    // Maximize, then drain, so the status bar has its final geometry before it is measured.
    m_frame->Maximize();
    DrainEvents();
    const std::string text = "(120, 45)-(300, 45)長度180公分 請點選牆的起點";
    m_frame->SetStatusText(text);
    wxStatusBar* statusBar = m_frame->GetStatusBar();
    wxRect field;
    ASSERT_TRUE(statusBar->GetFieldRect(0, field));
    // Field 0 must be at least as tall as the text's extent, or the line would be clipped.
    EXPECT_GE(field.height, statusBar->GetTextExtent(wxString::FromUTF8(text)).y);
    // The bar lies wholly inside the frame, below everything else.
    EXPECT_LE(statusBar->GetScreenRect().GetBottom(), m_frame->GetScreenRect().GetBottom());
    // In screen coordinates, the bar's top is at or below the bottom of the frame's client area.
    EXPECT_GE(statusBar->GetScreenRect().GetTop(),
              m_frame->ClientToScreen(wxPoint(0, m_frame->GetClientSize().y)).y);
}
