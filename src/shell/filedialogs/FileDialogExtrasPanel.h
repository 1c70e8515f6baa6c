#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

#include <string>

class IFileDialogExtras;

// The controls a file dialog shows beside its own. On each update-UI, and
// every tenth of a second, it reads the dialog's selected file and filter
// and tells its rules of a change; then the controls show what the rules
// hold.
class CFileDialogExtrasPanel : public wxPanel {
public:
    CFileDialogExtrasPanel(wxWindow* parent, IFileDialogExtras& extras);

    // The dialog's selection as the update-UI reads it; filterIndex from 0.
    void OnDialogSelection(const std::string& path, int filterIndex);

protected:
    // Shows the rules' state in the controls.
    virtual void ShowModel() = 0;

private:
    void OnUpdateUI(wxUpdateUIEvent& event);
    void ReadDialogSelection();

    IFileDialogExtras& m_extras;
    wxTimer m_poll;
    std::string m_path;
    int m_filterIndex = -1;
};
