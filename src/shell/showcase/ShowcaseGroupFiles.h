#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The user's showcase groups as the management dialog edits them: the group
// files "S<n>_Show.ini" of one folder, read and rewritten whole.

// One design of a group with its values as the file stores them.
struct ShowcaseDesign {
    std::string storedFile;  // FILENAME as written, a stored full path or relative
    std::string showName;
    std::string designer;
    std::string intro;
    std::string introFile;
};

// The group file of number n in the folder, in whatever case it exists.
std::filesystem::path ShowcaseGroupFile(const std::string& folder, int group);

bool ShowcaseGroupExists(const std::string& folder, int group);

// The designs 1 .. COUNT of the group file; none when it is missing.
std::vector<ShowcaseDesign> ReadShowcaseDesigns(const std::string& folder, int group);

// Writes COUNT, GROUPNAME and every design's FILENAME, SHOWNAME, DESIGNER,
// INTRO and INTROFILENAME; other keys of the file stay. The folder is made
// when missing. False when it could not be written; the file is then as it
// was.
bool WriteShowcaseGroup(const std::string& folder, int group, const std::string& groupName,
                        const std::vector<ShowcaseDesign>& designs);

// Makes a new empty group file.
bool CreateShowcaseGroup(const std::string& folder, int group, const std::string& groupName);

// Trades the contents of two group files by renames through the temporary
// name "S_Show.tmp". False when a rename failed: every file is then back
// under its own name.
bool SwapShowcaseGroups(const std::string& folder, int first, int second);

// Removes group `group` of `count`: every later group file moves one number
// down. False when a file could not be moved or removed.
bool DeleteShowcaseGroup(const std::string& folder, int group, int count);
