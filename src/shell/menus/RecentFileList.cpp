/*
 * Keeps the recent-design list in a wxFileHistoryBase and stores it in one group of a wxFileConfig
 * text file. Load and Save both go through ReadConfigBytes and ParseConfig: the file is read as
 * raw bytes and parsed from memory. Save then writes the whole text back through
 * pfs::WriteFileAtomically instead of letting wxFileConfig write it. Menus are updated by the
 * history object once UseMenu has attached them.
 */
#include "shell/menus/RecentFileList.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/UserFolders.h"
#include "shell/menus/CommandIds.h"

namespace {

constexpr const char* kConfigName = "velmora.conf";
constexpr const char* kGroup = "/Recent File List";

// Wraps the path in corner brackets for the messages below.
std::string Quoted(const std::filesystem::path& path) {
    return "「" + path.string() + "」";
}

// The file's bytes; a missing file is empty.
pfs::Result<std::string> ReadConfigBytes(const std::filesystem::path& file) {
    // exists is called with an error code: a failure to check is reported, and only a clear "not
    // there" counts as an empty file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (ec) {
            return pfs::Failure{"無法讀取設定檔" + Quoted(file) + "：" + ec.message()};
        }
        return std::string();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        return pfs::Failure{"無法開啟設定檔" + Quoted(file) + "。"};
    }
    // Reads the whole file; bad() catches a read error, while stopping at the end is normal.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return pfs::Failure{"無法讀取設定檔" + Quoted(file) + "。"};
    }
    return bytes;
}

// Parsed quietly: a damaged line is skipped, never shown in a message box.
// Values are taken literally: a '$' in a file name is not a variable.
std::unique_ptr<wxFileConfig> ParseConfig(const std::string& bytes) {
    // Silences wx logging for as long as this function runs, which covers the parse inside the
    // constructor.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    auto config = std::make_unique<wxFileConfig>(stream, wxConvUTF8);
    config->SetExpandEnvVars(false);
    return config;
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const std::filesystem::path normalFile = file.lexically_normal();
    std::filesystem::path normalFolder = folder.lexically_normal();
    // A folder given with a trailing separator normalizes to a path that ends in an empty part.
    // Dropping it lets "/a/b/" match like "/a/b".
    if (!normalFolder.has_filename()) {
        normalFolder = normalFolder.parent_path();
    }
    // Compares lexically, part by part, without touching the disk, so links are not followed and a
    // relative path never matches an absolute one.
    auto fileIt = normalFile.begin();
    for (const auto& part : normalFolder) {
        if (fileIt == normalFile.end() || *fileIt != part) {
            return false;
        }
        ++fileIt;
    }
    // Strictly inside: "/a/b/x" is inside "/a/b", but "/a/b" itself and "/a/bc/x" are not.
    return fileIt != normalFile.end();
}

}  // namespace

// The history holds kRecentFileCount entries, with commands numbered from kFirstRecentFile.
CRecentFileList::CRecentFileList(std::filesystem::path configFile)
    : m_configFile(std::move(configFile)),
      m_history(static_cast<size_t>(cmd::kRecentFileCount), cmd::kFirstRecentFile) {}

pfs::Result<std::filesystem::path> CRecentFileList::DefaultConfigFile(
    const pfs::UserEnvironment& env) {
    pfs::Result<std::filesystem::path> folder = pfs::ConfigFolder(env);
    if (!folder) {
        // The folder's failure is passed on unchanged.
        return folder;
    }
    return folder.Value() / kConfigName;
}

pfs::Result<void> CRecentFileList::Load() {
    pfs::Result<std::string> bytes = ReadConfigBytes(m_configFile);
    if (!bytes) {
        // On a read failure the history is not touched, so the list stays as it was.
        return pfs::Failure{bytes.Error()};
    }
    std::unique_ptr<wxFileConfig> config = ParseConfig(bytes.Value());
    // The history reads its entries from the current path, so the group must be selected first.
    config->SetPath(kGroup);
    m_history.Load(*config);
    return {};
}

pfs::Result<void> CRecentFileList::Save() const {
    // Read again so that what others keep in the file survives.
    pfs::Result<std::string> bytes = ReadConfigBytes(m_configFile);
    if (!bytes) {
        return pfs::Failure{bytes.Error()};
    }
    std::unique_ptr<wxFileConfig> config = ParseConfig(bytes.Value());
    // The group is cleared first, so only what the history writes now ends up in it.
    config->DeleteGroup(kGroup);
    config->SetPath(kGroup);
    // Save is not const in wx although it only reads the history.
    const_cast<wxFileHistoryBase&>(m_history).Save(*config);
    config->SetPath("/");

    wxMemoryOutputStream stream;
    // The text is built in memory first; if that fails the file is never touched.
    if (!config->Save(stream, wxConvUTF8)) {
        return pfs::Failure{"無法整理最近開啟的設計案清單以寫入" + Quoted(m_configFile) + "。"};
    }
    // GetLength gives the number of bytes written, and CopyTo fills the string with exactly that
    // many.
    std::string text(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.CopyTo(text.data(), text.size());
    return pfs::WriteFileAtomically(m_configFile, text);
}

void CRecentFileList::Add(const std::string& path) {
    // An empty path is ignored rather than listed.
    if (!path.empty()) {
        m_history.AddFileToHistory(wxString::FromUTF8(path));
    }
}

void CRecentFileList::Remove(std::size_t index) {
    if (index < m_history.GetCount()) {
        m_history.RemoveFileFromHistory(index);
    }
}

void CRecentFileList::DropUnder(const std::filesystem::path& folder) {
    // Walks from the end: removing entry i moves up only later entries, which were already
    // checked. On an empty list the count is 0 and the body never runs.
    for (std::size_t i = m_history.GetCount(); i-- > 0;) {
        if (IsInside(std::filesystem::path(GetPath(i)), folder)) {
            m_history.RemoveFileFromHistory(i);
        }
    }
}

std::size_t CRecentFileList::GetCount() const {
    return m_history.GetCount();
}

std::string CRecentFileList::GetPath(std::size_t index) const {
    if (index >= m_history.GetCount()) {
        return {};
    }
    // Paths go in through FromUTF8 and come out through utf8_string, so callers deal only in
    // UTF-8.
    return m_history.GetHistoryFile(index).utf8_string();
}

void CRecentFileList::UseMenu(wxMenu* menu) {
    // Attaching alone does not list the entries already held, such as those Load read before the
    // menu existed; AddFilesToMenu adds them.
    m_history.UseMenu(menu);
    m_history.AddFilesToMenu(menu);
}

void CRecentFileList::RemoveMenu(wxMenu* menu) {
    m_history.RemoveMenu(menu);
}
