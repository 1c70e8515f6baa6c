#include "shell/dialogseams/WholeNameSelection.h"

#include <gtk/gtk.h>
#include <wx/filedlg.h>

namespace {

constexpr const char* kFollowedKey = "velmora-whole-name-selection";

void SelectWholeName(GtkWidget* field, gpointer) {
    gtk_editable_select_region(GTK_EDITABLE(field), 0, -1);
}

// The chooser has put the keyboard in its name field and selected part of
// the name by now.
void OnChooserMapped(GtkWidget* chooser, gpointer) {
    GtkWidget* field = gtk_window_get_focus(GTK_WINDOW(chooser));
    if (field == nullptr || !GTK_IS_ENTRY(field)) {
        return;
    }
    SelectWholeName(field, nullptr);
    if (g_object_get_data(G_OBJECT(field), kFollowedKey) == nullptr) {
        g_object_set_data(G_OBJECT(field), kFollowedKey, GINT_TO_POINTER(1));
        g_signal_connect_after(field, "grab-focus", G_CALLBACK(SelectWholeName), nullptr);
    }
}

}  // namespace

void SelectWholeNameWhenFocused(wxFileDialog& chooser) {
    g_signal_connect_after(chooser.m_widget, "map", G_CALLBACK(OnChooserMapped), nullptr);
}
