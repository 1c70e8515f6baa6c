#include <gtest/gtest.h>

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

// Three lines end to end, a-b-c, each drawn with its add record; the chain
// that joined them has no record of its own, as the drawing tools make it.
class HistoryChainsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        const POINT corners[] = {{0, 0}, {100, 0}, {100, -100}, {0, -100}};
        for (int i = 0; i < 3; ++i) {
            auto* line = new CountedLine(&deletions);
            line->SetPoints(corners[i], corners[i + 1]);
            scene->Objects(kLineShapeType).push_back(line);
            doc->PushAddRecord(kLineShapeType, line);
            lines.push_back(line);
        }
        chain = new C2DChainShape();
        for (C2DLineShape* line : lines) {
            chain->AddLast(line);
        }
        scene->Objects(kChainShapeType).push_back(chain);
        // The ends that meet a neighbour are marked joined.
        lines[0]->SetJoinedEnds(C2DShape::kEndJoined);
        lines[1]->SetJoinedEnds(C2DShape::kStartJoined | C2DShape::kEndJoined);
        lines[2]->SetJoinedEnds(C2DShape::kStartJoined);
    }

    // "a b c" for the chain's members, "-" for a chain out of the scene.
    std::string Chain() const {
        const std::vector<CDesignObject*>& chains = scene->Objects(kChainShapeType);
        if (chains.empty()) {
            return "-";
        }
        std::string names;
        for (const C2DShape* member : static_cast<C2DChainShape*>(chains.front())->GetMembers()) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (member == lines[i]) {
                    names += names.empty() ? "" : " ";
                    names += static_cast<char>('a' + i);
                }
            }
        }
        return names;
    }

    // The joined-end marks of the lines in the scene, "a3 b2" style.
    std::string Marks() const {
        std::string marks;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::vector<CDesignObject*>& list = scene->Objects(kLineShapeType);
            if (std::find(list.begin(), list.end(), lines[i]) == list.end()) {
                continue;
            }
            marks += marks.empty() ? "" : " ";
            marks += static_cast<char>('a' + i);
            marks += std::to_string(lines[i]->GetJoinedEnds());
        }
        return marks;
    }

    int deletions = 0;
    std::vector<C2DLineShape*> lines;
    C2DChainShape* chain = nullptr;
};

}  // namespace

TEST_F(HistoryChainsTest, UndoneLinesLeaveTheChainAndComeBackToTheirPlace) {
    const struct {
        bool undo;
        const char* chain;
        const char* marks;
    } steps[] = {
        {true, "a b", "a1 b2"},  {true, "a", "a0"},
        {true, "-", ""},         {false, "a", "a0"},
        {false, "a b", "a1 b2"}, {false, "a b c", "a1 b3 c2"},
        {true, "a b", "a1 b2"},  {false, "a b c", "a1 b3 c2"},
    };
    for (const auto& step : steps) {
        step.undo ? doc->Undo() : doc->Redo();
        EXPECT_EQ(Chain(), step.chain) << (step.undo ? "undo" : "redo");
        EXPECT_EQ(Marks(), step.marks) << (step.undo ? "undo" : "redo") << " to " << step.chain;
    }
    for (C2DLineShape* line : lines) {
        EXPECT_EQ(line->GetOwnerChain(), chain);
    }
}

TEST_F(HistoryChainsTest, ANewEditAfterUndoingAChainedLineFreesItOutOfTheChain) {
    doc->Undo();
    EXPECT_EQ(lines[2]->GetOwnerChain(), nullptr);
    // The new edit drops the undone line: the chain must not name it.
    doc->PushUndoRecord(std::make_unique<HistoryRecord>());
    EXPECT_EQ(deletions, 1);
    ASSERT_EQ(Chain(), "a b");
    chain->MoveBy(10.0f, 0.0f);
    EXPECT_EQ(chain->GetBoundingBox().maxX, 110);
    EXPECT_EQ(Marks(), "a1 b2");

    // An emptied chain dropped with the lines' records goes with them.
    for (int i = 0; i < 3; ++i) {
        doc->Undo();
    }
    EXPECT_EQ(Chain(), "-");
    doc->PushUndoRecord(std::make_unique<HistoryRecord>());
    EXPECT_EQ(deletions, 3);
}

TEST_F(HistoryChainsTest, DeletedMiddleLineLeavesTheChainUntilItsUndo) {
    scene->DeleteObjectWithUndo(kLineShapeType, lines[1]);
    EXPECT_EQ(Chain(), "a c");
    EXPECT_EQ(Marks(), "a0 c0");
    doc->Undo();
    EXPECT_EQ(Chain(), "a b c");
    EXPECT_EQ(Marks(), "a1 b3 c2");
    doc->Redo();
    EXPECT_EQ(Chain(), "a c");
    // Trimming the history frees the line the deletion kept.
    doc->ClearHistoryList(0);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(Chain(), "a c");
}

TEST_F(HistoryChainsTest, DeletingAChainTakesItsMembersInOneStep) {
    scene->SelectObject(kChainShapeType, chain);
    doc->BeginUndoGroup();
    scene->DeleteSelectedPlanObjects(kChainShapeType);
    doc->EndUndoGroup();
    EXPECT_TRUE(scene->Objects(kChainShapeType).empty());
    EXPECT_TRUE(scene->Objects(kLineShapeType).empty());
    EXPECT_TRUE(scene->Selected(kChainShapeType).empty());

    doc->Undo();
    EXPECT_EQ(Chain(), "a b c");
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 3u);
    EXPECT_EQ(Marks(), "a1 b3 c2");
    doc->Redo();
    EXPECT_EQ(Chain(), "-");
    EXPECT_TRUE(scene->Objects(kLineShapeType).empty());
    // The chain and its lines are the records' now, and go with them.
    doc->ClearHistoryList(0);
    EXPECT_EQ(deletions, 3);
}
