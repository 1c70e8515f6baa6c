#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace media {

// How long a Standard MIDI File plays, in milliseconds: from the start to its
// latest event over all tracks, timed by the tempo changes of every track.
// Nothing when the bytes are not a readable MIDI file.
std::optional<std::int64_t> MidiFileLengthMilliseconds(std::span<const std::uint8_t> bytes);

}  // namespace media
