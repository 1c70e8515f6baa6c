#pragma once

class LibraryOutput;

inline constexpr const char* kTitleFrameFolder = "2D圖框";
inline constexpr const char* kTitleFrameFile = "A4直式圖框.dg6";

// Writes the title frame the print settings offer: a design holding only
// plan shapes, laid out in tenths of a millimetre on an upright A4 sheet.
void WriteTitleFrames(LibraryOutput& output);
