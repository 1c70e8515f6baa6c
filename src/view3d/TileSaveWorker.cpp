/*
 * Runs one save thread that takes frames from a small queue guarded by a mutex and a condition
 * variable, and Post blocks the caller while the queue is full. The buffer of the last saved frame
 * is kept so that TakeSaved can hand it back for reuse. A failed save sets a flag, clears the
 * queue and makes later posts return at once. Finish sets the stopping flag, joins the thread once
 * it has drained the queue, and reports whether every save succeeded. If the thread cannot start,
 * Post saves on the caller's thread.
 */
#include "view3d/TileSaveWorker.h"

#include <system_error>

namespace {

// One frame waits while another is saved: the renderer is never held up by
// a save shorter than a render, and no more frames are held.
constexpr std::size_t kMaxWaiting = 1;

}  // namespace

CTileSaveWorker::CTileSaveWorker(SaveFunction save) : m_save(std::move(save)) {
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // Without a thread each frame is saved as it is posted.
    }
}

CTileSaveWorker::~CTileSaveWorker() {
    Finish();
}

void CTileSaveWorker::Post(std::filesystem::path path, std::vector<std::uint8_t> frame) {
    if (!m_thread.joinable()) {
        if (!m_failed && !m_stopping) {
            m_failed = !m_save(path, frame);
            m_saved = std::move(frame);
        }
        return;
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < kMaxWaiting || m_failed; });
    if (m_failed || m_stopping) {
        return;
    }
    m_queue.emplace_back(std::move(path), std::move(frame));
    m_changed.notify_all();
}

std::vector<std::uint8_t> CTileSaveWorker::TakeSaved() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_saved, {});
}

bool CTileSaveWorker::Failed() {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

bool CTileSaveWorker::Finish() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    std::lock_guard lock(m_mutex);
    return !m_failed;
}

void CTileSaveWorker::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty()) {
            return;
        }
        // The slot is freed and waiters are woken before the save, so Post can queue the next
        // frame while this one is written.
        auto [path, frame] = std::move(m_queue.front());
        m_queue.pop_front();
        m_changed.notify_all();
        if (m_failed) {
            continue;
        }
        lock.unlock();
        const bool saved = m_save(path, frame);
        lock.lock();
        m_saved = std::move(frame);
        if (!saved) {
            m_failed = true;
            m_queue.clear();
            m_changed.notify_all();
        }
    }
}
