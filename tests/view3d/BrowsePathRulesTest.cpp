/*
 * Exercises CBrowsePathRules, the logic behind the walk-through path bar, through FakeBrowseScene
 * and FakeBrowseWindow, plus the free BrowseBarControls table. Each test adds points by placing
 * the fake camera and calling AddPoint. It then checks counts, the current and fixed points,
 * playback steps, and what save and open write or leave in a temporary project folder. Working
 * thumbnails contain the text of the camera x they were rendered at, so a test can tell which view
 * a slot shows. The fixture answers every question and file chooser from queues a test fills
 * before each call.
 */
#include "view3d/BrowsePathRules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrowsePathFakes.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "view3d/BrowsePointFile.h"

namespace {

namespace bb = browse_bar;

// Members are built in declaration order: temp comes before project and rules, so both can name
// paths inside it, and rules keeps its working thumbnails in temp/work.
class BrowsePathRulesTest : public ::testing::Test {
protected:
    // The project folder must exist and be the scene's project folder. Save and open only accept
    // paths inside it, and their choosers start there.
    void SetUp() override {
        std::filesystem::create_directories(project);
        scene.projectFolder = project.string();
    }

    // Adds a point with the camera at x, heading h.
    void AddAt(float x, double heading = 0.0) {
        // CameraPose::Set takes x, y, z, then heading, then pitch. Only x and heading vary here,
        // and they are what decides whether AddPoint takes the pose as a new point.
        scene.camera = CameraPose::Set(x, 150.0f, -800.0f, heading, 0.0);
        rules.AddPoint();
    }
    void AddPoints(int count) {
        for (int i = 0; i < count; ++i) {
            // Point i stands at x = 100 * i. For example, five points give views at 0, 100, 200,
            // 300 and 400, which later checks rely on.
            AddAt(100.0f * static_cast<float>(i));
        }
    }
    // Which point's view the working thumbnail of index shows.
    std::string Thumbnail(int index) const { return ReadFileBytes(rules.ThumbnailPath(index)); }
    static std::string ViewAt(float x) { return FakeBrowseScene::ThumbnailText(x); }

    // A question no case answered gets 是, a message 確定.
    PromptAnswer Answer(const MessageRequest& request) {
        // Every message is recorded in order. Answers are taken first in, first out, and an empty
        // queue gives 是 to a question and 確定 to an Ok-only message.
        messages.push_back(request.text);
        if (answers.empty()) {
            return request.buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
        }
        const PromptAnswer next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
    // The request is kept so tests can check the chooser's folder and filter. An empty list
    // answers as a cancelled chooser (nullopt).
    std::optional<std::string> ChooseFile(const FileNameRequest& request) {
        requests.push_back(request);
        if (files.empty()) {
            return std::nullopt;
        }
        std::string next = files.front();
        files.erase(files.begin());
        return next;
    }

    TempFolder temp;
    std::filesystem::path project = temp.Path() / "Proj";
    FakeBrowseScene scene;
    FakeBrowseWindow window;
    CBrowsePathRules rules{scene, window, temp.Path() / "work"};
    std::vector<std::string> messages;
    std::vector<PromptAnswer> answers;
    std::vector<std::string> files;
    std::vector<FileNameRequest> requests;
    // Routes every message and file request made during a test to Answer and ChooseFile above.
    CScopedPromptHandlers prompts{[this](const MessageRequest& r) { return Answer(r); },
                                  [this](const FileNameRequest& r) { return ChooseFile(r); }};
};

TEST_F(BrowsePathRulesTest, APointIsAddedOnlyWhenTheCameraMovedMoreThanATenth) {
    AddAt(100.0f);
    ASSERT_EQ(rules.GetCount(), 1);
    // A newly added point dwells 2 seconds. In playback at a 50 ms period, that is 40 frames.
    EXPECT_FLOAT_EQ(rules.GetPoints().GetSeconds(0), 2.0f);
    EXPECT_EQ(Thumbnail(0), ViewAt(100.0f));
    EXPECT_TRUE(rules.IsModified());
    // The position text is one-based: current index 0 of 1 point reads [1/1].
    EXPECT_EQ(rules.GetPositionText(), "[1/1]");
    EXPECT_EQ(rules.GetSecondsLabel(), "最後一張停留秒數");

    // A move of 0.1 in x, or a heading change of 0.1, is not more than a tenth. Both adds are
    // refused, each with the same message, and the count stays 1. A heading change of 0.11 then
    // passes.
    AddAt(100.1f);
    AddAt(100.0f, 0.1);
    EXPECT_EQ(rules.GetCount(), 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"瀏覽點未變更", "瀏覽點未變更"}));
    AddAt(100.0f, 0.11);
    EXPECT_EQ(rules.GetCount(), 2);
    EXPECT_EQ(rules.GetCurrentPoint(), 1);
}

TEST_F(BrowsePathRulesTest, AnEighthPointShowsTheSliderAndSitsInTheLastSlot) {
    // Seven points fit in the visible slots, so no slider shows and the first visible point stays
    // 0.
    AddPoints(7);
    EXPECT_FALSE(rules.IsSliderShown());
    EXPECT_EQ(rules.GetFirstVisible(), 0);
    // The eighth point (index 7) is made current. It sits in the last slot, so the first visible
    // point becomes 7 - 6 = 1.
    AddAt(700.0f);
    EXPECT_TRUE(rules.IsSliderShown());
    EXPECT_EQ(rules.GetFirstVisible(), 1);
    EXPECT_EQ(rules.GetCurrentPoint(), 7);

    // Scrolling to 2 makes point 2 current, and the visible range here starts at 0 again.
    rules.SliderScrolled(2);
    EXPECT_EQ(rules.GetCurrentPoint(), 2);
    EXPECT_EQ(rules.GetFirstVisible(), 0);
}

