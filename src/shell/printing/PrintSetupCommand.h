#pragma once

class CHousDoc;

// "印表機設定(&R)": the page setup, then the document's paper follows the
// printer's and the plan redraws. The document may be null.
void RunPrintSetupCommand(CHousDoc* document);
