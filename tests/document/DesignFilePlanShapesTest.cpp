/*
 * Round-trips plan shapes through the design file. Lines, rectangles, circles, curves, dimensions,
 * text, chains and nested groups are added, written with WriteDesignBytes, deleted, and read back.
 * Chains and groups refer to other shapes, so most tests check those references land on the right
 * read objects when a record is dropped, repeated or added to an open design. They also check that
 * what was read writes back byte for byte, and that damaged records refuse the file with the
 * captured state unchanged. The last test holds the fuzz corpus seeds to what the writers produce
 * now.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DesignFileFixture.h"
#include "document/DesignScene.h"
#include "objects/2DChainShape.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/ObjectTypeCodes.h"
#include "support/ByteSink.h"

namespace {

class DesignFilePlanShapesTest : public DesignFileTest {
protected:
    // Four control points shifted by x, so each curve is placed apart from the others.
    C2DCurveShape* AddCurve(int x, int closeMode) {
        auto curve = std::make_unique<C2DCurveShape>();
        const std::vector<CVector2D> points = {
            {double(x), 0}, {double(x) + 10, 40}, {double(x) + 60, 40}, {double(x) + 70, 0}};
        curve->SetControlPoints(points);
        curve->SetCloseMode(closeMode);
        return Add(std::move(curve));
    }

    // One shape of every stored plan kind, a chain of a line and a curve,
    // and a group holding a rectangle and a group of the circle and the
    // text.
    void DrawEveryShape() {
        auto line = std::make_unique<C2DLineShape>();
        line->SetPoints({0, 0}, {100, 0});
        line->SetHeadMode(C2DLineShape::kHeadAtEnd);
        // The line and the closed curve are kept for the chain, and the rectangle, circle and text
        // for the groups, each also listed in the scene on its own.
        C2DLineShape* chained = Add(std::move(line));
        auto rect = std::make_unique<C2DRectShape>();
        rect->SetRect({-40, -30, 40, 30});
        C2DRectShape* box = Add(std::move(rect));
        auto circle = std::make_unique<C2DCircleShape>();
        circle->SetCentreRadius({200, 200}, 50);
        C2DCircleShape* round = Add(std::move(circle));
        AddCurve(300, C2DCurveShape::kOpen);
        C2DCurveShape* closed = AddCurve(100, C2DCurveShape::kClosedFullCurve);
        auto text = std::make_unique<C2DTextShape>();
        text->SetAnchors({10, 10}, {90, 10});
        EXPECT_TRUE(text->SetText("客廳"));
        C2DTextShape* note = Add(std::move(text));
        auto dimension = std::make_unique<C2DDimensionShape>();
        dimension->SetAnchors({0, -50}, {100, -50});
        Add(std::move(dimension));

        auto chain = std::make_unique<C2DChainShape>();
        chain->AddLast(chained);
        chain->AddLast(closed);
        Add(std::move(chain));

        // The inner group holds the circle and the text, and the outer group holds the rectangle
        // and the inner group.
        auto inner = std::make_unique<C2DGroupShape>();
        inner->Add(round);
        inner->Add(note);
        auto outer = std::make_unique<C2DGroupShape>();
        outer->Add(box);
        // The scene owns an inner group with the group that holds it.
        outer->Add(inner.release());
        Add(std::move(outer));
    }

    template <typename Shape>
    Shape* Only(int type, std::size_t index = 0) {
        const std::vector<CDesignObject*>& list = scene->Objects(type);
        // Returns null past the end so callers can assert; the cast is not checked, so the type
        // given must match the list.
        return index < list.size() ? static_cast<Shape*>(list[index]) : nullptr;
    }
};

}  // namespace

TEST_F(DesignFilePlanShapesTest, EveryShapeChainAndNestedGroupReadBackAsWritten) {
    DrawEveryShape();
    // The wireframe state is written with the design, and Read resets the fixture's copy to -1, so
    // reading 1 back shows it came from the file.
    view.state.wireframe = 1;
    const std::string written = WriteDesignBytes();
    scene->DeletePlanShapes();

    ASSERT_TRUE(Read(written));
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
    EXPECT_EQ(wireframe, 1);
    for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kChainShapeType,
                           kDimensionShapeType, kTextShapeType, kGroupShapeType}) {
        EXPECT_EQ(scene->Objects(type).size(), 1u) << type;
    }
    // Curves read back in the order they were added: the open one at x 300 first, then the closed
    // one at x 100.
    ASSERT_EQ(scene->Objects(kCurveShapeType).size(), 2u);
    EXPECT_EQ(Only<C2DCurveShape>(kCurveShapeType, 0)->GetCloseMode(), C2DCurveShape::kOpen);
    EXPECT_EQ(Only<C2DCurveShape>(kCurveShapeType, 1)->GetCloseMode(),
              C2DCurveShape::kClosedFullCurve);

    const auto* chain = Only<C2DChainShape>(kChainShapeType);
    ASSERT_EQ(chain->GetMembers().size(), 2u);
    EXPECT_EQ(chain->GetMembers()[0], scene->Objects(kLineShapeType)[0]);
    // The chain's second member is the closed curve, index 1, and it points back to the chain as
    // its owner.
    EXPECT_EQ(chain->GetMembers()[1], scene->Objects(kCurveShapeType)[1]);
    EXPECT_EQ(chain->GetMembers()[1]->GetOwnerChain(), chain);

    // The nested group reads back flat: its members join the outer group.
    auto* group = Only<C2DGroupShape>(kGroupShapeType);
    const std::vector<CDesignObject*> members = {scene->Objects(kRectShapeType)[0],
                                                 scene->Objects(kCircleShapeType)[0],
                                                 scene->Objects(kTextShapeType)[0]};
    EXPECT_EQ(group->GetMembers(), members);
    for (const CDesignObject* member : members) {
        EXPECT_EQ(member->GetParent(), group);
    }

    // What was read writes back byte for byte, and reads so again.
    const std::string again = WriteDesignBytes();
    // Reading and writing again must give the same bytes, so the read objects keep everything the
    // writer stores.
    ASSERT_TRUE(Read(again));
    EXPECT_EQ(WriteDesignBytes(), again);
}

TEST_F(DesignFilePlanShapesTest, TrailerTagsComeInTheirOrderAndCurveModesOnePerCurve) {
    AddCurve(0, C2DCurveShape::kClosedStraight);
    AddCurve(50, C2DCurveShape::kClosedHalfCurve);
    const std::string written = WriteDesignBytes();
    // The file ends with tag 0xE001 and one mode per curve in the order the curves were added,
    // then tag 0xE002 and a zero.
    const std::string tail = ByteSink().Ints({0xE001, 1, 2, 0xE002, 0}).Bytes();
    ASSERT_GE(written.size(), tail.size());
    EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
}

TEST_F(DesignFilePlanShapesTest, DroppedCurveShiftsNoReferenceAndItsModeIsStillRead) {
    // A curve of one point is written whole but read as no curve: the
    // reader drops it and goes on after it.
    auto stray = std::make_unique<C2DCurveShape>();
    const std::vector<CVector2D> onePoint = {{5, 5}};
    stray->SetControlPoints(onePoint);
    stray->SetCloseMode(C2DCurveShape::kClosedStraight);
    Add(std::move(stray));
    // Added after the stray curve, so it is the second curve in the file but the first once read;
    // the chain and group must still find it.
    C2DCurveShape* named = AddCurve(50, C2DCurveShape::kClosedHalfCurve);
    auto line = std::make_unique<C2DLineShape>();
    line->SetPoints({0, 0}, {9, 9});
    C2DLineShape* other = Add(std::move(line));
    auto chain = std::make_unique<C2DChainShape>();
    chain->AddLast(named);
    Add(std::move(chain));
    auto group = std::make_unique<C2DGroupShape>();
    group->Add(named);
    group->Add(other);
    Add(std::move(group));
    view.state.wireframe = 1;
    const std::string written = WriteDesignBytes();
    scene->DeletePlanShapes();

    ASSERT_TRUE(Read(written)) << testing::PrintToString(messages);
    EXPECT_EQ(wireframe, 1) << "the curve modes were read as the section counted them";
    ASSERT_EQ(scene->Objects(kCurveShapeType).size(), 1u);
    auto* kept = Only<C2DCurveShape>(kCurveShapeType);
    EXPECT_EQ(kept->GetCloseMode(), C2DCurveShape::kClosedHalfCurve);
    const auto* readChain = Only<C2DChainShape>(kChainShapeType);
    ASSERT_EQ(readChain->GetMembers().size(), 1u);
    EXPECT_EQ(readChain->GetMembers()[0], kept);
    const auto* readGroup = Only<C2DGroupShape>(kGroupShapeType);
    ASSERT_NE(readGroup, nullptr) << "the groups after the modes were read";
    // The group's second member is the line, whose index the dropped curve does not shift.
    const std::vector<CDesignObject*> members = {kept, scene->Objects(kLineShapeType)[0]};
    EXPECT_EQ(readGroup->GetMembers(), members);
}

// Chains only refer to their members, and deleting a chain deletes each
// member: a line named twice would be deleted twice.
TEST_F(DesignFilePlanShapesTest, ALineNamedTwiceJoinsOnlyTheFirstChainNamingIt) {
    std::vector<C2DLineShape*> lines;
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_unique<C2DLineShape>();
        line->SetPoints({i * 10, 0}, {i * 10 + 10, 0});
        lines.push_back(Add(std::move(line)));
    }
    // A file where the first chain names a line twice and the second names
    // a line of the first again.
    auto first = std::make_unique<C2DChainShape>();
    first->AddLast(lines[0]);
    first->AddLast(lines[1]);
    first->AddLast(lines[0]);
    Add(std::move(first));
    auto second = std::make_unique<C2DChainShape>();
    second->AddLast(lines[1]);
    second->AddLast(lines[2]);
    Add(std::move(second));
    const std::string written = WriteDesignBytes();
    scene->DeletePlanShapes();

    ASSERT_TRUE(Read(written)) << testing::PrintToString(messages);
    const std::vector<CDesignObject*>& read = scene->Objects(kLineShapeType);
    ASSERT_EQ(read.size(), 3u);
    const auto* firstRead = Only<C2DChainShape>(kChainShapeType, 0);
    const auto* secondRead = Only<C2DChainShape>(kChainShapeType, 1);
    ASSERT_NE(secondRead, nullptr);
    EXPECT_EQ(firstRead->GetMembers(), (std::vector<C2DShape*>{static_cast<C2DShape*>(read[0]),
                                                               static_cast<C2DShape*>(read[1])}));
    EXPECT_EQ(secondRead->GetMembers(), (std::vector<C2DShape*>{static_cast<C2DShape*>(read[2])}));
    EXPECT_EQ(static_cast<C2DShape*>(read[1])->GetOwnerChain(), firstRead);

    // Written back as read, and a chain deleted takes each line once.
    const std::string again = WriteDesignBytes();
    ASSERT_TRUE(Read(again));
    EXPECT_EQ(WriteDesignBytes(), again);
    // Deleting the first chain deletes its two lines, and one line is left, so each was deleted
    // once.
    scene->DeleteObjectWithUndo(kChainShapeType, scene->Objects(kChainShapeType)[0]);
    EXPECT_EQ(scene->Objects(kLineShapeType).size(), 1u);
}

TEST_F(DesignFilePlanShapesTest, AddedDesignLinksOnlyToItsOwnShapes) {
    auto line = std::make_unique<C2DLineShape>();
    line->SetPoints({0, 0}, {9, 9});
    C2DLineShape* open = Add(std::move(line));
    auto lineToo = std::make_unique<C2DLineShape>();
    lineToo->SetPoints({5, 5}, {20, 9});
    C2DLineShape* stored = Add(std::move(lineToo));
    auto group = std::make_unique<C2DGroupShape>();
    group->Add(stored);
    Add(std::move(group));
    const std::string written = WriteDesignBytes();
    // The open design keeps only its first line; the file is added to it.
    scene->DeletePlanShapes();
    auto again = std::make_unique<C2DLineShape>();
    again->SetPoints({1, 1}, {2, 2});
    // The open design's line is index 0; the file's lines are listed after it.
    open = Add(std::move(again));

    // With apply false, the file is added to the open design rather than replacing it.
    ASSERT_TRUE(Read(written, false));
    ASSERT_EQ(scene->Objects(kLineShapeType).size(), 3u);
    const auto* added = Only<C2DGroupShape>(kGroupShapeType);
    ASSERT_EQ(added->GetMembers().size(), 1u);
    // The group's member is the file's second line, now index 2: group references count from the
    // file's own shapes, so the open design's line gets no parent.
    EXPECT_EQ(added->GetMembers()[0], scene->Objects(kLineShapeType)[2]);
    EXPECT_EQ(open->GetParent(), nullptr);
}

TEST_F(DesignFilePlanShapesTest, ShapeSetMembersFromAFileFormTheBaseDrawing) {
    auto line = std::make_unique<C2DLineShape>();
    line->SetPoints({0, 0}, {9, 9});
    // Set 1 makes this line a shape-set member; the second line stays outside any set.
    line->SetInShapeSet(1);
    Add(std::move(line));
    auto free = std::make_unique<C2DLineShape>();
    free->SetPoints({3, 0}, {9, 2});
    Add(std::move(free));
    const std::string written = WriteDesignBytes();
    scene->DeletePlanShapes();
    ASSERT_TRUE(Read(written));
    const std::vector<CDesignObject*> members = {scene->Objects(kLineShapeType)[0]};
    EXPECT_EQ(scene->BaseDrawing().GetMembers(), members);
    // A new design lets the set go with the shapes.
    scene->DeletePlanShapes();
    EXPECT_TRUE(scene->BaseDrawing().GetMembers().empty());
}

TEST_F(DesignFilePlanShapesTest, DamagedPlanRecordsRefuseTheFileWithTheOpenDesignKept) {
    DrawEveryShape();
    const std::string good = WriteDesignBytes();
    // rfind takes the last occurrence of the group tag's bytes. The damaged offsets count from it:
    // +4 is the group count and +8 the first group's member count.
    const std::size_t groupsTag = good.rfind(ByteSink().Int(0xE003).Bytes());
    ASSERT_NE(groupsTag, std::string::npos);
    scene->DeletePlanShapes();
    auto line = std::make_unique<C2DLineShape>();
    line->SetPoints({0, 0}, {9, 9});
    // The open design holds one line, so the state that must survive is not empty.
    Add(std::move(line));

    // Each case copies the good bytes with one 4-byte integer replaced.
    auto withInt = [&](std::size_t offset, int32_t value) {
        std::string bytes = good;
        bytes.replace(offset, 4, ByteSink().Int(value).Bytes());
        return bytes;
    };
    // The last case keeps the 0xE001 tag and only the one integer after it.
    const std::pair<const char*, std::string> cases[] = {
        {"huge group count", withInt(groupsTag + 4, 0x7FFFFFFF)},
        {"huge member count", withInt(groupsTag + 8, 0x40000000)},
        {"nested count past the end", withInt(groupsTag + 8 + 4 + 8 + 8, 0x10000000)},
        {"group cut short", good.substr(0, good.size() - 6)},
        {"curve modes cut short", good.substr(0, good.find(ByteSink().Int(0xE001).Bytes()) + 8)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        messages.clear();
        const OpenState before = Capture();
        // Each refused read must report exactly one message and leave lists, selections, version,
        // id counter, background and view as captured.
        EXPECT_FALSE(Read(bytes));
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_TRUE(Capture() == before);
    }
}

// The fuzz seeds of the plan-shape records and of designs holding them are
// what the writers write now: a writer that changes a record's layout shows
// here. VELMORA_WRITE_FUZZ_SEEDS=1 writes them afresh.
TEST_F(DesignFilePlanShapesTest, FuzzSeedsAreWhatTheWritersWrite) {
    DrawEveryShape();
    // The corpus folder comes from a build definition.
    const std::filesystem::path corpus = VELMORA_FUZZ_CORPUS_DIR;
    std::vector<std::pair<std::filesystem::path, std::string>> seeds = {
        {corpus / "DesignFile" / "plan-shapes-chain-group-closed-curves.dg6", WriteDesignBytes()}};
    // The harness's first byte: the shape's index in its type table, at 6.05.
    const std::vector<std::pair<int, std::string>> records = {
        {kLineShapeType, "line"},   {kRectShapeType, "rect"},   {kCircleShapeType, "circle"},
        {kCurveShapeType, "curve"}, {kChainShapeType, "chain"}, {kDimensionShapeType, "dimension"},
        {kTextShapeType, "text"},   {kGroupShapeType, "group"}};
    // Each record's seed starts with one byte, the index i of its type in this table, so line is 0
    // and group is 7.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& [type, name] = records[i];
        for (std::size_t n = 0; n < scene->Objects(type).size(); ++n) {
            const std::filesystem::path path = PathOf("record.bin");
            {
                pfs::AtomicFileWriter sink(path);
                CBinaryWriter writer(sink);
                // The shape is written on its own through a fresh writer; the inner scope commits
                // and closes the file before it is read.
                ASSERT_EQ(scene->Objects(type)[n]->Write(writer), S_OK) << name;
                ASSERT_TRUE(sink.Commit().Ok());
            }
            seeds.emplace_back(corpus / "PlanShapeRecord" / (name + std::to_string(n) + ".bin"),
                               std::string(1, static_cast<char>(i)) + ReadBytes(path));
        }
    }
    // With the environment variable set, the seeds are written first and the comparison passes;
    // otherwise a seed that differs from the writer's bytes fails.
    const bool rewrite = std::getenv("VELMORA_WRITE_FUZZ_SEEDS") != nullptr;
    for (const auto& [path, bytes] : seeds) {
        if (rewrite) {
            WriteBytes(path, bytes);
        }
        EXPECT_EQ(ReadBytes(path), bytes) << path;
    }
}
