#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Saves the frames of an image output's tiles on a thread of its own while
// the next tile renders. Few frames wait at a time, so memory stays that of
// a few frames whatever the number of tiles. After the first failed save
// the frames still posted are dropped.
class CTileSaveWorker {
public:
    using SaveFunction =
        std::function<bool(const std::filesystem::path& path, const std::vector<std::uint8_t>&)>;

    explicit CTileSaveWorker(SaveFunction save);
    ~CTileSaveWorker();
    CTileSaveWorker(const CTileSaveWorker&) = delete;
    CTileSaveWorker& operator=(const CTileSaveWorker&) = delete;

    // Queues the frame for path; waits while the queue is full.
    void Post(std::filesystem::path path, std::vector<std::uint8_t> frame);
    // The frame of a finished save, its memory for the next tile's frame;
    // empty when none is at hand.
    [[nodiscard]] std::vector<std::uint8_t> TakeSaved();
    // True once a save has failed.
    [[nodiscard]] bool Failed();
    // Waits for every posted frame; true when each was saved.
    bool Finish();

private:
    void Run();

    SaveFunction m_save;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> m_queue;
    std::vector<std::uint8_t> m_saved;
    bool m_failed = false;
    bool m_stopping = false;
    std::thread m_thread;
};
