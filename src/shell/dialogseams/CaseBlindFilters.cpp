#include "shell/dialogseams/CaseBlindFilters.h"

#include <gtk/gtk.h>
#include <wx/filedlg.h>

#include <string>
#include <vector>

#include "foundation/FileDialogFilter.h"

void ListFilesWhateverTheirCase(wxFileDialog& chooser, std::string_view filter) {
    const std::vector<std::vector<std::string>> entries = FilterPatterns(filter);
    GSList* shown = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(chooser.m_widget));
    // The chooser holds the filters in the order of the filter's entries;
    // each also matches the case-blind form of its patterns.
    std::size_t entry = 0;
    for (GSList* node = shown; node != nullptr && entry < entries.size();
         node = node->next, ++entry) {
        for (const std::string& pattern : entries[entry]) {
            gtk_file_filter_add_pattern(GTK_FILE_FILTER(node->data),
                                        CaseBlindPattern(pattern).c_str());
        }
    }
    g_slist_free(shown);
}
