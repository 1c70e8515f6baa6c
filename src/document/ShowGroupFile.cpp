/*
 * Reads and writes the showcase INI files, whose entries are numbered keys FILENAME<n>,
 * SHOWNAME<n>, DESIGNER<n> and INTRO<n> under QV_SHOW with a COUNT. ListShowCatalogFiles fixes the
 * order in which files are scanned, and ReadShowEntries turns a file into entries.
 * ResolveShowEntryPath and ShowEntryStoredName convert between a stored FILENAME and a design
 * path, and IsSameDesignPath compares the results. WriteShowEntry and RemoveShowEntry each open,
 * change and save a file within one call.
 */
#include "document/ShowGroupFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <system_error>

#include "foundation/FileSearch.h"
#include "foundation/ProfileFile.h"
#include "foundation/ProgramFolderPlaces.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/UserFolders.h"

namespace {

constexpr const char* kSection = "QV_SHOW";
// A damaged COUNT must not make a scan run for ever.
constexpr int kMaxEntries = 65535;

// tolower takes each byte as unsigned char, so bytes above 127 are not passed as negative values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int ReadCount(const CProfileFile& profile) {
    // A missing COUNT reads as 0, a negative one becomes 0, and anything above kMaxEntries is cut
    // to it.
    return std::clamp(profile.GetInt(kSection, "COUNT", 0), 0, kMaxEntries);
}

std::string Numbered(const char* key, int number) {
    return key + std::to_string(number);
}

}  // namespace

int GroupNumberOfFileName(std::string_view name) {
    constexpr std::string_view kSuffix = "_Show.ini";
    // The name must be longer than "S" plus the suffix, so at least one digit remains.
    // "S_Show.ini" gives -1, "S12_Show.ini" gives 12.
    if (name.size() <= 1 + kSuffix.size() ||
        std::tolower(static_cast<unsigned char>(name[0])) != 's' ||
        !EqualsIgnoringCase(name.substr(name.size() - kSuffix.size()), kSuffix)) {
        return -1;
    }
    const std::string_view digits = name.substr(1, name.size() - 1 - kSuffix.size());
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars rejects a leading '+', and an overflow or trailing non-digits also give -1.
    // "S-1_Show.ini" parses as -1 and is rejected by the sign test.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 0) {
        return -1;
    }
    return number;
}

std::vector<ShowCatalogFile> ListShowCatalogFiles(const std::string& folder,
                                                  std::string_view pattern) {
    // The map sorts group files by number and keeps one per number, because emplace leaves an
    // existing key untouched.
    std::map<int, std::filesystem::path> groups;
    std::vector<ShowCatalogFile> others;
    for (const FoundEntry& entry : FindFiles(folder + std::string(pattern))) {
        if (entry.isFolder) {
            continue;
        }
        const std::filesystem::path path = std::filesystem::path(folder) / entry.name;
        const int number = GroupNumberOfFileName(entry.name);
        if (number < 0) {
            others.push_back({path, -1});
        } else {
            groups.emplace(number, path);  // the first case variant in sorted order stays
        }
    }
    std::vector<ShowCatalogFile> files;
    // A scan stops at the first missing group; a file named on its own is
    // that file, whatever number it has.
    const bool named = pattern.find_first_of("*?") == std::string_view::npos;
    if (named) {
        for (const auto& [number, path] : groups) {
            files.push_back({path, number});
        }
    }
    // With a wildcard, the groups 0, 1 and 3 give files 0 and 1 only, and S3 is never scanned.
    for (int number = 0; !named && groups.contains(number); ++number) {
        files.push_back({groups.at(number), number});
    }
    files.insert(files.end(), others.begin(), others.end());
    return files;
}

std::vector<ShowCatalogEntry> ReadShowEntries(const std::filesystem::path& file) {
    std::vector<ShowCatalogEntry> entries;
    // A file that cannot be opened has no entries, the same as an empty one.
    const pfs::Result<CProfileFile> profile = CProfileFile::Open(file);
    if (!profile) {
        return entries;
    }
    const CProfileFile& p = profile.Value();
    const int count = ReadCount(p);
    // Keys are numbered from 1, and a missing key reads as an empty string.
    for (int i = 1; i <= count; ++i) {
        entries.push_back({p.GetString(kSection, Numbered("FILENAME", i), ""),
                           p.GetString(kSection, Numbered("SHOWNAME", i), ""),
                           p.GetString(kSection, Numbered("DESIGNER", i), ""),
                           p.GetString(kSection, Numbered("INTRO", i), "")});
    }
    return entries;
}