TEST_F(BrowsePathRulesTest, AFailedThumbnailChangesNothingAndIsReported) {
    AddPoints(2);
    scene.failThumbnails = true;
    messages.clear();
    // With thumbnails failing, the add changes nothing and leaves no working thumbnail for index
    // 2.
    AddAt(500.0f);
    EXPECT_EQ(rules.GetCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(rules.ThumbnailPath(2)));

    // Update and insert each ask first (是) and then report the failed thumbnail (確定). Together
    // with the failed add, that gives five messages: add failure, update question, failure, insert
    // question, failure.
    answers = {PromptAnswer::Yes, PromptAnswer::Ok, PromptAnswer::Yes, PromptAnswer::Ok};
    rules.LeftDown(0);
    rules.UpdatePoint();
    rules.InsertPoint();
    EXPECT_EQ(rules.GetCount(), 2);
    EXPECT_EQ(rules.GetPoints().GetPoint(0).pose.x, 0.0f);
    EXPECT_EQ(Thumbnail(0), ViewAt(0.0f));
    EXPECT_EQ(Thumbnail(1), ViewAt(100.0f));
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], "無法產生瀏覽點的縮圖, 瀏覽點未變更。");
    EXPECT_EQ(messages[1], "更新第1張瀏覽點?");
    EXPECT_EQ(messages[3], "在第1張之前插入一瀏覽點?");
}

TEST_F(BrowsePathRulesTest, TheFixedPointStaysOnItsPointThroughDeletesAndInserts) {
    AddPoints(5);  // views at 0, 100, 200, 300, 400
    // A double click on point 3 fixes it.
    rules.LeftDown(3);
    rules.LeftDoubleClick();
    ASSERT_EQ(rules.GetFixedPoint(), 3);

    rules.LeftDown(0);
    // Deleting point 0 shifts the fixed point from 3 to 2 with its point (x 300). The working
    // thumbnails are renumbered so slot 3 now shows x 400.
    rules.DeletePoint();
    EXPECT_EQ(rules.GetFixedPoint(), 2);
    EXPECT_EQ(rules.GetPoints().GetPoint(2).pose.x, 300.0f);
    EXPECT_EQ(Thumbnail(0), ViewAt(100.0f));
    EXPECT_EQ(Thumbnail(3), ViewAt(400.0f));
    EXPECT_EQ(rules.GetCurrentPoint(), 0);

    scene.camera = CameraPose::Set(50.0f, 150.0f, -800.0f, 0.0, 0.0);
    // Inserting before current point 0 pushes the fixed point back to 3, and the thumbnails shift
    // up by one.
    rules.InsertPoint();
    EXPECT_EQ(rules.GetFixedPoint(), 3);
    EXPECT_EQ(Thumbnail(0), ViewAt(50.0f));
    EXPECT_EQ(Thumbnail(1), ViewAt(100.0f));
    EXPECT_EQ(Thumbnail(4), ViewAt(400.0f));

    rules.LeftDown(3);
    // Deleting the fixed point itself clears it to -1. Slot 3 then shows the following point, x
    // 400.
    rules.DeletePoint();
    EXPECT_EQ(rules.GetFixedPoint(), -1);
    EXPECT_EQ(rules.GetCount(), 4);
    EXPECT_EQ(Thumbnail(3), ViewAt(400.0f));
}

TEST_F(BrowsePathRulesTest, DeletingTheOnlyPointLeavesNoCurrentAndNoFixedPoint) {
    AddPoints(1);
    // Toggling fixes the only point, so the later checks show that deleting it clears the fixed
    // point too.
    rules.ToggleFixedPointPlay();
    // 否, or the question dismissed with Escape or its close box, keeps it.
    answers = {PromptAnswer::No, PromptAnswer::Cancel};
    rules.DeletePoint();
    rules.DeletePoint();
    EXPECT_EQ(rules.GetCount(), 1);
    // With the answer queue empty, this delete gets 是.
    rules.DeletePoint();
    EXPECT_EQ(rules.GetCount(), 0);
    EXPECT_EQ(rules.GetCurrentPoint(), -1);
    EXPECT_EQ(rules.GetFixedPoint(), -1);
    EXPECT_EQ(messages.back(), "刪除第1張瀏覽點?");
}

