#pragma once

#include <gtk/gtk.h>

// The message box the program shows, once it is on the screen; null while
// none is.
inline GtkWidget* ShownMessageBox() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* node = windows; node != nullptr; node = node->next) {
        if (GTK_IS_MESSAGE_DIALOG(node->data) && gtk_widget_get_mapped(GTK_WIDGET(node->data))) {
            found = GTK_WIDGET(node->data);
        }
    }
    g_list_free(windows);
    return found;
}
