/*
 * Checks media::MidiFileLengthMilliseconds against Standard MIDI Files built byte by byte in
 * memory. Header makes the MThd chunk, Track wraps events in an MTrk chunk with its length filled
 * in, and Join concatenates chunks, so each case spells out only its events. A table pairs each
 * file with its expected length in milliseconds, or with std::nullopt where the file must be
 * refused, and one loop checks every case.
 */
#include "platform/media/MidiFileLength.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Header(std::uint16_t format, std::uint16_t tracks, std::uint16_t division) {
    // Each field is written high byte first, after a header length of 6.
    return {'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            static_cast<std::uint8_t>(format >> 8),
            static_cast<std::uint8_t>(format),
            static_cast<std::uint8_t>(tracks >> 8),
            static_cast<std::uint8_t>(tracks),
            static_cast<std::uint8_t>(division >> 8),
            static_cast<std::uint8_t>(division)};
}

Bytes Track(const Bytes& events) {
    // The length field counts only the event bytes, not the eight-byte chunk header.
    const auto size = static_cast<std::uint32_t>(events.size());
    Bytes chunk = {'M',
                   'T',
                   'r',
                   'k',
                   static_cast<std::uint8_t>(size >> 24),
                   static_cast<std::uint8_t>(size >> 16),
                   static_cast<std::uint8_t>(size >> 8),
                   static_cast<std::uint8_t>(size)};
    chunk.insert(chunk.end(), events.begin(), events.end());
    return chunk;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Delta times as variable-length quantities: 0x83 0x60 is 480, 0x87 0x40 is 960.
const Bytes kTempo300000 = {0x00, 0xFF, 0x51, 0x03, 0x04, 0x93, 0xE0};
const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

TEST(MidiFileLength, FollowsTheTempoMapOfAllTracks) {
    struct Case {
        const char* what;
        Bytes file;
        std::optional<std::int64_t> milliseconds;
    };
    // Note on at tick 0 and its note off (status 0x80) 960 ticks later: two beats at a division of
    // 480.
    const Bytes noteFor960 = {0x00, 0x90, 60, 80, 0x87, 0x40, 0x80, 60, 0};
    // Worked numbers: with the tempo change, the first 480 ticks run at the default half second a
    // beat (500 ms) and the last 480 give 1000 ms; the running status track reuses 0x90 for 60 0
    // and 62 0 after two deltas of 960, so 1920 ticks make 2000 ms; with timecode, 25 frames of 40
    // ticks make 1000 ticks a second, so 960 ticks last 960 ms.
    const Case cases[] = {
        {"default tempo: two beats of 0.5 s",
         Join({Header(0, 1, 480), Track(Join({noteFor960, kEnd}))}), 1000},
        {"tempo 0.3 s a beat from the start",
         Join({Header(0, 1, 480), Track(Join({kTempo300000, noteFor960, kEnd}))}), 600},
        {"tempo change after one beat, in a separate track",
         Join({Header(1, 2, 480),
               Track({0x83, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00}),
               Track(Join({noteFor960, kEnd}))}),
         500 + 1000},
        {"the longest track sets the length; running status",
         Join({Header(1, 2, 480), Track(Join({noteFor960, kEnd})),
               Track({0x00, 0x90, 60, 80, 0x87, 0x40, 60, 0, 0x87, 0x40, 62, 0, 0x00, 0xFF, 0x2F,
                      0x00})}),
         2000},
        {"sysex and an unknown chunk are skipped",
         Join({Header(0, 1, 480),
               {'X', 'x', 'x', 'x', 0, 0, 0, 2, 1, 2},
               Track(Join({{0x00, 0xF0, 0x02, 0x7E, 0xF7}, noteFor960, kEnd}))}),
         1000},
        {"timecode: 25 frames of 40 ticks",
         Join({Header(0, 1, 0xE728), Track({0x87, 0x40, 0xFF, 0x2F, 0x00})}), 960},
        {"not a MIDI file", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}, std::nullopt},
        {"no track", Header(0, 1, 480), std::nullopt},
        {"division 0", Join({Header(0, 1, 0), Track(kEnd)}), std::nullopt},
        {"track longer than the file",
         Join({Header(0, 1, 480), Bytes{'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xFF, 0x00}}),
         std::nullopt},
        {"data byte without a status", Join({Header(0, 1, 480), Track({0x00, 0x40, 0x40})}),
         std::nullopt},
        {"delta time of five bytes",
         Join({Header(0, 1, 480), Track({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00})}),
         std::nullopt},
        {"meta event cut short", Join({Header(0, 1, 480), Track({0x00, 0xFF, 0x51, 0x03, 0x07})}),
         std::nullopt},
    };
    // Every case shares this one assertion, so c.what names the one that failed; each nullopt file
    // breaks in a single place, such as a chunk length past the data or a delta longer than four
    // bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(media::MidiFileLengthMilliseconds(c.file), c.milliseconds) << c.what;
    }
}

}  // namespace
