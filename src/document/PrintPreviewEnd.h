#pragma once

class CHousDoc;

// A print preview that is over (painted or closed) returns the document to
// edit mode 0, and the views are drawn again.
void EndPrintPreview(CHousDoc& doc);
