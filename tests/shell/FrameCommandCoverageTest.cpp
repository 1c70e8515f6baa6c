// Every command of the display, location, option and small-dialog menus and
// buttons reaches a handler in the running program, and is offered when it
// can work.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>

#include <vector>

#include "FreshMainWindow.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "plan2d/H2DChild.h"
#include "shell/HousApp.h"
#include "shell/mainframe/ChildFrame.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/mainframe/MainFrameRouting.h"
#include "shell/menus/CommandIds.h"

namespace {

// When a fresh design in edit mode offers the command.
enum class Offered {
    InEditMode,
    InShowMode,
    // The hardware switch needs a device that can process vertices.
    WhenHardwareCapable,
};

struct CommandCase {
    int command;
    Offered offered;
};

std::vector<CommandCase> CommandsOfTheDisplayAndOptionMenus() {
    std::vector<CommandCase> cases = {
        // The plan's display mask, ruler, grid and light shapes.
        {cmd::kShowFurniture, Offered::InEditMode},
        {cmd::kShowWalls, Offered::InEditMode},
        {cmd::kShowText3DLines, Offered::InEditMode},
        {cmd::kShowFloors, Offered::InEditMode},
        {cmd::kShowCeilings, Offered::InEditMode},
        {cmd::kShowShapes, Offered::InEditMode},
        {cmd::kShowDimensionNotes, Offered::InEditMode},
        {cmd::kShowTextNotes, Offered::InEditMode},
        {cmd::kShowDxfSymbols, Offered::InEditMode},
        {cmd::kShowPlanPictures, Offered::InEditMode},
        {cmd::kShowPhotos, Offered::InEditMode},
        {cmd::kShowLights, Offered::InEditMode},
        {cmd::kShowRuler, Offered::InEditMode},
        {cmd::kShowGrid, Offered::InEditMode},
        {cmd::kShowLightShapes, Offered::InEditMode},
        // The 3D view's fill, projection and switches.
        {cmd::kViewSolid, Offered::InEditMode},
        {cmd::kViewWireframe, Offered::InEditMode},
        {cmd::kPerspective, Offered::InEditMode},
        {cmd::kOrthoFront, Offered::InEditMode},
        {cmd::kOrthoBack, Offered::InEditMode},
        {cmd::kOrthoLeft, Offered::InEditMode},
        {cmd::kOrthoRight, Offered::InEditMode},
        {cmd::kOrthoTop, Offered::InEditMode},
        {cmd::kOrthoBottom, Offered::InEditMode},
        {cmd::kIsoSouthWest, Offered::InEditMode},
        {cmd::kIsoSouthEast, Offered::InEditMode},
        {cmd::kIsoNorthWest, Offered::InEditMode},
        {cmd::kIsoNorthEast, Offered::InEditMode},
        {cmd::kOrthoCurrent, Offered::InEditMode},
        {cmd::kShowReflection, Offered::InEditMode},
        {cmd::kShowShadow, Offered::InEditMode},
        {cmd::kShowTextures, Offered::InEditMode},
        {cmd::kHardwareAccel, Offered::WhenHardwareCapable},
        // The two working modes, from the menu and from the buttons.
        {cmd::kMenuShowMode, Offered::InEditMode},
        {cmd::kShowModeButton, Offered::InEditMode},
        {cmd::kMenuEditMode, Offered::InShowMode},
        {cmd::kEditModeButton, Offered::InShowMode},
        // The bars.
        {cmd::kBarBasic, Offered::InEditMode},
        {cmd::kBarPlay, Offered::InEditMode},
        {cmd::kBarNavigation, Offered::InEditMode},
        {cmd::kBar2DSettings, Offered::InEditMode},
        {cmd::kBar2DControl, Offered::InEditMode},
        {cmd::kBar2DWindow, Offered::InEditMode},
        {cmd::kBar2DAdvanced, Offered::InEditMode},
        {cmd::kBar2DView, Offered::InEditMode},
        {cmd::kBar2DDrawing, Offered::InEditMode},
        {cmd::kBarStatus, Offered::InEditMode},
        {cmd::kBarDirection, Offered::InEditMode},
        {cmd::kToggleRemote, Offered::InEditMode},
        {cmd::kBar3DSettings, Offered::InEditMode},
        {cmd::kBar3DWindow, Offered::InEditMode},
        // Location points and the walk step.
        {cmd::kSaveViewPoint, Offered::InEditMode},
        {cmd::kViewPoints, Offered::InEditMode},
        {cmd::kWalkStepSettings, Offered::InEditMode},
        {cmd::kNextWalkSpeed, Offered::InEditMode},
        // The option sheet, its designer page, the two pages of the plan and
        // of the 3D window, and the mirror tolerance.
        {cmd::kOptions, Offered::InEditMode},
        {cmd::kDesignerInfo, Offered::InEditMode},
        {CH2DChild::kEditSettingsItem, Offered::InEditMode},
        {CH2DChild::kViewSettingsItem, Offered::InEditMode},
        {CChildFrame::kEditSettingsItem, Offered::InEditMode},
        {CChildFrame::kViewSettingsItem, Offered::InEditMode},
        {cmd::kMirrorTolerance, Offered::InEditMode},
        // The 3D window's exact size.
        {cmd::k3DWindowSize, Offered::InEditMode},
    };
    // The plan zoom levels; 31818 has no level.
    for (int command = cmd::kZoom20; command <= cmd::kZoom2000; ++command) {
        if (command != cmd::kZoom2000 - 16) {
            cases.push_back({command, Offered::InEditMode});
        }
    }
    return cases;
}

// Enabled as the frame's update rules leave it.
bool IsOffered(wxFrame& frame, int command) {
    wxUpdateUIEvent event(command);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

void RunCommand(wxFrame& frame, int command) {
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
}

}  // namespace

TEST(FrameCommandCoverage, EveryDisplayAndOptionCommandHasAHandlerAndIsOfferedWhenItWorks) {
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    CHousDoc* document = frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    const CMainFrameRouting* routing = frame->GetRouting();
    ASSERT_NE(routing, nullptr);
    const bool hardwareCapable = document->GetDeviceCreationFlags() == 64;

    const std::vector<CommandCase> cases = CommandsOfTheDisplayAndOptionMenus();
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(routing->HasHandler(c.command));
        const bool expected = c.offered == Offered::InEditMode ||
                              (c.offered == Offered::WhenHardwareCapable && hardwareCapable);
        EXPECT_EQ(IsOffered(*frame, c.command), expected);
    }

    RunCommand(*frame, cmd::kMenuShowMode);
    ASSERT_EQ(document->GetShowMode(), 1);
    for (const CommandCase& c : cases) {
        if (c.offered == Offered::InShowMode) {
            EXPECT_TRUE(IsOffered(*frame, c.command)) << c.command;
        }
    }
    RunCommand(*frame, cmd::kMenuEditMode);
    EXPECT_EQ(document->GetShowMode(), 0);
}
