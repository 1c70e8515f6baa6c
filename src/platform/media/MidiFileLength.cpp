/*
 * Works out a standard MIDI file's playing length in milliseconds from its bytes alone.
 * MidiFileLengthMilliseconds reads the MThd header through ByteCursor, a reader whose calls return
 * false instead of running past the end. Each MTrk chunk then goes to ReadTrack, which collects
 * every set-tempo event with its absolute tick and raises the latest tick reached in any track.
 * The length comes either straight from a timecode division or from walking the tempo changes in
 * tick order. Truncated or malformed data gives no value.
 */
#include "platform/media/MidiFileLength.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace media {

namespace {

// The MIDI default of 500000 microseconds per quarter note (120 beats a minute), used until the
// first tempo change.
constexpr std::uint32_t kDefaultMicrosecondsPerQuarter = 500000;
// Delta times are at most four bytes of seven bits.
constexpr int kMaxQuantityBytes = 4;
constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kSetTempo = 0x51;

struct TempoChange {
    std::uint64_t tick = 0;
    std::uint32_t microsecondsPerQuarter = 0;
};

// m_at never passes the end of m_bytes; each reader checks Left() before moving.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] std::size_t Left() const { return m_bytes.size() - m_at; }
    bool Byte(std::uint8_t& value) {
        if (Left() < 1) {
            return false;
        }
        value = m_bytes[m_at++];
        return true;
    }
    // Unchecked: the caller must know at least one byte is left.
    [[nodiscard]] std::uint8_t PeekByte() const { return m_bytes[m_at]; }
    bool BigEndian(int count, std::uint32_t& value) {
        if (Left() < static_cast<std::size_t>(count)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8) | m_bytes[m_at++];
        }
        return true;
    }
    // Variable-length quantity of seven bits a byte, high bit meaning more follow. 0x81 0x00 reads
    // as 128. More than four bytes fails.
    bool Quantity(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < kMaxQuantityBytes; ++i) {
            std::uint8_t byte = 0;
            if (!Byte(byte)) {
                return false;
            }
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }
    bool Skip(std::size_t count) {
        if (Left() < count) {
            return false;
        }
        m_at += count;
        return true;
    }
    // part is a view into the same bytes, not a copy.
    bool Take(std::size_t count, std::span<const std::uint8_t>& part) {
        if (Left() < count) {
            return false;
        }
        part = m_bytes.subspan(m_at, count);
        m_at += count;
        return true;
    }
    // Compares exactly four bytes, without the tag's terminator.
    bool Tag(const char* tag) {
        if (Left() < 4 || std::memcmp(m_bytes.data() + m_at, tag, 4) != 0) {
            return false;
        }
        m_at += 4;
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

// Data bytes after a channel status byte.
int ChannelDataBytes(std::uint8_t status) {
    // Program change (0xC0) and channel pressure (0xD0) carry one data byte; the other channel
    // messages carry two.
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Reads one track's events; false when the track is damaged.
bool ReadTrack(std::span<const std::uint8_t> track, std::vector<TempoChange>& tempos,
               std::uint64_t& lastTick) {
    ByteCursor cursor(track);
    std::uint64_t tick = 0;
    // A data byte where a status byte should be repeats the last channel status. Zero means no
    // channel status has been seen yet.
    std::uint8_t runningStatus = 0;
    while (cursor.Left() > 0) {
        std::uint32_t delta = 0;
        // A delta must be followed by at least one byte of event.
        if (!cursor.Quantity(delta) || cursor.Left() == 0) {
            return false;
        }
        tick += delta;
        std::uint8_t status = cursor.PeekByte();
        if (status >= 0x80) {
            // Cannot fail, since a byte is known to be left.
            cursor.Skip(1);
        } else if (runningStatus != 0) {
            status = runningStatus;
        } else {
            return false;
        }
        if (status == kMetaEvent) {
            std::uint8_t type = 0;
            std::uint32_t length = 0;
            std::span<const std::uint8_t> data;
            if (!cursor.Byte(type) || !cursor.Quantity(length) || !cursor.Take(length, data)) {
                return false;
            }
            // Tempo is three big-endian bytes of microseconds per quarter: 07 A1 20 gives 500000.
            if (type == kSetTempo && length == 3) {
                const std::uint32_t perQuarter =
                    (std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | data[2];
                tempos.push_back({tick, perQuarter});
            }
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length = 0;
            if (!cursor.Quantity(length) || !cursor.Skip(length)) {
                return false;
            }
        } else if (status >= 0xF0) {
            return false;
        } else {
            runningStatus = status;
            if (!cursor.Skip(static_cast<std::size_t>(ChannelDataBytes(status)))) {
                return false;
            }
        }
        // Tracks play side by side, so the length ends at the latest tick of any track.
        lastTick = std::max(lastTick, tick);
    }
    return true;
}

std::int64_t TicksToMilliseconds(std::vector<TempoChange> tempos, std::uint64_t lastTick,
                                 std::uint32_t ticksPerQuarter) {
    // Changes at one tick in different tracks: the later track's wins, as a
    // sequencer merging the tracks in order would play it.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    // A 128-bit sum, so ticks times microseconds cannot overflow.
    unsigned __int128 quarterMicroTicks = 0;  // sum of ticks x microseconds per quarter
    std::uint64_t tick = 0;
    std::uint32_t perQuarter = kDefaultMicrosecondsPerQuarter;
    for (const TempoChange& change : tempos) {
        // Changes at or after the last tick do not affect the length.
        if (change.tick >= lastTick) {
            break;
        }
        // The ticks since the previous change run at the previous tempo. At 480 ticks a quarter,
        // with lastTick 960 and a change to 250000 at tick 480, the sum is 480 x 500000 + 480 x
        // 250000 = 360000000, and 360000000 / 480000 gives 750 ms.
        quarterMicroTicks += static_cast<unsigned __int128>(change.tick - tick) * perQuarter;
        tick = change.tick;
        perQuarter = change.microsecondsPerQuarter;
    }
    quarterMicroTicks += static_cast<unsigned __int128>(lastTick - tick) * perQuarter;
    return static_cast<std::int64_t>(quarterMicroTicks / (std::uint64_t{ticksPerQuarter} * 1000));
}

}  // namespace

std::optional<std::int64_t> MidiFileLengthMilliseconds(std::span<const std::uint8_t> bytes) {
    ByteCursor cursor(bytes);
    std::uint32_t headerLength = 0;
    std::uint32_t format = 0;
    std::uint32_t trackCount = 0;
    std::uint32_t division = 0;
    // The header must be at least 6 bytes; any extra is skipped. A zero division is rejected
    // because it divides the result.
    if (!cursor.Tag("MThd") || !cursor.BigEndian(4, headerLength) || headerLength < 6 ||
        !cursor.BigEndian(2, format) || !cursor.BigEndian(2, trackCount) ||
        !cursor.BigEndian(2, division) || !cursor.Skip(headerLength - 6) || division == 0) {
        return std::nullopt;
    }
    std::vector<TempoChange> tempos;
    std::uint64_t lastTick = 0;
    std::uint32_t tracksRead = 0;
    // Reads up to trackCount MTrk chunks. Chunks of any other tag are skipped by their length and
    // not counted.
    while (tracksRead < trackCount && cursor.Left() > 0) {
        std::uint32_t length = 0;
        std::span<const std::uint8_t> chunk;
        const bool isTrack = cursor.Tag("MTrk");
        // An unknown chunk's tag is stepped over here.
        if (!isTrack && !cursor.Skip(4)) {
            return std::nullopt;
        }
        if (!cursor.BigEndian(4, length) || !cursor.Take(length, chunk)) {
            return std::nullopt;
        }
        if (isTrack) {
            if (!ReadTrack(chunk, tempos, lastTick)) {
                return std::nullopt;
            }
            ++tracksRead;
        }
    }
    if (tracksRead == 0) {
        return std::nullopt;
    }
    if ((division & 0x8000) != 0) {
        // Timecode: frames per second (as a negative byte) and ticks per frame.
        const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
        const std::uint32_t ticksPerFrame = division & 0xFF;
        if (framesPerSecond <= 0 || ticksPerFrame == 0) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(
            static_cast<unsigned __int128>(lastTick) * 1000 /
            (static_cast<std::uint64_t>(framesPerSecond) * ticksPerFrame));
    }
    // A division without the top bit is ticks per quarter note.
    return TicksToMilliseconds(std::move(tempos), lastTick, division);
}

}  // namespace media
