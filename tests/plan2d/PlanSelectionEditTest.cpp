/*
 * Tests grouping, ungrouping and deleting plan selections against the document's undo history. The
 * fixture puts four lines a to d in the scene and installs the active document accessor and the
 * document services for each test. It answers every delete prompt with the current value of answer
 * and records the prompt text in asked. Group selects objects, calls GroupSelection and names the
 * result, then clears the group selection so the next call starts clean. Groups renders all groups
 * and every named object's parent as one string, so each undo or redo step is checked by a single
 * comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "document/ActiveDocumentServices.h"
#include "document/EditMode.h"
#include "foundation/ActiveDocument.h"
#include "objects/2DChainShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "plan2d/PlanDeletion.h"
#include "plan2d/PlanGrouping.h"

namespace {

// Four lines a to d in the scene, the questions answered by the test. The
// scene is the active document's, so that a selected group takes its
// members out of their types' selections.
class PlanSelectionEditTest : public SceneTest {
protected:
    // Services are swapped in after the base SetUp and the previous ones are kept, so TearDown can
    // restore them. Line i runs from (i*100, 0) to (i*100+50, -50), so no two lines touch.
    void SetUp() override {
        SceneTest::SetUp();
        SetActiveHousDocAccessor([this] { return doc.get(); });
        m_previousServices = SetDocumentServices(&m_services);
        for (int i = 0; i < 4; ++i) {
            auto* line = new C2DLineShape();
            line->SetPoints({i * 100, 0}, {i * 100 + 50, -50});
            scene->Objects(kLineShapeType).push_back(line);
            lines.push_back(line);
            names[line] = std::string(1, static_cast<char>('a' + i));
        }
        // Every prompt must be a Yes/No warning. The handler returns the test's current answer, so
        // a test can set answer to No before it deletes.
        m_answers = std::make_unique<CScopedPromptHandlers>([this](const MessageRequest& request) {
            asked.push_back(request.text);
            EXPECT_EQ(request.buttons, PromptButtons::YesNo);
            EXPECT_EQ(request.icon, PromptIcon::Warning);
            return answer;
        });
    }
    // Undoes SetUp in reverse order: prompt handlers first, then services, then the accessor, and
    // only then the base fixture.
    void TearDown() override {
        m_answers.reset();
        SetDocumentServices(m_previousServices);
        SetActiveHousDocAccessor({});
        SceneTest::TearDown();
    }

    // Each object is selected under its own type. UpdateSelectionEditMode then derives the
    // document's edit mode from the whole selection, which the delete tests read.
    void Select(std::initializer_list<CDesignObject*> objects) {
        for (CDesignObject* object : objects) {
            scene->SelectObject(object->GetType(), object);
        }
        scene->UpdateSelectionEditMode();
    }

    // Groups the selection as the group command does, naming the group.
    C2DGroupShape* Group(std::initializer_list<CDesignObject*> objects, const std::string& name) {
        Select(objects);
        C2DGroupShape* group = GroupSelection(*doc, *scene);
        if (group != nullptr) {
            names[group] = name;
        }
        // Clearing the group selection keeps the new group out of the next call's selection. A
        // failed grouping returns null and gets no name.
        scene->DeselectAll(kGroupShapeType);
        return group;
    }

    std::string Name(const CDesignObject* object) const {
        const auto found = names.find(object);
        // Unnamed objects print as ?, so an unexpected parent or member still shows in the string.
        return found != names.end() ? found->second : "?";
    }

    // The scene's groups, then each named object's parent:
    // "[G2] a>G1 b>G1 c>G2 G1>G2".
    std::string Groups() const {
        std::string text = "[";
        // Groups appear in the scene's own list order, which is part of what each undo step
        // compares.
        for (const CDesignObject* group : scene->Objects(kGroupShapeType)) {
            text += (text.size() > 1 ? " " : "") + Name(group);
        }
        text += "]";
        std::vector<std::pair<std::string, const CDesignObject*>> sorted;
        for (const auto& [object, name] : names) {
            sorted.emplace_back(name, object);
        }
        // Sorting by name makes the output independent of pointer order in the map. Uppercase
        // sorts first, which gives "G1>G2 a>G1". Objects without a parent are left out.
        std::sort(sorted.begin(), sorted.end());
        for (const auto& [name, object] : sorted) {
            if (object->GetParent() != nullptr) {
                text += " " + name + ">" + Name(object->GetParent());
            }
        }
        return text;
    }

    // The members a group holds, "a b".
    std::string Members(const C2DGroupShape* group) const {
        std::string text;
        for (const CDesignObject* member : group->GetMembers()) {
            text += (text.empty() ? "" : " ") + Name(member);
        }
        return text;
    }

    // The four lines in creation order, so lines[0] is a and lines[3] is d.
    std::vector<C2DLineShape*> lines;
    // Labels for every object the test created or grouped; Name and Groups read them.
    std::map<const CDesignObject*, std::string> names;
    // Text of each prompt shown, in order.
    std::vector<std::string> asked;
    // What the prompt handler returns; Yes unless a test changes it.
    PromptAnswer answer = PromptAnswer::Yes;

private:
    // Owns the prompt handlers; resetting it first in TearDown ends them before services are
    // restored.
    std::unique_ptr<CScopedPromptHandlers> m_answers;
    CActiveDocumentServices m_services;
    // The services in place before SetUp, put back in TearDown.
    IDocumentServices* m_previousServices = nullptr;
};

}  // namespace

TEST_F(PlanSelectionEditTest, GroupsAndUngroupsComeBackWithExactlyTheirMembers) {
    // G1 holds a and b, G2 holds G1 and c, and d stays free. Ungrouping G2 then adds a third
    // history record.
    C2DGroupShape* inner = Group({lines[0], lines[1]}, "G1");
    ASSERT_NE(inner, nullptr);
    C2DGroupShape* outer = Group({inner, lines[2]}, "G2");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Groups(), "[G2] G1>G2 a>G1 b>G1 c>G2");
    scene->SelectObject(kGroupShapeType, outer);
    ASSERT_TRUE(UngroupSelection(*doc, *scene));

    // Each step undoes or redoes and gives the groups expected afterwards. The history holds group
    // G1, group G2 and ungroup G2, and the steps walk it down to empty and back.
    const struct {
        bool undo;
        const char* groups;
    } steps[] = {
        {true, "[G2] G1>G2 a>G1 b>G1 c>G2"},  // the ungroup undone
        {false, "[G1] a>G1 b>G1"},            // and redone
        {true, "[G2] G1>G2 a>G1 b>G1 c>G2"},
        {true, "[G1] a>G1 b>G1"},  // the outer group undone
        {true, "[]"},              // the inner one
        {false, "[G1] a>G1 b>G1"},
        {false, "[G2] G1>G2 a>G1 b>G1 c>G2"},
        {false, "[G1] a>G1 b>G1"},
        {true, "[G2] G1>G2 a>G1 b>G1 c>G2"},
    };
    for (const auto& step : steps) {
        step.undo ? doc->Undo() : doc->Redo();
        EXPECT_EQ(Groups(), step.groups) << (step.undo ? "undo" : "redo");
    }
    // After the last undo, G2's members are c then G1, and G1's are a then b; d never got a
    // parent.
    EXPECT_EQ(Members(outer), "c G1");
    EXPECT_EQ(Members(inner), "a b");
    EXPECT_EQ(lines[3]->GetParent(), nullptr);
}

TEST_F(PlanSelectionEditTest, GroupingTakesOnlyObjectsWithoutAParent) {
    // Lines already in G1 are taken out of the line selection. Pushing a back in by hand tests
    // that grouping still skips it: G2 gets only d, and a keeps G1 as its parent.
    C2DGroupShape* inner = Group({lines[0], lines[1]}, "G1");
    // Members of a group are not in their types' selections; a line picked
    // again as its own still belongs to its group.
    scene->Selected(kLineShapeType).push_back(lines[0]);
    C2DGroupShape* outer = Group({lines[3]}, "G2");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Members(outer), "d");
    EXPECT_EQ(lines[0]->GetParent(), inner);
    // Nothing that may join: no group and no record.
    const std::size_t records = doc->HistoryList(0).size();
    auto* model = new CTest3DObject(kModelObjectType);
    scene->AddObjectIfAbsent(kModelObjectType, model);
    EXPECT_EQ(Group({model}, "G3"), nullptr);
    EXPECT_EQ(doc->HistoryList(0).size(), records);
    EXPECT_EQ(scene->Objects(kGroupShapeType).size(), 2u);
}

// Deleting G2 and G3 together removes both groups, every member down through the nested G1, and
// the rectangle, leaving only d. A single undo restores it all, so the delete is one history
// record.
TEST_F(PlanSelectionEditTest, DeletingSelectedGroupsTakesTheirMembersInOneStep) {
    C2DGroupShape* inner = Group({lines[0], lines[1]}, "G1");
    C2DGroupShape* outer = Group({inner, lines[2]}, "G2");
    auto* rect = new C2DRectShape();
    scene->Objects(kRectShapeType).push_back(rect);
    names[rect] = "r";
    C2DGroupShape* other = Group({rect}, "G3");
    Select({outer, other});
    // Selecting two groups puts the document in edit mode 826 before the delete.
    EXPECT_EQ(doc->GetEditMode(), 826);

    ASSERT_TRUE(DeletePlanSelection(*doc, *scene));
    // Asked once, with the same text the question test expects for modes 707, 708, 777, 820 and
    // 890.
    EXPECT_EQ(asked, std::vector<std::string>{"確定刪除這些物件?"});
    EXPECT_TRUE(scene->Objects(kGroupShapeType).empty());
    EXPECT_EQ(scene->Objects(kLineShapeType), std::vector<CDesignObject*>{lines[3]});
    EXPECT_TRUE(scene->Objects(kRectShapeType).empty());
    // The edit mode is cleared to kNone and the design is marked modified with 1.
    EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
    EXPECT_EQ(doc->GetDesignModified(), 1);

    // Undo, redo and undo again: the nesting and member order survive the whole cycle.
    doc->Undo();
    EXPECT_EQ(Groups(), "[G2 G3] G1>G2 a>G1 b>G1 c>G2 r>G3");
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 4u);
    EXPECT_EQ(scene->Objects(kRectShapeType).size(), 1u);
    doc->Redo();
    EXPECT_EQ(Groups(), "[]");
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 1u);
    doc->Undo();
    EXPECT_EQ(Groups(), "[G2 G3] G1>G2 a>G1 b>G1 c>G2 r>G3");
    EXPECT_EQ(Members(outer), "c G1");
}

TEST_F(PlanSelectionEditTest, NoKeepsTheSelectionAndTheHistoryAsTheyWere) {
    // With answer set to No, the delete returns false after one prompt. Objects, both selections,
    // history size, edit mode and the modified flag stay as they were.
    C2DGroupShape* group = Group({lines[0], lines[1]}, "G1");
    Select({group, lines[2]});
    doc->SetDesignModified(0);
    const std::size_t records = doc->HistoryList(0).size();
    const int mode = doc->GetEditMode();
    answer = PromptAnswer::No;
    EXPECT_FALSE(DeletePlanSelection(*doc, *scene));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 4u);
    EXPECT_EQ(scene->Objects(kGroupShapeType).size(), 1u);
    EXPECT_EQ(scene->Selected(kGroupShapeType), std::vector<CDesignObject*>{group});
    EXPECT_EQ(scene->Selected(kLineShapeType), std::vector<CDesignObject*>{lines[2]});
    EXPECT_EQ(doc->HistoryList(0).size(), records);
    EXPECT_EQ(doc->GetEditMode(), mode);
    EXPECT_EQ(doc->GetDesignModified(), 0);
}

TEST_F(PlanSelectionEditTest, DeletedLinesComeBackInTheirPlaceAndChainsWithTheirMembers) {
    // b and c become chain members while a and d are selected on their own. Deleting removes all
    // four lines and the chain.
    auto* chain = new C2DChainShape();
    chain->AddLast(lines[1]);
    chain->AddLast(lines[2]);
    scene->Objects(kChainShapeType).push_back(chain);
    Select({lines[0], lines[3], chain});
    // The line list's order before the delete, which undo must bring back exactly.
    const std::vector<CDesignObject*> order = scene->Objects(kLineShapeType);
    ASSERT_TRUE(DeletePlanSelection(*doc, *scene));
    EXPECT_TRUE(scene->Objects(kLineShapeType).empty());
    EXPECT_TRUE(scene->Objects(kChainShapeType).empty());
    // Exactly one cache invalidation, for the line type.
    EXPECT_EQ(planView.invalidatedCaches, std::vector<int>{kLineShapeType});
    doc->Undo();
    EXPECT_EQ(scene->Objects(kLineShapeType), order);
    EXPECT_EQ(chain->GetMembers(), (std::vector<C2DShape*>{lines[1], lines[2]}));
    EXPECT_EQ(scene->Objects(kChainShapeType), std::vector<CDesignObject*>{chain});
    // Restored lines come back unselected.
    for (C2DLineShape* line : lines) {
        EXPECT_EQ(line->IsSelected(), 0);
    }
}

TEST_F(PlanSelectionEditTest, TheQuestionFollowsTheEditMode) {
    // Edit modes mapped to the delete question. Several modes share one text, such as 210 and 216,
    // or 700 and 716.
    const struct {
        int mode;
        const char* question;
    } cases[] = {
        {206, "確定刪除傢俱?"},
        {210, "確定刪除牆?"},
        {216, "確定刪除牆?"},
        {226, "確定刪除地板?"},
        {230, "確定刪除光源?"},
        {256, "確定刪除天花板?"},
        {257, "確定刪除這些天花板/牆/地板?"},
        {266, "確定刪除照片?"},
        {270, "確定刪除3D文字?"},
        {700, "確定刪除直線/箭頭?"},
        {716, "確定刪除直線/箭頭?"},
        {707, "確定刪除這些物件?"},
        {708, "確定刪除這些物件?"},
        {726, "確定刪除圓/弧形?"},
        {746, "確定刪除圓/弧形?"},
        {736, "確定刪除矩形?"},
        {750, "確定刪除曲線(連續直線)?"},
        {766, "確定刪除多線段?"},
        {776, "確定刪除尺寸註標?"},
        {777, "確定刪除這些物件?"},
        {780, "確定刪除文字註標?"},
        {796, "確定刪除DXF icon?"},
        {806, "確定刪除圖片?"},
        {810, "確定刪除DXF?"},
        {820, "確定刪除這些物件?"},
        {890, "確定刪除這些物件?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDeleteSelectionQuestion(c.mode, *doc, *scene), c.question) << c.mode;
    }
    // One model or photo is named with its library folder, after two blanks.
    auto* bed = new CTest3DObject(kModelObjectType);
    bed->SetFilePath("/library/臥室傢俱/單人床.x");
    bed->SetName("單人床");
    scene->AddObjectIfAbsent(kModelObjectType, bed);
    auto* photo = new CTest3DObject(kPhotoObjectType);
    photo->SetFilePath("/photos/風景/海.jpg");
    photo->SetName("海");
    scene->AddObjectIfAbsent(kPhotoObjectType, photo);
    scene->SelectObject(kModelObjectType, bed);
    scene->SelectObject(kPhotoObjectType, photo);
    // Mode 200 names the selected model and 260 the selected photo. Each is written as the folder
    // holding its file, a dash, and the object's name.
    EXPECT_EQ(GetDeleteSelectionQuestion(200, *doc, *scene), "確定刪除  臥室傢俱-單人床?");
    EXPECT_EQ(GetDeleteSelectionQuestion(260, *doc, *scene), "確定刪除  風景-海?");
}
