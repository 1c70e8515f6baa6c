#include "shell/TerminationWatch.h"

#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "platform/fs/RunScratch.h"
#include "platform/fs/TerminationSignal.h"

namespace {

// A signal is seen within this; polling keeps the handler to a single store.
constexpr int kPollMilliseconds = 100;
// How long the orderly end may take before the program simply goes.
constexpr std::chrono::seconds kOrderlyEnd{3};
// The status of a program ended by SIGTERM.
constexpr int kTerminatedStatus = 128 + 15;

}  // namespace

CTerminationWatch::CTerminationWatch() {
    pfs::CatchTerminationSignal();
    wxModalDialogHook::Register();
    wxTimer::Start(kPollMilliseconds);
}

CTerminationWatch::~CTerminationWatch() {
    wxTimer::Stop();
}

// Once the end was asked for, a dialog about to open answers cancel unseen.
int CTerminationWatch::Enter(wxDialog* dialog) {
    if (pfs::TerminationRequested()) {
        return wxID_CANCEL;
    }
    m_shown.push_back({dialog, false});
    return wxID_NONE;
}

void CTerminationWatch::Exit(wxDialog* dialog) {
    const auto shown = std::find_if(m_shown.rbegin(), m_shown.rend(),
                                    [dialog](const ShownDialog& s) { return s.dialog == dialog; });
    if (shown != m_shown.rend()) {
        m_shown.erase(std::next(shown).base());
    }
}

// Only the innermost: ending an outer loop first would quit the inner one in
// its place. The toolkit's own message boxes run no loop of the program's,
// so they get the toolkit's cancel answer.
void CTerminationWatch::CancelInnermostDialog() {
    ShownDialog& innermost = m_shown.back();
    if (innermost.cancelled) {
        return;
    }
    innermost.cancelled = true;
    if (innermost.dialog->IsModal()) {
        innermost.dialog->EndModal(wxID_CANCEL);
        return;
    }
    GtkWidget* widget = innermost.dialog->GetHandle();
    if (widget != nullptr && GTK_IS_DIALOG(widget)) {
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    }
}

void CTerminationWatch::Notify() {
    if (!pfs::TerminationRequested()) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!m_noticed) {
        m_noticed = now;
    }
    if (now - *m_noticed > kOrderlyEnd) {
        pfs::RemoveLiveScratchFolders();
        _exit(kTerminatedStatus);
    }
    if (!m_shown.empty()) {
        CancelInnermostDialog();
        return;
    }
    // Closing the frame from a nested loop would pull it from under the code
    // that runs that loop.
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (m_closing || loop == nullptr || !loop->IsMain()) {
        return;
    }
    m_closing = true;
    if (wxWindow* top = wxTheApp->GetTopWindow()) {
        top->Close(true);
    }
}
