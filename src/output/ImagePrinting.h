#pragma once

#include <string>

#include "foundation/PrintService.h"

class CDibImage;

namespace draw {
class DrawContext;
}

// Where a picture of w x h pixels lands on a page of c x b device pixels:
// left x, top y, width f and height e.
struct ImagePageFit {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ImagePageFit&) const = default;
};

// Landscape paper takes the picture at 80% of its height, other paper at
// its full width; a picture that would then run off the page shrinks, both
// sides alike, until it fits. Centred. Empty for an empty page or picture.
ImagePageFit FitImageToPage(int pageWidth, int pageHeight, int imageWidth, int imageHeight);

// The picture at (x, y) in width x height, as three bands from the top of
// the picture: a picture whose height is not a multiple of 3 loses its
// bottom rows. y moves below the last band. 1.
int PrintImageInBands(draw::DrawContext& dc, const CDibImage& image, int x, int& y, int height,
                      int width);

// One page: the picture as large as the paper allows, centred, with the
// header above it and the footer below it when they are not empty. The
// caller says why when it failed.
PrintOutcome PrintImagePage(const std::string& header, const std::string& footer,
                            const CDibImage& image);