TEST_F(BrowsePathRulesTest, SecondsAreTypedOrSpunWithATenthAsTheFloor) {
    AddPoints(3);
    rules.LeftDown(0);
    struct Case {
        const char* text;
        float seconds;
    };
    // Typed seconds are clamped: zero, negatives and empty text go to the 0.1 floor, and 1e9 goes
    // to the 3600 ceiling.
    for (const Case& c : {Case{"3.5", 3.5f}, Case{"0", 0.1f}, Case{"-2", 0.1f}, Case{"", 0.1f},
                          Case{"1e9", 3600.0f}}) {
        rules.SetSecondsText(c.text);
        EXPECT_FLOAT_EQ(rules.GetPoints().GetSeconds(0), c.seconds) << c.text;
    }
    rules.SetSecondsText("0.1");
    // Here a spin of +1 lowers by a tenth and stays at the 0.1 floor. A spin of -3 raises by three
    // tenths: 0.1 + 0.3 = 0.4.
    rules.SpinSeconds(1);
    EXPECT_FLOAT_EQ(rules.GetPoints().GetSeconds(0), 0.1f);
    rules.SpinSeconds(-3);
    EXPECT_FLOAT_EQ(rules.GetPoints().GetSeconds(0), 0.4f);

    // With a fixed point its seconds are edited, whichever point is current.
    rules.LeftDown(1);
    rules.LeftDoubleClick();
    rules.LeftDown(0);
    rules.SetSecondsText("5");
    EXPECT_FLOAT_EQ(rules.GetPoints().GetSeconds(1), 5.0f);
    EXPECT_FLOAT_EQ(rules.GetPoints().GetSeconds(0), 0.4f);
}

TEST_F(BrowsePathRulesTest, PlaybackWalksEachSegmentAndLoopsThroughTheLastDwell) {
    AddAt(0.0f);
    AddAt(100.0f);
    // Playback ticks every 50 ms. A 2-second segment is 2000 / 50 = 40 steps.
    rules.PlayFromStart();
    ASSERT_EQ(rules.GetState(), CBrowsePathRules::kPlaying);
    ASSERT_TRUE(window.timerRunning);
    EXPECT_EQ(window.period, 50);
    scene.moves.clear();
    for (int i = 0; i < 40; ++i) {
        rules.StepPlayback();
    }
    ASSERT_EQ(scene.moves.size(), 40u);
    // Step k moves to x = 100 * k / 40, so the 20th move (index 19) is at 50 and the 40th reaches
    // point 1 exactly.
    EXPECT_NEAR(scene.moves[19].x, 50.0f, 1e-3);
    EXPECT_NEAR(scene.moves.back().x, 100.0f, 1e-3);
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kIdle);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_EQ(rules.GetCurrentPoint(), 1);

    rules.SetLoop(true);
    // With loop on, 80 steps are 40 of walking and 40 of the last point's 2-second dwell. Then the
    // run wraps to point 0 and keeps its timer.
    rules.PlayFromStart();
    for (int i = 0; i < 80; ++i) {
        rules.StepPlayback();
    }
    // Forty frames there, forty of dwell, then round to the start.
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kPlaying);
    EXPECT_EQ(rules.GetCurrentPoint(), 0);
    EXPECT_TRUE(window.timerRunning);
    rules.Stop();
    EXPECT_FALSE(window.timerRunning);
}

TEST_F(BrowsePathRulesTest, SingleSegmentsStopAtTheNextPointAndPauseResumes) {
    AddPoints(3);
    rules.LeftDown(2);
    // From the last point there is no next segment, so a message is shown and the bar stays idle.
    rules.PlayToNext();
    EXPECT_EQ(messages.back(), "這是最後一個瀏覽點了");
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kIdle);

    rules.LeftDown(0);
    rules.PlayToNext();
    for (int i = 0; i < 10; ++i) {
        rules.StepPlayback();
    }
    rules.PauseResume();
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kPaused);
    EXPECT_FALSE(window.timerRunning);
    // While paused, a tick arriving from the timer must not move the camera, or resuming would
    // skip frames.
    rules.StepPlayback();  // a tick already queued does nothing
    const auto states = rules.GetControlStates();
    EXPECT_TRUE(states.at(bb::kPlayToNext).enabled);
    EXPECT_FALSE(states.at(bb::kPlayFromStart).enabled);
    // In the paused state PlayToNext resumes rather than restarting. 10 + 30 = 40 steps finish the
    // segment at point 1, x 100.
    rules.PlayToNext();
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kPlaying);
    for (int i = 0; i < 30; ++i) {
        rules.StepPlayback();
    }
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kIdle);
    EXPECT_EQ(rules.GetCurrentPoint(), 1);
    EXPECT_NEAR(scene.camera.x, 100.0f, 1e-3);
}

TEST_F(BrowsePathRulesTest, ThePointMenuTogglesTheFixedPointAndPlaysFromIt) {
    AddPoints(3);
    // A right click shows the point menu only on an existing point; index 5 is beyond the three
    // points.
    EXPECT_TRUE(rules.RightUp(1));
    EXPECT_FALSE(rules.RightUp(5));
    // Toggling fixes current point 1. With a fixed point, play from start is disabled and play of
    // the fixed point is shown.
    rules.ToggleFixedPointPlay();
    EXPECT_TRUE(rules.IsCurrentFixed());
    EXPECT_FALSE(rules.GetControlStates().at(bb::kPlayFromStart).enabled);
    EXPECT_TRUE(rules.GetControlStates().at(bb::kPlayFixedPoint).shown);

    rules.LeftDown(0);
    // Playing the fixed point moves current from 0 to the fixed point 1, then plays one 40-step
    // segment to point 2 and stops.
    rules.PlayFixedPoint();
    EXPECT_EQ(rules.GetCurrentPoint(), 1);
    for (int i = 0; i < 40; ++i) {
        rules.StepPlayback();
    }
    EXPECT_EQ(rules.GetCurrentPoint(), 2);
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kIdle);

    // The last point cannot be fixed by a double click.
    rules.LeftDown(2);
    // A double click on last point 2 leaves the fixed point at 1.
    rules.LeftDoubleClick();
    EXPECT_EQ(rules.GetFixedPoint(), 1);
    rules.CancelFixedPoint();
    EXPECT_EQ(rules.GetFixedPoint(), -1);
    EXPECT_FALSE(rules.GetControlStates().at(bb::kCancelFixedPoint).shown);
}

