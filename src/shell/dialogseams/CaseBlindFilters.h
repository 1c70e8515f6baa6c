#pragma once

#include <string_view>

class wxFileDialog;

// Makes each of the chooser's filters (from the prompt seam's filter) list
// its files whatever the case of their names: "*.dg6" lists "U16.DG6", as
// the files of a system whose names ignore case are named.
void ListFilesWhateverTheirCase(wxFileDialog& chooser, std::string_view filter);
