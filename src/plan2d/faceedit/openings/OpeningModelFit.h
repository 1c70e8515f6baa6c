#pragma once

#include <cstdint>

#include "foundation/Vector2D.h"
#include "objects/ObjectSnapshot.h"

class C3DObject;
class CWallObject;
struct WallFaceItem;

// Turns the model to the surface's face (half round for models that look
// out of the twin's side), sizes its width and height to the
// item's rectangle (its depth stays the mesh's own) and stands its centre on
// the rectangle's centre on the face; its plan icon follows, sized by the
// model's real width and depth. The item is the face editor's, measured on
// the face as drawn.
void FitModelToOpening(const CWallObject& surface, int face, const WallFaceItem& item,
                       C3DObject& model);

// Where a model stood and how large it was, with its plan icon, so that an
// edit given up can put it back exactly.
class COpeningModelPlacement {
public:
    explicit COpeningModelPlacement(const C3DObject& model);

    void Restore(C3DObject& model) const;

private:
    CObjectSnapshot m_transform;
    bool m_hasIcon = false;
    int32_t m_iconWidth = 0;
    int32_t m_iconHeight = 0;
    double m_iconAngle = 0.0;
    CVector2D m_iconPosition;
};
