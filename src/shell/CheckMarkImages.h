#pragma once

// The default theme draws the marks of checked and mixed check boxes and
// radio buttons from SVG images, which brings the SVG library (some 7 MB)
// into the program as soon as one such widget is styled. The theme ships
// each mark as a bitmap too, its own fallback: with the default theme in
// use, the marks are drawn from those. After the toolkit started, before
// the first window.
void DrawCheckMarksFromBitmaps();
