/*
 * Scans the showcase files of one folder and acts on the entry that lists the document's design,
 * according to the request's operation. UpdateShowCatalog first settles the folder's existing
 * spelling and creates it if needed. It then lists the files matching the pattern and reads every
 * entry into the document's catalogue list, recording for each entry the file it came from and its
 * number there. Find, load and store act on the first matching entry and return at once. Add and
 * remove run only after the whole scan, through AddToCatalog and the recorded origins. Every path
 * returns 1 on success and 0 otherwise.
 */
#include "document/ShowCatalog.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "document/HousDoc.h"
#include "document/ShowGroupFile.h"
#include "foundation/FileSearch.h"
#include "foundation/FolderOperations.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/UserFolders.h"

namespace {

// The ungrouped list's file name. AddToCatalog writes here instead of a group file when the
// pattern names exactly this file.
constexpr std::string_view kUngroupedList = "NonGroup.ini";

// "Mydesign/" is the folder "MyDesign/" when only that one exists.
std::string ExistingSpelling(const std::string& folder) {
    // A folder string ends in a slash, which gives an empty filename, so the parent path strips
    // it: "Show/" becomes "Show". When no spelling is found, the given path is kept, and the
    // result always ends in a slash.
    std::filesystem::path path(folder);
    if (!path.has_filename()) {
        path = path.parent_path();
    }
    const std::optional<std::filesystem::path> existing = pfs::ResolvePathCaseInsensitive(path);
    return pfs::WithTrailingSlash(existing ? *existing : path);
}

bool HasWildcard(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

// True only for a pattern without wildcards that matches the ungrouped list's name. "S*_SHOW.ini"
// has a wildcard, so it is not the ungrouped list even if it matched.
bool IsUngroupedList(std::string_view pattern) {
    return MatchesWildcard(kUngroupedList, pattern) && !HasWildcard(pattern);
}

// Where an entry of the scan came from, for taking it out again.
struct EntryOrigin {
    std::filesystem::path file;
    int number = 0;
    std::string designPath;
};

// The values written into an entry: design path, show name, designer and intro from the document's
// settings.
ShowCatalogEntry DocumentShowValues(const CHousDoc& document) {
    const HousSettings& settings = document.Settings();
    return {document.GetDesignPath(), settings.showName, settings.designer, settings.intro};
}

// Appends the design to NonGroup.ini or to S<group>_Show.ini (group 3 gives "S3_Show.ini").
// Returns 0 when the design has no group, is already listed in that file, or the write fails.
int AddToCatalog(CHousDoc& document, const std::string& folder, std::string_view pattern) {
    std::filesystem::path target;
    if (IsUngroupedList(pattern)) {
        target = folder + std::string(kUngroupedList);
    } else {
        const int group = document.GetShowGroupIndex();
        // A negative group index means the design belongs to no group, so no group file can be
        // named.
        if (group < 0) {
            return 0;
        }
        target = folder + "S" + std::to_string(group) + "_Show.ini";
    }
    // A group file spelt in another case is the same group.
    if (const std::optional<std::filesystem::path> existing =
            pfs::ResolvePathCaseInsensitive(target)) {
        target = *existing;
    }
    // A missing file reads as no entries, so the first entry written there gets number 1.
    const std::vector<ShowCatalogEntry> entries = ReadShowEntries(target);
    for (const ShowCatalogEntry& entry : entries) {
        if (IsSameDesignPath(
                ResolveShowEntryPath(entry.fileName, folder, document.GetProgramFolder()),
                document.GetDesignPath())) {
            return 0;
        }
    }
    // The new entry goes after the last one, and growCount makes COUNT equal to its number: a file
    // with 4 entries gets entry 5 and COUNT 5.
    const int number = static_cast<int>(entries.size()) + 1;
    return WriteShowEntry(target, number, document.GetDesignPath(), DocumentShowValues(document),
                          true, document.GetProgramFolder())
               ? 1
               : 0;
}

}  // namespace

int UpdateShowCatalog(CHousDoc& document, const ShowCatalogRequest& request) {
    const std::string folder = ExistingSpelling(request.folder);
    // Creating the folder lets the empty list and later writes succeed on a first run.
    if (!std::filesystem::is_directory(folder)) {
        CreateFolderPath(folder);
    }
    std::vector<ShowCatalogFile> files = ListShowCatalogFiles(folder, request.filePattern);
    if (files.empty() && !HasWildcard(request.filePattern)) {
        // A pattern never names a file: writing to it would make one called "S*_SHOW.ini".
        const std::filesystem::path list = folder + request.filePattern;
        WriteEmptyShowList(list);
        // The listing is repeated so the newly written file takes part in the scan.
        files = ListShowCatalogFiles(folder, request.filePattern);
    }

    // The document's list is rebuilt from scratch. When find, load or store returns early, it
    // holds only the entries scanned up to and including the match.
    std::vector<ShowCatalogEntry>& entries = document.GetShowCatalogEntries();
    entries.clear();
    std::vector<EntryOrigin> origins;
    const std::string& designPath = document.GetDesignPath();
    for (std::size_t visited = 0; visited < files.size(); ++visited) {
        const ShowCatalogFile& file = files[visited];
        // Only find filters files by request.fileName. Every other operation visits each listed
        // file.
        if (request.operation == ShowCatalogRequest::kFind &&
            !MatchesWildcard(request.fileName, file.path.filename().string())) {
            continue;
        }
        const std::vector<ShowCatalogEntry> fileEntries = ReadShowEntries(file.path);
        for (std::size_t i = 0; i < fileEntries.size(); ++i) {
            const ShowCatalogEntry& entry = fileEntries[i];
            const int number = static_cast<int>(i) + 1;
            entries.push_back(entry);
            const std::string entryPath =
                ResolveShowEntryPath(entry.fileName, folder, document.GetProgramFolder());
            origins.push_back({file.path, number, entryPath});
            // Entries of other designs are only collected into the list.
            if (!IsSameDesignPath(entryPath, designPath)) {
                continue;
            }
            // Add and remove fall through to default, so the scan continues and collects every
            // entry before they act.
            switch (request.operation) {
                case ShowCatalogRequest::kFind:
                    return 1;
                case ShowCatalogRequest::kLoad: {
                    HousSettings& settings = document.Settings();
                    settings.showName = entry.showName;
                    settings.designer = entry.designer;
                    settings.intro = entry.intro;
                    // Folders list in no fixed order, so the group is the
                    // number in the file's name, not its place in the scan.
                    document.SetShowGroupIndex(
                        file.groupNumber >= 0 ? file.groupNumber : static_cast<int32_t>(visited));
                    return 1;
                }
                // Overwrites the entry in place, with growCount false so COUNT is unchanged.
                case ShowCatalogRequest::kStore:
                    return WriteShowEntry(file.path, number, designPath,
                                          DocumentShowValues(document), false,
                                          document.GetProgramFolder())
                               ? 1
                               : 0;
                default:
                    break;
            }
        }
    }

    // AddToCatalog checks for duplicates only in its target file. A listing found elsewhere in the
    // scan does not stop the add.
    if (request.operation == ShowCatalogRequest::kAdd) {
        return AddToCatalog(document, folder, request.filePattern);
    }
    if (request.operation == ShowCatalogRequest::kRemove) {
        // The first recorded match is removed. Erasing the same index keeps the document's list in
        // step with the file.
        for (std::size_t i = 0; i < origins.size(); ++i) {
            if (IsSameDesignPath(origins[i].designPath, designPath)) {
                if (!RemoveShowEntry(origins[i].file, origins[i].number)) {
                    return 0;
                }
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                return 1;
            }
        }
    }
    // Reached when no entry matched, or the operation has nothing to do after the scan.
    return 0;
}
