#pragma once

#include <memory>
#include <vector>

#include "objects/2DShape.h"
#include "objects/MemberReference.h"

// Plan lines, arcs and curves joined end to end into one open or closed
// outline. The chain only refers to its members: they stay in the scene's
// lists of their own types, which own and draw them.
class C2DChainShape : public C2DShape {
public:
    C2DChainShape();

    void SetSelected(int selected) override;
    // Whether any member is selected: the chain's own flag follows its
    // members.
    int IsSelected() const override;
    void SetColor(draw::COLORREF color) override;
    void SetLevelHeight(double height) override;
    // Only the members are set; the chain's own flag stays.
    void SetOnAllFloors(int flag) override;
    int IsOnAllFloors() const override;
    // Both ends of the first and of the last member are joined.
    int IsClosed() const override;
    void MoveBy(float dx, float dy) override;
    void MoveFromSavedPosition(float dx, float dy) override;
    void SavePosition() override;
    // A chain of clones of the members, which the clone owns until the
    // caller places them in the scene (TakeClonedMembers).
    std::unique_ptr<CDesignObject> Clone() const override;
    CIntBoundingBox2D GetBoundingBox() const override;
    // Chains are picked by rectangles only: a point never hits one.
    int HitTestRect(const CRect2D& planRect) const override;
    // The members' outlines joined at their nearest ends into one polyline,
    // each shared point once; a closed chain's first point is not repeated.
    void AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const override;

    // Members are written as references (see MemberReference); reading
    // keeps the references for the scene reader to resolve.
    HRESULT Write(CBinaryWriter& writer) const override;
    HRESULT Read(CBinaryReader& reader) override;

    // Both make the chain the shape's owner chain.
    void AddFirst(C2DShape* shape);
    void AddLast(C2DShape* shape);
    // AddLast for every member of the other chain, which keeps its own list.
    void AppendChain(const C2DChainShape& other);
    void Reverse();
    // Drops every entry of the shape; the shape is neither deleted nor told.
    void Remove(const C2DShape* shape);
    // The shape's place among the members; -1 when it is none of them.
    int IndexOf(const C2DShape* shape) const;
    // Makes the chain the shape's owner chain, the shape the member at the
    // place (kept within the ends).
    void InsertAt(int position, C2DShape* shape);

    const std::vector<C2DShape*>& GetMembers() const { return m_members; }
    const std::vector<MemberReference>& GetReferences() const { return m_references; }

    // The member clones a Clone made, handed to the caller, who puts them
    // in the scene's lists; they stay members.
    std::vector<std::unique_ptr<CDesignObject>> TakeClonedMembers();

    // The kind a chain record stores for a member type, and back.
    static int32_t KindOfType(int type);
    static int TypeOfKind(int32_t kind);

private:
    // The base fields only: a copy starts without members.
    C2DChainShape(const C2DChainShape& other);

    std::vector<C2DShape*> m_members;
    std::vector<MemberReference> m_references;
    std::vector<std::unique_ptr<CDesignObject>> m_clonedMembers;
};
