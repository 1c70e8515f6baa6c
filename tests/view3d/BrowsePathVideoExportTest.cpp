/*
 * Drives the browse-path video export end to end against a shown 3D view holding one box, with the
 * message, file-name and size dialogs and the progress window replaced by scripted handlers. Each
 * test builds a point list, calls ExportBrowsePathVideo, then checks three things: what was asked,
 * what landed on disk, and that the camera, input blocking, painting and the document's busy count
 * came back to their state from before the call. FolderContent snapshots a folder so that
 * cancelled and failed runs can be compared byte for byte with the state before the export.
 */
#include "view3d/BrowsePathVideoExport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ShownViewFixture.h"
#include "document/CameraPose.h"
#include "foundation/DialogSeam.h"
#include "foundation/FileDialogExtras.h"
#include "foundation/Prompt.h"
#include "platform/media/VideoReadBack.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"
#include "view3d/BrowsePointFile.h"
#include "view3d/BrowsePointList.h"
#include "view3d/MediaSaveDlg.h"
#include "view3d/OutputSizeRules.h"

namespace {

namespace fs = std::filesystem;

// Three points 2 s apart walking toward the box, then the dwell at the
// last: 120 frames.
BrowsePointList ThreePointWalk() {
    // The frame count comes only from the shown total: 120 frames at the 20 frames per second seen
    // in the limit test is 6 s, that is 2 s for each of the three points.
    BrowsePointList points;
    for (int i = 0; i < 3; ++i) {
        points.Append({CameraPose::Set(20.0f * static_cast<float>(i), 0.0f,
                                       -400.0f + 50.0f * static_cast<float>(i), 0.2 * i, 0.0),
                       BrowsePoint::kNewSeconds});
    }
    return points;
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> FolderContent(const fs::path& folder) {
    std::map<std::string, std::string> content;
    // Directories get an entry with empty bytes too, so comparing two snapshots also catches a
    // folder being created or removed.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string bytes;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Keys are relative to the folder, so snapshots of different temporary folders are never
        // mixed up and equal trees compare equal.
        content[fs::relative(entry.path(), folder).string()] = bytes;
    }
    return content;
}

class BrowsePathVideoExportTest : public ShownViewTest {
protected:
    void SetUp() override {
        ShownViewTest::SetUp();
        AddBox(0, {-40, -40, -40}, {40, 40, 40});
        // Where the camera stands before the export, away from every point.
        m_view->SetCameraPosition(10.0f, 20.0f, -600.0f);
        m_view->SetCameraAngles(0.25, 0.1);
        m_view->UpdateCamera();
    }

    // The export moves the camera for every frame and blocks input and painting while it runs.
    // Every outcome, written, cancelled or failed, must undo all of that and leave the busy count
    // at 0.
    void ExpectCameraAndViewRestored() {
        EXPECT_FLOAT_EQ(m_view->GetCameraPosition().x, 10.0f);
        EXPECT_FLOAT_EQ(m_view->GetCameraPosition().y, 20.0f);
        EXPECT_FLOAT_EQ(m_view->GetCameraPosition().z, -600.0f);
        EXPECT_NEAR(m_view->GetCameraHeading(), 0.25, 1e-6);
        EXPECT_NEAR(m_view->GetCameraPitch(), 0.1, 1e-6);
        EXPECT_FALSE(m_view->IsInputBlocked());
        EXPECT_FALSE(m_view->IsPaintingSuspended());
        EXPECT_EQ(m_doc.GetBusy(), 0);
    }

