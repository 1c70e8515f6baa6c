#pragma once

class C2DChainShape;
class C2DShape;
class CDesignScene;

// Joins plan shapes end to end into chains. A chain only refers to its
// members; the scene's chain list owns it, and a chain that gives its
// members to another leaves the list and is deleted.
class CShapeJoining {
public:
    explicit CShapeJoining(CDesignScene& scene) : m_scene(scene) {}

    // Puts a and b (b usually the new shape) into one chain, then marks the
    // ends where they touch. Shapes already in the same chain close a loop:
    // only their ends are marked.
    void JoinShapes(C2DShape& a, C2DShape& b);

    // Sets the joined-end bits where an end of b lies on an end of a (as
    // integer points; nothing for shapes without ends), and lets the chain
    // that holds them pass its all-floors state to every member.
    static void MarkJoinedEnds(C2DShape& a, C2DShape& b);

private:
    // The members of `from` go to the back of `into`; `from` is deleted.
    void MergeInto(C2DChainShape& into, C2DChainShape& from);

    CDesignScene& m_scene;
};
