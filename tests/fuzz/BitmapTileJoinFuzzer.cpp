// A .bmp file image joined as every tile of a 2 x 2 grid, and the joined
// picture decoded again; the file itself resampled as the image output's
// last step reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInputFile.h"
#include "platform/image/Image.h"
#include "view3d/HousViewImageOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int k = 0; k < 4; ++k) {
        WriteFuzzInput("tiles/test_" + std::to_string(k) + ".bmp", data, size);
    }
    const std::string output = (FuzzScratchFolder() / "tiles" / "joined.bmp").string();
    if (CHousViewImageOutput::JoinBitmapTiles((FuzzScratchFolder() / "tiles" / "test.bmp").string(),
                                              output, 2, 2)) {
        image::CImage picture;
        picture.Load(output, image::ImageFormat::Bmp);
    }
    CHousViewImageOutput::ResampleImageFile((FuzzScratchFolder() / "tiles" / "test_0.bmp").string(),
                                            8, 6, (FuzzScratchFolder() / "resampled.bmp").string());
    return 0;
}
