#pragma once

class wxPrintData;

// The page setup on the program's print data, as a request of the dialog
// seam: the runner edits data in place and answers true for OK.
struct PageSetupRequest {
    wxPrintData& data;
};

// True when the user chose OK; the program's print data holds the choice.
bool RunPageSetup();
// The runner that shows the toolkit's page setup dialog.
void InstallPageSetupDialog();
