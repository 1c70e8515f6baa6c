#pragma once

#include <filesystem>

// Before a walk-through path is saved as a file the user chose: true when
// the save may go ahead. The thumbnail folder is named from the file
// whatever its case (Walk.mmv and WALK.mmv share "walk"), so the thumbnails
// the save would replace there are asked about, naming what they belong to,
// when another path file beside it has that folder, or when the chosen file
// is new and the chooser asked about nothing. Anything but 是 declines.
bool MayReplaceBrowseThumbnails(const std::filesystem::path& mmvPath, int pointCount);
