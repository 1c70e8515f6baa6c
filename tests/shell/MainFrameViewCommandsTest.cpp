/*
 * Runs the main window with its real 3D device and a new design, and drives edit commands three
 * ways: simulated key presses to the focused view, wxEVT_MENU events sent to the frame's handler,
 * and the view's own context-menu entry point. The fixture records every prompt text instead of
 * failing, so tests can check which messages a command shows. Helpers build scene content
 * directly: a model loaded from a package written into the temp folder, and a wall shaped by the
 * 2D frame's wall-bar fields. Each command helper drains events afterwards, so the command's
 * effects are visible to the next line.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "objects/ModelObject.h"
#include "objects/ModelObjectTestPackage.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"
#include "shell/HousApp.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "support/GuiEventLoop.h"
#include "support/KeyPress.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/HousView.h"

namespace {

// The running program over a fresh program folder, with its 3D device and
// a new design.
class MainFrameViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every prompt is answered Ok and its text kept in messages.
        m_prompts = std::make_unique<CScopedPromptHandlers>([this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        });
        CopyLightGlyphs(m_home.Path());
        frame = CHousApp::CreateMainWindow(m_home.Path());
        frame->Show();
        view = frame->Get3DView();
        doc = frame->GetActiveChildDocument();
        ASSERT_NE(view, nullptr);
        // The view is refreshed on each poll until its engine reports a device; AddModel needs
        // that device.
        ASSERT_TRUE(WaitFor([&] {
            view->Refresh();
            return view->GetEngine().GetDevice() != nullptr;
        }));
        // Start-up messages are cleared after the new design, so each test sees only its own.
        frame->NewDesign();
        DrainEvents();
        messages.clear();
    }
    void TearDown() override {
        // Clearing the modified flag keeps the close from asking whether to save the test's
        // changes.
        doc->SetDesignModified(0);
        frame->Close(true);
        DrainEvents();
    }

    CDesignScene& Scene() { return *view->GetScene(); }
    std::size_t Count(int type) { return Scene().Objects(type).size(); }

    CModelObject* AddModel(float x, float z) {
        const std::filesystem::path package = m_home.Path() / "box.qvx";
        // The package file is rewritten on every call from MakePackage with no options.
        std::ofstream(package, std::ios::binary) << model_test::MakePackage({});
        auto* model = new CModelObject();
        model->SetDevice(view->GetEngine().GetDevice());
        // The device is set before loading, and loading must succeed with S_OK.
        EXPECT_EQ(model->LoadModelFile(package.string()), S_OK);
        // The model takes the scene's next id as its number before it is added.
        model->SetNumber(static_cast<int>(Scene().NextObjectId()));
        model->SetPosition(x, 0.0f, z);
        Scene().AddObjectIfAbsent(kModelObjectType, model);
        return model;
    }

    // A wall across the camera's view, its front face at z = 0.
    CWallObject* AddWall() {
        IPlanFrame* bar = doc->Get2DFrame();
        // The wall bar's top, bottom and thickness (260, 0, 15) reach the document before the wall
        // is built. The outline spans x from -200 to 200 and z from 0 to -15, which matches the
        // thickness of 15.
        bar->SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        bar->SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        bar->SetWallBarText(IPlanFrame::kWallThicknessEdit, "15");
        doc->ApplyWallBarFields();
        return Scene().AddWallFromOutline({{-200, 0}, {200, 0}, {200, -15}, {-200, -15}});
    }

    // The view's own menu command, as its context menu sends it.
    void RunViewCommand(int command) {
        view->RunViewCommand(command);
        DrainEvents();
    }
    void RunFrameCommand(int command) {
        // The menu event is processed synchronously through the frame's handler chain, as a menu
        // click would be.
        wxCommandEvent event(wxEVT_MENU, command);
        frame->GetEventHandler()->ProcessEvent(event);
        DrainEvents();
    }

    bool Offers(int command) {
        // True when the view's current context menu lists the command.
        const std::vector<context_menu::MenuItem> items = view->GetContextMenuItems();
        return std::any_of(items.begin(), items.end(),
                           [command](const auto& item) { return item.command == command; });
    }

    TempFolder m_home;
    std::unique_ptr<CScopedPromptHandlers> m_prompts;
    std::vector<std::string> messages;
    CMainFrame* frame = nullptr;
    CHousView* view = nullptr;
    CHousDoc* doc = nullptr;
};

}  // namespace

TEST_F(MainFrameViewCommandsTest, CtrlCThenCtrlVTwicePastesStepByStepAndUndoTakesOnePaste) {
    CModelObject* model = AddModel(100.0f, 300.0f);
    Scene().SelectObject(kModelObjectType, model);
    view->SetFocus();
    // Key presses go to the focused window, so wait until the view has the focus.
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view; }));

    PressKey('C', wxMOD_CONTROL);
    PressKey('V', wxMOD_CONTROL);
    PressKey('V', wxMOD_CONTROL);
    // One copy and two pastes leave three models: the original and two copies.
    ASSERT_EQ(Count(kModelObjectType), 3u);
    const auto& models = Scene().Objects(kModelObjectType);
    // Each paste moves another 20 along x and -20 along z. From (100, 300), the first lands at
    // (120, 280) and the second at (140, 260).
    for (std::size_t paste = 1; paste <= 2; ++paste) {
        const gfx::Vector3 at = static_cast<C3DObject*>(models[paste])->GetPosition();
        EXPECT_EQ(at.x, 100.0f + 20.0f * paste);
        EXPECT_EQ(at.z, 300.0f - 20.0f * paste);
    }
    EXPECT_EQ(doc->GetDesignModified(), 1);

    // Each Ctrl+Z takes back one paste: 3 models, then 2, then 1.
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kModelObjectType), 2u);
    PressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(Count(kModelObjectType), 1u);
}

// Paste here brings the copy's lowest plan corner to the point the plan's
// menu opened at, every time (the paste count does not move it), and the
// paste is the selection with its edit mode.
TEST_F(MainFrameViewCommandsTest, PasteHereBringsTheCopyToThePlanPoint) {
    CModelObject* model = AddModel(100.0f, 300.0f);
    Scene().SelectObject(kModelObjectType, model);
    RunFrameCommand(cmd::kCopy);
    // Where the plan's menu was opened; the paste offset takes its depth.
    CH2DView* plan = frame->GetPlanFrame()->GetPlanView();
    // (500, 300) is the plan point where the context menu opened, and every Paste here is measured
    // against it.
    plan->State().SetContextMenuPoint(POINT{500, 300});
    const PlanPastePoint& point = plan->PastePoint();

    // The lowest plan corner is the position minus half the width in x, and plus half the depth in
    // z.
    const std::array<float, 3>& extent = model->GetExtent();  // x, z, y
    for (std::size_t paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        RunFrameCommand(cmd::kPasteHere);
        ASSERT_EQ(Count(kModelObjectType), 1u + paste);
        const auto* pasted = static_cast<C3DObject*>(Scene().Objects(kModelObjectType).back());
        EXPECT_FLOAT_EQ(pasted->GetPosition().x - extent[0] / 2.0f, 500.0f);
        // Plan y runs against z, so plan y = 300 puts the corner at z = -300.
        EXPECT_FLOAT_EQ(pasted->GetPosition().z + extent[1] / 2.0f, -300.0f);
        EXPECT_EQ(Scene().Selected(kModelObjectType),
                  std::vector<CDesignObject*>{Scene().Objects(kModelObjectType).back()});
        EXPECT_EQ(doc->GetEditMode(), EditMode::kFurnitureSelected);
        EXPECT_EQ(point.set, 0);
    }
    // Undo removes only the latest paste, leaving two models.
    RunFrameCommand(cmd::kUndo);
    EXPECT_EQ(Count(kModelObjectType), 2u);
}

// The texture command opens the browser with nothing selected or picked
// left in the view; the furniture command keeps the selection.
TEST_F(MainFrameViewCommandsTest, SetTextureOpensTheBrowserAndDropsTheSelection) {
    CModelObject* model = AddModel(100.0f, 300.0f);
    Scene().SelectObject(kModelObjectType, model);
    // With a model picked and door/window mode on, Add furniture must reset the edit mode to kNone
    // and still keep the selection.
    doc->SetPickedObject(CHousDoc::PickedKind::Model, model);
    doc->SetEditMode(EditMode::kDoorWindow);
    RunFrameCommand(cmd::kAddFurniture);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
    EXPECT_EQ(Scene().Selected(kModelObjectType), std::vector<CDesignObject*>{model});

    // Set texture, unlike Add furniture, clears the selection, the model's own selected flag and
    // the picked model.
    RunFrameCommand(cmd::kSetTexture);
    ASSERT_NE(doc->GetLibraryBrowsers(), nullptr);
    EXPECT_TRUE(doc->GetLibraryBrowsers()->IsTextureBrowserShown());
    EXPECT_FALSE(doc->HasAnySelection());
    EXPECT_EQ(model->IsSelected(), 0);
    EXPECT_EQ(doc->GetPickedObject(CHousDoc::PickedKind::Model), nullptr);
}

TEST_F(MainFrameViewCommandsTest, WallMenuMirrorsShadowsHidesAndShowsAll) {
    CWallObject* wall = AddWall();
    ASSERT_NE(wall, nullptr);
    // The camera stands 600 in front of the wall at height 130 and looks straight at it;
    // RepaintNow draws the scene before the pick.
    view->SetCameraPosition(0.0f, 130.0f, -600.0f);
    view->SetCameraAngles(0.0, 0.0);
    view->UpdateCamera();
    view->RepaintNow();
    // The front-face point (0, 130, 0), projected to window coordinates, must pick the wall.
    const POINT front = view->ProjectToWindow(0.0f, 130.0f, 0.0f);
    ASSERT_EQ(view->PickAndSelect(front.x, front.y, 0).object, wall);
    for (const int command :
         {context_menu::kShowMirrorImages, context_menu::kShowShadow, context_menu::kMirrorSurface,
          context_menu::kHide, context_menu::kShowAll, context_menu::kCopy}) {
        EXPECT_TRUE(Offers(command)) << command;
    }
    // Answered by the plan view, through the main frame.
    EXPECT_TRUE(Offers(context_menu::kAddAnotherWall));

    RunViewCommand(context_menu::kShowMirrorImages);
    EXPECT_EQ(wall->GetMirrorImages(), 1);
    RunViewCommand(context_menu::kShowShadow);
    EXPECT_EQ(wall->GetShadow(), 1);
    EXPECT_FALSE(wall->GetShadowLights().empty());
    RunViewCommand(context_menu::kMirrorSurface);
    EXPECT_EQ(wall->IsMirror(), 1);
    EXPECT_TRUE(wall->IsTranslucent() != 0);

    // Mirror surface, shadows and mirror images go back one step each.
    for (int step = 0; step < 3; ++step) {
        RunFrameCommand(cmd::kUndo);
    }
    EXPECT_EQ(wall->IsMirror(), 0);
    EXPECT_EQ(wall->GetShadow(), 0);
    EXPECT_TRUE(wall->GetShadowLights().empty());
    EXPECT_EQ(wall->GetMirrorImages(), 0);

    // Hide acts on the selection, so the wall is selected again first.
    Scene().SelectObject(kWallObjectType, wall);
    RunViewCommand(context_menu::kHide);
    EXPECT_EQ(wall->IsHidden(), 1);
    EXPECT_TRUE(Offers(context_menu::kShowAll));
    RunViewCommand(context_menu::kShowAll);
    EXPECT_EQ(wall->IsHidden(), 0);
}

TEST_F(MainFrameViewCommandsTest, AddingALightAndA3DTextFromTheMenus) {
    const std::size_t lights = Count(kLightObjectType);
    RunFrameCommand(cmd::kAddLight);
    ASSERT_EQ(Count(kLightObjectType), lights + 1);
    // The camera has not moved: the place is taken.
    RunFrameCommand(cmd::kAddLight);
    EXPECT_EQ(Count(kLightObjectType), lights + 1);
    // The refused second light shows exactly one message.
    EXPECT_EQ(messages, std::vector<std::string>{"相同位置已有物件"});

    RunFrameCommand(cmd::kAddText3D);
    ASSERT_EQ(Count(kText3DObjectType), 1u);
    const auto* text = static_cast<C3DObject*>(Scene().Objects(kText3DObjectType).front());
    EXPECT_NE(text->GetMesh(), nullptr);
    // A new 3D text is built with a mesh and a scale of 50 on x.
    EXPECT_EQ(text->GetScale()[0], 50.0f);

    RunFrameCommand(cmd::kUndo);
    EXPECT_EQ(Count(kText3DObjectType), 0u);
}
