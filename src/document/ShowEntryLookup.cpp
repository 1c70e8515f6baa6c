/*
 * Finds, without changing anything, the first entry in the matching showcase files whose stored
 * name resolves to the design path. The folder is spelt as it exists. Unlike UpdateShowCatalog, a
 * folder that is missing or not a directory gives nothing rather than being created.
 */
#include "document/ShowEntryLookup.h"

#include <filesystem>
#include <vector>

#include "document/ShowGroupFile.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/UserFolders.h"

std::optional<ShowCatalogEntry> FindShowEntry(const std::string& folder, std::string_view pattern,
                                              const std::string& designPath,
                                              const std::string& programFolder) {
    std::filesystem::path spelt(folder);
    if (!spelt.has_filename()) {
        spelt = spelt.parent_path();
    }
    const std::optional<std::filesystem::path> existing = pfs::ResolvePathCaseInsensitive(spelt);
    // Both a folder that cannot be found in any case and a path that is a file end the lookup
    // here.
    if (!existing || !std::filesystem::is_directory(*existing)) {
        return std::nullopt;
    }
    const std::string found = pfs::WithTrailingSlash(*existing);
    for (const ShowCatalogFile& file : ListShowCatalogFiles(found, pattern)) {
        for (ShowCatalogEntry& entry : ReadShowEntries(file.path)) {
            if (IsSameDesignPath(ResolveShowEntryPath(entry.fileName, found, programFolder),
                                 designPath)) {
                // The entry is moved out of the temporary vector read for this file.
                return std::move(entry);
            }
        }
    }
    return std::nullopt;
}
