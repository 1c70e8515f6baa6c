#include "shell/StartupFlowHost.h"

#include <cstdio>
#include <string>
#include <utility>

#include "document/BrowseRecorder.h"
#include "document/HousDoc.h"
#include "platform/desktop/DesignFileAssociation.h"
#include "platform/fs/TerminationSignal.h"
#include "shell/StartupFlow.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/showcase/DesignManagerDlg.h"

namespace {

// The manager's choice follows the start, where no path was made yet, or
// 回主選單, whose close asked about the path: the choice does not ask again.
class CPathAskedByTheClose {
public:
    explicit CPathAskedByTheClose(CMainFrameCommands& commands) : m_commands(commands) {
        m_commands.SetBrowsePathAskedByTheClose(true);
    }
    ~CPathAskedByTheClose() { m_commands.SetBrowsePathAskedByTheClose(false); }
    CPathAskedByTheClose(const CPathAskedByTheClose&) = delete;
    CPathAskedByTheClose& operator=(const CPathAskedByTheClose&) = delete;

private:
    CMainFrameCommands& m_commands;
};

// The design manager and the frame's design commands behind the loop.
class CStartupFlowHost : public IStartupFlowHost {
public:
    CStartupFlowHost(CMainFrame& frame, CHousDoc& document, std::string startStatus = {})
        : m_frame(frame), m_document(document), m_startStatus(std::move(startStatus)) {}

    int ShowDesignManager(std::string& chosenPath) override {
        const DesignManagerResult result = RunStartupDesignManager(&m_frame, m_document);
        chosenPath = result.designPath;
        // What the start said was read over the manager; the status line
        // belongs to the design from here on.
        if (!m_startStatus.empty() && m_frame.GetStatusText() == m_startStatus) {
            m_frame.SetStatusText(std::string());
        }
        m_startStatus.clear();
        return static_cast<int>(result.choice);
    }
    void NewDesign() override {
        const CPathAskedByTheClose asked(m_frame.GetCommands());
        m_frame.GetCommands().NewDesign();
    }
    bool OpenDesignFromDialog() override {
        const CPathAskedByTheClose asked(m_frame.GetCommands());
        return m_frame.GetCommands().OpenDesignFromDialog();
    }
    bool LoadChosenDesign(const std::string& path) override {
        return m_frame.GetCommands().LoadChosenDesign(path);
    }
    // Back to the menu leaves the design as the program's end does: the
    // path bar closes only once both questions let the design go.
    bool CloseDesign() override { return m_frame.GetCommands().CloseDesignAndPathBar(); }
    bool HasBrowseRecording() const override { return !m_document.BrowseRecorder()->poses.empty(); }
    void SetShowMode(int flag) override { m_document.SetShowMode(flag); }
    void SetEditMode(int mode) override { m_document.SetEditMode(mode); }
    void Activate3DViewFrame() override { m_document.Activate3DViewFrame(); }
    void CloseMainWindow() override {
        const CPathAskedByTheClose asked(m_frame.GetCommands());
        m_frame.Close();
    }
    bool ProgramEnding() const override { return pfs::TerminationRequested(); }

private:
    CMainFrame& m_frame;
    CHousDoc& m_document;
    std::string m_startStatus;
};

}  // namespace

void RunStartupFlow(CMainFrame& frame, const std::string& startStatus) {
    CHousDoc* document = frame.GetActiveChildDocument();
    if (document == nullptr) {
        return;
    }
    // Design files open with this program from the desktop; a registration
    // that fails costs only that, so it is logged and the start goes on.
    const desktop::AssociationReport association =
        desktop::RegisterDesignFileAssociation(desktop::AssociationSetup::ForProcess());
    std::fprintf(stderr, "velmora: %s\n", association.Describe().c_str());
    CStartupFlowHost host(frame, *document, startStatus);
    RunStartupDesignLoop(host);
}

void RunBackToMainMenu(CMainFrame& frame) {
    CHousDoc* document = frame.GetActiveChildDocument();
    if (document == nullptr) {
        return;
    }
    CStartupFlowHost host(frame, *document);
    RunBackToMenuLoop(host);
}
