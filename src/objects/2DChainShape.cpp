/*
 * Implements a chain: a 2D shape made of member shapes kept in order as raw pointers. Setters of
 * selection, colour, level height and floors are passed to every member, and queries of selection,
 * floors and hits are true when any member's is. Moving and saving position are passed on as well.
 * Write stores each member as its list position and a kind code. Read only keeps those (type,
 * index) pairs in m_references, and attaches no members.
 */
#include "objects/2DChainShape.h"

#include <algorithm>
#include <utility>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/PolylineJoin.h"
#include "objects/MemberBoxUnion.h"
#include "objects/ObjectRecordFields.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// An (index, kind) pair of the record.
constexpr int64_t kMemberSize = 8;

}  // namespace

C2DChainShape::C2DChainShape() {
    m_type = kChainShapeType;
}

// Copies only the base shape: members are added by Clone, not here.
C2DChainShape::C2DChainShape(const C2DChainShape& other) : C2DShape(other) {}

void C2DChainShape::SetSelected(int selected) {
    for (C2DShape* member : m_members) {
        member->SetSelected(selected);
    }
    // The chain's own flag is set too, but IsSelected reads only the members.
    m_selected = selected;
}

// An empty chain reports 0.
int C2DChainShape::IsSelected() const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [](const C2DShape* member) { return member->IsSelected() != 0; })
               ? 1
               : 0;
}

void C2DChainShape::SetColor(draw::COLORREF color) {
    for (C2DShape* member : m_members) {
        member->SetColor(color);
    }
    m_color = color;
}

void C2DChainShape::SetLevelHeight(double height) {
    for (C2DShape* member : m_members) {
        member->SetLevelHeight(height);
    }
    m_levelHeight = height;
}

// Unlike the other setters, no flag of the chain itself is stored.
void C2DChainShape::SetOnAllFloors(int flag) {
    for (C2DShape* member : m_members) {
        member->SetOnAllFloors(flag);
    }
}

int C2DChainShape::IsOnAllFloors() const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [](const C2DShape* member) { return member->IsOnAllFloors() != 0; })
               ? 1
               : 0;
}

// Closed needs at least one member, with the first and the last joined at both ends. A single
// member must have both ends joined.
int C2DChainShape::IsClosed() const {
    constexpr int32_t kBothEnds = kEndJoined | kStartJoined;
    return !m_members.empty() && m_members.front()->GetJoinedEnds() == kBothEnds &&
                   m_members.back()->GetJoinedEnds() == kBothEnds
               ? 1
               : 0;
}

void C2DChainShape::MoveBy(float dx, float dy) {
    // A zero move returns at once without touching any member.
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    for (C2DShape* member : m_members) {
        member->MoveBy(dx, dy);
    }
}

void C2DChainShape::MoveFromSavedPosition(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    for (C2DShape* member : m_members) {
        member->MoveFromSavedPosition(dx, dy);
    }
}

void C2DChainShape::SavePosition() {
    for (C2DShape* member : m_members) {
        member->SavePosition();
    }
}

// Each member is cloned and added at the end. A clone that is not a C2DShape is destroyed at the
// end of its loop pass and left out. The chain owns the clones through m_clonedMembers until
// TakeClonedMembers hands them out.
std::unique_ptr<CDesignObject> C2DChainShape::Clone() const {
    std::unique_ptr<C2DChainShape> chain(new C2DChainShape(*this));
    for (const C2DShape* member : m_members) {
        std::unique_ptr<CDesignObject> copy = member->Clone();
        auto* shape = dynamic_cast<C2DShape*>(copy.get());
        if (shape == nullptr) {
            continue;
        }
        chain->AddLast(shape);
        chain->m_clonedMembers.push_back(std::move(copy));
    }
    return chain;
}

CIntBoundingBox2D C2DChainShape::GetBoundingBox() const {
    return UnionOfMemberBoxes(m_members);
}

int C2DChainShape::HitTestRect(const CRect2D& planRect) const {
    return std::any_of(
               m_members.begin(), m_members.end(),
               [&planRect](const C2DShape* member) { return member->HitTestRect(planRect) != 0; })
               ? 1
               : 0;
}

