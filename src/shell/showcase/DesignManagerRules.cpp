/*
 * Reads and writes the showcase group files and does the wrapping and scrolling arithmetic for the
 * design manager screen. A source folder holds up to eight numbered group files, S<n>_Show.ini.
 * Their QV_SHOW section keeps GROUPNAME, GROUPLOCK, COUNT and the 1-based keys FILENAME, SHOWNAME,
 * DESIGNER, INTRO and INTROFILENAME. LoadDesignGroup and WriteDesignGroup use the same keys, so a
 * group that is written loads back the same. Paths are matched in any letter case, falling back to
 * the spelling as built. Scroll positions count columns of two entries and are clamped between 0
 * and the last position that still shows a full page.
 */
#include "shell/showcase/DesignManagerRules.h"

#include <algorithm>
#include <filesystem>

#include "document/HousDoc.h"
#include "document/ShowCatalog.h"
#include "document/ShowGroupFile.h"
#include "foundation/ProfileFile.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/UserFolders.h"

namespace {

constexpr const char* kSection = "QV_SHOW";
constexpr int kMaxGroups = 8;
// A damaged COUNT must not make the load run for ever.
constexpr int kMaxEntries = 65535;
// An intro line holds at most 22 width units; an ASCII character counts 1 and any other character
// counts 2.
constexpr std::size_t kIntroLineBytes = 22;
// Returned for a missing key; as a FILENAME it means no design.
constexpr std::string_view kNone = "無";

std::string Numbered(const char* key, int number) {
    return key + std::to_string(number);
}

std::filesystem::path GroupFile(const std::string& sourceFolder, int group) {
    // Group 2 of "p/Show/" is "p/Show/S2_Show.ini", so sourceFolder must end in a separator, as
    // the result of DesignManagerSourceFolder does.
    const std::filesystem::path path = sourceFolder + "S" + std::to_string(group) + "_Show.ini";
    const std::optional<std::filesystem::path> existing = pfs::ResolvePathCaseInsensitive(path);
    // When no name matches in any letter case, the path as built is returned so that
    // WriteDesignGroup can create it.
    return existing ? *existing : path;
}

bool GroupFileExists(const std::string& sourceFolder, int group) {
    return std::filesystem::is_regular_file(GroupFile(sourceFolder, group));
}

std::string ExistingFolder(const std::string& folder) {
    // parent_path of a folder with a trailing slash drops only the slash: "p/MyDesign/" gives
    // "p/MyDesign", which is matched in any case and then gets its slash back.
    const std::filesystem::path path = std::filesystem::path(folder).parent_path();
    const std::optional<std::filesystem::path> existing = pfs::ResolvePathCaseInsensitive(path);
    return pfs::WithTrailingSlash(existing ? *existing : path);
}

// An empty FILENAME resolves to the folder itself, which is no design.
bool DesignFileExists(const std::string& path) {
    const std::optional<std::filesystem::path> existing =
        path.empty() ? std::nullopt : pfs::ResolvePathCaseInsensitive(path);
    return existing && std::filesystem::is_regular_file(*existing);
}

// Takes a vanished design out of the first catalogue that lists it.
void RemoveFromCatalogue(CHousDoc& document, const std::string& designFile) {
    const std::string program = document.GetProgramFolder();
    const std::string saved = document.GetDesignPath();
    // The document's design path is set to the vanished file for the catalogue updates and
    // restored afterwards.
    document.SetDesignPath(designFile);
    const ShowCatalogRequest requests[] = {
        {program + "Show/", "S*_Show.ini", ShowCatalogRequest::kRemove, {}},
        {program + "Mydesign/", "S*_Show.ini", ShowCatalogRequest::kRemove, {}},
        {program + "Mydesign/", "NonGroup.ini", ShowCatalogRequest::kRemove, {}},
    };
    for (const ShowCatalogRequest& request : requests) {
        // The requests run in order and stop at the first nonzero result.
        if (UpdateShowCatalog(document, request) != 0) {
            break;
        }
    }
    document.SetDesignPath(saved);
}

std::size_t StoredWidth(unsigned char lead) {
    return lead < 0x80 ? 1 : 2;
}

std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // A lead byte of 0xF0 or more starts 4 bytes, 0xE0 or more 3, and any other non-ASCII byte, a
    // stray continuation byte included, counts as 2.
    if (lead >= 0xF0) {
        return 4;
    }
    return lead >= 0xE0 ? 3 : 2;
}

}  // namespace

