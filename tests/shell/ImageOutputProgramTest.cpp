// The 3D image output in the running program: chosen from the menu, the file
// named and the size set in the output resolution dialog, the view lands in
// a BMP of the chosen width; Ctrl+A smooths the window's frame. An earlier
// picture of the name is asked about before it is replaced.

#include "FileChooserTypist.h"
#include "RoomProgramFixture.h"
#include "foundation/DialogSeam.h"
#include "platform/image/Image.h"
#include "shell/dialogs/ImageResolutionDlg.h"
#include "support/ControlEvents.h"
#include "view3d/ImageOutputSizeRequest.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

class ImageOutputProgramTest : public RoomProgramTest {
protected:
    // 檔案 > 3D輸出 > 3D輸出圖檔
    void ChooseImageOutput() {
        Key('f', wxMOD_ALT);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
        Key('u');
        std::this_thread::sleep_for(200ms);
        DrainEvents();
        Key('b');
    }
};

TEST_F(ImageOutputProgramTest, SavedImageOfTwoByTwoTilesIsTwiceTheTileWidth) {
    const std::filesystem::path target = user.Path() / "pictures" / "living.bmp";
    std::filesystem::create_directories(target.parent_path());
    std::vector<FileNameRequest> fileRequests;
    CScopedPromptHandlers answers(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Yes;
        },
        [&](const FileNameRequest& request) {
            fileRequests.push_back(request);
            return std::optional<std::string>(target.string());
        });
    // The output resolution dialog itself, its sliders at 2 tiles a side and
    // anti-alias level 2 (3 passes).
    int sizeDialogs = 0;
    CScopedDialogRunner<ImageOutputSizeRequest> size([&](ImageOutputSizeRequest& request) {
        ++sizeDialogs;
        CImageResolutionDlg dialog(request, frame);
        dialog.CallAfter([&dialog] {
            MoveSlider(dialog, CImageResolutionDlg::kSizeSliderId, 2);
            MoveSlider(dialog, CImageResolutionDlg::kAntiAliasSliderId, 2);
            Send(dialog, wxID_OK, wxEVT_BUTTON);
            if (dialog.IsModal()) {
                dialog.EndModal(wxID_ABORT);
            }
        });
        return dialog.ShowModal() == wxID_OK;
    });
    dialogs.take = [](wxDialog&) { return wxID_NONE; };

    ChooseImageOutput();
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(target); }, 60s)) << Messages();
    DrainEvents();

    EXPECT_EQ(sizeDialogs, 1);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].defaultName, "DEFAULT.BMP");
    EXPECT_TRUE(messages.empty()) << Messages();

    const std::string bytes = ReadFile(target);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(Le32(bytes, 2), bytes.size());
    image::CImage picture;
    ASSERT_TRUE(picture.Load(target.string(), image::ImageFormat::Bmp)) << picture.GetLastError();
    EXPECT_EQ(picture.GetWidth(), 2048);
    const wxSize client = view->GetClientSize();
    EXPECT_EQ(picture.GetHeight(), 2048 * client.y / client.x);
    // The scratch tiles are gone.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(user.Path() / "cache")) {
        EXPECT_EQ(entry.path().filename().string().find("outtemp"), std::string::npos)
            << entry.path();
    }
    EXPECT_FALSE(view->IsInputBlocked());
    EXPECT_EQ(doc->GetBusy(), 0);

    // Ctrl+A shows the frame smoothed: close to the plain one everywhere,
    // but not the same.
    gfx::Device* device = view->GetEngine().GetDevice();
    view->RepaintNow();
    std::vector<uint8_t> plain;
    ASSERT_EQ(gfx::kOk, device->GetBackBufferPixels(&plain));
    Key('a', wxMOD_CONTROL);
    std::vector<uint8_t> smoothed;
    ASSERT_EQ(gfx::kOk, device->GetBackBufferPixels(&smoothed));
    ASSERT_EQ(smoothed.size(), plain.size());
    // Textured walls change many bytes a little; smoothing moves them by a
    // few levels on average, never to another picture.
    std::size_t changed = 0;
    std::size_t difference = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        changed += plain[i] != smoothed[i] ? 1 : 0;
        difference += plain[i] > smoothed[i] ? plain[i] - smoothed[i] : smoothed[i] - plain[i];
    }
    EXPECT_GT(changed, 0u);
    EXPECT_LT(static_cast<double>(difference) / plain.size(), 6.0);
    EXPECT_TRUE(messages.empty()) << Messages();
}

}  // namespace

// A picture named without its extension over an earlier one: the chooser
// asks about the picture that would be written, and declined, leaves it as
// it was and writes nothing.
TEST_F(ImageOutputProgramTest, TheChooserAsksBeforeReplacingThePictureOfTheNameTyped) {
    const std::filesystem::path folder = user.Path() / "pictures";
    std::filesystem::create_directories(folder);
    const std::filesystem::path earlier = folder / "living.bmp";
    std::ofstream(earlier, std::ios::binary) << "earlier picture";
    FileChooserTypist typist(folder, "living");
    typist.AnswerTheReplaceQuestion(false);

    EXPECT_TRUE(ThroughTheRealChooser([&] { ChooseImageOutput(); },
                                      [&] { return typist.Cancelled() && !typist.Showing(); }));
    ASSERT_EQ(typist.Questions().size(), 1u);
    EXPECT_NE(typist.Questions()[0].find("living.bmp"), std::string::npos) << typist.Questions()[0];
    EXPECT_EQ(ReadFile(earlier), "earlier picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(messages.empty()) << Messages();
}
