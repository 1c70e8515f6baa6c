/*
 * Forwards each codec call to the table of the image codec module. The module is loaded on first
 * use by a function-local static, so the load is tried only once and its outcome, table or error,
 * serves every later call. Each call either reports the load error or forwards its arguments to
 * the matching table entry.
 */
#include "platform/image/ImageCodecs.h"

#include "platform/image/ImageCodecModule.h"
#include "platform/module/ProgramModule.h"

namespace image {

namespace {

const pmod::LoadedModule<ImageCodecModule>& Loaded() {
    // Initialising a function-local static is thread-safe in C++, so concurrent first calls load
    // the module once.
    static const auto loaded = pmod::LoadModule<ImageCodecModule>(
        kImageCodecModuleFile, kImageCodecModuleEntry, kImageCodecModuleVersion, "無法讀寫影像");
    return loaded;
}

const ImageCodecModule* Module(std::string& error) {
    const auto& loaded = Loaded();
    // error is written only when there is no table; with a table it is left for the codec to fill.
    if (loaded.table == nullptr) {
        error = loaded.error;
    }
    return loaded.table;
}

}  // namespace

bool DecodeWithCodecModule(const std::uint8_t* data, std::size_t length, ImageFormat format,
                           Raster& out, std::string& error) {
    const ImageCodecModule* module = Module(error);
    // Short-circuits: the codec is never called without a table, and the result is false.
    return module != nullptr && module->decodeWithMagick(data, length, format, out, error);
}

bool DecodeJpeg2000WithCodecModule(const std::uint8_t* data, std::size_t length, Raster& out,
                                   std::string& error) {
    const ImageCodecModule* module = Module(error);
    return module != nullptr && module->decodeJpeg2000(data, length, out, error);
}

bool PingWithCodecModule(const std::uint8_t* data, std::size_t length, ImageFormat format,
                         int& width, int& height, std::string& error) {
    const ImageCodecModule* module = Module(error);
    return module != nullptr && module->pingWithMagick(data, length, format, width, height, error);
}

bool EncodeWithCodecModule(const Raster& raster, ImageFormat format, int quality,
                           std::vector<std::uint8_t>& out, std::string& error) {
    const ImageCodecModule* module = Module(error);
    return module != nullptr && module->encodeWithMagick(raster, format, quality, out, error);
}

}  // namespace image