std::string DesignManagerSourceFolder(const std::string& programFolder, int source) {
    return ExistingFolder(programFolder + (source == 0 ? "Show/" : "MyDesign/"));
}

std::vector<std::string> ListDesignGroupNames(const std::string& sourceFolder) {
    std::vector<std::string> names;
    // Groups are numbered without gaps: when the S1 file is missing, S2 and above are not listed
    // even if they exist.
    for (int n = 0; n < kMaxGroups && GroupFileExists(sourceFolder, n); ++n) {
        const pfs::Result<CProfileFile> profile = CProfileFile::Open(GroupFile(sourceFolder, n));
        // An unreadable file or an empty GROUPNAME gets a name made from the fixed prefix and the
        // group's number.
        std::string name = profile ? profile.Value().GetString(kSection, "GROUPNAME", "") : "";
        names.push_back(name.empty() ? "設計案群組_" + std::to_string(n) : name);
    }
    return names;
}

std::optional<DesignManagerGroup> LoadDesignGroup(CHousDoc& document,
                                                  const std::string& sourceFolder, int group) {
    // A missing file gives nullopt; a file that exists but fails to open gives an empty group with
    // lock 0.
    if (!GroupFileExists(sourceFolder, group)) {
        return std::nullopt;
    }
    DesignManagerGroup designs;
    const pfs::Result<CProfileFile> opened = CProfileFile::Open(GroupFile(sourceFolder, group));
    if (!opened) {
        return designs;
    }
    const CProfileFile& profile = opened.Value();
    designs.lock = profile.GetInt(kSection, "GROUPLOCK", 0);
    // COUNT is clamped: a COUNT of -2 reads no entries and 100000 reads 65535.
    const int count = std::clamp(profile.GetInt(kSection, "COUNT", 0), 0, kMaxEntries);
    for (int i = 1; i <= count; ++i) {
        const std::string stored =
            profile.GetString(kSection, Numbered("FILENAME", i), std::string(kNone));
        const std::string designFile =
            stored == kNone
                ? stored
                : ResolveShowEntryPath(stored, sourceFolder, document.GetProgramFolder());
        // A listed design that no longer exists is left out of the returned list and taken out of
        // a catalogue.
        if (!DesignFileExists(designFile)) {
            RemoveFromCatalogue(document, designFile);
            continue;
        }
        designs.entries.push_back(
            {designFile, profile.GetString(kSection, Numbered("SHOWNAME", i), std::string(kNone)),
             profile.GetString(kSection, Numbered("DESIGNER", i), std::string(kNone)),
             profile.GetString(kSection, Numbered("INTRO", i), std::string(kNone)),
             profile.GetString(kSection, Numbered("INTROFILENAME", i), "")});
    }
    return designs;
}

bool WriteDesignGroup(const std::string& sourceFolder, int group, const std::string& groupName,
                      const DesignManagerGroup& designs, const std::string& programFolder) {
    std::error_code error;
    // An error while making the folder is ignored; the result depends only on opening the file,
    // the writes and the save.
    std::filesystem::create_directories(sourceFolder, error);
    pfs::Result<CProfileFile> opened = CProfileFile::Open(GroupFile(sourceFolder, group));
    if (!opened) {
        return false;
    }
    CProfileFile& profile = opened.Value();
    // The SetInt results do not affect the result; only the SetString calls and the save do.
    profile.SetInt(kSection, "COUNT", static_cast<int>(designs.entries.size()));
    bool written = profile.SetString(kSection, "GROUPNAME", groupName);
    profile.SetInt(kSection, "GROUPLOCK", designs.lock);
    int number = 1;
    for (const DesignManagerEntry& entry : designs.entries) {
        // After the first failed write, && skips every later write and the save.
        written =
            written &&
            profile.SetString(kSection, Numbered("FILENAME", number),
                              ShowEntryStoredName(entry.designFile, sourceFolder, programFolder)) &&
            profile.SetString(kSection, Numbered("SHOWNAME", number), entry.showName) &&
            profile.SetString(kSection, Numbered("INTRO", number), entry.intro) &&
            profile.SetString(kSection, Numbered("DESIGNER", number), entry.designer) &&
            profile.SetString(kSection, Numbered("INTROFILENAME", number), entry.introFile);
        ++number;
    }
    return written && profile.Save().Ok();
}

