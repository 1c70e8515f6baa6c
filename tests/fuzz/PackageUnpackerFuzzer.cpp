// A design package unpacked into a folder of its own: whatever it names,
// nothing may land beside that folder, and a second unpack of the same
// package must give the same answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "foundation/PackageUnpacker.h"
#include "fuzz/FuzzInputFile.h"

namespace {

namespace fs = std::filesystem;

// Only the input and the destination's parent, holding the destination
// alone, may be in the scratch folder.
bool OnlyTheDestinationWasWritten(const fs::path& input, const fs::path& destination) {
    for (const fs::directory_entry& entry : fs::directory_iterator(FuzzScratchFolder())) {
        if (entry.path() != input && entry.path() != destination.parent_path()) {
            return false;
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(destination.parent_path())) {
        if (entry.path() != destination) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path input = WriteFuzzInput("input.sca6", data, size);
    const fs::path destination = FuzzScratchFolder() / "unpack" / "tmp";
    fs::remove_all(destination.parent_path());
    const int first = UnpackPackageFile(destination.string(), input.string());
    if (!OnlyTheDestinationWasWritten(input, destination)) {
        std::abort();
    }
    // Files written by the first pass are overwritten, never in the way.
    if (first == 1 && UnpackPackageFile(destination.string(), input.string()) != 1) {
        std::abort();
    }
    fs::remove_all(destination.parent_path());
    return 0;
}
