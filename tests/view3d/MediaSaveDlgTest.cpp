/*
 * Tests the video save dialog's Xvid check box. A pure rule enables it only when the MPEG-4
 * encoder is present and filter index 1, the AVI filter, is chosen. A modal run answers the
 * file-name prompt with a scoped handler that inspects the dialog, switches filters and clicks the
 * box. The dialog writes clicks into the settings' useXvid only while the box is enabled.
 */
#include "view3d/MediaSaveDlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/FileDialogExtras.h"
#include "foundation/Prompt.h"
#include "platform/media/VideoEncoders.h"

namespace {

TEST(MediaSaveDlg, XvidIsOfferedOnlyForAviWithTheEncoderPresent) {
    struct Case {
        bool codecPresent;
        int filterIndex;
        bool enabled;
    };
    // Only the encoder present with index 1 enables the box; index -1 and index 2 count as not
    // AVI.
    const Case cases[] = {
        {true, 0, false},  {true, 1, true},   {true, 2, false},
        {false, 0, false}, {false, 1, false}, {true, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMediaSaveDlg::IsXvidCheckEnabled(c.codecPresent, c.filterIndex), c.enabled)
            << c.codecPresent << " " << c.filterIndex;
    }
}

TEST(MediaSaveDlg, TheBoxShowsAndSetsTheDesignsChoiceWhereItIsEnabled) {
    const bool present = media::IsMpeg4EncoderPresent();
    VideoSettings settings;
    settings.useXvid = 1;
    std::optional<int> shownCheck;
    std::optional<int> startFilter;
    // The handler stands in for the file prompt and runs inside DoModal, while the dialog is live.
    CScopedPromptHandlers answers({}, [&](const FileNameRequest& request) {
        auto& dialog = dynamic_cast<CMediaSaveDlg&>(*request.extras);
        EXPECT_EQ(request.filter, CMediaSaveDlg::kVideoFilter);
        EXPECT_TRUE(request.save);
        startFilter = request.filterIndex;
        shownCheck = dialog.GetCheck();
        // The WMV filter: the box is disabled and a click changes nothing.
        request.extras->OnSelectionChange("/tmp/walk.wmv", 0);
        EXPECT_FALSE(dialog.IsCheckEnabled());
        dialog.OnXvidCheck(0);
        EXPECT_EQ(settings.useXvid, 1);
        // The AVI filter.
        request.extras->OnSelectionChange("/tmp/walk.avi", 1);
        EXPECT_EQ(dialog.IsCheckEnabled(), present);
        dialog.OnXvidCheck(0);
        return std::optional<std::string>("/tmp/walk.avi");
    });
    CMediaSaveDlg dialog(false, "walk", CMediaSaveDlg::kVideoFilter, settings);
    EXPECT_EQ(dialog.DoModal("/tmp"), std::optional<std::string>("/tmp/walk.avi"));
    EXPECT_EQ(startFilter, std::optional<int>(0));
    EXPECT_EQ(shownCheck, std::optional<int>(1));
    EXPECT_EQ(dialog.GetFilterIndex(), 1);
    // Without the encoder the AVI click is ignored too, so useXvid keeps its 1.
    EXPECT_EQ(settings.useXvid, present ? 0 : 1);
}

}  // namespace
