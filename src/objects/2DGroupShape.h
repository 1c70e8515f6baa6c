#pragma once

#include <memory>
#include <vector>

#include "objects/2DShape.h"
#include "objects/MemberReference.h"

// Objects the group command bound together: selecting, moving and
// hit-testing the group acts on its members, each of which points back to
// the group as its parent. A member may be a group of its own. The group
// only refers to its members: they stay in the scene's lists of their types.
class C2DGroupShape : public C2DShape {
public:
    C2DGroupShape();

    // The group, not its members, is the selected object: every member takes
    // the flag but leaves the scene's selection of its type.
    void SetSelected(int selected) override;
    // The same record for every member.
    void RestoreGeometry(const ShapeGeometryRecord& record) override;
    void MoveBy(float dx, float dy) override;
    // A group of clones of the members, each with the new group as parent,
    // owned by the clone until the caller places them in the scene
    // (TakeClonedMembers).
    std::unique_ptr<CDesignObject> Clone() const override;
    CIntBoundingBox2D GetBoundingBox() const override;
    // Groups are picked by rectangles only: a point never hits one.
    int HitTestRect(const CRect2D& planRect) const override;

    // A member group is written with its own record following its
    // reference; reading takes the nested members in as members of this
    // group, so nested groups read back as one flat group.
    HRESULT Write(CBinaryWriter& writer) const override;
    HRESULT Read(CBinaryReader& reader) override;

    // Makes the group the member's parent.
    void Add(CDesignObject* member);

    // For the history, which keeps a group out of the scene in its record
    // and brings it back: the group keeps its member list throughout.
    // Taken out, the members lose their parent, and the member groups it
    // returns stand in the scene's group list on their own again.
    std::vector<CDesignObject*> ReleaseMembers();
    // Put back, the members take the group as parent again, and the member
    // groups it returns leave the scene's group list and its selection.
    std::vector<CDesignObject*> RelinkMembers();

    const std::vector<CDesignObject*>& GetMembers() const { return m_members; }
    const std::vector<MemberReference>& GetReferences() const { return m_references; }

    // The member clones a Clone made, handed to the caller, who puts them
    // in the scene's lists; they stay members. A member group's clone still
    // owns its own member clones.
    std::vector<std::unique_ptr<CDesignObject>> TakeClonedMembers();

private:
    // The base fields only: a copy starts without members.
    C2DGroupShape(const C2DGroupShape& other);

    std::vector<CDesignObject*> MemberGroups() const;

    std::vector<CDesignObject*> m_members;
    std::vector<MemberReference> m_references;
    std::vector<std::unique_ptr<CDesignObject>> m_clonedMembers;
};
