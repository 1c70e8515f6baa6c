// Ctrl+E in the running program writes the plan as a DXF file that an
// independent reader takes, under the name typed into the file chooser.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FreshMainWindow.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "objects/2DCircleShape.h"
#include "objects/ObjectTypeCodes.h"
#include "output/DxfReadBack.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "shell/mainframe/MainFrameRouting.h"
#include "shell/menus/CommandIds.h"

namespace {

void RunPlanDxfExport(CMainFrame* frame) {
    ASSERT_TRUE(frame->GetRouting()->HasHandler(cmd::kPlanDxfExport));
    wxUpdateUIEvent update(cmd::kPlanDxfExport);
    update.SetEventObject(frame);
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(!update.GetSetEnabled() || update.GetEnabled());
    wxCommandEvent command(wxEVT_MENU, cmd::kPlanDxfExport);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
}

// Types the name into the shown chooser's name field, in the folder given,
// and presses Enter, as a person saving there does: one step a tick, so the
// chooser answers each before the next.
class FileChooserTypist : public wxModalDialogHook {
public:
    FileChooserTypist(std::filesystem::path folder, std::string name)
        : m_folder(std::move(folder)), m_name(std::move(name)) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(300);
        Register();
    }
    ~FileChooserTypist() override { Unregister(); }

    bool Typed() const { return m_step > kTyping; }

protected:
    int Enter(wxDialog* dialog) override {
        m_chooser = dynamic_cast<wxFileDialog*>(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { m_chooser = nullptr; }

private:
    enum StepKind { kWaiting, kTyping, kEntering, kWatching };

    void Step() {
        wxFileDialog* chooser = m_chooser;
        if (chooser == nullptr || !gtk_widget_get_mapped(chooser->m_widget)) {
            return;
        }
        wxUIActionSimulator keys;
        switch (m_step) {
            case kWaiting:
                gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser->m_widget),
                                                    m_folder.c_str());
                // No window manager hands the dialog the keyboard here.
                gdk_window_focus(gtk_widget_get_window(chooser->m_widget), GDK_CURRENT_TIME);
                m_step = kTyping;
                break;
            case kTyping:
                keys.Text(m_name.c_str());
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
                m_step = kWatching;
                m_enteredAt = std::chrono::steady_clock::now();
                break;
            case kWatching:
                // Keys that never reached the chooser must not leave it waiting.
                if (std::chrono::steady_clock::now() - m_enteredAt > std::chrono::seconds(10)) {
                    m_timer.Stop();
                    chooser->EndModal(wxID_CANCEL);
                }
                break;
        }
    }

    std::filesystem::path m_folder;
    std::string m_name;
    wxTimer m_timer;
    wxFileDialog* m_chooser = nullptr;
    StepKind m_step = kWaiting;
    std::chrono::steady_clock::time_point m_typedAt;
    std::chrono::steady_clock::time_point m_enteredAt;
};

std::set<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace

TEST(PlanDxfExport, CtrlEWritesThePlanShownInTheWindow) {
    FreshMainWindow window;
    CMainFrame* frame = window.frame;
    CHousDoc* document = frame->GetActiveChildDocument();
    ASSERT_NE(document, nullptr);
    CDesignScene* scene = document->Get3DView()->GetScene();
    ASSERT_NE(scene, nullptr);
    auto* ellipse = new C2DCircleShape;
    ellipse->SetKind(C2DCircleShape::kCircle);
    ellipse->SetBox({0, 0, 40, 100});
    scene->AddObjectIfAbsent(kCircleShapeType, ellipse);
    document->Settings().show2DState = -1;

    const std::filesystem::path file = window.home.Path() / "plan.dxf";
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts(
        [&messages](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&file](const FileNameRequest&) -> std::optional<std::string> {
            return (file.parent_path() / "plan").string();
        });

    RunPlanDxfExport(frame);

    EXPECT_EQ(messages, std::vector<std::string>{"Writing dxf file done."});
    const DxfReadBack back = ReadDxfBack(file);
    ASSERT_TRUE(back.ran);
    EXPECT_TRUE(back.Has("errors 0"));
    EXPECT_TRUE(back.Has("entity ELLIPSE Layer_Line Continuous 0 50 0.4"));
    EXPECT_TRUE(back.Has("style TextStyle1 TIMES.TTF"));
    // The extents span the plan window, so they are not empty.
    EXPECT_FALSE(back.Has("extmax 0 0 0"));
}

// The name typed into the chooser is the file written: an extension typed is
// kept as it is, also where the chooser offers that very file to complete
// the name, and only a bare name gets ".dxf".
TEST(PlanDxfExport, TheFileTypedIntoTheChooserIsTheFileWritten) {
    struct Case {
        const char* typed;
        std::set<std::string> before;
        std::set<std::string> after;
    };
    const Case cases[] = {
        {"exp.dxf", {}, {"exp.dxf"}},
        {"exp.dxf", {"exp.dxf"}, {"exp.dxf"}},
        {"exp", {}, {"exp.dxf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.before.empty() ? "" : " over an earlier file"));
        FreshMainWindow window;
        const std::filesystem::path folder = window.home.Path() / "exports";
        std::filesystem::create_directories(folder);
        for (const std::string& name : c.before) {
            std::ofstream(folder / name) << "earlier";
        }
        std::vector<std::string> messages;
        CScopedPromptHandlers prompts(
            [&messages](const MessageRequest& request) {
                messages.push_back(request.text);
                return PromptAnswer::Ok;
            },
            ShowFileNameDialog);
        FileChooserTypist typist(folder, c.typed);

        RunPlanDxfExport(window.frame);

        EXPECT_TRUE(typist.Typed());
        EXPECT_EQ(messages, std::vector<std::string>{"Writing dxf file done."});
        EXPECT_EQ(FileNamesIn(folder), c.after);
        const DxfReadBack back = ReadDxfBack(folder / "exp.dxf");
        ASSERT_TRUE(back.ran);
        EXPECT_TRUE(back.Has("errors 0"));
    }
}
