#pragma once

#include "foundation/FaceEditorSeam.h"

class CWallObject;

// The wall-face editor dialog on a face of the active design's wall, floor
// or ceiling; the doors, windows and frames of its openings come from the
// library browser. Ok when the face's items were replaced.
FaceEditorAnswer RunFaceEditorDialog(CWallObject& surface, int face);

// Makes the dialog the program's face editor.
void InstallFaceEditorDialog();
