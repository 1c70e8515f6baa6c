// The design save chooser as a window manager hands it the keyboard: a whole
// name typed over the offered one is the design written.

#include <filesystem>
#include <string>

#include "FileChooserTypist.h"
#include "RoomProgramFixture.h"

namespace {

using namespace room_program;

using SaveChooserUnderWindowManagerTest = RoomProgramTest;

}  // namespace

TEST_F(SaveChooserUnderWindowManagerTest, ANameTypedOverTheOfferedOneIsTheDesignWritten) {
    const std::filesystem::path folder = user.Path() / "saved";
    std::filesystem::create_directories(folder);
    FileChooserTypist typist(folder, "u15.dg6");
    doc->SetDesignModified(1);

    EXPECT_TRUE(ThroughTheRealChooser([&] { Key('s', wxMOD_CONTROL | wxMOD_ALT); },
                                      [&] { return typist.Typed() && !doc->GetDesignModified(); }))
        << Messages();
    EXPECT_EQ(typist.Offered(), "room.dg6");
    EXPECT_EQ(doc->GetDesignPath(), (folder / "u15.dg6").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "u15.bmp"));
    EXPECT_TRUE(messages.empty()) << Messages();
}
