/*
 * Checks that a C2DShapeSet speaks and acts for the segment shapes added to it. Queries such as
 * level height, geometry and selection read the first member. Colour and selection setters reach
 * the members, and the bounding box spans every member. Hits and snaps come from the first member
 * that answers. An empty set answers with zeros, nulls and E_NOTIMPL. The fixture owns the
 * segments and passes the set only raw pointers, so the shapes outlive any set that refers to
 * them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "ContainerShapeFixtures.h"
#include "SurfaceRecordBytes.h"
#include "objects/2DShapeSet.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/RecordingDrawContext.h"

namespace {

class ShapeSetTest : public ::testing::Test {
protected:
    // Keeps ownership of a new line-type segment from a to b in m_shapes and returns a raw pointer
    // that stays valid for the whole test.
    CTestSegmentShape* Segment(CVector2D a, CVector2D b) {
        m_shapes.push_back(std::make_unique<CTestSegmentShape>(kLineShapeType, a, b));
        return m_shapes.back().get();
    }

    CContainerTestDocument m_document;
    // Each shape lives on the heap, so growing the vector never moves a shape that an earlier
    // returned pointer refers to.
    std::vector<std::unique_ptr<CTestSegmentShape>> m_shapes;
};

TEST_F(ShapeSetTest, MembersCarryTheirFlagAfterTheSetLetsThemGo) {
    CTestSegmentShape* a = Segment({0, 0}, {1, 0});
    C2DShapeSet set;
    // A set carries no object type of its own.
    EXPECT_EQ(set.GetType(), kNoObjectType);
    set.Add(a);
    EXPECT_EQ(a->IsInShapeSet(), 1);
    set.RemoveAll();
    EXPECT_TRUE(set.GetMembers().empty());
    // RemoveAll empties only the member list; the flag that Add set on the shape stays at 1.
    EXPECT_EQ(a->IsInShapeSet(), 1);
}

TEST_F(ShapeSetTest, AnEmptySetAnswersNothing) {
    C2DShapeSet set;
    set.SetSelected(1);
    // With no member to pass it on to, selecting the set leaves it reading as unselected.
    EXPECT_EQ(set.IsSelected(), 0);
    EXPECT_EQ(set.GetLevelHeight(), 0.0);
    EXPECT_EQ(set.CopyGeometry(), nullptr);
    EXPECT_EQ(set.GetBoundingBox(), CIntBoundingBox2D{});
    set.RestoreGeometry(ShapeGeometryRecord{});
    EXPECT_EQ(set.Clone(), nullptr);
    // tmpfile gives the writer and reader a real stream; the inner scope ends both before the file
    // is closed.
    FILE* file = std::tmpfile();
    {
        CBinaryWriter writer(file);
        CBinaryReader reader(file);
        EXPECT_EQ(set.Write(writer), E_NOTIMPL);
        EXPECT_EQ(set.Read(reader), E_NOTIMPL);
    }
    std::fclose(file);
}

TEST_F(ShapeSetTest, TheFirstMemberSpeaksForTheSet) {
    CTestSegmentShape* first = Segment({10, 20}, {30, 40});
    CTestSegmentShape* second = Segment({50, 60}, {70, 80});
    first->SetLevelHeight(300.0);
    second->SetLevelHeight(0.0);
    C2DShapeSet set;
    set.Add(first);
    set.Add(second);

    // 300 is the first member's height; the second member's 0 plays no part.
    EXPECT_EQ(set.GetLevelHeight(), 300.0);
    EXPECT_EQ(set.CopyGeometry()->values, first->CopyGeometry()->values);
    second->SetSelected(1);
    // Only the second member is selected, and the set reads the first, so the set still answers 0.
    EXPECT_EQ(set.IsSelected(), 0);
    set.SetSelected(1);
    EXPECT_EQ(first->IsSelected(), 1);
    EXPECT_EQ(set.IsSelected(), 1);

    set.SetColor(draw::Rgb(0, 128, 0));
    EXPECT_EQ(second->GetColor(), draw::Rgb(0, 128, 0));
    // The box runs from the first segment's (10, 20) to the second's (70, 80).
    EXPECT_EQ(set.GetBoundingBox(), (CIntBoundingBox2D{0, 10, 20, 70, 80}));
}

TEST_F(ShapeSetTest, SnapsAndHitsComeFromTheFirstMemberThatHasOne) {
    C2DShapeSet set;
    set.Add(Segment({0, 0}, {10, 0}));
    set.Add(Segment({100, 100}, {110, 100}));

    POINT near{108, 101};
    // (108, 101) lies within 3 of the second segment's end (110, 100), so the point is moved onto
    // that vertex in place.
    EXPECT_EQ(set.HitVertex(near, 3), 1);
    EXPECT_EQ(near.x, 110);
    EXPECT_EQ(near.y, 100);
    POINT far{50, 50};
    // Nothing lies within 3 of (50, 50), so the point is left unchanged.
    EXPECT_EQ(set.HitVertex(far, 3), 0);
    EXPECT_EQ(far.x, 50);
    // near is now (110, 100); the second segment's midpoint (105, 100) is 5 away, beyond the
    // tolerance of 3.
    EXPECT_EQ(set.HitMidPoint(near, 3), 0);

    // (1, 1) lies within 3 of the first segment, which runs along y 0.
    EXPECT_EQ(set.HitTestPoint(POINT{1, 1}, 3), 1);
    EXPECT_EQ(set.HitTestPoint(POINT{50, 50}, 3), 0);
    EXPECT_EQ(set.HitTestRect(CRect2D(95, -95, 105, -105)), 1);
    EXPECT_EQ(set.HitTestRect(CRect2D(45, -45, 55, -55)), 0);
}

TEST_F(ShapeSetTest, RestoringMovesEveryMemberByTheFirstMembersOffset) {
    CTestSegmentShape* first = Segment({10, 20}, {30, 40});
    CTestSegmentShape* second = Segment({50, 60}, {70, 80});
    C2DShapeSet set;
    set.Add(first);
    set.Add(second);
    // The snapshot holds the first member's geometry.
    const std::unique_ptr<ShapeGeometryRecord> before = set.CopyGeometry();

    set.MoveBy(-7.0f, 5.0f);
    // Restoring moves every member by the first member's offset from the snapshot, which undoes
    // the (-7, 5) move on both members.
    set.RestoreGeometry(*before);
    EXPECT_EQ(first->A(), CVector2D(10, 20));
    EXPECT_EQ(second->B(), CVector2D(70, 80));
}

TEST_F(ShapeSetTest, DrawsItsMembersOrOnlyTheSelectedOnes) {
    CTestSegmentShape* a = Segment({0, 0}, {10, 0});
    CTestSegmentShape* b = Segment({0, 5}, {10, 5});
    C2DShapeSet set;
    set.Add(a);
    set.Add(b);
    b->SetSelected(1);

    draw::RecordingDrawContext dc;
    set.Draw(dc, draw::R2_COPYPEN);
    // Draw puts nothing on the context for a set; only DrawMembers draws.
    EXPECT_TRUE(dc.Records().empty());
    // With 0 as the last argument every member is drawn, each with the given raster operation.
    set.DrawMembers(dc, draw::R2_XORPEN, 0);
    ASSERT_EQ(dc.Records().size(), 2u);
    EXPECT_EQ(dc.Records()[1].state.rop2, draw::R2_XORPEN);

    dc.ClearRecords();
    // With 1 only selected members are drawn: b alone, whose second point lies at y 5.
    set.DrawMembers(dc, draw::R2_COPYPEN, 1);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].points[1].y, 5);
}

}  // namespace
