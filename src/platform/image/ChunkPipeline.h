#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace image {

// Numbered chunks of bytes made on worker threads and handed on in order on
// the calling thread, so that handing on (a file write) runs while later
// chunks are still being made. A worker waits only for the memory its chunk
// takes, freed when the chunk a few places before it has been handed on;
// memory stays that of a few chunks a worker.
class ChunkPipeline {
public:
    enum class End { Done, MakeFailed, HandOnFailed };

    // Makes chunk number `chunk` in `bytes` (chunkBytes long) on the thread
    // numbered `worker`; false when it cannot.
    using Make = std::function<bool(int chunk, std::uint8_t* bytes, int worker)>;
    // Hands the chunk on; false when it cannot.
    using HandOn = std::function<bool(int chunk, const std::uint8_t* bytes)>;

    // With no workers, or none to be had, each chunk is made on the calling
    // thread just before it is handed on.
    ChunkPipeline(int chunks, std::size_t chunkBytes, int workers);

    // Makes and hands on every chunk, stopping at the first failure.
    End Run(const Make& make, const HandOn& handOn);

private:
    void Work(const Make& make, int worker);
    std::uint8_t* Memory(int chunk);

    int m_chunks;
    std::size_t m_chunkBytes;
    int m_workers;
    int m_slots;
    std::unique_ptr<std::uint8_t[]> m_memory;
    // The chunk last made in each slot; -1 when none.
    std::vector<int> m_made;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_next = 0;
    int m_handedOn = 0;
    bool m_stopped = false;
    bool m_makeFailed = false;
};

}  // namespace image
