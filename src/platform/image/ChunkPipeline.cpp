/*
 * Runs the worker threads and the hand-on loop of ChunkPipeline, which share one mutex-guarded
 * state. m_next hands out chunk numbers, m_made tells Run which chunk each slot holds, m_handedOn
 * frees slots for workers, and m_stopped ends every wait. Chunk c always uses slot c % m_slots, so
 * its maker must wait until chunk c - m_slots has been handed on.
 */
#include "platform/image/ChunkPipeline.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace image {

// With 3 workers and 10 chunks there are 6 slots; with no chunks or no workers there is still 1,
// so Memory never divides by zero.
ChunkPipeline::ChunkPipeline(int chunks, std::size_t chunkBytes, int workers)
    : m_chunks(std::max(chunks, 0)),
      m_chunkBytes(chunkBytes),
      m_workers(std::max(workers, 0)),
      // Two chunks a worker: one being made while one waits to be handed on.
      m_slots(std::max(1, std::min(2 * m_workers, m_chunks))),
      m_memory(new std::uint8_t[static_cast<std::size_t>(m_slots) * chunkBytes]),
      m_made(static_cast<std::size_t>(m_slots), -1) {}

std::uint8_t* ChunkPipeline::Memory(int chunk) {
    return m_memory.get() + static_cast<std::size_t>(chunk % m_slots) * m_chunkBytes;
}

void ChunkPipeline::Work(const Make& make, int worker) {
    for (;;) {
        int chunk = 0;
        {
            std::unique_lock lock(m_mutex);
            if (m_stopped || m_next >= m_chunks) {
                return;
            }
            // Numbers are taken in order under the lock. With 6 slots, chunk 8 waits until
            // m_handedOn reaches 3, that is until chunk 2, the slot's last user, is handed on.
            chunk = m_next++;
            // Its memory is free once the chunk that held it is handed on.
            m_changed.wait(lock, [&] { return m_stopped || m_handedOn > chunk - m_slots; });
            if (m_stopped) {
                return;
            }
        }
        // Made outside the lock so that workers run side by side; a failure stops every worker and
        // Run.
        const bool made = make(chunk, Memory(chunk), worker);
        {
            const std::lock_guard lock(m_mutex);
            if (made) {
                m_made[static_cast<std::size_t>(chunk % m_slots)] = chunk;
            } else {
                m_makeFailed = true;
                m_stopped = true;
            }
        }
        m_changed.notify_all();
    }
}

ChunkPipeline::End ChunkPipeline::Run(const Make& make, const HandOn& handOn) {
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(m_workers));
    for (int worker = 0; worker < m_workers; ++worker) {
        try {
            threads.emplace_back([this, &make, worker] { Work(make, worker); });
        } catch (const std::system_error&) {
            // Fewer threads to be had: those started do the work.
            break;
        }
    }
    End end = End::Done;
    for (int chunk = 0; chunk < m_chunks; ++chunk) {
        // No thread could be started, so the calling thread makes each chunk itself, passing
        // worker 0.
        if (threads.empty()) {
            if (!make(chunk, Memory(chunk), 0)) {
                end = End::MakeFailed;
                break;
            }
        } else {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] {
                return m_stopped || m_made[static_cast<std::size_t>(chunk % m_slots)] == chunk;
            });
            // Inside this loop only a failed make sets m_stopped, so waking on it means
            // MakeFailed.
            if (m_makeFailed) {
                end = End::MakeFailed;
                break;
            }
        }
        if (!handOn(chunk, Memory(chunk))) {
            end = End::HandOnFailed;
            break;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_handedOn = chunk + 1;
        }
        m_changed.notify_all();
    }
    {
        // Stopping wakes workers still waiting for a slot after an early end. They must be joined
        // before returning, since they use this object and make.
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
    return end;
}

}  // namespace image
