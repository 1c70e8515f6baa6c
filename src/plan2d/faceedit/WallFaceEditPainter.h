#pragma once

#include "platform/draw/DrawContext.h"

class CWallFaceEditModel;

// The wall-face editor's drawing area as the model holds it: the face
// border or the cap's outline, the division lines, the items, the polygon
// being drawn and the rubber band. area is the drawing rectangle in the
// context's pixels, the one the model maps mouse points in.
void PaintWallFace(draw::DrawContext& dc, const CWallFaceEditModel& model, const draw::Rect& area);