TEST(BrowseBarControlsTest, ControlsFollowTheStateOfTheBar) {
    using P = CBrowsePathRules;
    struct Case {
        const char* name;
        BrowseBarStatus status;
        int control;
        bool enabled;
    };
    // After the state and count, BrowseBarStatus fields go by position. The third flag marks a
    // fixed point, the fourth and fifth mark a modified and a named path, and the seventh an
    // available exporter, as the case names show.
    const Case cases[] = {
        {"delete needs a point", {P::kIdle, 0}, bb::kDelete, false},
        {"delete while idle", {P::kIdle, 1}, bb::kDelete, true},
        {"no delete while paused", {P::kPaused, 3}, bb::kDelete, false},
        {"save needs a name", {P::kIdle, 2, false, true, false}, bb::kSave, false},
        {"save of a named change", {P::kIdle, 2, false, true, true}, bb::kSave, true},
        {"save as from two", {P::kIdle, 2}, bb::kSaveAs, true},
        {"export needs its exporter", {P::kIdle, 2}, bb::kExportVideo, false},
        {"export", {P::kIdle, 2, false, false, false, false, true}, bb::kExportVideo, true},
        {"no play with a fixed point", {P::kIdle, 3, true}, bb::kPlayFromStart, false},
        {"no play while playing", {P::kPlaying, 3}, bb::kPlayToNext, false},
        {"stop while paused", {P::kPaused, 3}, bb::kStop, true},
        {"pause only while playing", {P::kPaused, 3}, bb::kPause, false},
        {"add only when idle", {P::kPaused, 3}, bb::kAdd, false},
        {"open while paused", {P::kPaused, 3}, bb::kOpen, true},
        {"no new while playing", {P::kPlaying, 3}, bb::kNew, false},
    };
    // Each case checks one control's enabled flag in the table built from the status alone, with
    // no CBrowsePathRules object.
    for (const Case& c : cases) {
        EXPECT_EQ(BrowseBarControls(c.status).at(c.control).enabled, c.enabled) << c.name;
    }
}

TEST_F(BrowsePathRulesTest, SaveAsWritesThePathAndItsThumbnailsInTheProjectOnly) {
    AddPoints(3);
    const std::string elsewhere = (temp.Path() / "walk.mmv").string();
    const std::string walk = (project / "Walk.mmv").string();
    // The first choice lies outside the project and is refused with a message. The chooser is then
    // asked again and gets Walk.mmv.
    files = {elsewhere, walk};
    messages.clear();
    ASSERT_TRUE(rules.SavePathAs());
    EXPECT_EQ(messages, std::vector<std::string>{"不可更改 .mmv的路徑"});
    EXPECT_EQ(requests[0].folder, project.string());
    EXPECT_EQ(requests[0].filter, "Browse File (*.mmv)|*.mmv||");
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    // Thumbnails go to a folder named walk beside Walk.mmv, numbered by point index, so point 2 (x
    // 200) is 2.bmp.
    EXPECT_EQ(ReadFileBytes(project / "walk" / "2.bmp"), ViewAt(200.0f));
    EXPECT_EQ(ReadBrowsePointFile(walk).points.GetCount(), 3);
    EXPECT_FALSE(rules.IsModified());
    EXPECT_EQ(window.title, "Walk.mmv");

    rules.LeftDown(0);
    rules.SetSecondsText("4");
    // Once the path is named, SavePath writes to the same file without a chooser and reports
    // completion.
    rules.SavePath();
    EXPECT_EQ(messages.back(), "瀏覽存檔完成");
    EXPECT_FLOAT_EQ(ReadBrowsePointFile(walk).points.GetSeconds(0), 4.0f);
}

TEST_F(BrowsePathRulesTest, AFailedSaveKeepsTheChangesAndSaysSo) {
    AddPoints(2);
    // A folder where the thumbnails' folder would go.
    std::ofstream(project / "walk") << "in the way";
    files = {(project / "walk.mmv").string()};
    EXPECT_FALSE(rules.SavePathAs());
    EXPECT_TRUE(rules.IsModified());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("無法儲存瀏覽路徑"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(project / "walk.mmv"));

    // A named path whose file cannot be replaced.
    std::filesystem::remove(project / "walk");
    files = {(project / "walk.mmv").string()};
    ASSERT_TRUE(rules.SavePathAs());
    rules.LeftDown(0);
    rules.SetSecondsText("4");
    // Making the project folder read-only keeps SavePath from replacing walk.mmv. The permissions
    // are restored before any check so TempFolder can clean up.
    std::filesystem::permissions(
        project, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    messages.clear();
    rules.SavePath();
    std::filesystem::permissions(project, std::filesystem::perms::owner_all);
    // A root user ignores the permission bits, so the failure is only expected otherwise.
    if (geteuid() != 0) {
        EXPECT_TRUE(rules.IsModified());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0], "瀏覽存檔完成");
    }
}

