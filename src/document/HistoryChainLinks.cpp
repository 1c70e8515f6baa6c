/*
 * Takes a plan shape out of its chain, and puts it back, for the undo history.
 * LeaveChainThroughHistory stores a HistoryChainLink in the payload with the chain, the shape's
 * index and the joined-end marks it frees. It also takes ownership of a chain left with no
 * members, after removing that chain from the scene. RejoinChainThroughHistory does nothing unless
 * the payload holds such a link. It returns the chain to the scene, reinserts the shape and
 * restores the marks, then empties the payload.
 */
#include "document/HistoryChainLinks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/NoPoint.h"
#include "objects/2DChainShape.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// kNoPoint marks an unset end, so two unset ends never count as touching.
bool SamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y && !(a.x == kNoPoint.x && a.y == kNoPoint.y);
}

bool TouchesEndOf(POINT point, const C2DShape& shape) {
    return SamePoint(point, shape.GetStartPoint()) || SamePoint(point, shape.GetEndPoint());
}

// Whether a member other than this one still ends at the point.
bool TouchesOtherMember(POINT point, const C2DShape* member, const C2DChainShape& chain) {
    return std::any_of(chain.GetMembers().begin(), chain.GetMembers().end(),
                       [point, member](const C2DShape* other) {
                           return other != member && TouchesEndOf(point, *other);
                       });
}

// The ends of the remaining members that were joined to the leaving shape
// alone are free again; their former marks go into the link.
void FreeEndsJoinedTo(const C2DShape& leaving, C2DChainShape& chain, HistoryChainLink& link) {
    // Example: a member marked kStartJoined and kEndJoined whose start meets only the leaving
    // shape keeps just kEndJoined, and the link records both former marks.
    for (C2DShape* member : chain.GetMembers()) {
        const int32_t marks = member->GetJoinedEnds();
        int32_t kept = marks;
        const std::array<std::pair<int32_t, POINT>, 2> ends = {
            {{C2DShape::kStartJoined, member->GetStartPoint()},
             {C2DShape::kEndJoined, member->GetEndPoint()}}};
        for (const auto& [bit, point] : ends) {
            if ((marks & bit) != 0 && TouchesEndOf(point, leaving) &&
                !TouchesOtherMember(point, member, chain)) {
                kept &= ~bit;
            }
        }
        if (kept != marks) {
            link.joinedEnds.emplace_back(member, marks);
            member->SetJoinedEnds(kept);
        }
    }
}

}  // namespace

void LeaveChainThroughHistory(CDesignScene& scene, CDesignObject& object, HistoryPayload& link) {
    // Nothing is recorded when the shape has no owner chain or that chain is not in the scene's
    // chain list; the payload is then left as it was.
    auto* chain = static_cast<C2DChainShape*>(object.GetOwnerChain());
    if (chain == nullptr) {
        return;
    }
    const std::vector<CDesignObject*>& chains = scene.Objects(kChainShapeType);
    if (std::find(chains.begin(), chains.end(), chain) == chains.end()) {
        return;
    }
    // Only plan shapes have an owner chain.
    auto& shape = static_cast<C2DShape&>(object);
    HistoryChainLink left;
    left.chain = chain;
    // The index lets the rejoin put the shape back where it was in the member order.
    left.position = chain->IndexOf(&shape);
    chain->Remove(&shape);
    shape.SetOwnerChain(nullptr);
    // The shape has already left the member list here; otherwise TouchesOtherMember would find it
    // and no end would be freed.
    FreeEndsJoinedTo(shape, *chain, left);
    // An emptied chain is deselected, taken out of the scene and out of the document's copied
    // objects, then kept alive in the link so undo restores the same object.
    if (chain->GetMembers().empty()) {
        scene.DeselectObject(kChainShapeType, chain);
        scene.RemoveObject(kChainShapeType, chain);
        if (CHousDoc* doc = scene.GetDocument()) {
            doc->ReleaseCopiedObject(chain);
        }
        left.emptiedChain.reset(chain);
    }
    link = std::move(left);
}

void RejoinChainThroughHistory(CDesignScene& scene, CDesignObject& object, HistoryPayload& link) {
    auto* left = std::get_if<HistoryChainLink>(&link);
    if (left == nullptr) {
        return;
    }
    if (left->emptiedChain) {
        // The link hands ownership of the chain back to the scene.
        scene.AddObjectIfAbsent(kChainShapeType, left->emptiedChain.release());
    }
    // The chain is the same object whether or not it was emptied, so inserting at the recorded
    // index restores the member order.
    left->chain->InsertAt(left->position, &static_cast<C2DShape&>(object));
    for (const auto& [member, marks] : left->joinedEnds) {
        member->SetJoinedEnds(marks);
    }
    // The payload is emptied so the link cannot be applied twice.
    link = std::monostate{};
}