    TempFolder m_project;
};

TEST_F(BrowsePathVideoExportTest, PathBecomesAWmvOfItsFramesAtTheChosenSize) {
    // The .mmv path sets the folder and default name of the file dialog. The "/elsewhere" folder
    // passed below must lose to it, as the folder check shows.
    const fs::path mmv = m_project.Path() / "walk.mmv";
    std::optional<FileNameRequest> asked;
    CScopedPromptHandlers prompts(
        [this](const MessageRequest& request) {
            m_messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest& request) -> std::optional<std::string> {
            asked = request;
            // "walk.avi" typed while the WMV filter is chosen.
            const std::string typed = (m_project.Path() / "walk.avi").string();
            // The selection is reported with filter index 0, the video filter. The file must then
            // land as walk.wmv even though walk.avi was typed.
            request.extras->OnSelectionChange(typed, 0);
            return typed;
        });
    std::vector<std::string> proposals;
    CScopedDialogRunner<COutputSizeRules> sizeDialog([&](COutputSizeRules& rules) {
        proposals.push_back(rules.Texts().GetWidthText() + " x " + rules.Texts().GetHeightText());
        // The size dialog runs while the view is already frozen, so the camera cannot move between
        // choosing the size and rendering.
        EXPECT_TRUE(m_view->IsInputBlocked());
        EXPECT_TRUE(m_view->IsPaintingSuspended());
        return rules.Accept("400", "300");
    });
    RecordingProgress progress;

    EXPECT_EQ(ExportBrowsePathVideo(m_doc, *m_view, ThreePointWalk(), mmv.string(), "/elsewhere"),
              VideoExportResult::Written);

    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked->save);
    // The dialog's own overwrite prompt is off; the export asks its own yes/no question instead,
    // as the third test shows.
    EXPECT_FALSE(asked->overwritePrompt);
    EXPECT_EQ(asked->filter, CMediaSaveDlg::kVideoFilter);
    EXPECT_EQ(asked->folder, m_project.Path().string());
    EXPECT_EQ(asked->defaultName, "walk.wmv");
    EXPECT_EQ(proposals.size(), 1u);
    ASSERT_EQ(progress.windows.size(), 1u);
    EXPECT_EQ(progress.windows[0].request.text, "檔案處理中, 請稍候 ...");
    // The range and steps both equal the 120 frames, so one progress step is made per rendered
    // frame.
    EXPECT_EQ(progress.windows[0].request.range, 120);
    EXPECT_TRUE(progress.windows[0].request.abortButton);
    EXPECT_EQ(progress.windows[0].steps, 120);
    EXPECT_TRUE(progress.windows[0].closed);
    EXPECT_TRUE(m_messages.empty());
    ExpectCameraAndViewRestored();

    // Only the video, under the filter's extension.
    EXPECT_EQ(FolderContent(m_project.Path()).size(), 1u);
    const VideoReadBack video = ReadVideoBack((m_project.Path() / "walk.wmv").string());
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.codecName, "wmv2");
    EXPECT_EQ(video.width, 400);
    EXPECT_EQ(video.height, 300);
    // One packet per frame: 120 packets match the 120 progress steps.
    EXPECT_EQ(video.packets, 120);
}