// A path file that cannot be written leaves no thumbnail folder of its own
// behind, and a folder that was there keeps its thumbnails as they were.
TEST_F(BrowsePathRulesTest, AnUnwritablePathFileLeavesTheThumbnailFolderAsItWas) {
    struct Case {
        const char* what;
        bool folderBefore;
        bool fileIsFolder;
    };
    const Case cases[] = {
        {"a read-only path file, no thumbnail folder yet", false, false},
        {"a read-only path file beside its thumbnail folder", true, false},
        {"a folder where the path file would go", false, true},
    };
    AddPoints(2);
    int saved = 0;
    for (const Case& c : cases) {
        // Each case uses its own stem (walk1, walk2, walk3) so one case's leftovers cannot affect
        // another.
        const std::string stem = "walk" + std::to_string(++saved);
        const std::filesystem::path mmv = project / (stem + ".mmv");
        const std::filesystem::path thumbnails = project / stem;
        if (c.folderBefore) {
            std::filesystem::create_directories(thumbnails);
            std::ofstream(thumbnails / "0.bmp") << "old";
        }
        if (c.fileIsFolder) {
            std::filesystem::create_directories(mmv);
        } else {
            std::ofstream(mmv) << "old path";
            // An owner-read-only .mmv cannot be opened for writing, which makes the save fail
            // after the folder checks pass.
            std::filesystem::permissions(mmv, std::filesystem::perms::owner_read);
        }
        files = {mmv.string()};
        messages.clear();

        EXPECT_FALSE(rules.SavePathAs()) << c.what;

        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_NE(messages[0].find("無法儲存瀏覽路徑"), std::string::npos) << messages[0];
        if (c.folderBefore) {
            // A thumbnail folder that existed keeps exactly its one old file, unchanged.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(thumbnails),
                                    std::filesystem::directory_iterator()),
                      1)
                << c.what;
            EXPECT_EQ(ReadFileBytes(thumbnails / "0.bmp"), "old") << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists(thumbnails)) << c.what;
        }
        EXPECT_TRUE(rules.IsModified()) << c.what;
    }
}

// The thumbnail folder is named from the path file whatever its case, so a
// path saved as WALK.mmv beside Walk.mmv would take over Walk.mmv's
// thumbnails: the question names Walk.mmv, and anything but 是 writes
// nothing. Thumbnails of no path file are asked about too; those of the
// chosen file itself (which the chooser asked about) and an empty folder
// are not.
TEST_F(BrowsePathRulesTest, ThumbnailsNoQuestionCoveredAreReplacedOnlyWhenTheUserAgrees) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        const char* chosen;
        PromptAnswer answer;
        const char* named;
    };
    const Case cases[] = {
        {"another path's, 是",
         {"Walk.mmv", "walk/0.bmp"},
         "WALK.mmv",
         PromptAnswer::Yes,
         "「Walk.mmv」"},
        {"another path's, 否",
         {"Walk.mmv", "walk/0.bmp"},
         "WALK.mmv",
         PromptAnswer::No,
         "「Walk.mmv」"},
        {"another path's, closed",
         {"Walk.mmv", "walk/1.bmp"},
         "WALK.mmv",
         PromptAnswer::Cancel,
         "「Walk.mmv」"},
        {"no path's", {"walk/1.bmp"}, "walk.mmv", PromptAnswer::No, "「walk」"},
        {"beyond the points", {"walk/2.bmp"}, "walk.mmv", PromptAnswer::No, nullptr},
        {"the chosen file's own",
         {"walk.mmv", "walk/0.bmp"},
         "walk.mmv",
         PromptAnswer::No,
         nullptr},
    };
    AddPoints(2);
    int saved = 0;
    for (const Case& c : cases) {
        // A fresh project folder per case, so files from an earlier case are never taken as
        // already there.
        const std::filesystem::path folder = temp.Path() / ("project " + std::to_string(++saved));
        scene.projectFolder = folder.string();
        std::map<std::string, std::string> before;
        for (const std::string& name : c.before) {
            std::filesystem::create_directories((folder / name).parent_path());
            std::ofstream(folder / name) << "old " << name;
            before[name] = "old " + name;
        }
        files = {(folder / c.chosen).string()};
        answers = {c.answer};
        messages.clear();
        // The save goes ahead when no question is expected, or when it is answered 是.
        const bool written = c.named == nullptr || c.answer == PromptAnswer::Yes;

        EXPECT_EQ(rules.SavePathAs(), written) << c.what;

        ASSERT_EQ(messages.size(), c.named != nullptr ? 1u : 0u) << c.what;
        if (c.named != nullptr) {
            EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
        }
        EXPECT_EQ(std::filesystem::exists(folder / c.chosen), written) << c.what;
        if (!written) {
            for (const auto& [name, bytes] : before) {
                EXPECT_EQ(ReadFileBytes(folder / name), bytes) << c.what << ": " << name;
            }
            // A refused save must not leave a new 0.bmp behind unless one was there before.
            EXPECT_FALSE(std::filesystem::exists(folder / "walk" / "0.bmp") &&
                         before.count("walk/0.bmp") == 0)
                << c.what;
        } else {
            // A written save puts point 0's view (x 0) in walk/0.bmp, replacing any old file.
            EXPECT_EQ(ReadFileBytes(folder / "walk" / "0.bmp"), ViewAt(0.0f)) << c.what;
        }
    }
}

