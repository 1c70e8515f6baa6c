/*
 * Drives the real plan window and its CH2DView over a scene of two lines. SetUp points the
 * document services and the active-document accessor at the fixture's document, opens the plan
 * window, initialises the view and adds the lines. Prompts are taken by a CScopedPromptHandlers,
 * which records each question's text in asked and replies with answer. Tests therefore set answer
 * before the step that asks. They then send key events and plan commands through the view and
 * check the scene, the edit mode, the command states and undo.
 */
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "PlanWindow.h"
#include "document/ActiveDocumentServices.h"
#include "document/EditMode.h"
#include "foundation/ActiveDocument.h"
#include "objects/2DGroupShape.h"
#include "objects/2DLineShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/H2DView.h"

namespace {

// Command ids in the form RunPlanCommand and GetPlanCommandState take them.
constexpr int kDeleteCommand = 31778;
constexpr int kGroupCommand = 62020;
constexpr int kUngroupCommand = 62021;

// The real plan view over a scene of two lines; the delete question is
// answered by the test.
class PlanDeletionGuiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The accessor and the services are installed before the plan window opens. TearDown
        // restores both after the window closes.
        SetActiveHousDocAccessor([this] { return doc.get(); });
        m_previousServices = SetDocumentServices(&m_services);
        doc->Attach2DView(nullptr);
        plan.Open(*doc, true);
        view = plan.view;
        view->OnInitialUpdate();
        for (int i = 0; i < 2; ++i) {
            auto* line = new C2DLineShape();
            // With i = 0 the line runs from (100, -100) to (150, -150); with i = 1 it runs from
            // (200, -100) to (250, -150). Both lie in stored points with y negated.
            line->SetPoints({100 + i * 100, -100}, {150 + i * 100, -150});
            // The scene's line list and lines hold the same pointers, so tests can select and
            // inspect the very objects the scene draws.
            scene->Objects(kLineShapeType).push_back(line);
            lines.push_back(line);
        }
        // The handler reads answer at the moment it is called, so changing answer between two key
        // presses changes the reply.
        m_answers = std::make_unique<CScopedPromptHandlers>([this](const MessageRequest& request) {
            asked.push_back(request.text);
            return answer;
        });
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the prompt handler goes first, and the
        // accessor is cleared last.
        m_answers.reset();
        plan.Close();
        SetDocumentServices(m_previousServices);
        SetActiveHousDocAccessor({});
        SceneTest::TearDown();
    }

    void SelectBoth() {
        for (C2DLineShape* line : lines) {
            scene->SelectObject(kLineShapeType, line);
        }
        // Recomputing the edit mode after selecting is what moves the document into a selection
        // mode. The tests read that mode and rely on it to enable commands.
        scene->UpdateSelectionEditMode();
    }
    bool Key(int keyCode) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetEventObject(view);
        // The result is whether the view's handler consumed the key. False means the key went on
        // unhandled.
        return view->GetEventHandler()->ProcessEvent(event);
    }
    bool Enabled(int command) {
        const std::optional<PlanCommandState> state = view->GetPlanCommandState(command);
        // A command the view reports no state for counts as disabled.
        return state && state->enabled;
    }

    PlanWindow plan;
    CH2DView* view = nullptr;
    std::vector<C2DLineShape*> lines;
    std::vector<std::string> asked;
    PromptAnswer answer = PromptAnswer::Yes;

private:
    std::unique_ptr<CScopedPromptHandlers> m_answers;
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};

}  // namespace

TEST_F(PlanDeletionGuiTest, DeleteKeyAndCommandAskInSelectionModesOnly) {
    // Outside a selection mode the key goes on and nothing is asked.
    doc->SetEditMode(EditMode::kNone);
    // With no selection mode the key is not consumed, and the delete command asks nothing.
    EXPECT_FALSE(Key(WXK_DELETE));
    view->RunPlanCommand(kDeleteCommand);
    EXPECT_TRUE(asked.empty());

    SelectBoth();
    EXPECT_EQ(doc->GetEditMode(), EditMode::kLinesWithoutHeadsSelected);
    // A No reply keeps both lines, a Yes reply deletes them, and each press asks once. That gives
    // the two recorded questions.
    answer = PromptAnswer::No;
    EXPECT_TRUE(Key(WXK_DELETE));
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 2u);
    answer = PromptAnswer::Yes;
    EXPECT_TRUE(Key(WXK_DELETE));
    EXPECT_EQ(asked, (std::vector<std::string>{"確定刪除直線/箭頭?", "確定刪除直線/箭頭?"}));
    EXPECT_TRUE(scene->Objects(kLineShapeType).empty());

    doc->Undo();
    ASSERT_EQ(scene->Objects(kLineShapeType).size(), 2u);
    // Undo brings the lines back but the selection has to be made again before the delete command
    // can act on them.
    SelectBoth();
    view->RunPlanCommand(kDeleteCommand);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_TRUE(scene->Objects(kLineShapeType).empty());
}

TEST_F(PlanDeletionGuiTest, GroupCommandsFollowTheSelection) {
    EXPECT_FALSE(Enabled(kGroupCommand));
    EXPECT_FALSE(Enabled(kUngroupCommand));
    SelectBoth();
    ASSERT_TRUE(doc->IsMultiSelectMode());
    EXPECT_TRUE(Enabled(kGroupCommand));
    // Grouping leaves one selected group parenting the lines and returns the edit mode to kNone.
    // So group turns off and ungroup turns on.
    view->RunPlanCommand(kGroupCommand);
    ASSERT_EQ(scene->Selected(kGroupShapeType).size(), 1u);
    auto* group = static_cast<C2DGroupShape*>(scene->Selected(kGroupShapeType).front());
    EXPECT_EQ(lines[0]->GetParent(), group);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
    EXPECT_FALSE(Enabled(kGroupCommand));
    EXPECT_TRUE(Enabled(kUngroupCommand));

    view->RunPlanCommand(kUngroupCommand);
    EXPECT_TRUE(scene->Objects(kGroupShapeType).empty());
    EXPECT_EQ(lines[0]->GetParent(), nullptr);
    EXPECT_FALSE(Enabled(kUngroupCommand));
    doc->Undo();
    // Comparing pointers shows that Undo restores the very group object the grouping made, with
    // the lines parented to it again.
    EXPECT_EQ(scene->Objects(kGroupShapeType), std::vector<CDesignObject*>{group});
    EXPECT_EQ(lines[1]->GetParent(), group);
}
