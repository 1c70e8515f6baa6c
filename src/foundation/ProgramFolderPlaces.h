#pragma once

#include <filesystem>
#include <vector>

class CProfileFile;

// The settings file travels with the program folder and records where that
// folder was: its place at the last start and every place it had before, so
// that a full path an earlier run stored below the folder can be found again
// after the folder moved, and no other path is mistaken for one.

// Notes today's place of the program folder in its settings file; a
// different place noted before joins the earlier places. The file is saved
// only when it changed; false when it could not be.
bool RecordProgramFolderPlace(CProfileFile& settings, const std::filesystem::path& programFolder);

// The earlier places the settings file of the program folder records, most
// recent first; none without a file.
std::vector<std::filesystem::path> EarlierProgramFolderPlaces(
    const std::filesystem::path& programFolder);