// An hour at each of 30,000 points is 2,160,000,000 frames, more than the
// export's frame index counts: refused with a message before any file is
// asked for. One point fewer than the limit allows goes on to ask.
TEST_F(BrowsePathVideoExportTest, APathWithMoreFramesThanTheExportCountsIsRefused) {
    // Both cases fill every point with kMaxBrowseSeconds, which is 72,000 frames per point.
    struct Case {
        int points;
        std::int64_t frames;
        VideoExportResult result;
        std::vector<std::string> messages;
        int filesAsked;
    };
    const Case cases[] = {
        {30000,
         2'160'000'000,
         VideoExportResult::Failed,
         {"影片長度超過上限, 無法輸出影片, 請減少瀏覽點或各點的秒數."},
         0},
        {29826, 2'147'472'000, VideoExportResult::Cancelled, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        BrowsePointList points;
        for (int i = 0; i < c.points; ++i) {
            points.Append({CameraPose::Set(static_cast<float>(i), 0.0f, -400.0f, 0.0, 0.0),
                           kMaxBrowseSeconds});
        }
        EXPECT_EQ(CountExportFrames(points), c.frames);

        std::vector<std::string> messages;
        int filesAsked = 0;
        CScopedPromptHandlers prompts(
            [&](const MessageRequest& request) {
                messages.push_back(request.text);
                return PromptAnswer::Ok;
            },
            [&](const FileNameRequest&) -> std::optional<std::string> {
                ++filesAsked;
                return std::nullopt;
            });
        RecordingProgress progress;
        EXPECT_EQ(ExportBrowsePathVideo(m_doc, *m_view, points, "", m_project.Path().string()),
                  c.result);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(filesAsked, c.filesAsked);
        // Neither case opens a progress window, because the refusal and the cancel both come
        // before any frame is rendered.
        EXPECT_TRUE(progress.windows.empty());
        EXPECT_TRUE(FolderContent(m_project.Path()).empty());
        ExpectCameraAndViewRestored();
    }
}

TEST_F(BrowsePathVideoExportTest, StoppedOrFailedExportsLeaveTheFolderAsItWas) {
    enum class Existing { None, File, Folder };
    struct Case {
        const char* what;
        const char* chosen;
        Existing existing;
        PromptAnswer overwrite;
        bool sizeAccepted;
        int abortAtStep;
        VideoExportResult result;
        std::vector<std::string> messages;
    };
    const std::string inUse = "檔案開啟錯誤, 可能此檔案正被其他程式存取, 請用其他檔名再試一次.";
    const Case cases[] = {
        {"aborted midway",
         "walk.wmv",
         Existing::None,
         PromptAnswer::Yes,
         true,
         60,
         VideoExportResult::Cancelled,
         {}},
        {"aborted midway over an older video",
         "walk.wmv",
         Existing::File,
         PromptAnswer::Yes,
         true,
         60,
         VideoExportResult::Cancelled,
         {"檔案已存在, 是否覆蓋?"}},
        {"not overwritten",
         "walk.wmv",
         Existing::File,
         PromptAnswer::No,
         true,
         0,
         VideoExportResult::Cancelled,
         {"檔案已存在, 是否覆蓋?"}},
        {"size cancelled",
         "walk.wmv",
         Existing::None,
         PromptAnswer::Yes,
         false,
         0,
         VideoExportResult::Cancelled,
         {}},
        {"not a file",
         "walk.wmv",
         Existing::Folder,
         PromptAnswer::Yes,
         true,
         0,
         VideoExportResult::Failed,
         {"檔案已存在, 是否覆蓋?", inUse}},
        {"no such folder",
         "missing/walk.wmv",
         Existing::None,
         PromptAnswer::Yes,
         true,
         0,
         VideoExportResult::Failed,
         {inUse}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder folder;
        const fs::path chosen = folder.Path() / c.chosen;
        if (c.existing == Existing::File) {
            folder.Write(c.chosen, "an older video");
        } else if (c.existing == Existing::Folder) {
            // A folder with the chosen file's name exists, so the export still asks the overwrite
            // question. Opening it for writing then fails and the second message follows.
            fs::create_directories(chosen / "inside");
        }
        const std::map<std::string, std::string> before = FolderContent(folder.Path());

        std::vector<std::string> messages;
        CScopedPromptHandlers prompts(
            [&](const MessageRequest& request) {
                messages.push_back(request.text);
                // Only the yes/no question gets the case's answer; plain messages are acknowledged
                // with Ok.
                return request.buttons == PromptButtons::YesNo ? c.overwrite : PromptAnswer::Ok;
            },
            [&](const FileNameRequest& request) -> std::optional<std::string> {
                request.extras->OnSelectionChange(chosen.string(), 0);
                return chosen.string();
            });
        int sizeAsked = 0;
        CScopedDialogRunner<COutputSizeRules> sizeDialog([&](COutputSizeRules& rules) {
            ++sizeAsked;
            // When sizeAccepted is false, short-circuiting skips Accept, so the dialog returns
            // cancelled without a size.
            return c.sizeAccepted && rules.Accept("400", "300");
        });
        RecordingProgress progress;
        progress.onStep = [&](const RecordingProgress::Window& window) {
            // The abort is raised on step 60 of 120. The export must stop there and remove its
            // half-written video, and in the older-video case keep the old file's bytes.
            if (window.steps == c.abortAtStep) {
                // As the progress window's confirmed abort does.
                m_doc.SetAbort(1);
            }
        };

        EXPECT_EQ(
            ExportBrowsePathVideo(m_doc, *m_view, ThreePointWalk(), "", folder.Path().string()),
            c.result);
        EXPECT_EQ(messages, c.messages);
        if (c.abortAtStep > 0) {
            ASSERT_EQ(progress.windows.size(), 1u);
            EXPECT_EQ(progress.windows[0].steps, c.abortAtStep);
        }
        if (c.overwrite == PromptAnswer::No) {
            // Answering No to overwrite ends the export before the size dialog and before any
            // progress window.
            EXPECT_EQ(sizeAsked, 0);
            EXPECT_TRUE(progress.windows.empty());
        }
        // Every case, including aborts after real frames were written, must leave the folder
        // exactly as the snapshot taken before the call.
        EXPECT_EQ(FolderContent(folder.Path()), before);
        ExpectCameraAndViewRestored();
    }
}

}  // namespace
