/*
 * Keeps plan shapes in chains as they are joined end to end. JoinShapes puts two shapes into one
 * chain, by making a new chain, extending the chain one of them is in, or merging their two chains
 * so that the joined members end up side by side. MarkJoinedEnds then sets the end bits where the
 * shapes touch. A chain merged into another leaves the scene's chain list before it is deleted.
 */
#include "plan2d/ShapeJoining.h"

#include <memory>

#include "document/DesignScene.h"
#include "foundation/NoPoint.h"
#include "objects/2DChainShape.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// Null both when the shape has no owner chain and when its owner is not a chain shape.
C2DChainShape* ChainOf(const C2DShape& shape) {
    return dynamic_cast<C2DChainShape*>(shape.GetOwnerChain());
}

// An empty chain has no first member, so this is false for it.
bool IsFirstMember(const C2DChainShape& chain, const C2DShape& shape) {
    return !chain.GetMembers().empty() && chain.GetMembers().front() == &shape;
}

bool Same(POINT p, POINT q) {
    return p.x == q.x && p.y == q.y;
}

bool IsNoPoint(POINT p) {
    return Same(p, kNoPoint);
}

}  // namespace

void CShapeJoining::JoinShapes(C2DShape& a, C2DShape& b) {
    C2DChainShape* chainA = ChainOf(a);
    C2DChainShape* chainB = ChainOf(b);
    if (chainA == nullptr && chainB == nullptr) {
        // The new chain holds b, then a. The scene's list takes ownership through release.
        auto chain = std::make_unique<C2DChainShape>();
        chain->AddLast(&b);
        chain->AddLast(&a);
        m_scene.AddObjectIfAbsent(kChainShapeType, chain.release());
    } else if (chainA == nullptr || chainB == nullptr) {
        C2DChainShape& chain = chainA != nullptr ? *chainA : *chainB;
        C2DShape& chained = chainA != nullptr ? a : b;
        C2DShape& other = chainA != nullptr ? b : a;
        // A shape first in its chain is joined at the front. In any other place, the middle
        // included, the other shape is added at the back.
        if (IsFirstMember(chain, chained)) {
            chain.AddFirst(&other);
        } else {
            chain.AddLast(&other);
        }
    } else if (chainA != chainB) {
        const bool aFirst = IsFirstMember(*chainA, a);
        const bool bFirst = IsFirstMember(*chainB, b);
        // Each case lines up the chains so that a and b meet. With both first, a's chain is
        // reversed so a is last, and b's chain then follows it, giving ..., a, b, ....
        if (aFirst && bFirst) {
            chainA->Reverse();
            MergeInto(*chainA, *chainB);
        } else if (aFirst) {
            MergeInto(*chainB, *chainA);
        } else if (bFirst) {
            MergeInto(*chainA, *chainB);
        } else {
            chainA->Reverse();
            MergeInto(*chainB, *chainA);
        }
    }
    MarkJoinedEnds(a, b);
}

void CShapeJoining::MergeInto(C2DChainShape& into, C2DChainShape& from) {
    into.AppendChain(from);
    // Out of the list first, so that leaving the selection leaves the
    // members' marks, now the other chain's, alone.
    m_scene.RemoveObject(kChainShapeType, &from);
    m_scene.DeselectObject(kChainShapeType, &from);
    delete &from;
}

void CShapeJoining::MarkJoinedEnds(C2DShape& a, C2DShape& b) {
    const POINT aStart = a.GetStartPoint();
    const POINT aEnd = a.GetEndPoint();
    const POINT bStart = b.GetStartPoint();
    const POINT bEnd = b.GetEndPoint();
    // If any end is missing, nothing is marked.
    if (IsNoPoint(aStart) || IsNoPoint(aEnd) || IsNoPoint(bStart) || IsNoPoint(bEnd)) {
        return;
    }
    const auto mark = [](C2DShape& shape, int32_t bit) {
        shape.SetJoinedEnds(shape.GetJoinedEnds() | bit);
    };
    // The four tests are independent, so one shape can get both bits. For a from (0,0) to (10,0)
    // and b from (10,0) to (10,5), only bStart matches aEnd, which marks a's end and b's start.
    if (Same(bStart, aStart)) {
        mark(a, C2DShape::kStartJoined);
        mark(b, C2DShape::kStartJoined);
    }
    if (Same(bEnd, aStart)) {
        mark(a, C2DShape::kStartJoined);
        mark(b, C2DShape::kEndJoined);
    }
    if (Same(bStart, aEnd)) {
        mark(a, C2DShape::kEndJoined);
        mark(b, C2DShape::kStartJoined);
    }
    if (Same(bEnd, aEnd)) {
        mark(a, C2DShape::kEndJoined);
        mark(b, C2DShape::kEndJoined);
    }
    // Setting the chain's own state again passes it on to its members.
    if (C2DShape* chain = a.GetOwnerChain()) {
        chain->SetOnAllFloors(chain->IsOnAllFloors());
    }
}