namespace {

// The folder without the trailing slash that folder strings carry.
std::filesystem::path FolderPath(const std::filesystem::path& folder) {
    // Normalizing "C:/P/Show/" leaves an empty filename, so the parent path drops the trailing
    // separator.
    const std::filesystem::path normal = folder.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

// Below the folder, when path lies there: its components from the folder on.
std::optional<std::filesystem::path> PathBelow(const std::filesystem::path& path,
                                               const std::filesystem::path& folder) {
    const std::filesystem::path relative =
        path.lexically_normal().lexically_relative(FolderPath(folder));
    // An empty result means the two paths cannot be related, and a leading ".." means the path
    // lies outside the folder. The folder itself gives ".".
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative;
}

// The same place below today's program folder of a design that was stored
// with its full path below an earlier place of that folder, when it is there.
std::optional<std::string> FindInMovedProgramFolder(const std::filesystem::path& stored,
                                                    const std::string& programFolder) {
    if (programFolder.empty()) {
        return std::nullopt;
    }
    for (const std::filesystem::path& earlier : EarlierProgramFolderPlaces(programFolder)) {
        const std::optional<std::filesystem::path> below = PathBelow(stored, earlier);
        // "." is the earlier folder itself, not a design below it.
        if (!below || *below == ".") {
            continue;
        }
        if (const std::optional<std::filesystem::path> found =
                pfs::ResolvePathCaseInsensitive(FolderPath(programFolder) / *below)) {
            return found->string();
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ResolveShowEntryPath(std::string_view storedName, const std::string& folder,
                                 const std::string& programFolder) {
    // A value with no backslash after its first character is a name in the catalogue folder:
    // "Room.dg6" becomes folder + "Room.dg6".
    if (storedName.find('\\', 1) == std::string_view::npos) {
        return folder + pfs::WithSlashes(storedName);
    }
    const pfs::MappedPath mapped = pfs::FromStoredPath(storedName);
    switch (mapped.kind) {
        case pfs::StoredPathKind::Local: {
            std::error_code error;
            // The error_code overload keeps a failed check from throwing; a failure counts as
            // missing.
            if (!std::filesystem::exists(mapped.path, error)) {
                if (std::optional<std::string> moved =
                        FindInMovedProgramFolder(mapped.path, programFolder)) {
                    return *moved;
                }
            }
            // A missing path not found in a moved program folder is returned unchanged.
            return mapped.path;
        }
        case pfs::StoredPathKind::Relative:
            // Paths without a drive were taken from the working folder,
            // which is the program folder.
            return programFolder + mapped.path;
        case pfs::StoredPathKind::Foreign:
            break;
    }
    // A foreign path resolves to empty, which IsSameDesignPath never matches.
    return {};
}

std::string ShowEntryStoredName(const std::string& designPath, const std::string& folder,
                                const std::string& programFolder) {
    // A design directly in the catalogue folder has no parent below it: "C:/P/MyDesign/Room.dg6"
    // in "C:/P/MyDesign/" is stored as "Room.dg6".
    if (const std::optional<std::filesystem::path> below = PathBelow(designPath, folder);
        below && !below->has_parent_path()) {
        return below->string();
    }
    if (!programFolder.empty()) {
        // A name alone would be read against the catalogue folder.
        if (const std::optional<std::filesystem::path> below = PathBelow(designPath, programFolder);
            below && below->has_parent_path()) {
            std::string stored = below->generic_string();
            std::replace(stored.begin(), stored.end(), '/', '\\');
            return stored;
        }
    }
    // Anything else is written as a stored full path.
    return pfs::ToStoredPath(designPath);
}

namespace {

std::filesystem::path ComparablePath(const std::string& path) {
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    const std::optional<std::filesystem::path> existing = pfs::ResolvePathCaseInsensitive(normal);
    // Resolving to the existing spelling lets two case variants of one file compare equal. A path
    // that exists in no case is compared as normalized.
    return existing ? existing->lexically_normal() : normal;
}

}  // namespace

bool IsSameDesignPath(const std::string& first, const std::string& second) {
    // An empty path matches nothing, neither an unsaved design nor a foreign entry.
    if (first.empty() || second.empty()) {
        return false;
    }
    return first == second || ComparablePath(first) == ComparablePath(second);
}

bool WriteShowEntry(const std::filesystem::path& file, int number, const std::string& designPath,
                    const ShowCatalogEntry& values, bool growCount,
                    const std::string& programFolder) {
    pfs::Result<CProfileFile> profile = CProfileFile::Open(file);
    if (!profile) {
        return false;
    }
    CProfileFile& p = profile.Value();
    const std::string storedName =
        ShowEntryStoredName(designPath, pfs::WithTrailingSlash(file.parent_path()), programFolder);
    // The first failing set returns false before Save, so nothing reaches the file.
    if (!p.SetString(kSection, Numbered("FILENAME", number), storedName) ||
        !p.SetString(kSection, Numbered("SHOWNAME", number), values.showName) ||
        !p.SetString(kSection, Numbered("DESIGNER", number), values.designer) ||
        !p.SetString(kSection, Numbered("INTRO", number), values.intro)) {
        return false;
    }
    // Without growCount, COUNT stays as it is, as when an existing entry is overwritten.
    if (growCount) {
        p.SetInt(kSection, "COUNT", number);
    }
    return p.Save().Ok();
}

bool RemoveShowEntry(const std::filesystem::path& file, int number) {
    pfs::Result<CProfileFile> profile = CProfileFile::Open(file);
    if (!profile) {
        return false;
    }
    CProfileFile& p = profile.Value();
    const int count = ReadCount(p);
    // A number outside 1 .. COUNT changes and saves nothing.
    if (number < 1 || number > count) {
        return false;
    }
    // Each later entry takes the values of the next: removing 1 of 3 moves 2 to 1 and 3 to 2, and
    // COUNT becomes 2. INTROFILENAME moves too, although ReadShowEntries does not read it.
    for (int i = number; i < count; ++i) {
        for (const char* key : {"FILENAME", "SHOWNAME", "DESIGNER", "INTRO", "INTROFILENAME"}) {
            // Values read from the file have a CP950 form, so they are written back.
            (void)p.SetString(kSection, Numbered(key, i),
                              p.GetString(kSection, Numbered(key, i + 1), ""));
        }
    }
    p.SetInt(kSection, "COUNT", count - 1);
    return p.Save().Ok();
}

bool WriteEmptyShowList(const std::filesystem::path& file) {
    CProfileFile profile(file);
    (void)profile.SetString(kSection, "GROUPNAME", "NonGroupShow");
    (void)profile.SetString(kSection, "COUNT", "0");
    // COUNT is written as the string "0", which ReadCount reads back as 0 entries.
    return profile.Save().Ok();
}
