// The design-file dialogs in the running program: a room saved through the
// save dialog (whose request the test answers, driving its panel) is browsed
// in the real open dialog, the file chooser with its panel, with
// "檔案資訊檢視" ticked. Names typed into the real save chooser are the
// designs written, asked about before replacing one, and listed by the open
// chooser; a design whose files the one written would take over is named in
// the program's question, answered in its real message box.

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FileChooserTypist.h"
#include "RoomProgramFixture.h"
#include "document/DesignOpenDlg.h"
#include "document/DesignSaveDlg.h"
#include "foundation/FileDialogExtras.h"
#include "platform/draw/ImageDrawContext.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "shell/filedialogs/DesignOpenPanel.h"
#include "shell/filedialogs/DesignSavePanel.h"
#include "shell/filedialogs/FileDialogExtrasPanel.h"
#include "shell/filedialogs/FileDialogExtrasPanels.h"

namespace {

using namespace room_program;

// The panel a file dialog would show for the request, in a dialog of its
// own that the test never shows modally.
class ExtrasHost {
public:
    explicit ExtrasHost(const FileNameRequest& request)
        : m_dialog(new wxDialog(wxTheApp->GetTopWindow(), wxID_ANY, "extras")) {
        EXPECT_NE(request.extras, nullptr);
        if (request.extras != nullptr) {
            m_panel = dynamic_cast<CFileDialogExtrasPanel*>(
                CreateFileDialogExtrasPanel(m_dialog, *request.extras));
        }
        EXPECT_NE(m_panel, nullptr);
    }
    ~ExtrasHost() { m_dialog->Destroy(); }
    ExtrasHost(const ExtrasHost&) = delete;
    ExtrasHost& operator=(const ExtrasHost&) = delete;

    template <class Window>
    Window* Find(int id) {
        return dynamic_cast<Window*>(m_panel->FindWindow(id));
    }

private:
    wxDialog* m_dialog;
    CFileDialogExtrasPanel* m_panel = nullptr;
};

std::vector<std::string> Lines(wxWindow& panel, int id) {
    std::vector<std::string> lines;
    auto* list = dynamic_cast<wxListBox*>(panel.FindWindow(id));
    for (unsigned i = 0; list != nullptr && i < list->GetCount(); ++i) {
        lines.push_back(list->GetString(i).utf8_string());
    }
    return lines;
}

// Ticks "檔案資訊檢視" of the open dialog's panel and reads what it shows.
void Browse(wxWindow& panel, CDesignOpenDlg& dialog, std::vector<std::string>& placeholder,
            std::vector<std::string>& lines, bool& listEnabled, bool& pictureShown) {
    placeholder = Lines(panel, CDesignOpenPanel::kInfoListId);
    auto* box = dynamic_cast<wxCheckBox*>(panel.FindWindow(CDesignOpenPanel::kInfoCheckId));
    auto* list = dynamic_cast<wxListBox*>(panel.FindWindow(CDesignOpenPanel::kInfoListId));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(box->GetLabel().utf8_string(), "檔案資訊檢視");
    box->SetValue(true);
    wxCommandEvent event(wxEVT_CHECKBOX, CDesignOpenPanel::kInfoCheckId);
    event.SetEventObject(box);
    event.SetInt(1);
    box->GetEventHandler()->ProcessEvent(event);
    lines = Lines(panel, CDesignOpenPanel::kInfoListId);
    listEnabled = list->IsEnabled();
    // The preview paints the room's picture over the grey area.
    const draw::Rect area = dialog.GetPreviewRect();
    if (area.IsEmpty()) {
        return;
    }
    draw::ImageDrawContext preview(area.Width(), area.Height());
    dialog.OnPaint(preview);
    pictureShown =
        preview.GetPixel(area.Width() / 2, area.Height() / 2) != draw::Rgb(192, 192, 192);
}

// A person at the program's own message box once the chooser has closed:
// reads the question, then answers it with a click on 是 or 否, or
// dismisses it with Escape.
class SaveQuestionAnswerer {
public:
    enum class Way { Yes, No, Escape };

    explicit SaveQuestionAnswerer(Way way) : m_way(way) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(300);
    }

