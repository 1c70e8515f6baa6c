// Design management in the running program: from "設計案管理" of the file
// menu a group is added, two designs are added to it and the second is
// moved above the first.

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "RoomProgramFixture.h"
#include "platform/fs/StoredPath.h"
#include "shell/showcase/DesignManagerRules.h"
#include "shell/showcase/ShowGroupDlg.h"
#include "shell/showcase/ShowcaseDialogs.h"
#include "shell/showcase/ShowcaseGroupFiles.h"
#include "shell/showcase/ShowcaseManageDlg.h"
#include "support/ControlEvents.h"

namespace {

using namespace room_program;

// Returns each string of the list box with this id as UTF-8. The loop checks for null, so a
// missing or non-list control gives an empty vector.
std::vector<std::string> Lines(wxWindow& dialog, int id) {
    auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(id));
    std::vector<std::string> lines;
    for (unsigned i = 0; list != nullptr && i < list->GetCount(); ++i) {
        lines.push_back(list->GetString(i).utf8_string());
    }
    return lines;
}

class ShowcaseManageProgramTest : public RoomProgramTest {
protected:
    // Calls InstallShowcaseDialogs for its lifetime and RemoveShowcaseDialogs when destroyed, so
    // the menu command shows the showcase dialogs only while one is held.
    struct Installed {
        Installed() { InstallShowcaseDialogs(); }
        ~Installed() { RemoveShowcaseDialogs(); }
    };
};

}  // namespace

TEST_F(ShowcaseManageProgramTest, AGroupIsAddedAndADesignAddedAndMoved) {
    // Finds the user's group folder from the program folder and counts its groups, because the new
    // group takes the index equal to that count. Adding one needs fewer than the 8 groups that
    // NewGroup allows.
    const std::string myDesign = DesignManagerSourceFolder(doc->GetProgramFolder(), 1);
    const std::size_t groupsBefore = ListDesignGroupNames(myDesign).size();
    ASSERT_LT(groupsBefore, 8u);
    const std::filesystem::path first = user.Path() / "first.dg6";
    const std::filesystem::path second = user.Path() / "second.dg6";
    // Two copies of the open design, which the file name prompt offers in this order.
    std::filesystem::copy_file(design, first);
    std::filesystem::copy_file(design, second);
    const std::string openPath = doc->GetDesignPath();

    std::vector<std::string> files = {first.string(), second.string()};
    // Every message is recorded and answered OK. Each file prompt takes the next of first and
    // second, and once both are used it answers nothing.
    CScopedPromptHandlers answers(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&files](const FileNameRequest&) -> std::optional<std::string> {
            if (files.empty()) {
                return std::nullopt;
            }
            std::string next = files.front();
            files.erase(files.begin());
            return next;
        });
    const Installed installed;
    std::vector<std::string> groupsShown;
    std::vector<std::string> designsShown;
    int managers = 0;
    // The two expected dialogs queue their work with CallAfter and return wxID_NONE. Any other
    // dialog fails the test and is answered with wxID_CANCEL.
    dialogs.take = [&](wxDialog& dialog) {
        if (auto* group = dynamic_cast<CShowGroupDlg*>(&dialog)) {
            // Types the group name and presses OK, which is how the New Group click below gets its
            // name.
            group->CallAfter([group] {
                dynamic_cast<wxTextCtrl*>(group->FindWindow(CShowGroupDlg::kNameId))
                    ->SetValue(wxString::FromUTF8("臥室"));
                ::Click(*group, wxID_OK);
            });
            return wxID_NONE;
        }
        if (auto* manage = dynamic_cast<CShowcaseManageDlg*>(&dialog)) {
            ++managers;
            // The group list is read right after New Group. The two Add Design clicks take first
            // and second from the prompt, in that order.
            manage->CallAfter([&, manage] {
                ::Click(*manage, CShowcaseManageDlg::kNewGroupId);
                groupsShown = Lines(*manage, CShowcaseManageDlg::kGroupListId);
                ::Click(*manage, CShowcaseManageDlg::kAddDesignId);
                ::Click(*manage, CShowcaseManageDlg::kAddDesignId);
                auto* designs =
                    dynamic_cast<wxListBox*>(manage->FindWindow(CShowcaseManageDlg::kDesignListId));
                designs->SetSelection(1);
                // SetSelection alone sends no selection event. One is built and processed so the
                // dialog knows design 1 is chosen before Move Up.
                wxCommandEvent select(wxEVT_LISTBOX, CShowcaseManageDlg::kDesignListId);
                select.SetInt(1);
                select.SetEventObject(designs);
                designs->GetEventHandler()->ProcessEvent(select);
                ::Click(*manage, CShowcaseManageDlg::kMoveUpId);
                designsShown = Lines(*manage, CShowcaseManageDlg::kDesignListId);
                if (manage->IsModal()) {
                    manage->EndModal(wxID_OK);
                }
            });
            return wxID_NONE;
        }
        ADD_FAILURE() << "a dialog was shown: " << dialog.GetTitle().utf8_string();
        return wxID_CANCEL;
    };
    Menu('f', 'g');  // 檔案 > 設計案管理
    // Waits until the manager dialog has run its queued steps and filled designsShown.
    ASSERT_TRUE(WaitFor([&] { return managers == 1 && !designsShown.empty(); })) << Messages();
    dialogs.take = {};

    ASSERT_EQ(groupsShown.size(), groupsBefore + 1) << Messages();
    EXPECT_EQ(groupsShown.back(), "臥室");
    // The new group is stored at the index equal to the former group count.
    const int group = static_cast<int>(groupsBefore);
    const std::vector<ShowcaseDesign> stored = ReadShowcaseDesigns(myDesign, group);
    ASSERT_EQ(stored.size(), 2u) << Messages();
    EXPECT_EQ(designsShown, (std::vector<std::string>{stored[0].showName, stored[1].showName}));
    // After Move Up, second is stored first. The stored paths are turned back into plain paths to
    // compare them.
    EXPECT_EQ(pfs::FromStoredPath(stored[0].storedFile).path, second.string());
    EXPECT_EQ(pfs::FromStoredPath(stored[1].storedFile).path, first.string());
    // The open design stays the open one: its next save goes to its own file.
    EXPECT_EQ(doc->GetDesignPath(), openPath);
    EXPECT_TRUE(messages.empty()) << Messages();
}
