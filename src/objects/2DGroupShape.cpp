/*
 * Binds existing scene objects into a group that holds plain pointers to them, without owning
 * them, and sets itself as each member's parent. Selecting, moving, geometry restore, bounds and
 * rectangle hits are passed on to every member. Clone builds a new group of member clones, which
 * it owns in m_clonedMembers until the caller takes them. Write stores (index, type) pairs, each
 * group pair followed by that group's own record. Read takes all nested pairs into one flat list
 * of references.
 */
#include "objects/2DGroupShape.h"

#include <algorithm>
#include <utility>

#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "objects/DocumentServices.h"
#include "objects/MemberBoxUnion.h"
#include "objects/ObjectRecordFields.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// An (index, type) pair of the record.
constexpr int64_t kMemberSize = 8;

// Whether the pairs still to read fit in what is left of the file; a stream
// that cannot tell stops at its first short read instead.
bool PairsFit(const CBinaryReader& reader, int64_t pairs) {
    const int64_t left = reader.BytesLeft();
    // A negative BytesLeft means the length is unknown, so any count passes. Example: 2 pairs need
    // 16 bytes; with 10 bytes left they do not fit.
    return left < 0 || pairs * kMemberSize <= left;
}

}  // namespace

C2DGroupShape::C2DGroupShape() {
    m_type = kGroupShapeType;
}

// Only the base part is copied; Clone fills in the members.
C2DGroupShape::C2DGroupShape(const C2DGroupShape& other) : C2DShape(other) {}

void C2DGroupShape::SetSelected(int selected) {
    IDocumentServices& document = GetDocumentServices();
    for (CDesignObject* member : m_members) {
        member->SetSelected(selected);
        // The member keeps the flag but leaves its type's scene selection, so the group alone
        // counts as selected.
        document.DeselectInScene(member->GetType(), member);
    }
    m_selected = selected;
}

void C2DGroupShape::RestoreGeometry(const ShapeGeometryRecord& record) {
    for (CDesignObject* member : m_members) {
        member->RestoreGeometry(record);
    }
}

void C2DGroupShape::MoveBy(float dx, float dy) {
    // A zero move returns before visiting any member.
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    for (CDesignObject* member : m_members) {
        member->MoveBy(dx, dy);
    }
}

std::unique_ptr<CDesignObject> C2DGroupShape::Clone() const {
    std::unique_ptr<C2DGroupShape> group(new C2DGroupShape(*this));
    for (const CDesignObject* member : m_members) {
        std::unique_ptr<CDesignObject> copy = member->Clone();
        // A member whose clone comes back null is left out of the new group.
        if (!copy) {
            continue;
        }
        copy->SetParent(group.get());
        // The raw pointer is taken before the move, which empties copy; the group then owns the
        // clone.
        group->m_members.push_back(copy.get());
        group->m_clonedMembers.push_back(std::move(copy));
    }
    return group;
}

CIntBoundingBox2D C2DGroupShape::GetBoundingBox() const {
    return UnionOfMemberBoxes(m_members);
}

int C2DGroupShape::HitTestRect(const CRect2D& planRect) const {
    // The group counts as hit as soon as any one member is hit.
    return std::any_of(m_members.begin(), m_members.end(),
                       [&planRect](const CDesignObject* member) {
                           return member->HitTestRect(planRect) != 0;
                       })
               ? 1
               : 0;
}

HRESULT C2DGroupShape::Write(CBinaryWriter& writer) const {
    writer.WriteInt(static_cast<int32_t>(m_members.size()));
    for (const CDesignObject* member : m_members) {
        // Each member is written as its list position, then its type.
        writer.WriteInt(member->GetListPosition());
        writer.WriteInt(member->GetType());
        if (member->GetType() == kGroupShapeType) {
            // A nested group's record starts with its own count, which Read adds to the pairs
            // still to read.
            member->Write(writer);
        }
    }
    return writer.HasError() ? E_FAIL : S_OK;
}

HRESULT C2DGroupShape::Read(CBinaryReader& reader) {
    int32_t count = 0;
    // ReadCount checks the count against kMemberSize bytes per pair.
    if (!ReadCount(reader, kMemberSize, &count)) {
        return E_FAIL;
    }
    // A nested group's count adds its pairs to those still to read; the
    // total never exceeds what the file holds, so no count can make the
    // loop outrun the file.
    int64_t pairsLeft = count;
    // Example: a count of 2 whose first pair is a group with 3 nested pairs leaves 1 + 3 = 4 still
    // to read, so 5 pairs are read in all.
    std::vector<MemberReference> references;
    while (pairsLeft > 0) {
        --pairsLeft;
        const int32_t index = reader.ReadInt();
        const int32_t type = reader.ReadInt();
        if (reader.HasError()) {
            return E_FAIL;
        }
        if (type != kGroupShapeType) {
            references.push_back({type, index});
            continue;
        }
        const int32_t nested = reader.ReadInt();
        // A failed read, a negative count or nested pairs that do not fit mark the reader damaged.
        if (reader.HasError() || nested < 0 || !PairsFit(reader, pairsLeft + nested)) {
            reader.MarkDamaged();
            return E_FAIL;
        }
        pairsLeft += nested;
    }
    // References are replaced only after every pair has been read.
    m_references = std::move(references);
    return S_OK;
}

void C2DGroupShape::Add(CDesignObject* member) {
    member->SetParent(this);
    m_members.push_back(member);
}

// The members are still listed after release; only their parent link is cleared.
std::vector<CDesignObject*> C2DGroupShape::ReleaseMembers() {
    for (CDesignObject* member : m_members) {
        member->SetParent(nullptr);
    }
    return MemberGroups();
}

std::vector<CDesignObject*> C2DGroupShape::RelinkMembers() {
    for (CDesignObject* member : m_members) {
        member->SetParent(this);
    }
    return MemberGroups();
}

std::vector<CDesignObject*> C2DGroupShape::MemberGroups() const {
    std::vector<CDesignObject*> groups;
    // Only the members whose type is a group are returned, in member order.
    std::copy_if(m_members.begin(), m_members.end(), std::back_inserter(groups),
                 [](const CDesignObject* member) { return member->GetType() == kGroupShapeType; });
    return groups;
}

std::vector<std::unique_ptr<CDesignObject>> C2DGroupShape::TakeClonedMembers() {
    // The group is left with an empty list, so a second call returns nothing.
    return std::exchange(m_clonedMembers, {});
}
