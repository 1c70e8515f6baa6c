// Ctrl+E in the running program writes the plan as a DXF file that an
// independent reader takes, under the name typed into the file chooser; what
// the chooser wrote is listed among the run's own recent files.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/event.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FileChooserTypist.h"
#include "FreshMainWindow.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "objects/2DCircleShape.h"
#include "objects/ObjectTypeCodes.h"
#include "output/DxfReadBack.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "shell/mainframe/MainFrameRouting.h"
#include "shell/menus/CommandIds.h"
#include "support/FileBytes.h"
#include "support/GuiEventLoop.h"
#include "support/RunUserFolders.h"

namespace {

// The frame's command as its menu item or its key runs it, once it is
// enabled.
void RunCommandAsItsMenuDoes(CMainFrame* frame, int id) {
    ASSERT_TRUE(frame->GetRouting()->HasHandler(id));
    wxUpdateUIEvent update(id);
    update.SetEventObject(frame);
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(!update.GetSetEnabled() || update.GetEnabled());
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
}

void RunPlanDxfExport(CMainFrame* frame) {
    RunCommandAsItsMenuDoes(frame, cmd::kPlanDxfExport);
}

// The file the toolkit keeps the recent files its chooser lists in.
std::filesystem::path ToolkitRecentFileList() {
    gchar* name = nullptr;
    g_object_get(gtk_recent_manager_get_default(), "filename", &name, nullptr);
    const std::filesystem::path list = name != nullptr ? name : "";
    g_free(name);
    return list;
}

// The name the toolkit's list gives a file.
std::string ListedUriOf(const std::filesystem::path& path) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    const std::string text = uri != nullptr ? uri : "";
    g_free(uri);
    return text;
}

// The program's messages kept, the file names it asks for answered by a
// person at the real file chooser.
class DxfChooserPrompts {
public:
    std::vector<std::string> messages;

private:
    CScopedPromptHandlers m_prompts{[this](const MessageRequest& request) {
                                        messages.push_back(request.text);
                                        return PromptAnswer::Ok;
                                    },
                                    ShowFileNameDialog};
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
// the name, and only a bare name gets ".dxf". A file of that name is replaced
// only when the person agrees to the chooser's question about it; declined,
// the earlier file stays as it was.
TEST(PlanDxfExport, TheFileTypedIntoTheChooserIsTheFileWritten) {
    struct Case {
        const char* typed;
        bool earlier;
        bool replace;
    };
    const Case cases[] = {
        {"exp.dxf", false, false}, {"exp", false, false},    {"exp.dxf", true, true},
        {"exp", true, true},       {"exp.dxf", true, false}, {"exp", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::string(c.typed) +
            (c.earlier ? (c.replace ? " over an earlier file" : " declined over one") : ""));
        FreshMainWindow window;
        const std::filesystem::path folder = window.home.Path() / "exports";
        std::filesystem::create_directories(folder);
        if (c.earlier) {
            std::ofstream(folder / "exp.dxf") << "earlier";
        }
        DxfChooserPrompts prompts;
        FileChooserTypist typist(folder, c.typed);
        if (c.earlier) {
            typist.AnswerTheReplaceQuestion(c.replace);
        }

        RunPlanDxfExport(window.frame);

        EXPECT_EQ(typist.Questions().size(), c.earlier ? 1u : 0u);
        EXPECT_EQ(FileNamesIn(folder), std::set<std::string>{"exp.dxf"});
        if (c.earlier && !c.replace) {
            EXPECT_TRUE(prompts.messages.empty());
            EXPECT_EQ(ReadFileBytes(folder / "exp.dxf"), "earlier");
            continue;
        }
        EXPECT_TRUE(typist.Typed());
        EXPECT_EQ(prompts.messages, std::vector<std::string>{"Writing dxf file done."});
        const DxfReadBack back = ReadDxfBack(folder / "exp.dxf");
        ASSERT_TRUE(back.ran);
        EXPECT_TRUE(back.Has("errors 0"));
    }
}

// The chooser lists the last export. A person clicks it, which puts its name
// into the name field, goes back to the field with Alt+N and types the new
// name over the one there: the name typed is the file written, whether typed
// with its extension, without it, or with it twice on purpose; a dot within
// the name does not stand for the extension.
TEST(PlanDxfExport, ANameTypedOverTheLastExportsNameIsTheFileWritten) {
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"u15.dxf", "u15.dxf"},
        {"u15", "u15.dxf"},
        {"u15.dxf.dxf", "u15.dxf.dxf"},
        {"u15 v1.2", "u15 v1.2.dxf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FreshMainWindow window;
        const std::filesystem::path folder = window.home.Path() / "exports";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "plan.dxf") << "earlier";
        DxfChooserPrompts prompts;
        FileChooserTypist typist(folder, c.typed);
        typist.PickTheListedFileFirst();

        RunPlanDxfExport(window.frame);

        EXPECT_TRUE(typist.Typed());
        EXPECT_EQ(prompts.messages, std::vector<std::string>{"Writing dxf file done."});
        EXPECT_EQ(FileNamesIn(folder), (std::set<std::string>{"plan.dxf", c.written}));
        const DxfReadBack back = ReadDxfBack(folder / c.written);
        EXPECT_TRUE(back.ran);
        EXPECT_TRUE(back.Has("errors 0"));
    }
}

// A file written under the name typed into the real chooser, a plan
// exported or a design saved as from a fresh program folder: the chooser
// lists it among the toolkit's recent files, in a list of the run's own and
// never in the person's home.
TEST(PlanDxfExport, TheChooserListsWhatItWroteOnlyAmongTheRunsRecentFiles) {
    const std::filesystem::path list = ToolkitRecentFileList();
    // Asked before anything is written, so that a run that fails here adds
    // nothing to the person's list.
    ASSERT_FALSE(RunUserFolders::InPersonsHome(list)) << list;
    struct Case {
        const char* name;
        int command;
        const char* typed;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"Ctrl+E, the plan written as DXF",
         cmd::kPlanDxfExport,
         "listed.dxf",
         {"Writing dxf file done."}},
        {"檔案 > 另存設計案", cmd::kFileSaveAs, "listed.dg6", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMainWindow window;
        const std::filesystem::path folder = window.home.Path() / "written";
        std::filesystem::create_directories(folder);
        DxfChooserPrompts prompts;
        FileChooserTypist typist(folder, c.typed);

        RunCommandAsItsMenuDoes(window.frame, c.command);

        EXPECT_TRUE(typist.Typed());
        EXPECT_EQ(prompts.messages, c.messages);
        const std::string written = ListedUriOf(folder / c.typed);
        EXPECT_TRUE(WaitFor([&] {
            std::ifstream in(list, std::ios::binary);
            const std::string listed{std::istreambuf_iterator<char>(in), {}};
            return listed.find(written) != std::string::npos;
        })) << list
            << " does not list " << written;
    }
}
