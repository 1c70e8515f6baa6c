/*
 * Tests image::ChunkPipeline by giving Run a maker that fills each chunk's buffer and a hand-on
 * callback that checks and records what it receives. The first test sweeps worker counts from 0 to
 * 8 and chunk counts from 0 to 300. It requires an End of Done and every chunk handed on once, in
 * ascending order, with its bytes unchanged. The second test fails chunk 57, either while it is
 * made or while it is handed on. It then checks the End reported, that only an ordered prefix was
 * handed on, and how many chunks were made in all.
 */
#include "platform/image/ChunkPipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The buffer size given to every pipeline; both fill helpers assume each buffer is exactly this
// long.
constexpr std::size_t kChunkBytes = 64;

// Each chunk's bytes all hold its number, so that a chunk made into memory
// another chunk still holds shows when it is handed on.
bool MakeNumbered(int chunk, std::uint8_t* bytes) {
    for (std::size_t i = 0; i < kChunkBytes; ++i) {
        // The cast keeps only the low 8 bits, so chunk 256 is filled with 0 just as chunk 0 is.
        // Neighbouring chunks always differ, but two chunks 256 apart do not.
        bytes[i] = static_cast<std::uint8_t>(chunk);
    }
    return true;
}

bool HoldsItsNumber(int chunk, const std::uint8_t* bytes) {
    for (std::size_t i = 0; i < kChunkBytes; ++i) {
        if (bytes[i] != static_cast<std::uint8_t>(chunk)) {
            return false;
        }
    }
    return true;
}

TEST(ChunkPipeline, HandsOnEveryChunkInOrderWhateverTheWorkers) {
    for (const int workers : {0, 1, 3, 8}) {
        // A count of 0 checks that an empty run still ends Done and hands nothing on.
        for (const int chunks : {0, 1, 2, 5, 300}) {
            SCOPED_TRACE("workers " + std::to_string(workers) + ", chunks " +
                         std::to_string(chunks));
            std::vector<int> handedOn;
            bool intact = true;
            image::ChunkPipeline pipeline(chunks, kChunkBytes, workers);
            const image::ChunkPipeline::End end = pipeline.Run(
                [](int chunk, std::uint8_t* bytes, int) { return MakeNumbered(chunk, bytes); },
                [&](int chunk, const std::uint8_t* bytes) {
                    // The make callback ignores its third argument, so this check depends only on
                    // the chunk number and its bytes.
                    intact = intact && HoldsItsNumber(chunk, bytes);
                    handedOn.push_back(chunk);
                    return true;
                });
            EXPECT_EQ(end, image::ChunkPipeline::End::Done);
            EXPECT_TRUE(intact);
            // This is an ASSERT so the loop below never indexes past the recorded chunks.
            ASSERT_EQ(handedOn.size(), static_cast<std::size_t>(chunks));
            for (int k = 0; k < chunks; ++k) {
                EXPECT_EQ(handedOn[static_cast<std::size_t>(k)], k);
            }
        }
    }
}

TEST(ChunkPipeline, StopsAtTheFirstFailureAndHandsOnNothingAfterIt) {
    constexpr int kChunks = 200;
    constexpr int kFailing = 57;
    for (const int workers : {0, 1, 4}) {
        for (const bool makeFails : {true, false}) {
            SCOPED_TRACE("workers " + std::to_string(workers) +
                         (makeFails ? ", a make fails" : ", a hand-on fails"));
            std::vector<int> handedOn;
            // The count is atomic because make may be called from several worker threads at once.
            std::atomic<int> made = 0;
            image::ChunkPipeline pipeline(kChunks, kChunkBytes, workers);
            const image::ChunkPipeline::End end = pipeline.Run(
                [&](int chunk, std::uint8_t* bytes, int) {
                    if (makeFails && chunk == kFailing) {
                        return false;
                    }
                    // Only makes that succeed are counted. With 4 workers the bound at the end
                    // allows 57 + 1 + 8 = 66.
                    ++made;
                    return MakeNumbered(chunk, bytes);
                },
                [&](int chunk, const std::uint8_t*) {
                    handedOn.push_back(chunk);
                    // In hand-on mode only chunk 57 returns false, and it is recorded before it
                    // does.
                    return makeFails || chunk != kFailing;
                });
            EXPECT_EQ(end, makeFails ? image::ChunkPipeline::End::MakeFailed
                                     : image::ChunkPipeline::End::HandOnFailed);
            // Chunks made before a failed one may go unhanded: the whole
            // run has failed.
            for (std::size_t k = 0; k < handedOn.size(); ++k) {
                EXPECT_EQ(handedOn[k], static_cast<int>(k));
            }
            if (makeFails) {
                // When make fails at chunk 57, at most chunks 0 to 56 can have reached the
                // hand-on.
                EXPECT_LE(handedOn.size(), static_cast<std::size_t>(kFailing));
            } else {
                EXPECT_EQ(handedOn.size(), static_cast<std::size_t>(kFailing) + 1);
            }
            // With no workers the test requires the exact prefix: all 57 earlier chunks, plus
            // chunk 57 itself when the hand-on is what fails.
            if (workers == 0) {
                EXPECT_EQ(handedOn.size(),
                          static_cast<std::size_t>(kFailing) + (makeFails ? 0 : 1));
            }
            // Workers run ahead of the hand-ons by the memory they hold at
            // most, and stop there.
            EXPECT_LE(made, kFailing + 1 + 2 * workers);
        }
    }
}

}  // namespace
