#pragma once

class IFileDialogExtras;
class wxWindow;

// The panel that shows the controls of the extras in a file dialog; null for
// extras no panel shows.
wxWindow* CreateFileDialogExtrasPanel(wxWindow* parent, IFileDialogExtras& extras);
