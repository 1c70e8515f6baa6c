#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

namespace test_support {

// Pixels of a model viewer's picture that are not its background, the
// engine's clear colour.
inline int CountModelPixels(const wxBitmap& frame) {
    if (!frame.IsOk()) {
        return 0;
    }
    const wxImage image = frame.ConvertToImage();
    const unsigned char* rgb = image.GetData();
    int count = 0;
    for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i) {
        if (rgb[i * 3] != 150 || rgb[i * 3 + 1] != 150 || rgb[i * 3 + 2] != 200) {
            ++count;
        }
    }
    return count;
}

}  // namespace test_support
