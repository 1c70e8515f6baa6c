/*
 * Loads and saves HousSettings through a profile file, driven by the SettingKey table. Each key in
 * that table names a section, a key, a member pointer of one of four types, and an access kind
 * that decides whether the key is read, written or both. ReadKey and WriteKey pick a handler by
 * member type with std::visit. They convert stored paths, cut strings to their CP950 byte limit
 * and bring values into range after reading. Saving takes the start-up switches and the save-all
 * flag from the option pages when the main window supplies them.
 */
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "document/HousDoc.h"
#include "document/MainWindowLink.h"
#include "document/SettingsKeys.h"
#include "foundation/PathUtils.h"
#include "foundation/ProfileFile.h"
#include "foundation/Prompt.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/UserEnvironment.h"
#include "platform/fs/UserFolders.h"
#include "platform/text/Cp950.h"

namespace {

using S = HousSettings;

constexpr const char* kSettingsFilter = "System Setting File (*.ini)|*.ini||";

// Merges the lambdas below into one visitor, so each member-pointer alternative of key.member gets
// its own handler.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// A path named in the settings file as the program uses it: a stored
// "Z:\..." path is local again and a relative one takes '/'. A local path
// that older files hold and a path on another drive stay as they are.
std::string LocalPath(const std::string& stored) {
    // An empty value, or one already starting with '/', is returned untouched.
    if (stored.empty() || stored.front() == '/') {
        return stored;
    }
    pfs::MappedPath mapped = pfs::FromStoredPath(stored);
    return mapped.kind == pfs::StoredPathKind::Foreign ? stored : mapped.path;
}

void ReadKey(const CProfileFile& profile, const SettingKey& key, HousSettings& settings) {
    const HousSettings& defaults = DefaultHousSettings();
    std::visit(
        Overloaded{
            [](std::monostate) {},
            [&](int32_t S::*member) {
                // The default settings member is passed as the fallback for the read.
                settings.*member = profile.GetInt(key.section, key.key, defaults.*member);
            },
            [&](uint32_t S::*member) {
                // Unsigned values travel through int32; e.g. a stored -1 reads back as 4294967295.
                settings.*member = static_cast<uint32_t>(
                    profile.GetInt(key.section, key.key, static_cast<int32_t>(defaults.*member)));
            },
            [&](float S::*member) {
                const double value = profile.GetReal(key.section, key.key, defaults.*member);
                // A value beyond float range, such as 1e300, or a NaN fails this test and takes
                // the default instead of becoming infinity.
                settings.*member =
                    std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : defaults.*member;
            },
            [&](std::string S::*member) {
                std::string value = profile.GetString(key.section, key.key, defaults.*member);
                if (key.maxBytes != 0) {
                    // If truncation yields no value, the default string is used.
                    value =
                        text::TruncateToCp950Bytes(value, key.maxBytes).value_or(defaults.*member);
                }
                settings.*member = key.storedPath ? LocalPath(value) : std::move(value);
            },
        },
        key.member);
    // Runs for every key, after the member is set, so range limits apply to the newly read value.
    BringIntoRange(key, settings);
}

// False when a text has no form the file can hold.
bool WriteKey(CProfileFile& profile, const SettingKey& key, const HousSettings& settings) {
    return std::visit(
        Overloaded{
            [](std::monostate) { return true; },
            [&](int32_t S::*member) {
                profile.SetInt(key.section, key.key, settings.*member);
                return true;
            },
            [&](uint32_t S::*member) {
                profile.SetInt(key.section, key.key, static_cast<int32_t>(settings.*member));
                return true;
            },
            [&](float S::*member) {
                profile.SetReal(key.section, key.key, settings.*member);
                return true;
            },
            [&](std::string S::*member) {
                const std::string& value = settings.*member;
                // Path keys are written in stored form; SetString's false result is passed back to
                // the caller.
                return profile.SetString(key.section, key.key,
                                         key.storedPath ? pfs::ToStoredPath(value) : value);
            },
        },
        key.member);
}

// The 3D view page's start-up box that a start-up switch key is written from.
int32_t PageSwitch(const OptionPageValues& page, const SettingKey& key) {
    const auto* member = std::get_if<int32_t S::*>(&key.member);
    if (member == nullptr) {
        // A key whose member is not an int32 gives 0.
        return 0;
    }
    if (*member == &S::wallLock) {
        return page.wallLock;
    }
    if (*member == &S::showLight) {
        return page.showLight;
    }
    if (*member == &S::showMirror) {
        return page.showMirror;
    }
    if (*member == &S::showShadow) {
        return page.showShadow;
    }
    // Any int32 key other than the four above returns the texture box.
    return page.showTexture;
}

const SettingKey* FindSettingKey(std::string_view section, std::string_view name) {
    for (const SettingKey& key : GetSettingKeys()) {
        if (section == key.section && name == key.key) {
            return &key;
        }
    }
    return nullptr;
}

// The file dialog adds the default extension to a name typed without one.
std::string WithIniExtension(std::string path) {
    // Only the file-name part is checked, so a dot in a folder name does not count: "a.b/set" gets
    // ".ini", but "set.old" does not.
    if (GetPathFileName(path).find('.') == std::string::npos) {
        path += ".ini";
    }
    return path;
}

void ReportSaveFailure(const std::string& path, const std::string& why) {
    ShowMessage("無法將設定儲存到「" + path + "」：" + why, PromptButtons::Ok, PromptIcon::Error);
}

bool IsExistingFolder(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return true;
    }
    // When the exact path is not a folder, a case-insensitive match is tried.
    std::optional<std::filesystem::path> resolved = pfs::ResolvePathCaseInsensitive(folder);
    return resolved && std::filesystem::is_directory(*resolved, ec);
}

