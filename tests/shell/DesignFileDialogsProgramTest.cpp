// The design-file dialogs in the running program: a room saved through the
// save dialog (whose request the test answers, driving its panel) is browsed
// in the real open dialog, the file chooser with its panel, with
// "檔案資訊檢視" ticked. Names typed into the real save chooser are the
// designs written, asked about before replacing one, and listed by the open
// chooser.

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>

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
