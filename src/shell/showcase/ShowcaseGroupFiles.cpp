/*
 * Reads and writes the "S<n>_Show.ini" group files of one showcase folder through CProfileFile,
 * all values under section QV_SHOW: COUNT, GROUPNAME and for each design FILENAME, SHOWNAME,
 * DESIGNER, INTRO and INTROFILENAME numbered from 1. File names are looked up ignoring case and
 * fall back to the exact name when nothing matches. Reading gives an empty list for a missing or
 * unopenable file; writing opens the existing file, so keys it does not set remain. Group order is
 * changed only by renames: a swap passes through a temporary name, and a delete moves each later
 * file one number down.
 */
#include "shell/showcase/ShowcaseGroupFiles.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "foundation/ProfileFile.h"
#include "platform/fs/PathLookup.h"

namespace {

constexpr const char* kSection = "QV_SHOW";
constexpr const char* kTemporaryName = "S_Show.tmp";
// A damaged COUNT must not make a read run for ever.
constexpr int kMaxDesigns = 65535;

// Numbered("FILENAME", 3) gives "FILENAME3".
std::string Numbered(const char* key, int number) {
    return key + std::to_string(number);
}

bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

}  // namespace

std::filesystem::path ShowcaseGroupFile(const std::string& folder, int group) {
    // Plain string concatenation, so the folder must end with a separator: "Show/" and 2 give
    // "Show/S2_Show.ini".
    const std::filesystem::path path = folder + "S" + std::to_string(group) + "_Show.ini";
    const std::optional<std::filesystem::path> existing = pfs::ResolvePathCaseInsensitive(path);
    // With no existing match the exact-case path is returned, which is the name a new file is made
    // under.
    return existing ? *existing : path;
}

bool ShowcaseGroupExists(const std::string& folder, int group) {
    return std::filesystem::is_regular_file(ShowcaseGroupFile(folder, group));
}

std::vector<ShowcaseDesign> ReadShowcaseDesigns(const std::string& folder, int group) {
    std::vector<ShowcaseDesign> designs;
    if (!ShowcaseGroupExists(folder, group)) {
        return designs;
    }
    const pfs::Result<CProfileFile> opened = CProfileFile::Open(ShowcaseGroupFile(folder, group));
    if (!opened) {
        return designs;
    }
    const CProfileFile& profile = opened.Value();
    // A missing COUNT reads as 0; a count of -5 reads as 0 and one of 100000 as 65535.
    const int count = std::clamp(profile.GetInt(kSection, "COUNT", 0), 0, kMaxDesigns);
    for (int i = 1; i <= count; ++i) {
        // Missing keys give empty strings, so a gap in the numbering still yields a design, with
        // empty values.
        designs.push_back({profile.GetString(kSection, Numbered("FILENAME", i), ""),
                           profile.GetString(kSection, Numbered("SHOWNAME", i), ""),
                           profile.GetString(kSection, Numbered("DESIGNER", i), ""),
                           profile.GetString(kSection, Numbered("INTRO", i), ""),
                           profile.GetString(kSection, Numbered("INTROFILENAME", i), "")});
    }
    return designs;
}

bool WriteShowcaseGroup(const std::string& folder, int group, const std::string& groupName,
                        const std::vector<ShowcaseDesign>& designs) {
    std::error_code error;
    // The error is dropped; only the open, the sets and the save decide the result.
    std::filesystem::create_directories(folder, error);
    pfs::Result<CProfileFile> opened = CProfileFile::Open(ShowcaseGroupFile(folder, group));
    if (!opened) {
        return false;
    }
    CProfileFile& profile = opened.Value();
    // When the list shrinks, the old numbered keys past the new COUNT stay in the file but are
    // never read, since reading stops at COUNT.
    profile.SetInt(kSection, "COUNT", static_cast<int>(designs.size()));
    bool written = profile.SetString(kSection, "GROUPNAME", groupName);
    int number = 1;
    for (const ShowcaseDesign& design : designs) {
        // The introduction page goes with its design when designs change places.
        written = written &&
                  profile.SetString(kSection, Numbered("FILENAME", number), design.storedFile) &&
                  profile.SetString(kSection, Numbered("SHOWNAME", number), design.showName) &&
                  profile.SetString(kSection, Numbered("DESIGNER", number), design.designer) &&
                  profile.SetString(kSection, Numbered("INTRO", number), design.intro) &&
                  profile.SetString(kSection, Numbered("INTROFILENAME", number), design.introFile);
        ++number;
    }
    // The && chain stops at the first failed set, and Save is reached only when every set
    // succeeded.
    return written && profile.Save().Ok();
}

bool CreateShowcaseGroup(const std::string& folder, int group, const std::string& groupName) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    CProfileFile profile(ShowcaseGroupFile(folder, group));
    if (!profile.SetString(kSection, "GROUPNAME", groupName)) {
        return false;
    }
    // GROUPNAME is set first; COUNT 0 makes a read return no designs.
    profile.SetInt(kSection, "COUNT", 0);
    return profile.Save().Ok();
}

bool SwapShowcaseGroups(const std::string& folder, int first, int second) {
    const std::filesystem::path a = ShowcaseGroupFile(folder, first);
    const std::filesystem::path b = ShowcaseGroupFile(folder, second);
    // The temporary name sits in the same folder as both group files.
    const std::filesystem::path temporary = folder + kTemporaryName;
    // Three renames: a to temporary, b to a, temporary to b; each failure undoes the renames done
    // so far in reverse.
    if (!Rename(a, temporary)) {
        return false;
    }
    if (!Rename(b, a)) {
        Rename(temporary, a);
        return false;
    }
    if (!Rename(temporary, b)) {
        Rename(a, b);
        Rename(temporary, a);
        return false;
    }
    return true;
}

bool DeleteShowcaseGroup(const std::string& folder, int group, int count) {
    // The last group has no later files, so removing its file is enough; remove reports false for
    // a file that does not exist.
    if (group == count - 1) {
        std::error_code error;
        return std::filesystem::remove(ShowcaseGroupFile(folder, group), error) && !error;
    }
    // Each rename replaces the file below it at once, so no group is ever
    // half written.
    for (int j = group; j + 1 < count; ++j) {
        // Group 1 of 4: S2 replaces S1, then S3 replaces S2, leaving no S3. A failed rename stops
        // here with the earlier moves kept.
        if (!Rename(ShowcaseGroupFile(folder, j + 1), ShowcaseGroupFile(folder, j))) {
            return false;
        }
    }
    return true;
}
