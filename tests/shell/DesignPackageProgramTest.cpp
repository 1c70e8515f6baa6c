// A design package opened in the running program through its open dialog:
// the design inside comes up untitled and its new texture joins the
// library.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "PackageWriter.h"
#include "document/DesignScene.h"
#include "shell/FreshMainWindow.h"
#include "shell/menus/CommandIds.h"
#include "support/FileBytes.h"
#include "support/SolidBmp.h"
#include "view3d/HousView.h"

namespace {

namespace fs = std::filesystem;

TEST(DesignPackageProgram, AnLzssPackageOpensItsDesignUntitledAndAddsItsNewTexture) {
    FreshMainWindow window;
    CMainFrame& frame = *window.frame;
    CHousDoc* document = frame.GetActiveChildDocument();
    CHousView* view = frame.Get3DView();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(view, nullptr);
    const fs::path home = window.home.Path();
    const fs::path packed = home / "packed.dg6";
    const fs::path texture = home / "texture.bmp";
    const fs::path package = home / "房間.sca6";
    const fs::path unpacked = home / "dsgtmp";
    fs::create_directory(unpacked);
    frame.GetCommands().SetTemporaryFolder(unpacked.string());

    std::vector<std::string> messages;
    std::optional<std::string> chosen = packed.string();
    const CScopedPromptHandlers answers(
        [&](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::No;
        },
        [&](const FileNameRequest&) { return chosen; });

    // The design the package carries: saved by the program, then replaced
    // by a new one.
    view->GetScene()->SetObjectIdCounter(77.0);
    ASSERT_TRUE(view->SaveDesign(0));
    frame.NewDesign();
    ASSERT_NE(view->GetScene()->GetObjectIdCounter(), 77.0);
    const std::string projectDirectory = document->GetProjectDirectory();
    const wxString newTitle = frame.GetTitle();
    WriteSolidBmp(texture, 4, 4);
    ASSERT_TRUE(
        WritePackage(package, 1,
                     {PackageFile("房間.dg6", ReadFileBytes(packed)), PackageFolder("STexture"),
                      PackageFile("STexture\\新木紋.bmp", ReadFileBytes(texture))}));

    chosen = package.string();
    wxCommandEvent open(wxEVT_MENU, cmd::kFileOpen);
    open.SetEventObject(&frame);
    frame.ProcessWindowEvent(open);
    DrainEvents();

    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(view->GetScene()->GetObjectIdCounter(), 77.0);
    EXPECT_EQ(document->GetDesignPath(), "");
    EXPECT_EQ(frame.GetTitle(), newTitle);
    EXPECT_EQ(document->GetProjectDirectory(), projectDirectory);
    EXPECT_EQ(ReadFileBytes(home / "STexture" / "Der6Era" / "新木紋.bmp"), ReadFileBytes(texture));
    EXPECT_TRUE(fs::is_empty(unpacked));
}

}  // namespace