    // The texts of the message boxes answered, in order.
    const std::vector<std::string>& Questions() const { return m_questions; }
    bool Showing() const { return ShownBox() != nullptr; }

private:
    // A message box of the program's, not a question of the chooser's.
    static GtkWidget* ShownBox() {
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* window = windows; window != nullptr && found == nullptr;
             window = window->next) {
            if (!GTK_IS_MESSAGE_DIALOG(window->data) ||
                !gtk_widget_get_mapped(GTK_WIDGET(window->data))) {
                continue;
            }
            GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(window->data));
            if (owner == nullptr || !GTK_IS_FILE_CHOOSER(owner)) {
                found = GTK_WIDGET(window->data);
            }
        }
        g_list_free(windows);
        return found;
    }

    // One tick to see the box, one to give it the keyboard, one to answer.
    void Step() {
        GtkWidget* box = ShownBox();
        if (box == nullptr) {
            m_seen = nullptr;
            return;
        }
        if (box != m_seen) {
            m_seen = box;
            m_ticks = 0;
            return;
        }
        ++m_ticks;
        if (m_ticks == 1) {
            // No window manager hands the box the keyboard here.
            gdk_window_focus(gtk_widget_get_window(box), GDK_CURRENT_TIME);
            return;
        }
        if (m_ticks == 2) {
            Answer(box);
            return;
        }
        // An answer that never reached the box must not leave it waiting.
        if (m_ticks > 30) {
            ADD_FAILURE() << "the question stayed after it was answered";
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_NO);
        }
    }

    void Answer(GtkWidget* box) {
        gchar* text = nullptr;
        g_object_get(box, "text", &text, nullptr);
        m_questions.emplace_back(text != nullptr ? text : "");
        g_free(text);
        if (m_way == Way::Escape) {
            wxUIActionSimulator().Char(WXK_ESCAPE);
            return;
        }
        GtkWidget* button = gtk_dialog_get_widget_for_response(
            GTK_DIALOG(box), m_way == Way::Yes ? GTK_RESPONSE_YES : GTK_RESPONSE_NO);
        if (button == nullptr) {
            ADD_FAILURE() << "the question has no button for the answer";
            return;
        }
        FileChooserTypist::ClickOn(box, button);
    }

    Way m_way;
    wxTimer m_timer;
    GtkWidget* m_seen = nullptr;
    int m_ticks = 0;
    std::vector<std::string> m_questions;
};

class DesignFileDialogsProgramTest : public RoomProgramTest {
protected:
    // Saves the open design as a new file through the save dialog.
    void SaveAs(const std::filesystem::path& path) {
        int asked = 0;
        CScopedPromptHandlers answers(
            [this](const MessageRequest& request) {
                messages.push_back(request.text);
                return PromptAnswer::Ok;
            },
            [&](const FileNameRequest& request) -> std::optional<std::string> {
                ++asked;
                ExtrasHost host(request);
                EXPECT_NE(host.Find<wxChoice>(CDesignSavePanel::kGroupComboId), nullptr);
                auto* box = host.Find<wxCheckBox>(CDesignSavePanel::kCheckId);
                EXPECT_NE(box, nullptr);
                if (box != nullptr) {
                    EXPECT_EQ(box->IsEnabled(),
                              dynamic_cast<CDesignSaveDlg&>(*request.extras).IsCheckEnabled());
                }
                return path.string();
            });
        ASSERT_TRUE(view->SaveDesign(0)) << Messages();
        EXPECT_EQ(asked, 1);
    }

    // The program's command by its keys in the 3D view, its real file
    // chooser answered by the typist, until done.
    void ChooseByKeys(int key, int modifiers, const std::function<bool()>& done) {
        EXPECT_TRUE(ThroughTheRealChooser([&] { Key(key, modifiers); }, done)) << Messages();
    }

