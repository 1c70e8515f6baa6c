#pragma once

#include <memory>

class IPrintout;

// The print dialog and the preview window behind the print seam: the
// printers of the desktop (and printing to a PDF file) on the program's
// default printer data.
void InstallPrintDialogs();
void RemovePrintDialogs();

// The pages in a preview window over the main window, which waits while it
// is open. Its print button closes it and runs the main frame's print
// command. False when the pages cannot be shown.
bool ShowPreviewWindow(std::unique_ptr<IPrintout> printout);
