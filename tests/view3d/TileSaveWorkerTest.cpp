/*
 * Checks CTileSaveWorker, which saves posted frames through a save function supplied at
 * construction while the posting thread carries on. The expected call order is Post for each tile,
 * then Finish, whose result and Failed both report whether any save failed. Once a frame's save is
 * over, TakeSaved hands that frame back for reuse. The third test holds one save open to show that
 * a frame is not handed back early.
 */
#include "view3d/TileSaveWorker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Saves are recorded in order; the one named "bad" fails.
struct Recorder {
    std::vector<std::string> saved;
    // The lambda captures this, so the recorder must outlive the worker. Each entry is
    // "path:size"; for example, a 3-byte frame posted as "tile3" records "tile3:3".
    CTileSaveWorker::SaveFunction Function() {
        return [this](const std::filesystem::path& path, const std::vector<std::uint8_t>& frame) {
            if (path == "bad") {
                return false;
            }
            saved.push_back(path.string() + ":" + std::to_string(frame.size()));
            return true;
        };
    }
};

TEST(TileSaveWorker, SavesEveryFrameInTurn) {
    Recorder recorder;
    CTileSaveWorker worker(recorder.Function());
    // Frame k has k bytes, so each recorded size also shows which frame was saved and in what
    // order.
    for (int k = 0; k < 5; ++k) {
        worker.Post("tile" + std::to_string(k), std::vector<std::uint8_t>(k));
    }
    EXPECT_TRUE(worker.Finish());
    EXPECT_FALSE(worker.Failed());
    EXPECT_EQ(recorder.saved,
              (std::vector<std::string>{"tile0:0", "tile1:1", "tile2:2", "tile3:3", "tile4:4"}));
}

TEST(TileSaveWorker, AFailedSaveIsReportedAndNothingAfterItIsSaved) {
    Recorder recorder;
    CTileSaveWorker worker(recorder.Function());
    worker.Post("tile0", {});
    worker.Post("bad", {});
    // Whether these 19 frames are queued before or after the failed save, none of them may reach
    // the recorder.
    for (int k = 1; k < 20; ++k) {
        worker.Post("tile" + std::to_string(k), {});
    }
    EXPECT_FALSE(worker.Finish());
    EXPECT_TRUE(worker.Failed());
    // Frames waiting or posted after the failure are dropped.
    EXPECT_EQ(recorder.saved, std::vector<std::string>{"tile0:0"});
}

// A frame comes back for reuse only once its save is over: handed back
// while being saved, the next tile would be read over it.
TEST(TileSaveWorker, GivesBackAFrameOnlyAfterItsSave) {
    std::mutex mutex;
    std::condition_variable changed;
    bool saving = false;
    bool release = false;
    std::vector<std::uint8_t> seen;
    // The save blocks until release is set, which holds the worker in the middle of a save. The
    // wait unlocks the mutex while it sleeps.
    CTileSaveWorker worker([&](const std::filesystem::path&, const std::vector<std::uint8_t>& f) {
        std::unique_lock lock(mutex);
        saving = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
        seen = f;
        return true;
    });
    EXPECT_TRUE(worker.TakeSaved().empty()) << "nothing saved yet";
    worker.Post("tile0", {1, 2, 3});
    {
        std::unique_lock lock(mutex);
        // Waiting until the save has started makes the next check run while the frame is still in
        // use.
        changed.wait(lock, [&] { return saving; });
    }
    EXPECT_TRUE(worker.TakeSaved().empty()) << "still being saved";
    {
        // Setting release under the lock means the blocked save cannot miss it between checking
        // the flag and sleeping.
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    EXPECT_TRUE(worker.Finish());
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{1, 2, 3}));
    // After Finish, the same bytes come back exactly once.
    EXPECT_EQ(worker.TakeSaved(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(worker.TakeSaved().empty()) << "given back once";
}

}  // namespace
