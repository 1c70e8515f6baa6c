/*
 * Keeps, in a settings file's ProgramFolder section, the folder's current place and a numbered
 * list of earlier places with their count. Reads go through ReadPlace, which keeps only local
 * stored paths in one folder form, so equal folders compare equal whatever their trailing
 * separator. RecordProgramFolderPlace rewrites the list when the place changed and saves;
 * EarlierProgramFolderPlaces reads the list back from the file found in the folder.
 */
#include "foundation/ProgramFolderPlaces.h"

#include <algorithm>
#include <optional>
#include <string>

#include "foundation/ProfileFile.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/StoredPath.h"

namespace {

constexpr const char* kSection = "ProgramFolder";
constexpr const char* kPlaceKey = "PLACE";
constexpr const char* kCountKey = "EARLIER_COUNT";
// A damaged count must not make a read run for ever.
constexpr int kMaxEarlierPlaces = 1000;
constexpr const char* kSettingsFileName = "zadivav.ini";

// Keys run EARLIER1, EARLIER2 and so on, counted from 1.
std::string EarlierKey(int number) {
    return "EARLIER" + std::to_string(number);
}

// The folder as one form of path, whatever trailing separator it was given.
std::filesystem::path FolderForm(const std::filesystem::path& folder) {
    // For "/opt/app/" the normal form has an empty file name, so its parent "/opt/app" is taken;
    // "/opt/app" is kept as it is.
    const std::filesystem::path normal = folder.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

std::optional<std::filesystem::path> ReadPlace(const CProfileFile& settings,
                                               const std::string& key) {
    const std::optional<std::string> stored = settings.GetString(kSection, key);
    // A missing or empty entry, and any stored path not of the Local kind, count as no place.
    if (!stored || stored->empty()) {
        return std::nullopt;
    }
    const pfs::MappedPath mapped = pfs::FromStoredPath(*stored);
    if (mapped.kind != pfs::StoredPathKind::Local) {
        return std::nullopt;
    }
    return FolderForm(mapped.path);
}

std::vector<std::filesystem::path> ReadEarlierPlaces(const CProfileFile& settings) {
    std::vector<std::filesystem::path> places;
    // Entries that are missing or not local are skipped, so fewer places than the count may come
    // back.
    const int count = std::clamp(settings.GetInt(kSection, kCountKey, 0), 0, kMaxEarlierPlaces);
    for (int number = 1; number <= count; ++number) {
        if (std::optional<std::filesystem::path> place = ReadPlace(settings, EarlierKey(number))) {
            places.push_back(std::move(*place));
        }
    }
    return places;
}

std::string StoredFolder(const std::filesystem::path& folder) {
    return pfs::ToStoredPath(folder.string());
}

}  // namespace

bool RecordProgramFolderPlace(CProfileFile& settings, const std::filesystem::path& programFolder) {
    const std::filesystem::path today = FolderForm(programFolder);
    const std::optional<std::filesystem::path> noted = ReadPlace(settings, kPlaceKey);
    // True with nothing written or saved when the place is unchanged; a missing noted place never
    // equals today's.
    if (noted == today) {
        return true;
    }
    if (noted) {
        // Example: earlier [B, A], noted A, today B: both erasures leave [], then A goes first,
        // giving [A] with count 1; today's place never stays among the earlier ones and none
        // appears twice.
        std::vector<std::filesystem::path> earlier = ReadEarlierPlaces(settings);
        std::erase(earlier, *noted);
        std::erase(earlier, today);
        earlier.insert(earlier.begin(), *noted);
        // Numbers stay contiguous from 1 when a place is skipped; entries numbered above the new
        // count stay in the file but are no longer read.
        int number = 0;
        for (const std::filesystem::path& place : earlier) {
            // A place without a form the file can hold is not noted.
            if (settings.SetString(kSection, EarlierKey(number + 1), StoredFolder(place))) {
                ++number;
            }
        }
        settings.SetInt(kSection, kCountKey, number);
    }
    if (!settings.SetString(kSection, kPlaceKey, StoredFolder(today))) {
        return false;
    }
    return settings.Save().Ok();
}

std::vector<std::filesystem::path> EarlierProgramFolderPlaces(
    const std::filesystem::path& programFolder) {
    // The file name is matched without regard to case; a missing or unopenable file gives no
    // places.
    const std::optional<std::filesystem::path> file =
        pfs::ResolvePathCaseInsensitive(programFolder / kSettingsFileName);
    if (!file) {
        return {};
    }
    const pfs::Result<CProfileFile> settings = CProfileFile::Open(*file);
    if (!settings) {
        return {};
    }
    return ReadEarlierPlaces(settings.Value());
}
