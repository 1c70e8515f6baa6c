#pragma once

#include <wx/cmndata.h>

// The program's one default printer: paper and orientation shared by every
// print job, the page setup and the print settings dialog.
wxPrintData& ProgramPrintData();
