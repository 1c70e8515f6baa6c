#pragma once

#include <optional>
#include <string>
#include <vector>

// The files a save of a design writes beside it: its preview picture, its
// walk-through recording and, when the settings keep them, its backups.
// Each is named from the design's path whatever the case of its extension,
// so designs whose names differ only in that case (Kit.dg6, Kit.DG6) share
// them.

// The preview picture of a ".dg6" design, in any case: its last three
// characters replaced by "bmp". Empty for a file of another extension,
// whose last three characters could name the design itself.
std::string ThumbnailPathOfDesign(const std::string& designPath);

// Every file beside the design that a save of it may write, replace or
// delete; the backups only when backupCopies is above 0.
std::vector<std::string> DesignCompanionPaths(const std::string& designPath, int backupCopies);

// Existing files beside a design about to be written that the save would
// replace, though the file chooser asked only about the design file itself.
struct UnaskedCompanionFiles {
    // The file name of the design beside it whose files they are; empty when
    // they are no other design's.
    std::string otherDesign;
    std::vector<std::string> files;
};

// Nothing when the save replaces no file but its own: no companion exists
// yet, or every existing one is the chosen design's, which exists (and was
// asked about) and shares them with no other design.
std::optional<UnaskedCompanionFiles> FindUnaskedCompanionFiles(const std::string& designPath,
                                                               int backupCopies);

// Before a design is written to a file the user chose: true when the save
// may go ahead, because it replaces nothing unasked or the user answered
// 是 to the question naming what it would replace.
bool MayReplaceCompanionFiles(const std::string& designPath, int backupCopies);
