#pragma once

class wxSizer;
class wxWindow;

// The program's dialogs close with "確定" and "取消" side by side, in this
// order; the row goes at the dialog's bottom right.
wxSizer* CreateOkCancelRow(wxWindow& dialog);

// A small dialog's whole layout: its fields, under them the "確定" and
// "取消" row at the bottom right with "確定" the default; fitted and centred
// on the dialog's parent.
void LayOutFieldsOverOkCancel(wxWindow& dialog, wxSizer* fields);