    // As ChooseByKeys, with the program's messages in its real message
    // boxes, for a person to answer.
    void ChooseByKeysAnsweringInBoxes(int key, int modifiers, const std::function<bool()>& done) {
        messagesInBoxes = true;
        const auto boxes = [](wxDialog& shown) {
            if (dynamic_cast<wxMessageDialog*>(&shown) != nullptr) {
                return static_cast<int>(wxID_NONE);
            }
            ADD_FAILURE() << "a dialog was shown: " << shown.GetTitle().utf8_string();
            return static_cast<int>(wxID_CANCEL);
        };
        EXPECT_TRUE(ThroughTheRealChooser([&] { Key(key, modifiers); }, done, boxes)) << Messages();
        messagesInBoxes = false;
    }

    // Ctrl+Alt+S in the 3D view, the real file chooser answered by typing
    // the name into its name field in the folder and pressing Enter.
    void SaveAsByKeys(const std::filesystem::path& folder, const std::string& name) {
        std::filesystem::create_directories(folder);
        FileChooserTypist typist(folder, name);
        ChooseByKeys('s', wxMOD_CONTROL | wxMOD_ALT,
                     [&] { return typist.Typed() && !doc->GetDesignModified(); });
        offered = typist.Offered();
    }

    // What Ctrl+O's chooser lists in the folder once it shows the name
    // awaited (or gives up waiting); the person then clicks its 取消.
    std::vector<std::string> ListedByTheOpenChooser(const std::filesystem::path& folder,
                                                    const std::string& awaited) {
        FileChooserTypist typist(folder, std::vector<std::string>{});
        typist.ListTheFolderFirst(awaited);
        typist.CancelInsteadOfTyping();
        ChooseByKeys('o', wxMOD_CONTROL, [&] { return typist.Cancelled() && !typist.Showing(); });
        return typist.Listed();
    }

    // Each file of the folder by name, with its bytes.
    std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files[entry.path().filename().string()] = ReadFile(entry.path());
        }
        return files;
    }

    std::set<std::string> FileNamesIn(const std::filesystem::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::string Title() const { return frame->GetTitle().utf8_string(); }

    // What the chooser's name field held when it showed.
    std::string offered;
};

}  // namespace

TEST_F(DesignFileDialogsProgramTest, BrowsingASavedRoomPreviewsItWhileTheOpenDesignKeepsItsPath) {
    const std::filesystem::path browsed = user.Path() / "browsed.dg6";
    const std::filesystem::path open = user.Path() / "open.dg6";
    doc->Settings().showName = "明亮客廳";
    doc->Settings().designer = "王小明";
    doc->Settings().intro =
        "採光良好的客廳，沙發面向電視牆，角落擺放綠色植物與立燈，營造溫暖的氣氛。";
    ASSERT_NO_FATAL_FAILURE(SaveAs(browsed));
    ASSERT_TRUE(std::filesystem::exists(user.Path() / "browsed.bmp"));
    doc->Settings().showName = "開著的設計";
    doc->Settings().designer = "李";
    ASSERT_NO_FATAL_FAILURE(SaveAs(open));
    ASSERT_EQ(doc->GetDesignPath(), open.string());

    // The open dialog as the program shows it: the chooser selects the
    // room, the box is ticked, and the dialog is cancelled.
    std::vector<std::string> lines;
    std::vector<std::string> placeholder;
    bool pictureShown = false;
    bool listEnabled = false;
    std::string pathWhileBrowsing;
    int choosers = 0;
    std::unique_ptr<wxTimer> timer;
    IFileDialogExtras* extras = nullptr;
    const CScopedPromptHandlers real(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&extras](const FileNameRequest& request) {
            extras = request.extras;
            return ShowFileNameDialog(request);
        });
    dialogs.take = [&](wxDialog& shown) {
        auto* files = dynamic_cast<wxFileDialog*>(&shown);
        if (files == nullptr) {
            ADD_FAILURE() << "a dialog was shown: " << shown.GetTitle().utf8_string();
            return static_cast<int>(wxID_CANCEL);
        }
        // The chooser's own modal loop enters the hook a second time.
        if (choosers++ > 0) {
            return static_cast<int>(wxID_NONE);
        }
        files->CallAfter([&, files] {
            files->SetPath(wxString::FromUTF8(browsed.string()));
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            timer = std::make_unique<wxTimer>();
            timer->Bind(wxEVT_TIMER, [&, files, deadline](wxTimerEvent&) {
                wxWindow* panel = files->GetExtraControl();
                auto* dialog = dynamic_cast<CDesignOpenDlg*>(extras);
                const bool selected =
                    panel != nullptr && dialog != nullptr && dialog->GetPreviewPicture().HasImage();
                if (!selected && std::chrono::steady_clock::now() < deadline) {
                    return;
                }
                timer->Stop();
                if (selected) {
                    Browse(*panel, *dialog, placeholder, lines, listEnabled, pictureShown);
                    pathWhileBrowsing = doc->GetDesignPath();
                }
                files->EndModal(wxID_CANCEL);
            });
            timer->Start(50);
        });
        return static_cast<int>(wxID_NONE);
    };
    EXPECT_FALSE(frame->GetCommands().OpenDesignFromDialog());
    dialogs.take = {};

    EXPECT_EQ(placeholder, std::vector<std::string>{"設計案資訊顯示區"});
    ASSERT_GE(lines.size(), 3u) << Messages();
    EXPECT_EQ(lines[0], "明亮客廳");
    EXPECT_EQ(lines[1], "王小明");
    std::string intro;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        intro += lines[i];
    }
    EXPECT_EQ(intro, "採光良好的客廳，沙發面向電視牆，角落擺放綠色植物與立燈，營造溫暖的氣氛。");
    EXPECT_TRUE(listEnabled);
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(pathWhileBrowsing, open.string());
    EXPECT_EQ(doc->GetDesignPath(), open.string());
    EXPECT_EQ(doc->Settings().showName, "開著的設計");
    EXPECT_EQ(doc->Settings().designer, "李");
    EXPECT_TRUE(messages.empty()) << Messages();
}

