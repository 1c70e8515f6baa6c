/*
 * While a CWrittenNameInChooser object lives, a GLib emission hook on GtkDialog's "response"
 * signal watches the responses of every dialog. When the watched chooser is accepted, the hook
 * writes the filter's default extension into the chooser's name field before the chooser acts on
 * the response. The chooser's overwrite question is therefore about the file that will really be
 * written. Hook lives on the heap, so its address can serve as the hook's data for the object's
 * whole life. The destructor removes the hook.
 */
#include "shell/dialogseams/WrittenNameInChooser.h"

#include <gtk/gtk.h>
#include <wx/filedlg.h>

#include <filesystem>
#include <system_error>

#include "foundation/FileDialogFilter.h"

// Holds the chooser to match against, the filter its extension comes from, and the signal and hook
// ids that removal needs.
struct CWrittenNameInChooser::Hook {
    GtkFileChooser* chooser = nullptr;
    std::string filter;
    guint signal = 0;
    gulong id = 0;
};

namespace {

// A name that is a folder is one the chooser goes into, not a file.
bool NamesAFolder(GtkFileChooser* chooser, const std::string& name) {
    // The name is never empty here, because the caller returns early on an empty name. A trailing
    // slash always marks a folder.
    if (name.back() == '/') {
        return true;
    }
    std::filesystem::path path(name);
    // A relative name is looked up in the chooser's current folder. If the chooser reports no
    // folder, the name is treated as a file.
    if (path.is_relative()) {
        gchar* folder = gtk_file_chooser_get_current_folder(chooser);
        if (folder == nullptr) {
            return false;
        }
        path = std::filesystem::path(folder) / path;
        g_free(folder);
    }
    // The error_code overload means a path that is missing or unreadable reads as "not a folder"
    // instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void GiveTheNameItsExtension(const CWrittenNameInChooser::Hook& hook) {
    gchar* current = gtk_file_chooser_get_current_name(hook.chooser);
    const std::string name = current != nullptr ? current : "";
    g_free(current);
    if (name.empty() || NamesAFolder(hook.chooser, name)) {
        return;
    }
    // For example, "other" with the filter "DG6 (*.dg6)|*.dg6||" becomes "other.dg6". The field is
    // written only when the name changes.
    const std::string written = AddDefaultExtension(name, hook.filter);
    if (written != name) {
        gtk_file_chooser_set_current_name(hook.chooser, written.c_str());
    }
}

// Emission hooks run before the chooser's own answer to its response, which
// is where it looks at the name field and asks about the file.
gboolean OnResponse(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
    const auto& hook = *static_cast<const CWrittenNameInChooser::Hook*>(data);
    // The hook fires for every dialog's response, so it acts only when the emitting object is this
    // chooser and the response id is ACCEPT.
    if (count >= 2 && g_value_get_object(&values[0]) == hook.chooser &&
        g_value_get_int(&values[1]) == GTK_RESPONSE_ACCEPT) {
        GiveTheNameItsExtension(hook);
    }
    // Returning TRUE keeps the emission hook installed; GLib removes a hook that returns FALSE.
    return TRUE;
}

}  // namespace

CWrittenNameInChooser::CWrittenNameInChooser(wxFileDialog& chooser, std::string filter)
    : m_hook(std::make_unique<Hook>()) {
    m_hook->chooser = GTK_FILE_CHOOSER(chooser.m_widget);
    m_hook->filter = std::move(filter);
    m_hook->signal = g_signal_lookup("response", GTK_TYPE_DIALOG);
    // The data pointer is m_hook.get(), which stays valid until the destructor removes the hook.
    // No destroy notify is given, because m_hook owns the data.
    m_hook->id = g_signal_add_emission_hook(m_hook->signal, 0, OnResponse, m_hook.get(), nullptr);
}

CWrittenNameInChooser::~CWrittenNameInChooser() {
    g_signal_remove_emission_hook(m_hook->signal, m_hook->id);
}
