#include "shell/dialogseams/MessageCaptionRoom.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// An emission hook on every widget's "show" signal; it acts only on message dialogs that have a
// non-empty title.
gboolean WidenForCaption(GSignalInvocationHint*, guint, const GValue* parameters, gpointer) {
    auto* object = static_cast<GObject*>(g_value_get_object(&parameters[0]));
    if (!GTK_IS_MESSAGE_DIALOG(object)) {
        // Returning TRUE keeps the hook installed for later emissions; a hook that returns FALSE
        // is removed by GLib.
        return TRUE;
    }
    GtkWidget* dialog = GTK_WIDGET(object);
    const gchar* caption = gtk_window_get_title(GTK_WINDOW(dialog));
    if (caption == nullptr || *caption == '\0') {
        return TRUE;
    }
    PangoLayout* layout = gtk_widget_create_pango_layout(dialog, caption);
    int captionWidth = 0;
    pango_layout_get_pixel_size(layout, &captionWidth, nullptr);
    g_object_unref(layout);
    int width = -1;
    int height = -1;
    gtk_widget_get_size_request(dialog, &width, &height);
    // Example: a 200-pixel caption asks for a width of 360 unless the dialog already asks for
    // more; the height request is kept as it was.
    gtk_widget_set_size_request(
        dialog, std::max(width, captionWidth + CMessageCaptionRoom::kTitleBarButtons), height);
    return TRUE;
}

}  // namespace

// The hook is installed on construction and removed by the destructor, so it acts only while this
// object lives.
CMessageCaptionRoom::CMessageCaptionRoom()
    : m_signal(g_signal_lookup("show", GTK_TYPE_WIDGET)),
      m_hook(g_signal_add_emission_hook(m_signal, 0, WidenForCaption, nullptr, nullptr)) {}

CMessageCaptionRoom::~CMessageCaptionRoom() {
    g_signal_remove_emission_hook(m_signal, m_hook);
}