std::vector<std::string> DesignInformationLines(const DesignManagerEntry& entry) {
    // The lines are the show name, a blank line, the designer, a blank line, then the wrapped
    // intro; an empty intro adds one empty line.
    std::vector<std::string> lines = {entry.showName, "", entry.designer, ""};
    std::string line;
    std::size_t width = 0;
    const std::string& intro = entry.intro;
    for (std::size_t at = 0; at < intro.size();) {
        const auto lead = static_cast<unsigned char>(intro[at]);
        // The length is capped at the bytes that remain, so a cut-off last character does not read
        // past the end.
        const std::size_t length = std::min(Utf8Length(lead), intro.size() - at);
        // A new line starts before a character that would pass 22 units: eleven two-unit
        // characters fill a line and the twelfth starts the next.
        if (width + StoredWidth(lead) > kIntroLineBytes) {
            lines.push_back(line);
            line.clear();
            width = 0;
        }
        line.append(intro, at, length);
        width += StoredWidth(lead);
        at += length;
    }
    lines.push_back(line);
    return lines;
}

int LastDesignScrollPosition(int entryCount) {
    // Columns round up, so 7 entries make 4 columns; the last position still leaves a full page of
    // columns shown, or is 0 when all columns fit.
    const int columns = entryCount > 0 ? (entryCount - 1) / 2 + 1 : 0;
    return std::max(0, columns - kDesignScrollPage);
}

int ScrollPositionForPick(int picked, int position, int entryCount) {
    const int first = position * 2;
    // A pick among the shown slots keeps the position; otherwise its column, picked / 2 (9 gives
    // 4), is shown first, clamped to the last position.
    const int kept =
        picked >= first && picked < first + kDesignThumbnailSlots ? position : picked / 2;
    return std::clamp(kept, 0, LastDesignScrollPosition(entryCount));
}

std::optional<int> ScrollDesignThumbnails(DesignScroll request, int position, int thumbPosition,
                                          int entryCount) {
    int wanted = position;
    switch (request) {
        case DesignScroll::LineLeft:
            wanted = position - 1;
            break;
        case DesignScroll::LineRight:
            wanted = position + 1;
            break;
        case DesignScroll::PageLeft:
            wanted = position - kDesignScrollPage;
            break;
        case DesignScroll::PageRight:
            wanted = position + kDesignScrollPage;
            break;
        case DesignScroll::Thumb:
            wanted = thumbPosition;
            break;
    }
    // When the clamped request equals the current position, nullopt says the view does not move.
    wanted = std::clamp(wanted, 0, LastDesignScrollPosition(entryCount));
    if (wanted == position) {
        return std::nullopt;
    }
    return wanted;
}

void SaveDesignManagerGroup(const std::string& programFolder, int group) {
    const std::optional<std::filesystem::path> settings =
        pfs::ResolvePathCaseInsensitive(programFolder + "Zadivav.ini");
    if (!settings) {
        return;
    }
    pfs::Result<CProfileFile> profile = CProfileFile::Open(*settings);
    if (!profile) {
        return;
    }
    // The group is stored under Theme/ID, and a failed save is ignored.
    profile.Value().SetInt("Theme", "ID", group);
    (void)profile.Value().Save();
}
