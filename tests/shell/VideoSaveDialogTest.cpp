// The video export's file dialog, shown: choosing the AVI type makes its box
// "Xvid壓縮" one the user can tick, and a ticked box gives a compressed AVI
// that an independent reader takes for Xvid.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentRecords.h"
#include "foundation/Prompt.h"
#include "platform/media/VideoEncoders.h"
#include "platform/media/VideoWriter.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "shell/filedialogs/MediaSavePanel.h"
#include "support/TempFolder.h"
#include "view3d/MediaSaveDlg.h"

namespace {

// Lets every modal dialog show, and hands it to the test first.
class ShownDialogHook : public wxModalDialogHook {
public:
    // Registering in the constructor and unregistering in the destructor ties the hook to the
    // object's scope, so it sees only the dialogs shown while the test holds it.
    explicit ShownDialogHook(std::function<void(wxDialog*)> shown) : m_shown(std::move(shown)) {
        Register();
    }
    ~ShownDialogHook() override { Unregister(); }

protected:
    // Hands the dialog to the test before it shows; returning wxID_NONE lets the modal loop run as
    // usual instead of answering for it.
    int Enter(wxDialog* dialog) override {
        m_shown(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxDialog*)> m_shown;
};

wxCheckBox* XvidBox(wxFileDialog& dialog) {
    // The Xvid box lives inside the dialog's extra control, which may not exist yet; then null
    // comes back and the caller tries again later.
    wxWindow* extras = dialog.GetExtraControl();
    return extras != nullptr
               ? dynamic_cast<wxCheckBox*>(extras->FindWindow(CMediaSavePanel::kXvidCheckId))
               : nullptr;
}

// What ffprobe says of the first video stream, one "key=value" a line.
std::string Probe(const std::filesystem::path& video) {
    // The path sits in single quotes so a space in it survives the shell; only the four named
    // fields of the first video stream are printed.
    const std::string command =
        "/usr/bin/ffprobe -v error -select_streams v:0 -show_entries "
        "stream=codec_name,codec_tag_string,width,height -of default=noprint_wrappers=1 '" +
        video.string() + "'";
    std::string text;
    // If the pipe cannot be opened the text stays empty, so every find in the test fails and shows
    // what was probed.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        std::size_t n = 0;
        // Reads in 512-byte pieces until fread gives zero at the end of the output.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, n);
        }
        pclose(pipe);
    }
    return text;
}

}  // namespace

TEST(VideoSaveDialogTest, TheAviTypeLetsXvidBeTickedAndTheAviComesOutCompressed) {
    // The Xvid AVI needs an MPEG-4 encoder; without one nothing below can pass.
    ASSERT_TRUE(media::IsMpeg4EncoderPresent());
    VideoSettings settings;
    CMediaSaveDlg extras(false, "walk", CMediaSaveDlg::kVideoFilter, settings);

    bool enabledForWmv = true;
    bool enabledForAvi = false;
    std::unique_ptr<wxTimer> timer;
    ShownDialogHook hook([&](wxDialog* dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        // CallAfter puts the polling off until the dialog's modal loop is running.
        files->CallAfter([&, files] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            timer = std::make_unique<wxTimer>();
            // Polls every 50 ms, as the toolkit may build the extra control late: ticks without a
            // box return until the ten seconds pass.
            timer->Bind(wxEVT_TIMER, [&, files, deadline](wxTimerEvent&) {
                wxCheckBox* box = XvidBox(*files);
                const bool late = std::chrono::steady_clock::now() > deadline;
                if (box == nullptr && !late) {
                    return;
                }
                // Index 0 is the WMV type: the first tick with a box notes whether it is enabled
                // there, then picks the AVI type so later ticks see that filter.
                if (files->GetFilterIndex() == 0) {
                    // The WMV type: the box stays off whatever the toolkit
                    // shows first; then the user picks the AVI type.
                    enabledForWmv = box != nullptr && box->IsEnabled();
                    files->SetFilterIndex(CMediaSaveDlg::kAviFilterIndex);
                    return;
                }
                if (box != nullptr && box->IsEnabled()) {
                    enabledForAvi = true;
                    box->SetValue(true);
                    // SetValue alone sends no event, so a checkbox event with 1 is processed to
                    // reach the panel's handler as a click would.
                    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
                    click.SetEventObject(box);
                    click.SetInt(1);
                    box->ProcessWindowEvent(click);
                } else if (!late) {
                    return;
                }
                // Reached once the box is ticked or the time is up; cancelling makes DoModal give
                // nullopt, while the settings keep the tick.
                timer->Stop();
                files->EndModal(wxID_CANCEL);
            });
            timer->Start(50);
        });
    });
    const CScopedPromptHandlers real({}, ShowFileNameDialog);
    EXPECT_EQ(extras.DoModal(std::filesystem::temp_directory_path().string()), std::nullopt);
    EXPECT_FALSE(enabledForWmv);
    EXPECT_TRUE(enabledForAvi);
    EXPECT_EQ(settings.useXvid, 1);

    // The ticked box's AVI: a few frames of 400 x 514.
    TempFolder folder;
    const std::filesystem::path avi = folder.Path() / "walk.avi";
    media::VideoSettingsIn video;
    video.path = avi.string();
    // The .avi name with useXvid set picks the Xvid format for the writer.
    video.format = *media::VideoFormatForPath(video.path, settings.useXvid != 0);
    video.width = 400;
    video.height = 514;
    std::unique_ptr<media::CVideoWriter> writer = media::CVideoWriter::Create(video, nullptr);
    ASSERT_TRUE(writer);
    // Frames of four bytes a pixel, every byte 0x80, written twenty times.
    std::vector<uint8_t> frame(std::size_t{400} * 514 * 4, 0x80);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(writer->AppendFrame(frame.data(), 400, 514));
    }
    ASSERT_TRUE(writer->Finish());
    const std::string probed = Probe(avi);
    EXPECT_NE(probed.find("codec_name=mpeg4"), std::string::npos) << probed;
    EXPECT_NE(probed.find("codec_tag_string=XVID"), std::string::npos) << probed;
    EXPECT_NE(probed.find("width=400"), std::string::npos) << probed;
    // Raw frames would need 400 x 514 x 3 bytes each.
    EXPECT_LT(std::filesystem::file_size(avi), std::uintmax_t{400} * 514 * 3);
}
