#pragma once

// What the 3D image output asks before it renders: given the 3D view's
// client size, the tiles per side, the anti-alias passes and the size of
// the picture. Answered through the dialog seam.
struct ImageOutputSizeRequest {
    int viewWidth = 0;
    int viewHeight = 0;

    int tiles = 1;
    int passes = 0;
    int width = 0;
    int height = 0;
};
