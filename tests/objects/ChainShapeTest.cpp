/*
 * Tests the chain shape, which keeps non-owning pointers to member shapes and works with them as
 * one. It covers closedness from the members' joined-end bits, an outline in plan coordinates with
 * y flipped, properties and selection passed to the members, moves, the bounding box, hit tests,
 * cloning with the copies held until taken, and a record that stores members as kind and
 * list-position references. The fixture owns every segment for the whole test because a chain only
 * points at them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContainerShapeFixtures.h"
#include "SurfaceRecordBytes.h"
#include "objects/2DChainShape.h"
#include "objects/ObjectTypeCodes.h"
#include "support/ByteSink.h"

namespace {

using Points = std::vector<CVector2D>;

// Segments in drawing coordinates (y down) that a chain holds.
class ChainShapeTest : public ::testing::Test {
protected:
    // The fixture owns each segment, so the returned pointer stays valid while the vector grows.
    CTestSegmentShape* Segment(CVector2D a, CVector2D b, int type = kLineShapeType) {
        m_shapes.push_back(std::make_unique<CTestSegmentShape>(type, a, b));
        return m_shapes.back().get();
    }
    static void Fill(C2DChainShape& chain, const std::vector<CTestSegmentShape*>& members) {
        for (CTestSegmentShape* member : members) {
            chain.AddLast(member);
        }
    }

    CContainerTestDocument m_document;
    std::vector<std::unique_ptr<CTestSegmentShape>> m_shapes;
};

TEST_F(ChainShapeTest, ClosedOnlyWhenFirstAndLastMembersHaveBothEndsJoined) {
    struct Case {
        const char* what;
        std::vector<int32_t> joinedEnds;  // per member
        int closed;
    };
    // A value of 3 marks both ends joined. Only the first and the last member's values count, and
    // both must be 3; an empty chain is open.
    const Case cases[] = {
        {"no members", {}, 0},
        {"one member joined at both ends", {3}, 1},
        {"one member joined at its end only", {1}, 0},
        {"last member joined at its start only", {3, 0, 2}, 0},
        {"middle member open, both outer ones joined", {3, 0, 3}, 1},
    };
    for (const Case& c : cases) {
        C2DChainShape chain;
        for (const int32_t bits : c.joinedEnds) {
            CTestSegmentShape* member = Segment({0, 0}, {10, 0});
            member->SetJoinedEnds(bits);
            chain.AddLast(member);
        }
        EXPECT_EQ(chain.IsClosed(), c.closed) << c.what;
    }
}

TEST_F(ChainShapeTest, OutlineJoinsMembersIntoOnePolylineInPlanCoordinates) {
    struct Case {
        const char* what;
        std::vector<std::pair<CVector2D, CVector2D>> members;
        Points outline;
    };
    // Plan y is drawing y negated. A point shared by two members appears once, members stored
    // backwards are turned to meet, a closed triangle does not repeat its start, and a gap keeps
    // both of its ends.
    const Case cases[] = {
        {"no members", {}, {}},
        {"shared points once",
         {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}},
         {{0, 0}, {10, 0}, {10, -10}}},
        {"second member stored backwards",
         {{{0, 0}, {10, 0}}, {{10, 10}, {10, 0}}},
         {{0, 0}, {10, 0}, {10, -10}}},
        {"first member stored backwards",
         {{{10, 0}, {0, 0}}, {{10, 0}, {10, 10}}},
         {{0, 0}, {10, 0}, {10, -10}}},
        {"closed triangle without its start repeated",
         {{{0, 0}, {10, 0}}, {{10, 0}, {0, 10}}, {{0, 10}, {0, 0}}},
         {{0, 0}, {10, 0}, {0, -10}}},
        {"a gap keeps both ends",
         {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}},
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
    };
    for (const Case& c : cases) {
        C2DChainShape chain;
        for (const auto& [a, b] : c.members) {
            chain.AddLast(Segment(a, b));
        }
        Points outline;
        chain.AppendOutlinePoints(outline, 10);
        EXPECT_EQ(outline, c.outline) << c.what;
    }
}

TEST_F(ChainShapeTest, ClosedChainsOutlineSegmentsCloseOnTheFirstPoint) {
    CTestSegmentShape* first = Segment({0, 0}, {10, 0});
    CTestSegmentShape* last = Segment({0, 10}, {0, 0});
    C2DChainShape chain;
    Fill(chain, {first, Segment({10, 0}, {0, 10}), last});
    // Open: the three outline points give two segments.
    std::vector<CSegment2F> open;
    chain.GetOutlineSegments(open, 10);
    EXPECT_EQ(open.size(), 2u);

    first->SetJoinedEnds(3);
    last->SetJoinedEnds(3);
    std::vector<CSegment2F> closed;
    chain.GetOutlineSegments(closed, 10);
    // Once both outer members are fully joined, a third segment closes the outline from the last
    // point back to the first.
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_EQ(closed.back().start, CVector2F(0.0f, 10.0f));
    EXPECT_EQ(closed.back().end, CVector2F(0.0f, 0.0f));
}

TEST_F(ChainShapeTest, MembersJoinAtEitherEndAndLeaveWithoutBeingTold) {
    CTestSegmentShape* a = Segment({0, 0}, {1, 0});
    CTestSegmentShape* b = Segment({1, 0}, {2, 0});
    CTestSegmentShape* c = Segment({2, 0}, {3, 0});
    C2DChainShape chain;
    chain.AddLast(b);
    // AddFirst puts a in front of b, and both members report this chain as their owner.
    chain.AddFirst(a);
    for (CTestSegmentShape* member : {a, b}) {
        EXPECT_EQ(member->GetOwnerChain(), &chain);
        EXPECT_EQ(member->IsInChain(), 1);
    }

    C2DChainShape other;
    other.AddLast(c);
    // AppendChain adds the other chain's members at the end, yet the other chain still lists c;
    // c's owner becomes this chain.
    chain.AppendChain(other);
    EXPECT_EQ(chain.GetMembers(), (std::vector<C2DShape*>{a, b, c}));
    EXPECT_EQ(other.GetMembers(), std::vector<C2DShape*>{c});
    EXPECT_EQ(c->GetOwnerChain(), &chain);

    chain.Reverse();
    EXPECT_EQ(chain.GetMembers(), (std::vector<C2DShape*>{c, b, a}));

    // The list reads c, b, a, b after the add, and one Remove call drops both b entries. b still
    // names the chain as its owner.
    chain.AddLast(b);
    chain.Remove(b);
    EXPECT_EQ(chain.GetMembers(), (std::vector<C2DShape*>{c, a}));
    EXPECT_EQ(b->GetOwnerChain(), &chain);
}

TEST_F(ChainShapeTest, PropertiesReachEveryMember) {
    CTestSegmentShape* a = Segment({0, 0}, {1, 0});
    CTestSegmentShape* b = Segment({1, 0}, {2, 0});
    C2DChainShape chain;
    Fill(chain, {a, b});

    chain.SetColor(draw::Rgb(1, 2, 3));
    chain.SetLevelHeight(280.0);
    chain.SetOnAllFloors(1);
    for (const C2DShape* member : {a, b}) {
        EXPECT_EQ(member->GetColor(), draw::Rgb(1, 2, 3));
        EXPECT_EQ(member->GetLevelHeight(), 280.0);
        EXPECT_EQ(member->IsOnAllFloors(), 1);
    }
    EXPECT_EQ(chain.GetColor(), draw::Rgb(1, 2, 3));
    EXPECT_EQ(chain.GetLevelHeight(), 280.0);
    // The chain's own flag stays 0, since setting it goes only to the members. The chain reports
    // on-all-floors while any member has it.
    EXPECT_EQ(chain.C2DShape::IsOnAllFloors(), 0);
    a->SetOnAllFloors(0);
    EXPECT_EQ(chain.IsOnAllFloors(), 1);
    b->SetOnAllFloors(0);
    EXPECT_EQ(chain.IsOnAllFloors(), 0);
}

TEST_F(ChainShapeTest, SelectionFollowsTheMembers) {
    CTestSegmentShape* a = Segment({0, 0}, {1, 0});
    CTestSegmentShape* b = Segment({1, 0}, {2, 0});
    C2DChainShape chain;
    Fill(chain, {a, b});

    chain.SetSelected(1);
    EXPECT_EQ(a->IsSelected(), 1);
    EXPECT_EQ(b->IsSelected(), 1);
    EXPECT_EQ(chain.IsSelected(), 1);
    a->SetSelected(0);
    // The chain counts as selected while any member is selected, and an empty chain never is.
    EXPECT_EQ(chain.IsSelected(), 1);
    b->SetSelected(0);
    EXPECT_EQ(chain.IsSelected(), 0);

    C2DChainShape empty;
    empty.SetSelected(1);
    EXPECT_EQ(empty.IsSelected(), 0);
}

TEST_F(ChainShapeTest, MovesReachEveryMemberAndNoMoveTouchesNone) {
    CTestSegmentShape* a = Segment({0, 0}, {10, 0});
    CTestSegmentShape* b = Segment({10, 0}, {10, 10});
    C2DChainShape chain;
    Fill(chain, {a, b});

    chain.MoveBy(3.0f, -4.0f);
    EXPECT_EQ(a->A(), CVector2D(3, -4));
    EXPECT_EQ(b->B(), CVector2D(13, 6));

    chain.SavePosition();
    chain.MoveFromSavedPosition(2.0f, 1.0f);
    // Both moves are measured from the saved place, so they give one offset: (3, -4) + (2, 1) =
    // (5, -3).
    chain.MoveFromSavedPosition(2.0f, 1.0f);
    EXPECT_EQ(a->A(), CVector2D(5, -3));
    EXPECT_EQ(b->B(), CVector2D(15, 7));

    // A drag back to its start would otherwise snap to the saved points.
    a->MoveBy(0.5f, 0.0f);
    chain.MoveFromSavedPosition(0.0f, 0.0f);
    // Zero moves leave a's manual half-unit shift, giving 5.5.
    chain.MoveBy(0.0f, 0.0f);
    EXPECT_EQ(a->A(), CVector2D(5.5, -3));
}

TEST_F(ChainShapeTest, BoxIsTheUnionOfTheMembersThatHaveOne) {
    C2DShape boxless;
    C2DChainShape chain;
    EXPECT_EQ(chain.GetBoundingBox(), CIntBoundingBox2D{});
    chain.AddLast(&boxless);
    EXPECT_EQ(chain.GetBoundingBox(), CIntBoundingBox2D{});
    chain.AddLast(Segment({5, 20}, {10, 30}));
    chain.AddLast(Segment({-4, 25}, {8, 40}));
    // The two segments span x from -4 to 10 and y from 20 to 40; the boxless member adds nothing,
    // and an empty chain has the empty box.
    EXPECT_EQ(chain.GetBoundingBox(), (CIntBoundingBox2D{0, -4, 20, 10, 40}));
}

TEST_F(ChainShapeTest, OnlyARectangleHitsAChain) {
    C2DChainShape chain;
    Fill(chain, {Segment({0, 0}, {10, 0}), Segment({10, 0}, {10, 10})});
    // A rectangle around the members' shared end hits and one beside them misses. A point never
    // hits the chain, though the member under it does.
    EXPECT_EQ(chain.HitTestRect(CRect2D(8, -12, 12, -8)), 1);
    EXPECT_EQ(chain.HitTestRect(CRect2D(20, -12, 30, -8)), 0);
    EXPECT_EQ(chain.HitTestPoint(POINT{10, 10}, 5), 0);
    EXPECT_EQ(chain.GetMembers().back()->HitTestPoint(POINT{10, 10}, 5), 1);
}

TEST_F(ChainShapeTest, CloneHoldsCopiesOfTheMembersUntilTheCallerTakesThem) {
    CTestSegmentShape* a = Segment({0, 0}, {10, 0});
    CTestSegmentShape* b = Segment({10, 0}, {10, 10}, kCircleShapeType);
    C2DChainShape chain;
    Fill(chain, {a, b});
    chain.SetThicknessMode(C2DShape::kOutwardOutline);
    chain.SetColor(draw::Rgb(9, 8, 7));

    // The clone's members are new copies that name the clone as owner, while the originals stay
    // with the chain.
    const std::unique_ptr<CDesignObject> copy = chain.Clone();
    auto& clone = dynamic_cast<C2DChainShape&>(*copy);
    EXPECT_EQ(clone.GetType(), kChainShapeType);
    EXPECT_EQ(clone.GetThicknessMode(), C2DShape::kOutwardOutline);
    ASSERT_EQ(clone.GetMembers().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& original = *static_cast<CTestSegmentShape*>(chain.GetMembers()[i]);
        const auto& cloned = *static_cast<CTestSegmentShape*>(clone.GetMembers()[i]);
        EXPECT_NE(&cloned, &original);
        EXPECT_EQ(cloned.GetType(), original.GetType());
        EXPECT_EQ(cloned.B(), original.B());
        EXPECT_EQ(cloned.GetOwnerChain(), &clone);
        EXPECT_EQ(original.GetOwnerChain(), &chain);
    }

    // TakeClonedMembers hands the copies over once, and the clone still lists them by pointer; a
    // second call returns nothing.
    std::vector<std::unique_ptr<CDesignObject>> taken = clone.TakeClonedMembers();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].get(), clone.GetMembers()[0]);
    EXPECT_EQ(taken[1].get(), clone.GetMembers()[1]);
    EXPECT_TRUE(clone.TakeClonedMembers().empty());
}

TEST_F(ChainShapeTest, RecordNamesMembersByListPositionAndKind) {
    CTestSegmentShape* line = Segment({0, 0}, {1, 0}, kLineShapeType);
    CTestSegmentShape* arc = Segment({1, 0}, {2, 0}, kCircleShapeType);
    CTestSegmentShape* curve = Segment({2, 0}, {3, 0}, kCurveShapeType);
    CTestSegmentShape* rectangle = Segment({3, 0}, {4, 0}, kRectShapeType);
    line->SetListPosition(4);
    arc->SetListPosition(0);
    curve->SetListPosition(2);
    rectangle->SetListPosition(1);
    C2DChainShape chain;
    Fill(chain, {line, arc, curve, rectangle});
    chain.SetThicknessMode(C2DShape::kCentredOutlines);

    // The last header value is the member count, 4. Each pair is a list position and then a kind
    // code: the line, arc and curve get their own codes, while the rectangle is written as 0.
    const std::string golden =
        ByteSink().Ints({0, 5, 0, 4}).Ints({4, 1}).Ints({0, 2}).Ints({2, 3}).Ints({1, 0}).Bytes();
    EXPECT_EQ(WriteRecordBytes(chain), golden);

    C2DChainShape read;
    const ReadOutcome outcome = ReadRecordBytes(read, golden);
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.next, kSentinel);
    EXPECT_EQ(read.GetThicknessMode(), C2DShape::kCentredOutlines);
    EXPECT_EQ(
        read.GetReferences(),
        (std::vector<MemberReference>{
            {kLineShapeType, 4}, {kCircleShapeType, 0}, {kCurveShapeType, 2}, {kNoObjectType, 1}}));
    // Reading fills only the references, and the member list stays empty.
    EXPECT_TRUE(read.GetMembers().empty());
}

TEST_F(ChainShapeTest, UnknownKindsReadAsReferencesThatNeverResolve) {
    C2DChainShape read;
    // Codes 4 and -1 are not known kinds and read as kNoObjectType, while 3 reads as a curve.
    const std::string bytes =
        ByteSink().Ints({0, 0, 0, 3}).Ints({7, 4}).Ints({8, -1}).Ints({9, 3}).Bytes();
    ASSERT_EQ(ReadRecordBytes(read, bytes).result, S_OK);
    EXPECT_EQ(read.GetReferences(),
              (std::vector<MemberReference>{
                  {kNoObjectType, 7}, {kNoObjectType, 8}, {kCurveShapeType, 9}}));
}

TEST_F(ChainShapeTest, DamagedRecordsAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A negative count, counts far beyond the data, a count of 3 with only two pairs, and a header
    // cut short must all fail.
    const Case cases[] = {
        {"negative count", ByteSink().Ints({0, 0, 0, -1}).Bytes()},
        {"count of 2^30", ByteSink().Ints({0, 0, 0, 1 << 30}).Ints({1, 1}).Bytes()},
        {"greatest count", ByteSink().Ints({0, 0, 0, 0x7FFFFFFF}).Bytes()},
        {"one pair short", ByteSink().Ints({0, 0, 0, 3}).Ints({1, 1, 2, 1}).Bytes()},
        {"cut inside the header", ByteSink().Ints({0, 0}).Bytes()},
    };
    for (const Case& c : cases) {
        C2DChainShape read;
        // Set beforehand so the test can check that a failed read leaves it unchanged.
        read.SetThicknessMode(C2DShape::kInwardOutline);
        const ReadOutcome outcome = ReadRecordBytes(read, c.bytes);
        EXPECT_EQ(outcome.result, E_FAIL) << c.what;
        EXPECT_TRUE(outcome.readerError) << c.what;
        EXPECT_EQ(read.GetThicknessMode(), C2DShape::kInwardOutline) << c.what;
        EXPECT_TRUE(read.GetReferences().empty()) << c.what;
    }
}

}  // namespace
