/*
 * Drives the plan frame's bars through a real top-level window opened on a fresh document. The
 * main frame's side is the plan window, which records the id of every menu command the frame sends
 * it. Controls are found by id and poked with synthesised button and tool events, and the tests
 * read back the document's state, the controls' enabled and checked state, and those recorded
 * commands. They cover the icons drawn for every bitmap number, how the thickness and fixed-angle
 * edits check their values, zoom stepping, how tools follow the edit mode, tool drop-down menus,
 * the display toggles, and the floor button moving the 3D camera.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "../document/DocumentFixture.h"
#include "PlanWindow.h"
#include "plan2d/H2DChild.h"
#include "plan2d/PlanBarIcons.h"
#include "platform/fs/DefaultContent.h"

namespace {

// The plan frame's bars in a real top-level window; the window records the
// commands the frame sends to the main frame.
class H2DChildGuiTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The document must exist before the plan window opens on it. The child pointer stays
        // borrowed from the plan window.
        doc = std::make_unique<CHousDoc>();
        plan.Open(*doc);
        child = plan.child;
        // Every command id that reaches the plan window is kept in order, so a test can compare
        // the whole list.
        plan.window->Bind(wxEVT_MENU,
                          [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    }
    void TearDown() override {
        // The plan window closes before the document it shows is released.
        plan.Close();
        doc.reset();
        DocumentTest::TearDown();
    }

    template <typename T>
    T* Control(int id) {
        // Searches the child's descendants by id. A missing control or one of the wrong type
        // records a failure and returns null.
        auto* control = dynamic_cast<T*>(child->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    void Click(int id) {
        wxWindow* control = child->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        // The event goes straight to the control's handler with the control as its object, so no
        // mouse or focus is involved.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }

    void Tool(int barId, int toolId, wxEventType type = wxEVT_TOOL) {
        auto* bar = Control<wxToolBar>(barId);
        ASSERT_NE(bar, nullptr);
        // Sent to the bar's handler with the bar as its object. The type defaults to a plain tool
        // click but can be a drop-down.
        wxCommandEvent event(type, toolId);
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }

    std::unique_ptr<CHousDoc> doc;
    PlanWindow plan;
    CH2DChild* child = nullptr;
    std::vector<int> commands;
};

bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
    const wxImage left = a.ConvertToImage();
    const wxImage right = b.ConvertToImage();
    // Compares the size and then the three RGB bytes of every pixel; alpha is not compared.
    return left.GetSize() == right.GetSize() &&
           std::equal(left.GetData(), left.GetData() + left.GetWidth() * left.GetHeight() * 3,
                      right.GetData());
}

// Each bitmap number has an icon file of its own; different icons and
// marks draw different pictures, and none is the missing-image picture.
TEST_F(H2DChildGuiTest, EveryBitmapNumberDrawsItsOwnIcon) {
    const wxBitmap missing =
        wxArtProvider::GetBitmapBundle(wxART_MISSING_IMAGE, wxART_TOOLBAR, kToolIconSize)
            .GetBitmap(kToolIconSize);
    std::map<std::pair<std::string, ToolIconMark>, wxBitmap> drawn;
    // Each bitmap number must map to an icon whose SVG is in the resource folder's icons
    // directory. Its drawing must differ from the missing-image picture and from every earlier
    // drawing with another name or mark. Numbers sharing a name and mark may draw the same
    // picture.
    for (int id : GetPlanBarBitmapIds()) {
        SCOPED_TRACE(id);
        const std::optional<PlanBarIcon> icon = FindPlanBarIcon(id);
        ASSERT_TRUE(icon);
        EXPECT_TRUE(std::filesystem::is_regular_file(pfs::FindResourceFolder() / "icons" /
                                                     (icon->name + ".svg")));
        const wxBitmap bitmap = MakePlanBarBitmap(id).GetBitmap(kToolIconSize);
        EXPECT_FALSE(SamePixels(bitmap, missing));
        for (const auto& [key, other] : drawn) {
            if (key != std::pair{icon->name, icon->mark}) {
                EXPECT_FALSE(SamePixels(bitmap, other)) << key.first;
            }
        }
        drawn.emplace(std::pair{icon->name, icon->mark}, bitmap);
    }
    // 1 is not a bitmap number.
    EXPECT_FALSE(FindPlanBarIcon(1).has_value());
}

// The buttons show those pictures: no two tools of the tool bars and no two
// display toggles look alike, and none shows the missing-image picture.
TEST_F(H2DChildGuiTest, BarButtonsShowDistinctIcons) {
    const wxBitmap missing =
        wxArtProvider::GetBitmapBundle(wxART_MISSING_IMAGE, wxART_TOOLBAR, kToolIconSize)
            .GetBitmap(kToolIconSize);
    // Every button must have a valid bitmap that is not the missing-image picture, and the pairs
    // are compared each against each, so any two alike fail.
    auto expectDistinct = [&](const std::vector<std::pair<int, wxBitmap>>& buttons) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(buttons[i].second.IsOk()) << buttons[i].first;
            EXPECT_FALSE(SamePixels(buttons[i].second, missing)) << buttons[i].first;
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(SamePixels(buttons[i].second, buttons[j].second))
                    << buttons[i].first << " " << buttons[j].first;
            }
        }
    };
    std::vector<std::pair<int, wxBitmap>> tools;
    for (int barId : {CH2DChild::kWindowToolBar, CH2DChild::kDrawingToolBar}) {
        auto* bar = Control<wxToolBar>(barId);
        ASSERT_NE(bar, nullptr);
        for (std::size_t i = 0; i < bar->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
            if (!tool->IsSeparator()) {
                tools.emplace_back(tool->GetId(), tool->GetNormalBitmap());
            }
        }
    }
    // Separators are skipped, so the count covers only the real tools on the two bars.
    EXPECT_EQ(tools.size(), 18u);
    expectDistinct(tools);

    std::vector<std::pair<int, wxBitmap>> buttons;
    // The display toggles, together with the zoom, floor and fixed-angle buttons, must all look
    // different from one another.
    for (int id : {1234,
                   1235,
                   1236,
                   1145,
                   1347,
                   1244,
                   1246,
                   1245,
                   1237,
                   1243,
                   1241,
                   1298,
                   1238,
                   1240,
                   1242,
                   CH2DChild::kZoomOutButton,
                   CH2DChild::kZoomResetButton,
                   CH2DChild::kZoomInButton,
                   CH2DChild::kFloorUpButton,
                   CH2DChild::kFloorDownButton,
                   CH2DChild::kFixedAngleButton}) {
        auto* button = Control<wxBitmapButton>(id);
        ASSERT_NE(button, nullptr);
        buttons.emplace_back(id, button->GetBitmapLabel());
    }
    expectDistinct(buttons);
}

TEST_F(H2DChildGuiTest, ThicknessEditTurnsANegativeNumberPositive) {
    auto* edit = Control<wxTextCtrl>(CH2DChild::kWallThicknessEdit);
    ASSERT_NE(edit, nullptr);
    // A negative thickness is turned positive in the edit and reported once. A valid value after
    // that adds no message.
    edit->SetValue("-30");
    EXPECT_EQ(edit->GetValue().utf8_string(), "30");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error on value!");
    edit->SetValue("12");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(H2DChildGuiTest, FixedAngleEditKeepsOnly1To180AndFollowsTheFlag) {
    doc->SetFixedWallAngle(1);
    doc->SetFixedAngleStep(90);
    auto* edit = Control<wxTextCtrl>(CH2DChild::kFixedAngleEdit);
    ASSERT_NE(edit, nullptr);
    // Values outside 1 to 180 are refused: the edit goes back to the stored step of 90, which is
    // unchanged, with exactly one error message each time.
    for (const char* refused : {"0", "181"}) {
        SCOPED_TRACE(refused);
        messages.clear();
        edit->SetValue(refused);
        EXPECT_EQ(edit->GetValue().utf8_string(), "90");
        EXPECT_EQ(messages, std::vector<std::string>{"Error on value!"});
        EXPECT_EQ(doc->GetFixedAngleStep(), 90);
    }
    edit->SetValue("45");
    EXPECT_EQ(doc->GetFixedAngleStep(), 45);

    // The button flips the flag; the edit is usable only while it is on.
    Click(CH2DChild::kFixedAngleButton);
    EXPECT_EQ(doc->GetFixedWallAngle(), 0);
    EXPECT_FALSE(edit->IsEnabled());
    Click(CH2DChild::kFixedAngleButton);
    EXPECT_EQ(doc->GetFixedWallAngle(), 1);
    EXPECT_TRUE(edit->IsEnabled());
    // The coordinate box's key flips it too; the bar follows on its update.
    doc->SetFixedWallAngle(0);
    // A change made straight on the document shows on the bar only after a recursive UI update.
    child->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(edit->IsEnabled());
}

TEST_F(H2DChildGuiTest, ZoomButtonsFromAnUnlistedScaleStepFromTheNearestLevel) {
    // 0.525 lies between two listed levels, so the combo shows no selection.
    doc->SetPlanZoomFactor(0.525);
    child->UpdateZoomCombo();
    EXPECT_EQ(child->GetZoomSelection(), -1);
    // Zooming out from an unlisted scale lands on the nearest level below it, index 24 (0.45). Two
    // steps in then give 23 and 22, so a higher index is a smaller zoom. Reset lands on 23.
    Click(CH2DChild::kZoomOutButton);
    EXPECT_EQ(child->GetZoomSelection(), 24);
    EXPECT_DOUBLE_EQ(doc->GetPlanZoomFactor(), 0.45);
    Click(CH2DChild::kZoomInButton);
    Click(CH2DChild::kZoomInButton);
    EXPECT_EQ(child->GetZoomSelection(), 22);
    Click(CH2DChild::kZoomResetButton);
    EXPECT_EQ(child->GetZoomSelection(), 23);
}

TEST_F(H2DChildGuiTest, CreationToolsEnterTheirModeAndKeepADrawingInProgress) {
    // With show2DState at -1 the tool only switches the edit mode.
    doc->Settings().show2DState = -1;
    Tool(CH2DChild::kWindowToolBar, 32778);
    EXPECT_EQ(doc->GetEditMode(), 20);
    // While mode 31 is under way, the second tool keeps that mode instead of switching.
    doc->SetEditMode(31);
    Tool(CH2DChild::kWindowToolBar, 32807);
    EXPECT_EQ(doc->GetEditMode(), 31);
    // A hidden layer is asked to be shown first, through the main frame.
    doc->Settings().show2DState = 0;
    Tool(CH2DChild::kWindowToolBar, 32808);
    EXPECT_EQ(doc->GetEditMode(), 10);
    EXPECT_EQ(commands, std::vector<int>{32848});
}

// Every tool takes its points on the plan: when nothing is being drawn each
// button is usable; only the DXF icons are not there yet.
TEST_F(H2DChildGuiTest, EveryToolIsUsableWhileNothingIsDrawn) {
    auto* tools = Control<wxToolBar>(CH2DChild::kWindowToolBar);
    auto* drawing = Control<wxToolBar>(CH2DChild::kDrawingToolBar);
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(drawing, nullptr);
    // In each of these modes every listed tool stays enabled once the UI update has run.
    for (int mode : {0, 170, 600}) {
        SCOPED_TRACE(mode);
        doc->SetEditMode(mode);
        child->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        for (int id : {32778, 32807, 32808, 32863, 32951, 32854}) {
            EXPECT_TRUE(tools->GetToolEnabled(id)) << id;
        }
        for (int id : {2000, 2001, 2002, 2003, 2007, 2008}) {
            EXPECT_TRUE(drawing->GetToolEnabled(id)) << id;
        }
        // The DXF symbol tool is offered with the picture tool.
        EXPECT_EQ(drawing->GetToolEnabled(32941),
                  drawing->GetToolEnabled(CH2DChild::kInsertPictureTool));
    }
    // The tool of the mode shows its check.
    doc->SetEditMode(630);
    // Only the tool belonging to mode 630 is checked; the window-bar tool is not.
    child->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(drawing->GetToolState(2003));
    EXPECT_FALSE(tools->GetToolState(32863));
}

// The sub-mode items' numbers are past the 16 bits wx checks menu ids
// against for Windows' sake; the main frame lets that check through while it
// lives, and so does the test.
wxAssertHandler_t g_outerAssertHandler = nullptr;

// Asserts pass on to the handler that was installed before, except the menu-id check. When no
// handler was installed before, every assert is dropped.
void LetHighMenuIdsThrough(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg) {
    if (msg != "invalid itemid value" && g_outerAssertHandler != nullptr) {
        g_outerAssertHandler(file, line, func, cond, msg);
    }
}

// The toolkit sends a tool's arrow without an event object; the tool's menu
// still opens, and its item sets the sub-mode and starts the tool.
TEST_F(H2DChildGuiTest, AToolArrowWithoutAnEventObjectOpensItsMenu) {
    // The earlier handler is kept so it can be restored after the cases.
    g_outerAssertHandler = wxSetAssertHandler(&LetHighMenuIdsThrough);
    const struct {
        int bar;
        int tool;
        int item;
        int32_t HousSettings::*subMode;
        int value;
    } cases[] = {
        {CH2DChild::kDrawingToolBar, 2007, 33062, &HousSettings::circleStyle, 2},
        {CH2DChild::kDrawingToolBar, 2000, 33056, &HousSettings::lineStyle, 0},
        {CH2DChild::kWindowToolBar, 32854, 33070, &HousSettings::growStruct, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        auto* bar = Control<wxToolBar>(c.bar);
        ASSERT_NE(bar, nullptr);
        int shown = 0;
        // Skipping lets the bar's own menu handling go on. The counter makes only the first open
        // act, and an open with no menu is ignored.
        const auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            wxMenu* menu = event.GetMenu();
            if (menu == nullptr || shown++ > 0) {
                return;
            }
            // The popup menu runs its own loop, so the queued call runs while the menu is open. It
            // picks the item, then sends Escape to close the menu so the drop-down handling can
            // return.
            bar->CallAfter([menu, item = c.item] {
                menu->SendEvent(item);
                wxUIActionSimulator().Char(WXK_ESCAPE);
            });
        };
        bar->Bind(wxEVT_MENU_OPEN, onOpen);
        // The arrow event deliberately has no event object, as the toolkit sends it.
        wxCommandEvent arrow(wxEVT_TOOL_DROPDOWN, c.tool);
        bar->GetEventHandler()->ProcessEvent(arrow);
        bar->Unbind(wxEVT_MENU_OPEN, onOpen);
        // The menu must open exactly once per arrow, and its item must set the sub-mode field the
        // case points at, to the case's value.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(doc->Settings().*(c.subMode), c.value);
    }
    // After the last case the tool it started leaves the edit mode at 100.
    EXPECT_EQ(doc->GetEditMode(), 100);
    wxSetAssertHandler(g_outerAssertHandler);
}

TEST_F(H2DChildGuiTest, ToolButtonsFollowTheEditMode) {
    auto* tools = Control<wxToolBar>(CH2DChild::kWindowToolBar);
    auto* drawing = Control<wxToolBar>(CH2DChild::kDrawingToolBar);
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(drawing, nullptr);
    // In mode 31 the first tool is disabled while the running tool stays enabled and checked. The
    // picture and DXF tools are disabled, and back in mode 0 they return.
    doc->SetEditMode(31);
    child->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(tools->GetToolEnabled(32778));
    EXPECT_TRUE(tools->GetToolEnabled(32807));
    EXPECT_TRUE(tools->GetToolState(32807));
    EXPECT_FALSE(drawing->GetToolEnabled(CH2DChild::kInsertPictureTool));
    EXPECT_FALSE(drawing->GetToolEnabled(32941));
    doc->SetEditMode(0);
    child->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(tools->GetToolEnabled(32778));
    EXPECT_FALSE(tools->GetToolState(32807));
    EXPECT_TRUE(drawing->GetToolEnabled(CH2DChild::kInsertPictureTool));
    EXPECT_TRUE(drawing->GetToolEnabled(32941));
    // The style tools open their dialogs in any mode.
    for (int id : {2004, 2005, 2006}) {
        EXPECT_TRUE(drawing->GetToolEnabled(id)) << id;
    }
}

TEST_F(H2DChildGuiTest, PaperFrameToggleFlipsTheFlagOthersAskTheMainFrame) {
    auto* paper = Control<wxBitmapButton>(1242);
    ASSERT_NE(paper, nullptr);
    EXPECT_TRUE(paper->IsEnabled());
    const uint8_t before = doc->GetFramePaperShown();
    // This toggle changes the document's flag itself, and a second click restores it.
    Click(1242);
    EXPECT_NE(doc->GetFramePaperShown(), before);
    Click(1242);
    EXPECT_EQ(doc->GetFramePaperShown(), before);
    auto* walls = Control<wxBitmapButton>(1234);
    ASSERT_NE(walls, nullptr);
    EXPECT_TRUE(walls->IsEnabled());
    commands.clear();
    // The walls toggle changes nothing locally; it sends one command to the main frame.
    Click(1234);
    EXPECT_EQ(commands, std::vector<int>{32846});
}

}  // namespace

// Two storeys, from 0 and from 300; the camera stands on the ground.
TEST_F(H2DChildGuiTest, FloorButtonMovesTheCameraToTheNextStorey) {
    // The view lives only in this test, so it is detached from the document before it goes out of
    // scope.
    Fake3DView view3D;
    CDesignScene scene;
    scene.SetDocument(doc.get());
    view3D.scene = &scene;
    doc->Attach3DView(&view3D);
    const std::vector<CVector2D> square = {{0, 0}, {0, 300}, {400, 300}, {400, 0}};
    // Each storey's top and bottom are typed into the wall bar before its floor and ceiling are
    // added from the 400 by 300 square, so they take those heights.
    for (const auto& [top, bottom] : {std::pair{"260", "0"}, std::pair{"560", "300"}}) {
        child->SetWallBarText(IPlanFrame::kWallTopEdit, top);
        child->SetWallBarText(IPlanFrame::kWallBottomEdit, bottom);
        ASSERT_NE(scene.AddFloorFromOutline(square), nullptr);
        ASSERT_NE(scene.AddCeilingFromOutline(square), nullptr);
    }
    // The levels are rebuilt and the combo filled before the storey index is read.
    scene.RebuildFloorLevels();
    scene.FillFloorCombo();
    ASSERT_EQ(scene.GetStoreyIndex(), 1);
    // The eye stands 150 above the ground. The modified flag and the hint list are reset so only
    // the click's effects are checked.
    view3D.eye = {100.0f, 150.0f, -50.0f};
    doc->SetDesignModified(0);
    view3D.hints.clear();

    Click(CH2DChild::kFloorUpButton);
    // Onto the top storey the eye keeps its height above the storey's base.
    EXPECT_FLOAT_EQ(view3D.eye.y, scene.GetStoreyBase(1) + 150.0f);
    EXPECT_EQ(view3D.eye.x, 100.0f);
    EXPECT_EQ(view3D.eye.z, -50.0f);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(view3D.hints, std::vector<int>{kFullRefreshHint});
    doc->Attach3DView(nullptr);
}