// Each member's outline is joined to the points so far at their nearest ends. Then consecutive
// equal points are merged across the whole vector, including points that were there before the
// call. A last point equal to the first is dropped. For example, A, B, B, C, A becomes A, B, C.
void C2DChainShape::AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const {
    for (const C2DShape* member : m_members) {
        std::vector<CVector2D> piece;
        member->AppendOutlinePoints(piece, precision);
        JoinPolylineAtNearestEnds(points, piece);
    }
    if (points.empty()) {
        return;
    }
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() > 1 && points.front() == points.back()) {
        points.pop_back();
    }
}

HRESULT C2DChainShape::Write(CBinaryWriter& writer) const {
    // Layout: 0, the thickness mode, 0, the member count, then one (list position, kind) pair per
    // member.
    writer.WriteInt(0);
    writer.WriteInt(m_thicknessMode);
    writer.WriteInt(0);
    writer.WriteInt(static_cast<int32_t>(m_members.size()));
    for (const C2DShape* member : m_members) {
        writer.WriteInt(member->GetListPosition());
        // Member types other than line, circle and curve are written as kind 0.
        writer.WriteInt(KindOfType(member->GetType()));
    }
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DChainShape::Read(CBinaryReader& reader) {
    reader.ReadInt();
    const int32_t thicknessMode = reader.ReadInt();
    reader.ReadInt();
    int32_t count = 0;
    // A bad count fails before anything is read into the chain.
    if (!ReadCount(reader, kMemberSize, &count)) {
        return E_FAIL;
    }
    std::vector<MemberReference> references;
    references.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = reader.ReadInt();
        const int32_t kind = reader.ReadInt();
        // Kinds other than 1, 2 and 3 come back as kNoObjectType.
        references.push_back({TypeOfKind(kind), index});
    }
    if (reader.HasError()) {
        return E_FAIL;
    }
    // Assigned only after every read succeeded, so a failed read leaves the chain as it was.
    m_thicknessMode = thicknessMode;
    m_references = std::move(references);
    return S_OK;
}

void C2DChainShape::AddFirst(C2DShape* shape) {
    // Every way of adding a member, here and in AddLast and InsertAt, first records this chain as
    // the member's owner.
    shape->SetOwnerChain(this);
    m_members.insert(m_members.begin(), shape);
}

void C2DChainShape::AddLast(C2DShape* shape) {
    shape->SetOwnerChain(this);
    m_members.push_back(shape);
}

void C2DChainShape::AppendChain(const C2DChainShape& other) {
    // A copy, so that a chain appended to itself doubles once.
    const std::vector<C2DShape*> members = other.m_members;
    for (C2DShape* member : members) {
        AddLast(member);
    }
}

void C2DChainShape::Reverse() {
    // Only the order of the members changes; each member's own direction is kept.
    std::reverse(m_members.begin(), m_members.end());
}

void C2DChainShape::Remove(const C2DShape* shape) {
    // Removes every occurrence of the pointer. The member's owner chain is not cleared.
    std::erase(m_members, shape);
}

int C2DChainShape::IndexOf(const C2DShape* shape) const {
    const auto found = std::find(m_members.begin(), m_members.end(), shape);
    // -1 when the shape is not a member.
    return found != m_members.end() ? static_cast<int>(found - m_members.begin()) : -1;
}

void C2DChainShape::InsertAt(int position, C2DShape* shape) {
    shape->SetOwnerChain(this);
    // Out-of-range positions are clamped: -3 inserts first, and 99 with four members inserts last
    // (at 4).
    const int at = std::clamp(position, 0, static_cast<int>(m_members.size()));
    m_members.insert(m_members.begin() + at, shape);
}

std::vector<std::unique_ptr<CDesignObject>> C2DChainShape::TakeClonedMembers() {
    // Leaves the chain with no owned clones; the members stay in the chain as raw pointers.
    return std::exchange(m_clonedMembers, {});
}

// The codes used in the record; TypeOfKind is the inverse for the three known kinds.
int32_t C2DChainShape::KindOfType(int type) {
    switch (type) {
        case kLineShapeType:
            return 1;
        case kCircleShapeType:
            return 2;
        case kCurveShapeType:
            return 3;
        default:
            return 0;
    }
}

int C2DChainShape::TypeOfKind(int32_t kind) {
    switch (kind) {
        case 1:
            return kLineShapeType;
        case 2:
            return kCircleShapeType;
        case 3:
            return kCurveShapeType;
        default:
            return kNoObjectType;
    }
}
