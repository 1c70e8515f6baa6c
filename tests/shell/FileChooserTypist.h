#pragma once

// A person at the real GTK file chooser: each time it shows, a name is typed
// into its name field over whatever the field offers, and Enter pressed; or
// its cancel button is clicked.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Types one name a showing of the chooser, in the folder given, as a person
// saving there does: one step a tick, so the chooser answers each before the
// next. An empty name is no typing: Enter takes what the field offers.
class FileChooserTypist : public wxModalDialogHook {
public:
    FileChooserTypist(std::filesystem::path folder, std::vector<std::string> names)
        : m_folder(std::move(folder)), m_names(std::move(names)) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(300);
        Register();
    }
    FileChooserTypist(std::filesystem::path folder, std::string name)
        : FileChooserTypist(std::move(folder), std::vector<std::string>{std::move(name)}) {}
    ~FileChooserTypist() override { Unregister(); }

    // Before typing, the person clicks the file the folder lists first, which
    // puts its name into the name field, and goes back to the field with its
    // key, Alt+N.
    void PickTheListedFileFirst() { m_pickFirst = true; }

    // Each time the chooser shows, the person clicks its cancel button
    // instead of typing.
    void CancelInstead() { m_cancel = true; }

    // Every name was typed and entered.
    bool Typed() const { return m_entered == m_names.size(); }
    // How many times the cancel button was clicked.
    std::size_t Cancelled() const { return m_cancelled; }
    // What the name field held when the chooser first showed, before any key.
    const std::string& Offered() const { return m_offered; }

