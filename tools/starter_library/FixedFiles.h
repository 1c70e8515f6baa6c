#pragma once

class LibraryOutput;

// The files the program names itself: the "NoPic.bmp" placeholder thumbnail,
// the plan symbols of the "2dicon" folder, the light glyph meshes and the
// "Settings" file with the default ambient light and the estimate's
// stylesheet, all in the program folder.
void WriteFixedFiles(LibraryOutput& output);