TEST_F(BrowsePathRulesTest, OpenReadsOwnProjectPathsAndMakesMissingThumbnails) {
    BrowsePointList points;
    // Zero seconds is stored here to check that opening clamps it to the 0.1 floor.
    points.Append({CameraPose::Set(10.0f, 150.0f, -800.0f, 0.0, 0.0), 0.0f});
    points.Append({CameraPose::Set(20.0f, 150.0f, -800.0f, 0.0, 0.0), 3.0f});
    const std::filesystem::path walk = project / "Tour.mmv";
    ASSERT_TRUE(WriteBrowsePointFile(walk, points));
    // The first thumbnail from a folder whose name differs in case only.
    std::filesystem::create_directories(project / "TOUR");
    // The stored thumbnail folder and file differ from Tour.mmv only in case, and open still finds
    // and uses it.
    std::ofstream(project / "TOUR" / "0.BMP") << "stored";

    // The first choice is outside the project and refused. The second, inside it, opens.
    files = {(temp.Path() / "Tour.mmv").string(), walk.string()};
    rules.OpenPath();
    EXPECT_EQ(messages, std::vector<std::string>{"只能開啟自己專案的 .mmv檔"});
    ASSERT_EQ(rules.GetCount(), 2);
    EXPECT_FLOAT_EQ(rules.GetPoints().GetSeconds(0), 0.1f);
    EXPECT_EQ(Thumbnail(0), "stored");
    // Point 1 has no stored thumbnail, so it is rendered from its pose at x 20.
    EXPECT_EQ(Thumbnail(1), ViewAt(20.0f));
    EXPECT_EQ(rules.GetCurrentPoint(), 0);
    EXPECT_EQ(scene.camera.x, 10.0f);
    EXPECT_EQ(window.title, "Tour.mmv");
    EXPECT_FALSE(rules.IsModified());

    // Playback of the clamped point moves on instead of dividing by zero.
    rules.PlayFromStart();
    // A 0.1-second segment is 100 / 50 = 2 steps, so two steps reach point 1.
    rules.StepPlayback();
    rules.StepPlayback();
    EXPECT_EQ(rules.GetCurrentPoint(), 1);
}

// A path of count points along x (x = 10 * index), its file in the project.
std::filesystem::path WriteLongPath(const std::filesystem::path& project, const char* name,
                                    int count) {
    BrowsePointList points;
    for (int i = 0; i < count; ++i) {
        points.Append(
            {CameraPose::Set(10.0f * static_cast<float>(i), 150.0f, -800.0f, 0.0, 0.0), 2.0f});
    }
    const std::filesystem::path path = project / name;
    EXPECT_TRUE(WriteBrowsePointFile(path, points));
    return path;
}

TEST_F(BrowsePathRulesTest, AnOpenedPathRendersOnlyTheThumbnailsInView) {
    const std::filesystem::path walk = WriteLongPath(project, "walk.mmv", 5000);
    std::filesystem::create_directories(project / "walk");
    std::ofstream(project / "walk" / "3.bmp") << "stored";
    files = {walk.string()};
    rules.OpenPath();
    ASSERT_EQ(rules.GetCount(), 5000);
    // Only the seven visible slots are prepared. Slot 3 is copied from the stored file and slots
    // 0–2 and 4–6 are rendered, so there are 6 renders and no working file for index 7.
    EXPECT_EQ(scene.renders, 6);
    EXPECT_EQ(Thumbnail(3), "stored");
    EXPECT_EQ(Thumbnail(6), ViewAt(60.0f));
    EXPECT_FALSE(std::filesystem::exists(rules.ThumbnailPath(7)));
    EXPECT_EQ(scene.camera.x, 0.0f);

    // Scrolled far on, the frames show their points and the camera stays.
    rules.SliderScrolled(4000);
    // Scrolling to 4000 puts it in the last slot, so slots 3994 to 4000 are rendered: seven more,
    // 13 in all.
    EXPECT_EQ(scene.renders, 13);
    EXPECT_EQ(Thumbnail(4000), ViewAt(40000.0f));
    EXPECT_EQ(Thumbnail(3994), ViewAt(39940.0f));
    EXPECT_EQ(scene.camera.x, 0.0f);
    int working = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(temp.Path() / "work")) {
        ++working;
    }
    // The working folder then holds 7 + 7 = 14 thumbnails, one per slot ever shown.
    EXPECT_EQ(working, 14);
}

// Steps of the progress window; the user aborts at the given one.
class AbortingProgress : public IOperationProgress {
public:
    // Counts each StepIt and KeepResponsive call in the shared pumps counter, and raises the
    // scene's abort request on call abortAt. A value of -1 is never matched, since the count
    // starts at 1.
    AbortingProgress(FakeBrowseScene& scene, int& pumps, int abortAt)
        : m_scene(scene), m_pumps(pumps), m_abortAt(abortAt) {}
    void StepIt() override { Pump(); }
    void KeepResponsive() override { Pump(); }

private:
    void Pump() {
        if (++m_pumps == m_abortAt) {
            m_scene.abortRequested = true;
        }
    }
    FakeBrowseScene& m_scene;
    int& m_pumps;
    int m_abortAt;
};

