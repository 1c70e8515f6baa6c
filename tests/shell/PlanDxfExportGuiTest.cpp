// Ctrl+E in the running program writes the plan as a DXF file that an
// independent reader takes.

#include <gtest/gtest.h>
#include <wx/event.h>

#include <optional>
#include <string>
#include <vector>

#include "FreshMainWindow.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "objects/2DCircleShape.h"
#include "objects/ObjectTypeCodes.h"
#include "output/DxfReadBack.h"
#include "shell/mainframe/MainFrameRouting.h"
#include "shell/menus/CommandIds.h"

TEST(PlanDxfExport, CtrlEWritesThePlanShownInTheWindow) {
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    CHousDoc* document = frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    CDesignScene* scene = document->Get3DView()->GetScene();
    ASSERT_NE(scene, nullptr);
    auto* ellipse = new C2DCircleShape;
    ellipse->SetKind(C2DCircleShape::kCircle);
    ellipse->SetBox({0, 0, 40, 100});
    scene->AddObjectIfAbsent(kCircleShapeType, ellipse);
    document->Settings().show2DState = -1;

    const std::filesystem::path file = window.home.Path() / "plan.dxf";
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts(
        [&messages](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&file](const FileNameRequest&) -> std::optional<std::string> {
            return (file.parent_path() / "plan").string();
        });

    ASSERT_TRUE(frame->GetRouting()->HasHandler(cmd::kPlanDxfExport));
    wxUpdateUIEvent update(cmd::kPlanDxfExport);
    update.SetEventObject(frame);
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(!update.GetSetEnabled() || update.GetEnabled());
    wxCommandEvent command(wxEVT_MENU, cmd::kPlanDxfExport);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);

    EXPECT_EQ(messages, std::vector<std::string>{"Writing dxf file done."});
    const DxfReadBack back = ReadDxfBack(file);
    ASSERT_TRUE(back.ran);
    EXPECT_TRUE(back.Has("errors 0"));
    EXPECT_TRUE(back.Has("entity ELLIPSE Layer_Line Continuous 0 50 0.4"));
    EXPECT_TRUE(back.Has("style TextStyle1 TIMES.TTF"));
    // The extents span the plan window, so they are not empty.
    EXPECT_FALSE(back.Has("extmax 0 0 0"));
}