// The save chooser offers the open design's name. Enter takes it as it is;
// a name typed over it is the design written, with its picture and
// walk-through file beside it and in the window's title: typed with its
// extension, without it, or with the extension twice on purpose.
TEST_F(DesignFileDialogsProgramTest, TheNameTypedOverTheSaveChoosersOfferIsTheDesignWritten) {
    struct Case {
        const char* typed;
        const char* design;
        std::set<std::string> files;
    };
    const Case cases[] = {
        {"", "room.dg6", {"room.dg6", "room.bmp", "room.rcd"}},
        {"u15.dg6", "u15.dg6", {"u15.dg6", "u15.bmp", "u15.rcd"}},
        {"u15", "u15.dg6", {"u15.dg6", "u15.bmp", "u15.rcd"}},
        {"u15.dg6.dg6", "u15.dg6.dg6", {"u15.dg6.dg6", "u15.dg6.bmp", "u15.dg6.rcd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = std::filesystem::path(doc->GetDesignPath()).stem().string();
        const std::filesystem::path folder = user.Path() / ("typed '" + std::string(c.typed) + "'");
        doc->SetDesignModified(1);

        SaveAsByKeys(folder, c.typed);

        EXPECT_EQ(offered.rfind(before, 0), 0u) << offered;
        const std::filesystem::path written = folder / c.design;
        EXPECT_EQ(FileNamesIn(folder), c.files);
        EXPECT_EQ(doc->GetDesignPath(), written.string());
        const std::string title = Title();
        EXPECT_TRUE(title.ends_with(" - " + written.string())) << title;
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// A name has the design's extension only when it ends with it, in any case:
// one with a dot elsewhere gets it. The picture and the walk-through file
// take the stem of the design written, and the open chooser lists the design
// whatever the case of its extension.
TEST_F(DesignFileDialogsProgramTest,
       ADesignSavedUnderATypedNameIsListedForOpeningWithItsCompanions) {
    struct Case {
        const char* typed;
        const char* design;
        const char* stem;
    };
    const Case cases[] = {
        {"room v1.2", "room v1.2.dg6", "room v1.2"},
        {"room", "room.dg6", "room"},
        {"room.dg6", "room.dg6", "room"},
        {"room.DG6", "room.DG6", "room"},
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::filesystem::path folder = user.Path() / ("saved " + std::to_string(++saved));
        doc->SetDesignModified(1);

        SaveAsByKeys(folder, c.typed);

        const std::string stem = c.stem;
        EXPECT_EQ(FileNamesIn(folder),
                  (std::set<std::string>{c.design, stem + ".bmp", stem + ".rcd"}));
        EXPECT_EQ(doc->GetDesignPath(), (folder / c.design).string());
        EXPECT_EQ(ListedByTheOpenChooser(folder, c.design), std::vector<std::string>{c.design});
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// The chooser asks before replacing exactly when the file the design is to
// be written to exists, whether its extension was typed or not. Declined,
// that file stays byte for byte and nothing is written; agreed, it is
// replaced.
TEST_F(DesignFileDialogsProgramTest, SaveAsAsksBeforeReplacingExactlyTheFileItWrites) {
    struct Case {
        const char* typed;
        const char* existing;
        bool replace;
        bool asked;
        std::set<std::string> after;
    };
    const std::set<std::string> written{"other.dg6", "other.bmp", "other.rcd"};
    const Case cases[] = {
        {"other", "other.dg6", false, true, {"other.dg6"}},
        {"other.dg6", "other.dg6", false, true, {"other.dg6"}},
        {"other", "other.dg6", true, true, {"other.dg6", "other.bak", "other.bmp", "other.rcd"}},
        {"other", "", false, false, written},
        {"other.dg6", "", false, false, written},
        {"other", "other", false, false, {"other", "other.dg6", "other.bmp", "other.rcd"}},
        // A dot typed at the end is the extension's own.
        {"other.", "other.dg6", false, true, {"other.dg6"}},
        {"other.", "", false, false, written},
    };
    const std::string earlier = ReadFile(design);
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " over '" + c.existing + "'" +
                     (c.replace ? ", replaced" : ""));
        const std::filesystem::path folder = user.Path() / ("over " + std::to_string(++saved));
        std::filesystem::create_directories(folder);
        const std::filesystem::path existing = folder / c.existing;
        if (*c.existing != '\0') {
            std::filesystem::copy_file(design, existing);
        }
        const std::string pathBefore = doc->GetDesignPath();
        doc->SetDesignModified(1);
        FileChooserTypist typist(folder, c.typed);
        typist.AnswerTheReplaceQuestion(c.replace);
        const bool declined = c.asked && !c.replace;

        ChooseByKeys('s', wxMOD_CONTROL | wxMOD_ALT, [&] {
            return typist.Typed() && !typist.Showing() &&
                   (declined ? typist.Cancelled() : !doc->GetDesignModified());
        });

        EXPECT_EQ(typist.Questions().size(), c.asked ? 1u : 0u);
        if (c.asked && !typist.Questions().empty()) {
            EXPECT_NE(typist.Questions()[0].find("other.dg6"), std::string::npos)
                << typist.Questions()[0];
        }
        EXPECT_EQ(FileNamesIn(folder), c.after);
        if (*c.existing != '\0' && !c.replace) {
            EXPECT_TRUE(ReadFile(existing) == earlier) << existing << " was rewritten";
        }
        EXPECT_EQ(doc->GetDesignPath(), declined ? pathBefore : (folder / "other.dg6").string());
        EXPECT_EQ(doc->GetDesignModified() != 0, declined);
    }
    EXPECT_TRUE(messages.empty()) << Messages();
}

// Kit.DG6 stands with its picture, recording and backup, which a design
// saved as Kit.dg6 would take over: the program names Kit.DG6 in a question
// before writing anything, 是 writes, 否 and Escape write nothing. In an
// empty folder nothing is asked. Enter in Save As of a design opened as
// Room.DG6 saves over that very design, which only the chooser asks about.
TEST_F(DesignFileDialogsProgramTest, NoFileOfAnotherDesignChangesWithoutAQuestion) {
    using Way = SaveQuestionAnswerer::Way;
    enum class Beside { KitWithItsFiles, Nothing, TheOpenRoomDG6 };
    struct Case {
        const char* what;
        Beside beside;
        Way way;
        bool written;
        std::set<std::string> after;
    };
    const std::set<std::string> kitAlone{"Kit.DG6", "Kit.bmp", "Kit.rcd", "Kit.bak"};
    const std::set<std::string> room{"Room.DG6", "Room.bmp", "Room.rcd"};
    const Case cases[] = {
        {"Kit beside Kit.DG6, 是",
         Beside::KitWithItsFiles,
         Way::Yes,
         true,
         {"Kit.DG6", "Kit.dg6", "Kit.bmp", "Kit.rcd", "Kit.bak", "Kit.bak1"}},
        {"Kit beside Kit.DG6, 否", Beside::KitWithItsFiles, Way::No, false, kitAlone},
        {"Kit beside Kit.DG6, Escape", Beside::KitWithItsFiles, Way::Escape, false, kitAlone},
        {"Kit in an empty folder, 是 if asked",
         Beside::Nothing,
         Way::Yes,
         true,
         {"Kit.dg6", "Kit.bmp", "Kit.rcd"}},
        {"Kit in an empty folder, 否 if asked",
         Beside::Nothing,
         Way::No,
         true,
         {"Kit.dg6", "Kit.bmp", "Kit.rcd"}},
        {"Room.DG6 as offered, replaced",
         Beside::TheOpenRoomDG6,
         Way::Yes,
         true,
         {"Room.DG6", "Room.bak", "Room.bmp", "Room.rcd"}},
        {"Room.DG6 as offered, declined", Beside::TheOpenRoomDG6, Way::No, false, room},
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path folder = user.Path() / ("beside " + std::to_string(++saved));
        std::filesystem::create_directories(folder);
        std::string typed = "Kit";
        if (c.beside == Beside::KitWithItsFiles) {
            std::filesystem::copy_file(design, folder / "Kit.DG6");
            for (const char* name : {"Kit.bmp", "Kit.rcd", "Kit.bak"}) {
                std::ofstream(folder / name, std::ios::binary) << name << " of Kit.DG6";
            }
        } else if (c.beside == Beside::TheOpenRoomDG6) {
            SaveAsByKeys(folder, "Room.DG6");
            ASSERT_EQ(FileNamesIn(folder), room) << Messages();
            typed.clear();
        }
        const std::map<std::string, std::string> before = FilesIn(folder);
        const std::string pathBefore = doc->GetDesignPath();
        messages.clear();
        doc->SetDesignModified(1);
        FileChooserTypist typist(folder, typed);
        if (c.beside == Beside::TheOpenRoomDG6) {
            typist.AnswerTheReplaceQuestion(c.way == Way::Yes);
        }
        SaveQuestionAnswerer person(c.way);

        ChooseByKeysAnsweringInBoxes('s', wxMOD_CONTROL | wxMOD_ALT, [&] {
            return typist.Typed() && !typist.Showing() && !person.Showing() &&
                   (c.written ? !doc->GetDesignModified()
                              : typist.Cancelled() || !person.Questions().empty());
        });

        const bool kitAsked = c.beside == Beside::KitWithItsFiles;
        EXPECT_EQ(person.Questions().size(), kitAsked ? 1u : 0u);
        EXPECT_EQ(messages, person.Questions());
        if (kitAsked && !person.Questions().empty()) {
            EXPECT_NE(person.Questions()[0].find("「Kit.DG6」"), std::string::npos)
                << person.Questions()[0];
        }
        const bool roomAsked = c.beside == Beside::TheOpenRoomDG6;
        EXPECT_EQ(typist.Questions().size(), roomAsked ? 1u : 0u);
        if (roomAsked) {
            EXPECT_EQ(typist.Offered(), "Room.DG6");
        }
        EXPECT_EQ(FileNamesIn(folder), c.after);
        if (!c.written) {
            EXPECT_TRUE(FilesIn(folder) == before) << "a file changed without a 是";
        }
        if (kitAsked) {
            EXPECT_TRUE(ReadFile(folder / "Kit.DG6") == ReadFile(design));
        }
        const std::filesystem::path chosen = folder / (roomAsked ? "Room.DG6" : "Kit.dg6");
        EXPECT_EQ(doc->GetDesignPath(), c.written ? chosen.string() : pathBefore);
        EXPECT_EQ(doc->GetDesignModified() != 0, !c.written);
    }
}
