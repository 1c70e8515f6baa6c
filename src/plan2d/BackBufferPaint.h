#pragma once

class wxWindowDC;

namespace draw {
class ImageDrawContext;
}

// Shows a window's back buffer in its paint handler: GTK draws on a window
// only while it paints, so the plan and the face editor draw into an image
// and hand it over here whole.
void ShowBackBuffer(const wxWindowDC& paintDc, const draw::ImageDrawContext& backBuffer);
