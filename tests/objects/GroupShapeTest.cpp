/*
 * Tests the two-dimensional group shape against segment shapes from the fixtures. Adding a member
 * sets its parent links, and moves and geometry restores reach every member. Selecting the group
 * selects its members and reports each one to the document. Releasing and relinking members can be
 * repeated, cloning copies nested groups, and records are checked against golden bytes, with
 * damaged records refused. The fixture owns every segment in m_shapes, and fixture members are
 * destroyed after the test body, so each segment outlives the groups a test declares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ContainerShapeFixtures.h"
#include "SurfaceRecordBytes.h"
#include "objects/2DGroupShape.h"
#include "objects/ObjectTypeCodes.h"
#include "support/ByteSink.h"
#include "support/ResourceUse.h"

namespace {

class GroupShapeTest : public ::testing::Test {
protected:
    // Makes a segment from a to b with the given type code, a line by default. The fixture keeps
    // ownership, so the returned pointer stays valid for the whole test.
    CTestSegmentShape* Segment(CVector2D a, CVector2D b, int type = kLineShapeType) {
        m_shapes.push_back(std::make_unique<CTestSegmentShape>(type, a, b));
        return m_shapes.back().get();
    }

    // Its deselected list records (type code, object) pairs, which the selection test reads to see
    // which members were reported.
    CContainerTestDocument m_document;
    std::vector<std::unique_ptr<CTestSegmentShape>> m_shapes;
};

TEST_F(GroupShapeTest, MembersPointBackAndActOnTheGroupsBehalf) {
    CTestSegmentShape* a = Segment({0, 0}, {10, 0});
    CTestSegmentShape* b = Segment({20, 5}, {30, 15}, kRectShapeType);
    C2DGroupShape group;
    EXPECT_EQ(group.GetType(), kGroupShapeType);
    group.Add(a);
    group.Add(b);
    EXPECT_EQ(a->GetParent(), &group);
    EXPECT_EQ(b->GetTopParent(), &group);

    // The union of a's x range 0..10 at y 0 and b's box 20..30 by 5..15 gives x 0..30 and y 0..15.
    EXPECT_EQ(group.GetBoundingBox(), (CIntBoundingBox2D{0, 0, 0, 30, 15}));
    // A zero move comes first and must change nothing, so the next checks see only the (1, 2)
    // offset: a's start (0,0) becomes (1,2) and b's end (30,15) becomes (31,17).
    group.MoveBy(0.0f, 0.0f);
    group.MoveBy(1.0f, 2.0f);
    EXPECT_EQ(a->A(), CVector2D(1, 2));
    EXPECT_EQ(b->B(), CVector2D(31, 17));

    // Four restored values reach both members: b's start takes the first pair (7, 8) and a's end
    // takes the last pair (9, 10).
    ShapeGeometryRecord record;
    record.values = {7, 8, 9, 10};
    group.RestoreGeometry(record);
    EXPECT_EQ(a->B(), CVector2D(9, 10));
    EXPECT_EQ(b->A(), CVector2D(7, 8));

    // A rectangle near a's restored segment hits (1), while one far from both members misses (0).
    EXPECT_EQ(group.HitTestRect(CRect2D(5, -5, 12, -12)), 1);
    EXPECT_EQ(group.HitTestRect(CRect2D(50, -50, 60, -60)), 0);
    EXPECT_EQ(group.HitTestPoint(POINT{7, 8}, 5), 0);
}

TEST_F(GroupShapeTest, SelectingTheGroupTakesItsMembersOutOfTheScenesSelection) {
    CTestSegmentShape* a = Segment({0, 0}, {10, 0});
    CTestSegmentShape* b = Segment({0, 0}, {10, 0}, kTextShapeType);
    C2DGroupShape group;
    group.Add(a);
    group.Add(b);

    // Selecting the group also marks every member selected. The document gets one deselect call
    // per member, in the order they were added, each carrying that member's own type code.
    group.SetSelected(1);
    EXPECT_EQ(group.IsSelected(), 1);
    EXPECT_EQ(a->IsSelected(), 1);
    EXPECT_EQ(b->IsSelected(), 1);
    using Call = std::pair<int, CDesignObject*>;
    EXPECT_EQ(m_document.deselected, (std::vector<Call>{{kLineShapeType, a}, {kTextShapeType, b}}));

    // The record is cleared first so that the count below reflects only the deselect. Unselecting
    // still reports both members.
    m_document.deselected.clear();
    group.SetSelected(0);
    EXPECT_EQ(group.IsSelected(), 0);
    EXPECT_EQ(a->IsSelected(), 0);
    EXPECT_EQ(m_document.deselected.size(), 2u);
}

// The history keeps a group out of the scene in its record; the scene's
// group list here is what the history does to the scene around the calls.
TEST_F(GroupShapeTest, TakenOutAndPutBackTheGroupRestoresExactlyItsMembersAndParents) {
    // There are two levels: outer holds inner and loose, and inner holds innerA and innerB.
    // groupList plays the scene's list of groups.
    CTestSegmentShape* loose = Segment({0, 0}, {1, 0});
    CTestSegmentShape* innerA = Segment({1, 0}, {2, 0});
    CTestSegmentShape* innerB = Segment({2, 0}, {3, 0});
    C2DGroupShape inner;
    inner.Add(innerA);
    inner.Add(innerB);
    C2DGroupShape outer;
    outer.Add(&inner);
    outer.Add(loose);
    std::vector<CDesignObject*> groupList{&outer};

    // Two rounds check that release and relink can be repeated on the same objects.
    for (int round = 0; round < 2; ++round) {
        // Taking outer out puts back into the scene only the groups among its members (here just
        // inner). loose is not returned.
        std::erase(groupList, &outer);
        for (CDesignObject* group : outer.ReleaseMembers()) {
            groupList.push_back(group);
        }
        // After release, parent links are cleared while outer still lists both members in order. A
        // nested group keeps its own links, so innerA's top parent is inner.
        EXPECT_EQ(groupList, std::vector<CDesignObject*>{&inner}) << round;
        EXPECT_EQ(loose->GetParent(), nullptr) << round;
        EXPECT_EQ(inner.GetParent(), nullptr) << round;
        EXPECT_EQ(innerA->GetTopParent(), &inner) << round;
        EXPECT_EQ(outer.GetMembers(), (std::vector<CDesignObject*>{&inner, loose})) << round;

        // Relinking returns the member groups it takes back, which leave the scene's list. Parents
        // are restored down the nesting, so innerB's top parent is outer again.
        groupList.push_back(&outer);
        for (CDesignObject* group : outer.RelinkMembers()) {
            std::erase(groupList, group);
        }
        EXPECT_EQ(groupList, std::vector<CDesignObject*>{&outer}) << round;
        EXPECT_EQ(loose->GetParent(), &outer) << round;
        EXPECT_EQ(inner.GetParent(), &outer) << round;
        EXPECT_EQ(innerB->GetParent(), &inner) << round;
        EXPECT_EQ(innerB->GetTopParent(), &outer) << round;
    }
}

TEST_F(GroupShapeTest, CloneCopiesNestedMembersUnderTheNewGroups) {
    CTestSegmentShape* loose = Segment({0, 0}, {1, 0});
    CTestSegmentShape* nested = Segment({5, 5}, {6, 6}, kCircleShapeType);
    C2DGroupShape inner;
    inner.Add(nested);
    C2DGroupShape outer;
    outer.SetColor(draw::Rgb(4, 5, 6));
    outer.Add(loose);
    outer.Add(&inner);

    // The clone keeps the colour and builds new member objects, each parented to the new groups.
    // The originals keep their parents.
    const std::unique_ptr<CDesignObject> copy = outer.Clone();
    auto& clone = dynamic_cast<C2DGroupShape&>(*copy);
    EXPECT_EQ(clone.GetColor(), draw::Rgb(4, 5, 6));
    ASSERT_EQ(clone.GetMembers().size(), 2u);
    const auto& clonedLoose = dynamic_cast<const CTestSegmentShape&>(*clone.GetMembers()[0]);
    auto& clonedInner = dynamic_cast<C2DGroupShape&>(*clone.GetMembers()[1]);
    EXPECT_EQ(clonedLoose.B(), loose->B());
    EXPECT_EQ(clonedLoose.GetParent(), &clone);
    EXPECT_EQ(clonedInner.GetParent(), &clone);
    ASSERT_EQ(clonedInner.GetMembers().size(), 1u);
    EXPECT_NE(clonedInner.GetMembers()[0], nested);
    EXPECT_EQ(clonedInner.GetMembers()[0]->GetParent(), &clonedInner);
    EXPECT_EQ(clonedInner.GetMembers()[0]->GetType(), kCircleShapeType);
    EXPECT_EQ(loose->GetParent(), &outer);
    EXPECT_EQ(nested->GetParent(), &inner);

    // The caller places what it takes; the nested clone keeps its own until
    // asked.
    std::vector<std::unique_ptr<CDesignObject>> taken = clone.TakeClonedMembers();
    // The clone hands over its direct members in order, the nested clone second. That nested clone
    // still holds its own member until it is asked separately.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].get(), &clonedInner);
    EXPECT_EQ(clonedInner.TakeClonedMembers().size(), 1u);
}

TEST_F(GroupShapeTest, NestedGroupIsWrittenWithItsRecordAndReadsBackFlat) {
    CTestSegmentShape* a = Segment({0, 0}, {1, 0}, kLineShapeType);
    CTestSegmentShape* b = Segment({0, 0}, {1, 0}, kRectShapeType);
    CTestSegmentShape* c = Segment({0, 0}, {1, 0}, kCircleShapeType);
    CTestSegmentShape* d = Segment({0, 0}, {1, 0}, kTextShapeType);
    CTestSegmentShape* e = Segment({0, 0}, {1, 0}, kCurveShapeType);
    // Each member is written as a (list position, type code) pair. innermost never gets a
    // position, so it is written with 0.
    a->SetListPosition(3);
    b->SetListPosition(5);
    c->SetListPosition(6);
    d->SetListPosition(2);
    e->SetListPosition(9);
    C2DGroupShape innermost;
    innermost.Add(e);
    C2DGroupShape inner;
    inner.SetListPosition(1);
    inner.Add(b);
    inner.Add(&innermost);
    inner.Add(c);
    C2DGroupShape outer;
    outer.Add(a);
    outer.Add(&inner);
    outer.Add(d);

    // The golden layout is outer's count 3 and a's pair. Then come inner's pair and its count 3,
    // b's pair, and innermost's pair with its count 1 and e's pair. After those come c's and d's
    // pairs. Each nested group's count and members follow its own pair inline.
    const std::string golden = ByteSink()
                                   .Int(3)
                                   .Ints({3, kLineShapeType})
                                   .Ints({1, kGroupShapeType})
                                   .Int(3)
                                   .Ints({5, kRectShapeType})
                                   .Ints({0, kGroupShapeType})
                                   .Int(1)
                                   .Ints({9, kCurveShapeType})
                                   .Ints({6, kCircleShapeType})
                                   .Ints({2, kTextShapeType})
                                   .Bytes();
    EXPECT_EQ(WriteRecordBytes(outer), golden);

    // Reading back flattens the nesting: only the non-group pairs remain, in written order. No
    // member objects are linked.
    C2DGroupShape read;
    const ReadOutcome outcome = ReadRecordBytes(read, golden);
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    EXPECT_EQ(read.GetReferences(), (std::vector<MemberReference>{{kLineShapeType, 3},
                                                                  {kRectShapeType, 5},
                                                                  {kCurveShapeType, 9},
                                                                  {kCircleShapeType, 6},
                                                                  {kTextShapeType, 2}}));
    EXPECT_TRUE(read.GetMembers().empty());

    // A group with no members writes only a count of 0.
    C2DGroupShape empty;
    EXPECT_EQ(WriteRecordBytes(empty), ByteSink().Int(0).Bytes());
}

TEST_F(GroupShapeTest, DamagedRecordsAreRefusedWithoutReadingOn) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case has a count below zero, a count the remaining bytes cannot hold, or bytes that end
    // before a needed value. These cases cover the outer and the nested counts alike.
    const Case cases[] = {
        {"negative count", ByteSink().Int(-1).Bytes()},
        {"greatest count", ByteSink().Int(0x7FFFFFFF).Ints({1, 7}).Bytes()},
        {"more pairs than bytes", ByteSink().Int(3).Ints({1, 7, 2, 7}).Bytes()},
        {"greatest nested count", ByteSink().Int(1).Ints({0, kGroupShapeType, 0x7FFFFFFF}).Bytes()},
        {"nested count beyond the bytes",
         ByteSink().Int(2).Ints({0, kGroupShapeType, 2, 4, 7}).Ints({5, 7}).Bytes()},
        {"negative nested count", ByteSink().Int(2).Ints({0, kGroupShapeType, -1, 4, 7}).Bytes()},
        {"cut before the nested count", ByteSink().Int(1).Ints({0, kGroupShapeType}).Bytes()},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        C2DGroupShape read;
        ReadOutcome outcome;
        // The read is measured so that a huge claimed count, such as 0x7FFFFFFF, cannot pass by
        // reserving space before the bytes prove the pairs exist.
        const ResourceUse use =
            MeasureResourceUse([&] { outcome = ReadRecordBytes(read, c.bytes); });
        // Nothing is set aside for the pairs a count claims.
        EXPECT_LT(use.peakGrowthBytes, std::int64_t{16} << 20) << c.what;
        // Every damaged case fails with E_FAIL and flags a reader error. The references stay empty
        // even where good pairs were read before the damage.
        EXPECT_EQ(outcome.result, E_FAIL) << c.what;
        EXPECT_TRUE(outcome.readerError) << c.what;
        EXPECT_TRUE(read.GetReferences().empty()) << c.what;
    }
}

}  // namespace
