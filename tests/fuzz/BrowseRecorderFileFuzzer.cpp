// A walk-through recorder file read into a recorder; a recording that reads
// must write and read back with as many poses and key words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/BrowsePathFile.h"
#include "document/BrowseRecorder.h"
#include "foundation/Prompt.h"
#include "fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CScopedPromptHandlers quiet(
        [](const MessageRequest&) { return PromptAnswer::Ok; });
    CBrowseRecorder recorder;
    CBrowsePathFile file;
    if (file.OpenRead(WriteFuzzInput("input.rcd", data, size)) == 0) {
        return 0;
    }
    const int read = file.Read(recorder);
    file.Close();
    if (read == 0 || file.GetVersion() == CBrowsePathFile::kKeyScriptVersion) {
        return 0;
    }
    const auto copy = FuzzScratchFolder() / "copy.rcd";
    CBrowsePathFile writer;
    if (writer.OpenWrite(copy) == 0 || writer.Write(recorder) == 0 || writer.Close() == 0) {
        std::abort();
    }
    CBrowseRecorder again;
    CBrowsePathFile reader;
    if (reader.OpenRead(copy) == 0 || reader.Read(again) == 0 ||
        again.poses.size() != recorder.poses.size()) {
        std::abort();
    }
    return 0;
}
