/*
 * Answers the commands handled on the main frame itself and keeps the recent-file list. Attach
 * makes the object, gives the frame's file commands this run's package folder, hands the object to
 * the frame as client data and then binds the handlers. The recent-file list is saved after each
 * change, and a failed save is only logged to stderr. Changes to the list run under
 * CAllowHighCommandIds, since the list's menu follows it.
 */
#include "shell/ApplicationCommands.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "platform/fs/ScratchNames.h"
#include "shell/StartupFlowHost.h"
#include "shell/dialogs/AboutDlg.h"
#include "shell/mainframe/CommandUpdateRules.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "shell/menus/HighCommandIds.h"
#include "shell/menus/RecentFileList.h"
#include "shell/menus/RecentFileMenuRule.h"
#include "shell/printing/PrintSetupCommand.h"

CApplicationCommands::CApplicationCommands(CMainFrame& frame,
                                           std::unique_ptr<CRecentFileList> recentFiles,
                                           std::filesystem::path temporaryFolder)
    : m_frame(frame),
      m_recentFiles(std::move(recentFiles)),
      m_temporaryFolder(std::move(temporaryFolder)) {}

CApplicationCommands::~CApplicationCommands() = default;

CApplicationCommands& CApplicationCommands::Attach(CMainFrame& frame,
                                                   std::unique_ptr<CRecentFileList> recentFiles,
                                                   std::filesystem::path temporaryFolder) {
    // The object is made with new because the frame takes ownership through SetClientObject and
    // deletes it along with itself.
    auto* commands =
        new CApplicationCommands(frame, std::move(recentFiles), std::move(temporaryFolder));
    // The package folder is made before the handlers are bound; an empty path is passed when it
    // cannot be made.
    frame.GetCommands().SetTemporaryFolder(commands->MakePackageFolder().string());
    frame.SetClientObject(commands);
    commands->Bind();
    return *commands;
}

// Every running copy unpacks into a folder of its own: emptying it for the
// next package must not take another copy's.
std::filesystem::path CApplicationCommands::MakePackageFolder() {
    // With no temporary folder there is nothing to lock, so no package folder is made.
    if (m_temporaryFolder.empty()) {
        return {};
    }
    m_packageRun =
        pfs::LockedScratchFolder::Create(m_temporaryFolder, pfs::scratch_names::kPackageRun);
    if (!m_packageRun) {
        std::fprintf(stderr, "velmora: cannot make a folder for design packages in %s\n",
                     m_temporaryFolder.c_str());
        return {};
    }
    // Packages go into a subfolder of the locked run folder. create_directory reports no error
    // when that folder already exists.
    const std::filesystem::path folder = m_packageRun->Path() / "package";
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    return error ? std::filesystem::path() : folder;
}

void CApplicationCommands::Bind() {
    // Both ids, the command and its menu entry, run the same back-to-design-manager action.
    for (const int id : {cmd::kBackToMainMenu, cmd::kMenuBackToMainMenu}) {
        m_frame.Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { RunBackToMainMenu(m_frame); }, id);
    }
    m_frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowAbout(); }, cmd::kAbout);
    m_frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) { RunPrintSetupCommand(m_frame.GetActiveChildDocument()); },
        cmd::kPrintSetup);
    m_frame.Bind(wxEVT_UPDATE_UI, &CApplicationCommands::OnUpdatePrintSetup, this,
                 cmd::kPrintSetup);
    // The range is inclusive, so the ids span kRecentFileCount entries. The event id minus the
    // first id gives the list index, so the first id gives 0.
    const int lastRecentFile = cmd::kFirstRecentFile + cmd::kRecentFileCount - 1;
    m_frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { OpenRecentFile(event.GetId() - cmd::kFirstRecentFile); },
        cmd::kFirstRecentFile, lastRecentFile);
    m_frame.Bind(wxEVT_UPDATE_UI, &CApplicationCommands::OnUpdateRecentFile, this,
                 cmd::kFirstRecentFile, lastRecentFile);
    // New files the frame reports enter the list through AddRecentFile.
    m_frame.SetRecentFileSink([this](const std::string& path) { AddRecentFile(path); });
    if (m_recentFiles != nullptr && m_frame.GetRecentFileMenu() != nullptr) {
        CAllowHighCommandIds highIds;
        m_recentFiles->UseMenu(m_frame.GetRecentFileMenu());
    }
}

