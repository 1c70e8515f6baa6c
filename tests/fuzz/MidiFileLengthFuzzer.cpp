// A background-music file measured for its length through its tempo map.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/media/MidiFileLength.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)media::MidiFileLengthMilliseconds(std::span<const std::uint8_t>(data, size));
    return 0;
}
