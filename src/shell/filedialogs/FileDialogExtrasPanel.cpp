#include "shell/filedialogs/FileDialogExtrasPanel.h"

#include <wx/filedlg.h>

#include "foundation/FileDialogExtras.h"

namespace {

constexpr int kPollMilliseconds = 100;

}  // namespace

CFileDialogExtrasPanel::CFileDialogExtrasPanel(wxWindow* parent, IFileDialogExtras& extras)
    : wxPanel(parent, wxID_ANY), m_extras(extras), m_poll(this) {
    Bind(wxEVT_UPDATE_UI, &CFileDialogExtrasPanel::OnUpdateUI, this);
    // GTK's chooser changes its filter without an event of ours, and the
    // toolkit's idle updates may not come while the chooser is idle.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ReadDialogSelection(); });
    m_poll.Start(kPollMilliseconds);
}

void CFileDialogExtrasPanel::OnDialogSelection(const std::string& path, int filterIndex) {
    if (path == m_path && filterIndex == m_filterIndex) {
        return;
    }
    m_path = path;
    m_filterIndex = filterIndex;
    m_extras.OnSelectionChange(path, filterIndex);
    ShowModel();
}

void CFileDialogExtrasPanel::OnUpdateUI(wxUpdateUIEvent& event) {
    event.Skip();
    if (event.GetEventObject() == this) {
        ReadDialogSelection();
    }
}

void CFileDialogExtrasPanel::ReadDialogSelection() {
    // GTK's chooser answers the filter it shows through GetFilterIndex();
    // the "currently selected" call is answered on Windows only.
    if (const auto* dialog = dynamic_cast<const wxFileDialogBase*>(GetParent())) {
        OnDialogSelection(dialog->GetCurrentlySelectedFilename().utf8_string(),
                          dialog->GetFilterIndex());
    }
}
