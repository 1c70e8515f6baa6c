#pragma once

// Makes the wall-face editor dialog the program's face editor: it edits a
// face of the active design's wall, floor or ceiling, and picks the doors,
// windows and frames of its openings from the library browser.
void InstallFaceEditorDialog();
