#pragma once

// A person at the real GTK file chooser: each time it shows, a name is typed
// into its name field over whatever the field offers, and Enter pressed; or
// the person only looks at the files it lists and clicks its 取消.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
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

    // Before typing, the person waits up to ten seconds for the chooser's
    // file list to show the name awaited, and notes what it lists then.
    void ListTheFolderFirst(std::string awaited) {
        m_listFirst = true;
        m_awaited = std::move(awaited);
    }
    // Before typing, the person opens the chooser's list of file types with
    // a click, picks the type at the position (from 0) with the arrow keys
    // and Enter, and goes back to the name field with its key, Alt+N.
    void ChooseTypeFirst(int position) { m_typePosition = position; }
    // Instead of typing a name, the person clicks the chooser's 取消.
    void CancelInsteadOfTyping() { m_cancelInstead = true; }
    // When the chooser asks whether to replace a file, the person clicks its
    // replace button, or declines and then gives up with the chooser's 取消.
    // Unless told, a question is a fault and is declined.
    void AnswerTheReplaceQuestion(bool replace) {
        m_answerKnown = true;
        m_replace = replace;
    }

    // Every name was typed and entered.
    bool Typed() const { return m_entered == m_names.size(); }
    // 取消 was clicked in the chooser.
    bool Cancelled() const { return m_cancelled; }
    bool Showing() const { return m_chooser != nullptr; }
    // What the name field held when the chooser first showed, before any key.
    const std::string& Offered() const { return m_offered; }
    // The names the file list showed, when asked to look.
    const std::vector<std::string>& Listed() const { return m_listed; }
    // The texts of the replace questions the chooser asked, in order.
    const std::vector<std::string>& Questions() const { return m_questions; }

    // A person's click in the middle of a widget of the window.
    static void ClickOn(GtkWidget* window, GtkWidget* widget) {
        GtkAllocation size{};
        gtk_widget_get_allocation(widget, &size);
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(widget, window, size.width / 2, size.height / 2, &x, &y);
        ClickAt(window, x, y);
    }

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
    enum StepKind {
        kWaiting,
        kOpeningTypes,
        kPickingType,
        kPicking,
        kNaming,
        kListing,
        kTyping,
        kEntering,
        kWatching,
        kGivingUp
    };

    // The first widget of the tree from widget on that passes the test.
    static GtkWidget* FindWidget(GtkWidget* widget, bool (*passes)(GtkWidget*)) {
        if (passes(widget)) {
            return widget;
        }
        GtkWidget* found = nullptr;
        if (GTK_IS_CONTAINER(widget)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* child = children; child != nullptr && found == nullptr;
                 child = child->next) {
                found = FindWidget(GTK_WIDGET(child->data), passes);
            }
            g_list_free(children);
        }
        return found;
    }

    static GtkWidget* FindFileList(GtkWidget* chooser) {
        return FindWidget(chooser,
                          [](GtkWidget* widget) -> bool { return GTK_IS_TREE_VIEW(widget); });
    }

    // The chooser's list of file types.
    static GtkWidget* FindTypeList(GtkWidget* chooser) {
        return FindWidget(chooser, [](GtkWidget* widget) {
            const gchar* name =
                GTK_IS_COMBO_BOX(widget) ? gtk_buildable_get_name(GTK_BUILDABLE(widget)) : nullptr;
            return name != nullptr && std::string_view(name) == "filter_combo";
        });
    }

    static void ClickAt(GtkWidget* window, int x, int y) {
        int left = 0;
        int top = 0;
        gdk_window_get_origin(gtk_widget_get_window(window), &left, &top);
        wxUIActionSimulator mouse;
        mouse.MouseMove(left + x, top + y);
        mouse.MouseClick();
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
        gtk_widget_translate_coordinates(list, chooser, x, y, &x, &y);
        ClickAt(chooser, x, y);
        return true;
    }

    // The names the chooser's file list shows, as its name column draws them.
    static std::vector<std::string> ListedNames(GtkWidget* chooser) {
        std::vector<std::string> names;
        GtkWidget* list = FindFileList(chooser);
        GtkTreeModel* files =
            list != nullptr ? gtk_tree_view_get_model(GTK_TREE_VIEW(list)) : nullptr;
        GtkTreeViewColumn* column =
            list != nullptr ? gtk_tree_view_get_column(GTK_TREE_VIEW(list), 0) : nullptr;
        if (files == nullptr || column == nullptr) {
            return names;
        }
        GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
        GtkCellRenderer* text = nullptr;
        for (GList* cell = cells; cell != nullptr && text == nullptr; cell = cell->next) {
            if (GTK_IS_CELL_RENDERER_TEXT(cell->data)) {
                text = GTK_CELL_RENDERER(cell->data);
            }
        }
        g_list_free(cells);
        GtkTreeIter row{};
        for (gboolean more = text != nullptr && gtk_tree_model_get_iter_first(files, &row); more;
             more = gtk_tree_model_iter_next(files, &row)) {
            gtk_tree_view_column_cell_set_cell_data(column, files, &row, FALSE, FALSE);
            gchar* name = nullptr;
            g_object_get(text, "text", &name, nullptr);
            names.emplace_back(name != nullptr ? name : "");
            g_free(name);
        }
        return names;
    }

    // The chooser's question whether to replace a file, while it shows.
    static GtkWidget* ShownReplaceQuestion(GtkWidget* chooser) {
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* window = windows; window != nullptr && found == nullptr;
             window = window->next) {
            if (GTK_IS_MESSAGE_DIALOG(window->data) &&
                gtk_widget_get_mapped(GTK_WIDGET(window->data)) &&
                gtk_window_get_transient_for(GTK_WINDOW(window->data)) == GTK_WINDOW(chooser)) {
                found = GTK_WIDGET(window->data);
            }
        }
        g_list_free(windows);
        return found;
    }

    // Notes the question and clicks the answer; true when it was declined.
    bool AnswerTheQuestion(GtkWidget* question) {
        gchar* text = nullptr;
        g_object_get(question, "text", &text, nullptr);
        m_questions.emplace_back(text != nullptr ? text : "");
        g_free(text);
        if (!m_answerKnown) {
            ADD_FAILURE() << "the chooser asked: " << m_questions.back();
        }
        const bool replace = m_answerKnown && m_replace;
        GtkWidget* button = gtk_dialog_get_widget_for_response(
            GTK_DIALOG(question), replace ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
        if (button == nullptr) {
            ADD_FAILURE() << "the question has no button for the answer";
            gtk_dialog_response(GTK_DIALOG(question), GTK_RESPONSE_CANCEL);
            return true;
        }
        ClickOn(question, button);
        return !replace;
    }

    void ClickCancel(wxFileDialog& chooser) {
        GtkWidget* cancel =
            gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser.m_widget), GTK_RESPONSE_CANCEL);
        if (cancel == nullptr) {
            ADD_FAILURE() << "the chooser has no 取消 button";
            chooser.EndModal(wxID_CANCEL);
            return;
        }
        ClickOn(chooser.m_widget, cancel);
        m_cancelled = true;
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
                m_step = m_typePosition >= 0 ? kOpeningTypes
                         : m_pickFirst       ? kPicking
                         : m_listFirst       ? kListing
                                             : kTyping;
                m_lookingSince = std::chrono::steady_clock::now();
                break;
            case kOpeningTypes:
                if (GtkWidget* types = FindTypeList(chooser->m_widget);
                    types != nullptr && gtk_widget_get_mapped(types)) {
                    ClickOn(chooser->m_widget, types);
                    m_step = kPickingType;
                } else {
                    ADD_FAILURE() << "the chooser shows no list of file types";
                    m_timer.Stop();
                    chooser->EndModal(wxID_CANCEL);
                }
                break;
            case kPickingType:
                // The list opens at the type chosen now; Home goes to the first.
                keys.Char(WXK_HOME);
                for (int press = 0; press < m_typePosition; ++press) {
                    keys.Char(WXK_DOWN);
                }
                keys.Char(WXK_RETURN);
                m_step = kNaming;
                break;
            case kPicking:
                if (ClickTheFirstListedFile(chooser->m_widget)) {
                    m_step = kNaming;
                } else if (std::chrono::steady_clock::now() - m_lookingSince >
                           std::chrono::seconds(10)) {
                    ADD_FAILURE() << "the chooser listed no file to pick";
                    m_timer.Stop();
                    chooser->EndModal(wxID_CANCEL);
                }
                break;
            case kNaming:
                keys.Char('n', wxMOD_ALT);
                m_step = kTyping;
                break;
            case kListing:
                m_listed = ListedNames(chooser->m_widget);
                if (std::find(m_listed.begin(), m_listed.end(), m_awaited) != m_listed.end() ||
                    std::chrono::steady_clock::now() - m_lookingSince > std::chrono::seconds(10)) {
                    m_step = kTyping;
                }
                break;
            case kTyping:
                if (m_cancelInstead) {
                    ClickCancel(*chooser);
                    m_step = kWatching;
                    m_enteredAt = std::chrono::steady_clock::now();
                    break;
                }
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
                m_enteredAt = std::chrono::steady_clock::now();
                break;
            case kWatching:
                // A question clicked shows until the chooser takes the click.
                if (GtkWidget* question = ShownReplaceQuestion(chooser->m_widget);
                    question != nullptr && question != m_answered) {
                    m_answered = question;
                    m_step = AnswerTheQuestion(question) ? kGivingUp : kWatching;
                    m_enteredAt = std::chrono::steady_clock::now();
                    break;
                }
                // Keys that never reached the chooser must not leave it waiting.
                if (std::chrono::steady_clock::now() - m_enteredAt > std::chrono::seconds(10)) {
                    m_timer.Stop();
                    chooser->EndModal(wxID_CANCEL);
                }
                break;
            case kGivingUp:
                if (ShownReplaceQuestion(chooser->m_widget) == nullptr) {
                    ClickCancel(*chooser);
                    m_step = kWatching;
                }
                break;
        }
    }

    std::filesystem::path m_folder;
    std::vector<std::string> m_names;
    int m_typePosition = -1;
    bool m_pickFirst = false;
    bool m_listFirst = false;
    std::string m_awaited;
    bool m_cancelInstead = false;
    bool m_cancelled = false;
    bool m_answerKnown = false;
    bool m_replace = false;
    std::vector<std::string> m_listed;
    std::vector<std::string> m_questions;
    GtkWidget* m_answered = nullptr;
    wxTimer m_timer;
    wxFileDialog* m_chooser = nullptr;
    StepKind m_step = kWaiting;
    std::size_t m_shown = 0;
    std::size_t m_entered = 0;
    std::string m_offered;
    std::chrono::steady_clock::time_point m_lookingSince;
    std::chrono::steady_clock::time_point m_typedAt;
    std::chrono::steady_clock::time_point m_enteredAt;
};