// The settings file the user picks to load or save, starting in the program
// folder; nothing when cancelled.
std::optional<std::string> AskSettingsFile(bool save, const std::string& programFolder) {
    FileNameRequest request;
    request.save = save;
    request.filter = kSettingsFilter;
    request.defaultName = CHousDoc::kSettingsFileName;
    request.folder = programFolder;
    return AskFileName(request);
}

}  // namespace

std::string CHousDoc::GetSettingsFilePath() const {
    return m_programFolder + kSettingsFileName;
}

bool CHousDoc::LoadSettings(std::optional<std::string_view> path) {
    // Both nullopt and an empty view make the user choose a file.
    std::string source(path.value_or(std::string_view()));
    if (source.empty()) {
        std::optional<std::string> chosen = AskSettingsFile(false, m_programFolder);
        if (!chosen) {
            return false;
        }
        source = *chosen;
    }
    pfs::Result<CProfileFile> profile = CProfileFile::Open(source);
    if (!profile) {
        ShowMessage("無法讀取設定：" + profile.Error(), PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    // Keys are read into a copy that starts from the current values. Keys that are not read keep
    // their values, and m_settings changes only after the whole table is read.
    HousSettings loaded = m_settings;
    for (const SettingKey& key : GetSettingKeys()) {
        // WrittenOnly and SaveAllFlag keys are never read here.
        if (key.access == SettingAccess::Saved || key.access == SettingAccess::ReadOnly ||
            key.access == SettingAccess::StartupSwitch) {
            ReadKey(profile.Value(), key, loaded);
        }
    }
    m_settings = std::move(loaded);
    return true;
}

bool CHousDoc::SaveSettings(std::string_view path) {
    std::string target(path);
    if (target.empty()) {
        std::optional<std::string> chosen = AskSettingsFile(true, m_programFolder);
        if (!chosen) {
            return false;
        }
        target = WithIniExtension(*chosen);
    }
    pfs::Result<CProfileFile> opened = CProfileFile::Open(target);
    if (!opened) {
        ReportSaveFailure(target, opened.Error());
        return false;
    }
    CProfileFile& profile = opened.Value();
    const std::optional<OptionPageValues> pages =
        m_pMainWindow != nullptr ? m_pMainWindow->GetOptionPageValues() : std::nullopt;

    for (const SettingKey& key : GetSettingKeys()) {
        switch (key.access) {
            case SettingAccess::ReadOnly:
                break;
            case SettingAccess::SaveAllFlag:
                // Without the General page the file keeps its own switch.
                profile.SetInt(
                    key.section, key.key,
                    pages ? pages->saveAllSettings : profile.GetInt(key.section, key.key, 0));
                break;
            case SettingAccess::StartupSwitch:
                if (pages) {
                    profile.SetInt(key.section, key.key, PageSwitch(*pages, key));
                    break;
                }
                // Without pages, a start-up switch is written from m_settings, like a saved key.
                [[fallthrough]];
            case SettingAccess::Saved:
            case SettingAccess::WrittenOnly:
                if (!WriteKey(profile, key, m_settings)) {
                    ReportSaveFailure(target, std::string("[") + key.section + "] " + key.key +
                                                  " 的文字含有設定檔無法儲存的字元。");
                    // Returns before Save is called, so nothing set on the profile so far is
                    // saved.
                    return false;
                }
                break;
        }
    }
    pfs::Result<void> saved = profile.Save();
    if (!saved) {
        ReportSaveFailure(target, saved.Error());
        return false;
    }
    return true;
}

bool CHousDoc::Save3DViewSwitches(const OptionPageValues& page) {
    const std::string target = GetSettingsFilePath();
    pfs::Result<CProfileFile> opened = CProfileFile::Open(target);
    if (!opened) {
        ReportSaveFailure(target, opened.Error());
        return false;
    }
    CProfileFile& profile = opened.Value();
    // The unticked save-all box lasts: the next start reads it unticked.
    profile.SetInt("General", "CHK_SAVE", page.saveAllSettings);
    // Only these four switches and the save-all flag are set; the texture switch is left as the
    // file holds it.
    profile.SetInt("3DView", "WALL_LOCK", page.wallLock);
    profile.SetInt("3DView", "SHOW_LIGHT", page.showLight);
    profile.SetInt("3DView", "SHOW_MIRROR", page.showMirror);
    profile.SetInt("3DView", "SHOW_SHADOW", page.showShadow);
    pfs::Result<void> saved = profile.Save();
    if (!saved) {
        ReportSaveFailure(target, saved.Error());
        return false;
    }
    return true;
}

bool CHousDoc::ReloadBackgroundSettings() {
    pfs::Result<CProfileFile> profile = CProfileFile::Open(GetSettingsFilePath());
    if (!profile) {
        ShowMessage("無法讀取設定：" + profile.Error(), PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    for (const char* name : {"BG_COLOR", "RED", "GREEN", "BLUE"}) {
        // The four background keys are looked up by name and read straight into m_settings, each
        // brought into range by ReadKey.
        ReadKey(profile.Value(), *FindSettingKey("3DView", name), m_settings);
    }
    return true;
}

void CHousDoc::ReadProjectDirectory() {
    std::string stored;
    if (pfs::Result<CProfileFile> profile = CProfileFile::Open(GetSettingsFilePath())) {
        stored = profile.Value().GetString("General", "PROJECT_DIRECTORY", "");
    }
    // An empty or unreadable entry gives "MyDesign" under the program folder.
    m_projectDirectory = stored.empty() ? m_programFolder + "MyDesign" : LocalPath(stored);
    if (!IsExistingFolder(m_projectDirectory)) {
        // The top of the user's own files, where the drive root was.
        const std::optional<std::string> home = pfs::UserEnvironment::FromProcess().home;
        // Without a home folder, the program folder is used.
        m_projectDirectory = home ? pfs::WithTrailingSlash(*home) : m_programFolder;
    }
}
