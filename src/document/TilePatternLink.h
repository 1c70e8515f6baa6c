#pragma once

// The tile pattern editor as the 3D view reaches it: the shell finds the
// open editor, the document hands it to the view. A texture dragged out of
// the library, or copied off a face, and let go over the editor while the
// 3D view holds the pointer lands in the editor, not on a surface behind it.
class ITilePatternLink {
public:
    virtual ~ITilePatternLink() = default;

    // Whether a shown editor lies under the screen point.
    virtual bool IsEditorAt(int screenX, int screenY) const = 0;
    // The button let go at the screen point over the editor, handed on as
    // the library browsers hand their drops: a dragged texture becomes a
    // tile there.
    virtual void RelayLeftUp(int screenX, int screenY) = 0;
};

// What the 3D view does with a left-button release.
enum class ViewLeftUp {
    RelayToTileEditor,  // the editor takes it; nothing lands in the scene
    DropTexture,        // the pending texture goes onto the surface under the mouse
    PlaceEntry,         // the dragged furniture or photo is placed
    OwnRelease,         // the view's own selection and copy modes
};

// A library drag, or a face texture being copied in the view, let go over
// the editor goes to the editor. Any other release stays with the view
// wherever the pointer is, as one that ends the view's own selection drag.
ViewLeftUp DecideViewLeftUp(bool textureDragPending, bool placementPending, bool textureCopyPending,
                            bool overTileEditor);