protected:
    int Enter(wxDialog* dialog) override {
        // The chooser's own modal loop enters the hook a second time.
        if (m_chooser == nullptr) {
            m_chooser = dynamic_cast<wxFileDialog*>(dialog);
            m_step = kWaiting;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { m_chooser = nullptr; }

private:
    enum StepKind { kWaiting, kPicking, kNaming, kTyping, kEntering, kCancelling, kWatching };

    static GtkWidget* FindFileList(GtkWidget* widget) {
        if (GTK_IS_TREE_VIEW(widget)) {
            return widget;
        }
        GtkWidget* found = nullptr;
        if (GTK_IS_CONTAINER(widget)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* child = children; child != nullptr && found == nullptr;
                 child = child->next) {
                found = FindFileList(GTK_WIDGET(child->data));
            }
            g_list_free(children);
        }
        return found;
    }

    // Clicks the first row of the chooser's file list once the folder's
    // files are in it; false while they are not.
    bool ClickTheFirstListedFile(GtkWidget* chooser) {
        GtkWidget* list = FindFileList(chooser);
        GtkTreeModel* files =
            list != nullptr ? gtk_tree_view_get_model(GTK_TREE_VIEW(list)) : nullptr;
        if (files == nullptr || gtk_tree_model_iter_n_children(files, nullptr) == 0) {
            return false;
        }
        GtkTreePath* first = gtk_tree_path_new_first();
        GdkRectangle row{};
        gtk_tree_view_get_cell_area(GTK_TREE_VIEW(list), first, nullptr, &row);
        gtk_tree_path_free(first);
        if (row.height <= 0) {
            return false;
        }
        int x = 0;
        int y = 0;
        gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(list), row.x + 20,
                                                          row.y + row.height / 2, &x, &y);
        ClickAt(chooser, list, x, y);
        return true;
    }

    // Clicks the cancel button once it shows; false while it does not.
    static bool ClickCancel(GtkWidget* chooser) {
        GtkWidget* cancel =
            gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        if (cancel == nullptr || !gtk_widget_get_mapped(cancel)) {
            return false;
        }
        ClickAt(chooser, cancel, gtk_widget_get_allocated_width(cancel) / 2,
                gtk_widget_get_allocated_height(cancel) / 2);
        return true;
    }

    // A click through the display server at the point of the chooser's
    // widget, in the widget's own coordinates.
    static void ClickAt(GtkWidget* chooser, GtkWidget* widget, int x, int y) {
        gtk_widget_translate_coordinates(widget, chooser, x, y, &x, &y);
        int left = 0;
        int top = 0;
        gdk_window_get_origin(gtk_widget_get_window(chooser), &left, &top);
        wxUIActionSimulator mouse;
        mouse.MouseMove(left + x, top + y);
        mouse.MouseClick();
    }

    void Step() {
        wxFileDialog* chooser = m_chooser;
        if (chooser == nullptr || !gtk_widget_get_mapped(chooser->m_widget)) {
            return;
        }
        wxUIActionSimulator keys;
        switch (m_step) {
            case kWaiting:
                if (m_shown++ == 0) {
                    gchar* offered =
                        gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser->m_widget));
                    m_offered = offered != nullptr ? offered : "";
                    g_free(offered);
                    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser->m_widget),
                                                        m_folder.c_str());
                }
                // No window manager hands the dialog the keyboard here.
                gdk_window_focus(gtk_widget_get_window(chooser->m_widget), GDK_CURRENT_TIME);
                m_step = m_cancel ? kCancelling : m_pickFirst ? kPicking : kTyping;
                m_readySince = std::chrono::steady_clock::now();
                break;
            case kPicking:
                if (ClickTheFirstListedFile(chooser->m_widget)) {
                    m_step = kNaming;
                } else {
                    GiveUpAfterAWhile(*chooser, "the chooser listed no file to pick");
                }
                break;
            case kCancelling:
                if (ClickCancel(chooser->m_widget)) {
                    ++m_cancelled;
                    m_step = kWatching;
                    m_answeredAt = std::chrono::steady_clock::now();
                } else {
                    GiveUpAfterAWhile(*chooser, "the chooser showed no cancel button");
                }
                break;
            case kNaming:
                keys.Char('n', wxMOD_ALT);
                m_step = kTyping;
                break;
            case kTyping:
                if (m_entered >= m_names.size()) {
                    ADD_FAILURE() << "the chooser showed again with no name left to type";
                    chooser->EndModal(wxID_CANCEL);
                    return;
                }
                keys.Text(m_names[m_entered].c_str());
                m_step = kEntering;
                m_typedAt = std::chrono::steady_clock::now();
                break;
            case kEntering:
                // The chooser looks for names to complete the typed one with
                // first; Enter before it has looked is not taken.
                if (std::chrono::steady_clock::now() - m_typedAt < std::chrono::seconds(1)) {
                    break;
                }
                keys.Char(WXK_RETURN);
                ++m_entered;
                m_step = kWatching;
                m_answeredAt = std::chrono::steady_clock::now();
                break;
            case kWatching:
                // Keys or a click that never reached the chooser must not leave it
                // waiting.
                if (std::chrono::steady_clock::now() - m_answeredAt > std::chrono::seconds(10)) {
                    m_timer.Stop();
                    chooser->EndModal(wxID_CANCEL);
                }
                break;
        }
    }

    void GiveUpAfterAWhile(wxFileDialog& chooser, const char* failure) {
        if (std::chrono::steady_clock::now() - m_readySince > std::chrono::seconds(10)) {
            ADD_FAILURE() << failure;
            m_timer.Stop();
            chooser.EndModal(wxID_CANCEL);
        }
    }

    std::filesystem::path m_folder;
    std::vector<std::string> m_names;
    bool m_pickFirst = false;
    bool m_cancel = false;
    std::size_t m_cancelled = 0;
    wxTimer m_timer;
    wxFileDialog* m_chooser = nullptr;
    StepKind m_step = kWaiting;
    std::size_t m_shown = 0;
    std::size_t m_entered = 0;
    std::string m_offered;
    std::chrono::steady_clock::time_point m_readySince;
    std::chrono::steady_clock::time_point m_typedAt;
    std::chrono::steady_clock::time_point m_answeredAt;
};
