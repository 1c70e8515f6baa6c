#pragma once

class wxSizer;
class wxWindow;

// The program's dialogs close with "確定" and "取消" side by side, in this
// order; the row goes at the dialog's bottom right.
wxSizer* CreateOkCancelRow(wxWindow& dialog);
