/*
 * Tests the undo history of CDesignScene::DeleteSelectedPlanObjects on six plan lines. It covers
 * the list order after delete, undo and redo, the cleared selection, when the deleted lines are
 * destroyed, the copy buffer, a reordered list and lines that belong to a chain. The fixture adds
 * CountedLine objects that share one deletions counter and keeps their pointers in lines in a to f
 * order. That way Names can spell any object list as letters, whatever the scene does to its own
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CountedLine.h"
#include "DocumentFixture.h"
#include "document/DesignScene.h"
#include "objects/2DChainShape.h"
#include "objects/2DLineShape.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Six unchained lines a..f in the line list, without records of their own.
class PlanShapeDeletionHistoryTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (int i = 0; i < 6; ++i) {
            // Each line gets the counter, which the tests read to see how many lines have been
            // destroyed.
            auto* line = new CountedLine(&deletions);
            // Line i spans x from i * 100 to i * 100 + 80, so d runs from 300 to 380 and no two
            // lines touch.
            line->SetPoints({i * 100, 0}, {i * 100 + 80, 0});
            scene->Objects(kLineShapeType).push_back(line);
            lines.push_back(line);
        }
    }

    // Subtracting 'a' maps the letter to its index: 'c' gives 2.
    C2DLineShape* Line(char name) const { return lines[static_cast<std::size_t>(name - 'a')]; }

    // "a c d" style names of the lines in the list's order.
    std::string Names(const std::vector<CDesignObject*>& list) const {
        std::string names;
        for (const CDesignObject* object : list) {
            const auto found = std::find(lines.begin(), lines.end(), object);
            names += names.empty() ? "" : " ";
            // An object that is not among the six shows as '?'.
            names += found != lines.end() ? static_cast<char>('a' + (found - lines.begin())) : '?';
        }
        return names;
    }
    std::string Listed() const { return Names(scene->Objects(kLineShapeType)); }
    std::string Selected() const { return Names(scene->Selected(kLineShapeType)); }

    // The plan's deletion of the selection, as one step.
    void DeleteSelection(const std::string& names) {
        // Lines are selected in the order they are named, so "e d b" selects them backwards.
        for (const char name : names) {
            if (name != ' ') {
                scene->SelectObject(kLineShapeType, Line(name));
            }
        }
        // The group makes the deletion a single step for Undo and Redo.
        doc->BeginUndoGroup();
        scene->DeleteSelectedPlanObjects(kLineShapeType);
        doc->EndUndoGroup();
    }

    int deletions = 0;
    std::vector<C2DLineShape*> lines;
};

}  // namespace

TEST_F(PlanShapeDeletionHistoryTest, UndoAndRedoKeepTheListOrderForAnySelection) {
    // Ascending, scattered and reversed selections, up to all six lines, must each leave the
    // remaining lines in their first order.
    const struct {
        const char* selected;
        const char* left;
    } cases[] = {
        {"c", "a b d e f"}, {"a b", "c d e f"}, {"b d e", "a c f"},  {"a f", "b c d e"},
        {"e d b", "a c f"}, {"f a c", "b d e"}, {"a b c d e f", ""}, {"f e d c b a", ""},
    };
    for (const auto& c : cases) {
        DeleteSelection(c.selected);
        EXPECT_EQ(Listed(), c.left) << c.selected;
        EXPECT_EQ(Selected(), "") << c.selected;
        // Each round trip must leave the step able to do it again.
        for (int round = 0; round < 2; ++round) {
            doc->Undo();
            EXPECT_EQ(Listed(), "a b c d e f") << c.selected << " round " << round;
            EXPECT_EQ(Selected(), "") << c.selected;
            doc->Redo();
            EXPECT_EQ(Listed(), c.left) << c.selected << " round " << round;
        }
        // The last undo gives the lines back to the scene and leaves nothing on the undo side.
        doc->Undo();
        EXPECT_TRUE(doc->IsUndoEmpty()) << c.selected;
        for (const C2DLineShape* line : lines) {
            EXPECT_EQ(line->IsSelected(), 0) << c.selected;
        }
        // Clearing the history between cases drops the undone step. Its lines are back in the
        // scene, so none is destroyed, which the final check of deletions relies on.
        doc->ClearHistoryList(1);
    }
    EXPECT_EQ(deletions, 0);
}

TEST_F(PlanShapeDeletionHistoryTest, DeletedLinesAreFreedWithTheStepThatKeepsThem) {
    DeleteSelection("b c e");
    EXPECT_EQ(deletions, 0);
    // The step held b, c and e, so clearing the history destroys those three.
    doc->ClearHistoryList(0);
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(Listed(), "a d f");

    // Undone, the lines are the scene's: a new edit drops the redo step
    // and leaves them alone.
    DeleteSelection("a f");
    doc->Undo();
    // Pushing a new record drops the undone step for "a f", whose lines are back in the list, so
    // the count stays at 3.
    doc->PushUndoRecord(std::make_unique<HistoryRecord>());
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(Listed(), "a d f");

    // Redone, they are the step's again.
    DeleteSelection("a d");
    doc->Undo();
    doc->Redo();
    // After redo the step holds a and d again, so clearing destroys them as well: 3 + 2 = 5.
    doc->ClearHistoryList(0);
    EXPECT_EQ(deletions, 5);
    EXPECT_EQ(Listed(), "f");
}

TEST_F(PlanShapeDeletionHistoryTest, NoCopyOutlivesTheLinesItNames) {
    // A copy naming c is dropped when the step that deletes c is made.
    doc->GetCopyBuffer().Add(kLineShapeType, Line('c'));
    DeleteSelection("b c");
    EXPECT_TRUE(doc->GetCopyBuffer().IsEmpty());

    doc->Undo();
    // b is back in the scene after undo. Redoing the step that deletes it empties the buffer
    // again.
    doc->GetCopyBuffer().Add(kLineShapeType, Line('b'));
    doc->Redo();
    EXPECT_TRUE(doc->GetCopyBuffer().IsEmpty());

    // A copy of a line elsewhere stays when the step goes.
    doc->GetCopyBuffer().Add(kLineShapeType, Line('a'));
    // The step holds b and c, not a, so the copy of a survives.
    doc->ClearHistoryList(0);
    EXPECT_FALSE(doc->GetCopyBuffer().IsEmpty());
    doc->GetCopyBuffer().Clear();

    DeleteSelection("d e");
    // e is already held by the step when it is copied, so clearing the step also clears the copy.
    doc->GetCopyBuffer().Add(kLineShapeType, Line('e'));
    doc->ClearHistoryList(0);
    EXPECT_TRUE(doc->GetCopyBuffer().IsEmpty());
}

TEST_F(PlanShapeDeletionHistoryTest, LinesSelectedAgainAfterUndoLeaveTheSelectionOnRedo) {
    DeleteSelection("b c d");
    doc->Undo();
    // After undo, a and c are selected again. c is one of the step's lines; a is not.
    scene->SelectObject(kLineShapeType, Line('a'));
    scene->SelectObject(kLineShapeType, Line('c'));
    doc->Redo();
    EXPECT_EQ(Listed(), "a e f");
    EXPECT_EQ(Selected(), "a");
    EXPECT_EQ(Line('c')->IsSelected(), 0);
    EXPECT_EQ(Line('a')->IsSelected(), 1);
}

// Something may reorder the list between undo and redo; the step still
// takes out its own lines and puts them back where they then stood.
TEST_F(PlanShapeDeletionHistoryTest, ReorderedListStillRedoesAndUndoesInPlace) {
    DeleteSelection("b d");
    doc->Undo();
    std::vector<CDesignObject*>& list = scene->Objects(kLineShapeType);
    // The list now reads f e d c b a. Redo takes b and d out of that order, and undo puts them
    // back into it.
    std::reverse(list.begin(), list.end());
    doc->Redo();
    EXPECT_EQ(Listed(), "f e c a");
    doc->Undo();
    EXPECT_EQ(Listed(), "f e d c b a");
}

TEST_F(PlanShapeDeletionHistoryTest, ChainedAndPlainLinesComeBackTogether) {
    auto* chain = new C2DChainShape();
    // b and c form a chain, so deleting b leaves c as its only member.
    chain->AddLast(Line('b'));
    chain->AddLast(Line('c'));
    scene->Objects(kChainShapeType).push_back(chain);
    DeleteSelection("a b d e");
    EXPECT_EQ(Listed(), "c f");
    ASSERT_EQ(chain->GetMembers().size(), 1u);

    doc->Undo();
    EXPECT_EQ(Listed(), "a b c d e f");
    // Undo restores the chain with b before c.
    EXPECT_EQ(chain->GetMembers(), (std::vector<C2DShape*>{Line('b'), Line('c')}));
    doc->Redo();
    EXPECT_EQ(Listed(), "c f");
    doc->ClearHistoryList(0);
    // a, b, d and e belonged to the step, so four lines are destroyed.
    EXPECT_EQ(deletions, 4);
}