void CApplicationCommands::AddRecentFile(const std::string& path) {
    if (m_recentFiles == nullptr) {
        return;
    }
    CAllowHighCommandIds highIds;  // the menu follows the list
    m_recentFiles->Add(path);
    SaveRecentFiles();
}

// The list is only a convenience: a config file that cannot be written is
// logged, not asked about.
void CApplicationCommands::SaveRecentFiles() {
    if (pfs::Result<void> saved = m_recentFiles->Save(); !saved) {
        std::fprintf(stderr, "velmora: %s\n", saved.Error().c_str());
    }
}

void CApplicationCommands::OpenRecentFile(int index) {
    // A negative index opens nothing, and an empty path from the list is skipped as well.
    if (m_recentFiles == nullptr || index < 0) {
        return;
    }
    const std::string path = m_recentFiles->GetPath(static_cast<std::size_t>(index));
    if (path.empty()) {
        return;
    }
    std::error_code error;
    // A file gone since it was listed is named to the user, removed from the list, and the list is
    // saved. An error from exists counts as missing.
    if (!std::filesystem::exists(path, error)) {
        ShowMessage("找不到 " + path, PromptButtons::Ok, PromptIcon::Warning);
        {
            CAllowHighCommandIds highIds;
            m_recentFiles->Remove(static_cast<std::size_t>(index));
        }
        SaveRecentFiles();
        return;
    }
    m_frame.GetCommands().OpenFileByType(path);
}

void CApplicationCommands::ShowAbout() {
    CAboutDlg dialog(&m_frame);
    dialog.ShowModal();
}

void CApplicationCommands::OnUpdateRecentFile(wxUpdateUIEvent& event) {
    if (m_recentFiles == nullptr) {
        event.Enable(false);
        return;
    }
    // Entries under the temporary folder are dropped on every menu update, and the list is saved
    // only when its count changed.
    if (!m_temporaryFolder.empty()) {
        const std::size_t listed = m_recentFiles->GetCount();
        {
            CAllowHighCommandIds highIds;
            m_recentFiles->DropUnder(m_temporaryFolder);
        }
        if (m_recentFiles->GetCount() != listed) {
            SaveRecentFiles();
        }
    }
    const CHousDoc* document = m_frame.GetActiveChildDocument();
    // Entries are greyed only when there is an active document whose show mode, edit mode or
    // drawing state RecentFilesGreyed rejects; with no document they stay enabled.
    const bool greyed =
        document != nullptr && RecentFilesGreyed(document->GetShowMode(), document->GetEditMode(),
                                                 document->IsDrawingInProgress());
    const auto index = static_cast<std::size_t>(event.GetId() - cmd::kFirstRecentFile);
    // An entry past the list's current length stays disabled; for example, index 3 is disabled
    // when three files are listed.
    event.Enable(!greyed && index < m_recentFiles->GetCount());
}

// The file commands' rule: not while a show records or plays, or a drawing
// is in progress.
void CApplicationCommands::OnUpdatePrintSetup(wxUpdateUIEvent& event) {
    const CHousDoc* document = m_frame.GetActiveChildDocument();
    // With no active document, print setup is always available.
    if (document == nullptr) {
        event.Enable(true);
        return;
    }
    CommandContext context;
    context.editMode = document->GetEditMode();
    context.drawingInProgress = document->IsDrawingInProgress();
    event.Enable(IsFileCommandEnabled(context));
}
