#pragma once

class C2DGroupShape;
class CDesignScene;
class CHousDoc;

// Binds every selected object without a parent (furniture, lights and
// photos aside) into a new group, which becomes the selection, with an add
// record; selected groups join as members and leave the group list. Null,
// changing nothing, when no selected object can join.
C2DGroupShape* GroupSelection(CHousDoc& doc, CDesignScene& scene);

// Releases the members of the last selected group, member groups standing
// on their own again, with a delete record of the group. False when no
// group is selected.
bool UngroupSelection(CHousDoc& doc, CDesignScene& scene);
