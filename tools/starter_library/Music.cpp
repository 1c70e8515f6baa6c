/*
 * Builds a small Standard MIDI File in memory and writes it as the starter music. The header
 * declares format 1 with three tracks: a tempo track, then a melody and a bass track. Each voice
 * track sets its instrument and then plays its notes one after another. Every note is held for its
 * number of beats, converted to ticks.
 */
#include "Music.h"

#include <array>
#include <cstdint>

#include "LibraryOutput.h"

namespace {

// Written into the header as the number of ticks in one beat. Note lengths are given in beats
// times this value.
constexpr std::uint32_t kTicksPerBeat = 480;
constexpr std::uint32_t kMicrosecondsPerBeat = 600000;  // 100 beats a minute
constexpr std::uint8_t kVelocity = 80;

// Writes the lowest bytes of value, most significant first. For example, 6 written in 4 bytes
// gives 00 00 00 06.
void AppendBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// Writes a MIDI variable-length number: 7 bits per byte, most significant group first, with the
// high bit set on every byte except the last. The groups come out lowest first, so they are
// collected and then reversed. For example, 480 = 3*128 + 96 gives 0x83 0x60.
void AppendQuantity(std::string& out, std::uint32_t value) {
    std::string reversed(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0) {
        reversed.push_back(static_cast<char>(0x80 | (value & 0x7F)));
    }
    out.append(reversed.rbegin(), reversed.rend());
}

void AppendEvent(std::string& track, std::uint32_t delta,
                 std::initializer_list<std::uint8_t> bytes) {
    AppendQuantity(track, delta);
    for (std::uint8_t byte : bytes) {
        track.push_back(static_cast<char>(byte));
    }
}

// Notes of one channel, each held for its beats, one after the other.
struct Voice {
    std::uint8_t channel;
    std::uint8_t program;
    const std::uint8_t* notes;
    const std::uint8_t* beats;
    std::size_t count;
};

std::string TrackChunk(const std::string& events) {
    std::string chunk = "MTrk";
    AppendBigEndian(chunk, static_cast<std::uint32_t>(events.size()), 4);
    return chunk + events;
}

std::string VoiceTrack(const Voice& voice) {
    std::string events;
    // A program change at time 0 selects the voice's instrument on its channel.
    AppendEvent(events, 0, {static_cast<std::uint8_t>(0xC0 | voice.channel), voice.program});
    for (std::size_t i = 0; i < voice.count; ++i) {
        // Each note-on comes 0 ticks after the previous note-off, so the notes play back to back.
        // The note-off follows beats * 480 ticks later; 2 beats gives 960, coded as 0x87 0x40.
        AppendEvent(events, 0,
                    {static_cast<std::uint8_t>(0x90 | voice.channel), voice.notes[i], kVelocity});
        AppendEvent(events, voice.beats[i] * kTicksPerBeat,
                    {static_cast<std::uint8_t>(0x80 | voice.channel), voice.notes[i], 0});
    }
    // The end-of-track meta event that every track chunk ends with.
    AppendEvent(events, 0, {0xFF, 0x2F, 0x00});
    return TrackChunk(events);
}

}  // namespace

std::string MakeStarterMusic() {
    // C major, four bars of eight beats.
    static constexpr std::array<std::uint8_t, 20> kMelody = {
        72, 74, 76, 72, 76, 77, 79, 79, 81, 79, 77, 76, 74, 76, 72, 74, 71, 72, 74, 72};
    // The melody's beats add up to 32, and so do the bass's eight notes of 4 beats each. Both
    // voices therefore end together after four bars of eight beats.
    static constexpr std::array<std::uint8_t, 20> kMelodyBeats = {1, 1, 2, 1, 1, 1, 1, 2, 1, 1,
                                                                  1, 1, 2, 1, 1, 2, 2, 2, 2, 6};
    static constexpr std::array<std::uint8_t, 8> kBass = {48, 53, 55, 48, 45, 50, 43, 48};
    static constexpr std::array<std::uint8_t, 8> kBassBeats = {4, 4, 4, 4, 4, 4, 4, 4};

    std::string tempo;
    // The set-tempo meta event gives 600000 microseconds per beat as three bytes, most significant
    // first.
    AppendEvent(tempo, 0,
                {0xFF, 0x51, 0x03, kMicrosecondsPerBeat >> 16, (kMicrosecondsPerBeat >> 8) & 0xFF,
                 kMicrosecondsPerBeat & 0xFF});
    AppendEvent(tempo, 0, {0xFF, 0x2F, 0x00});

    std::string file = "MThd";
    // The header chunk is 6 bytes long: the format, the track count and the ticks per beat.
    AppendBigEndian(file, 6, 4);
    AppendBigEndian(file, 1, 2);  // simultaneous tracks
    AppendBigEndian(file, 3, 2);
    AppendBigEndian(file, kTicksPerBeat, 2);
    file += TrackChunk(tempo);
    // The melody plays on channel 0 with program 0. The bass plays on channel 1 with program 32.
    // Each track takes its note count from the size of its notes array.
    file += VoiceTrack({0, 0, kMelody.data(), kMelodyBeats.data(), kMelody.size()});  // piano
    file += VoiceTrack({1, 32, kBass.data(), kBassBeats.data(), kBass.size()});  // acoustic bass
    return file;
}

void WriteMusic(LibraryOutput& output) {
    output.Write(kStarterMusicFile, MakeStarterMusic());
}