TEST_F(BrowsePathRulesTest, AnAbortedOpenLeavesTheOpenPathAsItWas) {
    const std::filesystem::path walk = WriteLongPath(project, "long.mmv", 20000);
    // Measured once: how many steps an open takes, and from which one on
    // it renders thumbnails.
    int pumps = 0;
    int pumpsBeforeThumbnails = 0;
    {
        // The probe has its own working folder so its thumbnails never mix with those of rules.
        CBrowsePathRules probe{scene, window, temp.Path() / "probe"};
        const CScopedProgressWindowFactory counting([&](const ProgressRequest& request) {
            EXPECT_TRUE(request.abortButton);
            return std::make_unique<AbortingProgress>(scene, pumps, -1);
        });
        files = {walk.string()};
        probe.OpenPath();
        ASSERT_EQ(probe.GetCount(), 20000);
        ASSERT_EQ(scene.renders, 7);
        // The last seven steps are taken as the seven renders, so the steps before them are the
        // reading part of an open.
        pumpsBeforeThumbnails = pumps - 7;
        scene.renders = 0;
    }
    ASSERT_GT(pumpsBeforeThumbnails, 2);

    // One abort comes at the very first step. The other comes three steps into the thumbnail
    // rendering.
    for (const int abortAt : {1, pumpsBeforeThumbnails + 3}) {
        SCOPED_TRACE(abortAt);
        answers = {PromptAnswer::No};
        // Each round starts from an empty path. 否 discards the previous round's points without
        // saving.
        rules.NewPath();
        AddPoints(3);
        const CameraPose stood = CameraPose::Set(5.0f, 150.0f, -800.0f, 0.0, 0.0);
        scene.camera = stood;
        // The title is set by hand so that any change made by the aborted open shows.
        window.title = "own.mmv";
        pumps = 0;
        const CScopedProgressWindowFactory aborting([&](const ProgressRequest&) {
            return std::make_unique<AbortingProgress>(scene, pumps, abortAt);
        });
        files = {walk.string()};
        // 否 answers the changed-path question asked before the open starts.
        answers = {PromptAnswer::No};
        rules.OpenPath();
        EXPECT_EQ(rules.GetCount(), 3);
        EXPECT_TRUE(rules.IsModified());
        EXPECT_EQ(Thumbnail(2), ViewAt(200.0f));
        EXPECT_EQ(window.title, "own.mmv");
        EXPECT_EQ(scene.camera.x, stood.x);
        EXPECT_FALSE(std::filesystem::exists(temp.Path() / "work" / "opening"));
        // The abort answered that open only.
        EXPECT_FALSE(scene.abortRequested);
        scene.renders = 0;
    }
}

TEST_F(BrowsePathRulesTest, SavingAnOpenedPathKeepsEachPointsStoredThumbnail) {
    const std::filesystem::path walk = WriteLongPath(project, "walk.mmv", 10);
    std::filesystem::create_directories(project / "walk");
    for (int i = 0; i < 10; ++i) {
        std::ofstream(project / "walk" / BrowseThumbnailName(i)) << "stored " << i;
    }
    files = {walk.string()};
    rules.OpenPath();
    ASSERT_EQ(rules.GetCount(), 10);
    // A new first point, and the point stored as 4 (now 5) deleted.
    scene.camera = CameraPose::Set(-50.0f, 150.0f, -800.0f, 0.0, 0.0);
    // 是 answers the insert question and then the delete question.
    answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    rules.InsertPoint();
    // After inserting at the front, index 5 holds the point that was stored as 4.
    rules.SliderScrolled(5);
    rules.DeletePoint();
    ASSERT_EQ(rules.GetCount(), 10);

    // Saved over its own folder, then as another path beside it.
    rules.SavePath();
    const std::vector<std::string> expected = {ViewAt(-50.0f), "stored 0", "stored 1", "stored 2",
                                               "stored 3",     "stored 5", "stored 6", "stored 7",
                                               "stored 8",     "stored 9"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ReadFileBytes(project / "walk" / BrowseThumbnailName(i)), expected[i]) << i;
    }
    rules.LeftDown(0);
    rules.SetSecondsText("3");
    files = {(project / "copy.mmv").string()};
    // Saving as another path copies the same pictures into the copy folder, including those never
    // shown in a slot.
    ASSERT_TRUE(rules.SavePathAs());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ReadFileBytes(project / "copy" / BrowseThumbnailName(i)), expected[i]) << i;
    }
}

TEST_F(BrowsePathRulesTest, ADamagedPathIsRefusedOrCutWithAMessage) {
    AddPoints(3);
    ASSERT_TRUE(std::filesystem::exists(rules.ThumbnailPath(2)));
    // The header declares two billion points; this file is refused outright rather than read.
    std::ofstream(project / "bad.mmv", std::ios::binary) << "BROWSE_VER=2.0\r\n2000000000\r\n";
    files = {(project / "bad.mmv").string()};
    answers = {PromptAnswer::No};
    rules.OpenPath();
    EXPECT_EQ(rules.GetCount(), 3);
    EXPECT_TRUE(rules.IsModified());
    // The changed-path question comes first (answered 否), then the read failure. The three old
    // points stay, still modified.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "瀏覽路徑已修改!是否儲存?");
    EXPECT_NE(messages[1].find("無法讀取瀏覽路徑"), std::string::npos);

    std::ofstream(project / "cut.mmv", std::ios::binary)
        << "BROWSE_VER=2.0\r\n9\r\n1,2,3\r\n0\r\n0\r\n2\r\n4,5,6\r\n0\r\n";
    files = {(project / "cut.mmv").string()};
    answers = {PromptAnswer::No};
    messages.clear();
    rules.OpenPath();
    EXPECT_EQ(rules.GetCount(), 1);
    EXPECT_NE(messages.back().find("只讀入前 1 個瀏覽點"), std::string::npos);
}

