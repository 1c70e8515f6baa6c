/*
 * Drives the missing-files dialog against a document made the active one through an accessor.
 * SetUp points the program folder at a temporary home, fills the document's missing-file list in
 * an unsorted order and hands the accessor a pointer to it; TearDown clears the accessor again.
 * Export sends the export button's click straight to that button's handler, while scoped prompt
 * handlers stand in for message boxes and the file chooser. A last test checks the grey list box's
 * colours on a frame that is never shown.
 */
#include "shell/dialogs/MissingFilesDlg.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "shell/widgets/GreyListBox.h"
#include "support/TempFolder.h"

class MissingFilesDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(home.Path());
        // In the order a load found them, which is not sorted.
        for (const char* name : {"z.x", "D:\\lib\\chair.x", "a.jpg", "許功.bmp", "B.tga"}) {
            // Five names, one with a drive path and backslashes and one non-ASCII, so the export
            // can be checked to write each as found.
            document.AddMissingFile(name);
        }
        // The accessor captures this fixture, so the document lives as long as any dialog a test
        // builds; TearDown resets it so later tests do not reach this fixture's document.
        SetActiveHousDocAccessor([this] { return &document; });
    }
    void TearDown() override { SetActiveHousDocAccessor({}); }

    // Sends the button event to the export button's own handler with that button as event object,
    // so the dialog's handler runs at once and its effects can be checked right after the call.
    static void Export(CMissingFilesDlg& dialog) {
        wxCommandEvent click(wxEVT_BUTTON, CMissingFilesDlg::kExportId);
        click.SetEventObject(dialog.FindWindow(CMissingFilesDlg::kExportId));
        dialog.FindWindow(CMissingFilesDlg::kExportId)->GetEventHandler()->ProcessEvent(click);
    }

    TempFolder home;
    CHousDoc document;
};

TEST_F(MissingFilesDlgTest, ListAndFileKeepTheOrderOfDiscovery) {
    // Any message fails this test; the file chooser always answers with missfile.txt in the
    // temporary home.
    CScopedPromptHandlers prompts(
        [](const MessageRequest& request) {
            ADD_FAILURE() << request.text;
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest&) -> std::optional<std::string> {
            return (home.Path() / "missfile.txt").string();
        });

    CMissingFilesDlg dialog(nullptr);
    auto* list = static_cast<wxListBox*>(dialog.FindWindow(CMissingFilesDlg::kListId));
    std::vector<std::string> shown;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        shown.push_back(list->GetString(i).utf8_string());
    }
    // The shown list must equal the document's list entry by entry, so any sorting by the dialog
    // fails here.
    EXPECT_EQ(shown, document.GetMissingFiles());

    Export(dialog);
    // One CRLF-ended line per name in the same order; the non-ASCII name is expected as bytes
    // other than its UTF-8 source, so the file is not written as UTF-8.
    EXPECT_EQ(home.Read("missfile.txt"),
              "z.x\r\nD:\\lib\\chair.x\r\na.jpg\r\n\xB3\x5C\xA5\x5C.bmp\r\nB.tga\r\n");
}

// Writing the list can fail; the user hears of it and the dialog stays.
TEST_F(MissingFilesDlgTest, ExportReportsAFileThatCannotBeWritten) {
    // One row per way an export can end: the chooser cancelled, or a chosen path whose write must
    // fail.
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> chosen;  // nothing: the user cancels
        bool reported;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, false},
        {"no such folder", std::filesystem::path("gone") / "missfile.txt", true},
        {"a folder in the way", std::filesystem::path("taken"), true},
    };
    // Makes taken a folder, so choosing it as the file name cannot be written as a file.
    std::filesystem::create_directory(home.Path() / "taken");
    for (const Case& c : cases) {
        std::vector<MessageRequest> messages;
        CScopedPromptHandlers prompts(
            [&](const MessageRequest& request) {
                messages.push_back(request);
                return PromptAnswer::Ok;
            },
            [&](const FileNameRequest&) -> std::optional<std::string> {
                if (!c.chosen) {
                    return std::nullopt;
                }
                return (home.Path() / *c.chosen).string();
            });

        CMissingFilesDlg dialog(nullptr);
        Export(dialog);
        // A cancel stays silent; each failed write gives exactly one message.
        ASSERT_EQ(messages.size(), c.reported ? 1u : 0u) << c.name;
        if (c.reported) {
            EXPECT_EQ(messages[0].icon, PromptIcon::Error) << c.name;
            // The message must name the full path the chooser returned.
            EXPECT_NE(messages[0].text.find((home.Path() / *c.chosen).string()), std::string::npos)
                << messages[0].text;
        }
        // No case may leave missfile.txt behind, and the folder in the way must still be a folder
        // after the failed write.
        EXPECT_FALSE(std::filesystem::exists(home.Path() / "missfile.txt")) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(home.Path() / "taken")) << c.name;
    }
}

TEST(GreyListBox, DrawsBlackOnLightGrey) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "start");
    auto* list = new CGreyListBox(frame, wxID_ANY);
    EXPECT_EQ(list->GetForegroundColour(), wxColour(0, 0, 0));
    EXPECT_EQ(list->GetBackgroundColour(), wxColour(0xE6, 0xE6, 0xE6));
    frame->Destroy();
}
