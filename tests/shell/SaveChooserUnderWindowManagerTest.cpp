// The design save chooser as a window manager hands it the keyboard: a whole
// name typed over the offered one is the design written.

#include <wx/filedlg.h>

#include <filesystem>
#include <string>

#include "FileChooserTypist.h"
#include "RoomProgramFixture.h"
#include "shell/dialogseams/PromptDialogs.h"

namespace {

using namespace room_program;

using SaveChooserUnderWindowManagerTest = RoomProgramTest;

}  // namespace

TEST_F(SaveChooserUnderWindowManagerTest, ANameTypedOverTheOfferedOneIsTheDesignWritten) {
    const std::filesystem::path folder = user.Path() / "saved";
    std::filesystem::create_directories(folder);
    const CScopedPromptHandlers real(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        ShowFileNameDialog);
    dialogs.take = [](wxDialog& shown) {
        return dynamic_cast<wxFileDialog*>(&shown) != nullptr ? static_cast<int>(wxID_NONE)
                                                              : static_cast<int>(wxID_CANCEL);
    };
    FileChooserTypist typist(folder, "u15.dg6");
    doc->SetDesignModified(1);

    Key('s', wxMOD_CONTROL | wxMOD_ALT);

    EXPECT_TRUE(WaitFor([&] { return typist.Typed() && !doc->GetDesignModified(); }, 20s))
        << Messages();
    dialogs.take = {};
    EXPECT_EQ(typist.Offered(), "room.dg6");
    EXPECT_EQ(doc->GetDesignPath(), (folder / "u15.dg6").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "u15.bmp"));
    EXPECT_TRUE(messages.empty()) << Messages();
}