TEST_F(BrowsePathRulesTest, NewAsksForAChangedPathAndCancelKeepsIt) {
    AddPoints(2);
    answers = {PromptAnswer::Cancel};
    // 取消 at the changed-path question keeps the path.
    rules.NewPath();
    EXPECT_EQ(rules.GetCount(), 2);
    EXPECT_EQ(messages.back(), "瀏覽路徑已修改!是否儲存?");
    // Yes with the save dialog cancelled keeps the path too.
    answers = {PromptAnswer::Yes};
    // 是 with an empty file list means the chooser is cancelled, so the path is kept as well.
    rules.NewPath();
    EXPECT_EQ(rules.GetCount(), 2);
    // A paused run ends so that the path can be saved first.
    rules.PlayFromStart();
    rules.StepPlayback();
    rules.PauseResume();
    files = {(project / "kept.mmv").string()};
    answers = {PromptAnswer::Yes};
    rules.NewPath();
    EXPECT_TRUE(std::filesystem::exists(project / "kept.mmv"));
    EXPECT_EQ(rules.GetCount(), 0);
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kIdle);
    EXPECT_FALSE(window.timerRunning);

    AddPoints(2);
    answers = {PromptAnswer::No};
    // 否 discards without saving. The bar shows the untitled name and no position text, and nothing
    // is modified.
    rules.NewPath();
    EXPECT_EQ(rules.GetCount(), 0);
    EXPECT_EQ(rules.GetCurrentPoint(), -1);
    EXPECT_EQ(window.title, "未命名");
    EXPECT_EQ(rules.GetPositionText(), "");
    EXPECT_FALSE(rules.IsModified());
}

TEST_F(BrowsePathRulesTest, TheVideoExportGetsThePathWhileTheBarIsDisabled) {
    AddPoints(2);
    int exports = 0;
    rules.SetVideoExport([&](const BrowsePointList& points, const std::string& mmvPath) {
        ++exports;
        EXPECT_EQ(points.GetCount(), 2);
        // An unsaved path hands the exporter an empty .mmv path, and the bar is already disabled
        // during the call.
        EXPECT_EQ(mmvPath, "");
        EXPECT_EQ(window.enabledStates, std::vector<bool>{false});
    });
    rules.ExportVideo();
    EXPECT_EQ(exports, 1);
    // The bar is enabled again after the exporter returns, giving the states false then true.
    EXPECT_EQ(window.enabledStates, (std::vector<bool>{false, true}));
}

TEST_F(BrowsePathRulesTest, CloseBarStopsPlaybackHidesAndLeavesThePointsUnsaved) {
    AddPoints(2);
    rules.PlayFromStart();
    answers = {PromptAnswer::No};
    // 否 lets the close go on (true) but writes nothing. CloseBar then stops playback, hides the
    // bar and switches the scene to edit mode once.
    EXPECT_TRUE(rules.AskToSaveBeforeClose());
    rules.CloseBar();
    EXPECT_EQ(messages.back(), "瀏覽路徑已修改!是否儲存?");
    EXPECT_FALSE(window.timerRunning);
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kIdle);
    EXPECT_TRUE(window.hidden);
    EXPECT_EQ(scene.editModeSwitches, 1);
    // Only a save marks the path saved: 否 only lets this close go on.
    EXPECT_TRUE(rules.IsModified());
    EXPECT_EQ(rules.GetCount(), 2);
}

// A close given up, at the path's question or at a later one, leaves a
// playback going on (a paused one paused) from the frame it had reached.
TEST_F(BrowsePathRulesTest, AGivenUpCloseLeavesThePlaybackAsItWas) {
    struct Case {
        const char* name;
        bool pause;
        std::vector<PromptAnswer> answers;
        bool letGo;
    };
    const Case cases[] = {
        {"playing, question dismissed", false, {PromptAnswer::Cancel}, false},
        {"playing, 否 then a later question cancelled", false, {PromptAnswer::No}, true},
        {"paused, question dismissed", true, {PromptAnswer::Cancel}, false},
    };
    AddPoints(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stop resets whatever the previous case left running, so each case starts from point 0.
        rules.Stop();
        rules.PlayFromStart();
        rules.StepPlayback();
        rules.StepPlayback();
        if (c.pause) {
            rules.PauseResume();
        }
        const CameraPose reached = scene.camera;
        answers = c.answers;
        // The playback timer is stopped while the question is open, whatever the answer.
        EXPECT_EQ(rules.AskToSaveBeforeClose(), c.letGo);
        EXPECT_FALSE(window.timerRunning) << "the playback ran on under the question";
        // KeepBar is the path for a close given up, at this question or a later one. It restores
        // the run that was interrupted.
        rules.KeepBar();
        EXPECT_EQ(rules.GetState(),
                  c.pause ? CBrowsePathRules::kPaused : CBrowsePathRules::kPlaying);
        EXPECT_EQ(window.timerRunning, !c.pause);
        EXPECT_TRUE(rules.IsModified());
        EXPECT_FALSE(window.hidden);
        if (c.pause) {
            rules.PauseResume();
        }
        // One more step must move on from the reached frame toward point 1 at x 100, not restart
        // from x 0.
        rules.StepPlayback();
        EXPECT_GT(scene.camera.x, reached.x) << "the playback started over";
        EXPECT_LT(scene.camera.x, 100.0f);
    }
}

}  // namespace
