/*
 * Checks that a photo object loads a small BMP through an offscreen device, reports the picture's
 * size and keeps one cached texture per blend setting of the same file. FirstPixels reads texels
 * from a locked level, and SmallPhotoBmp builds the 4 by 2 test picture in memory. The device is
 * set and the mesh built before any texture is loaded.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FakeDocumentServices.h"
#include "OffscreenDevice.h"
#include "objects/PhotoObject.h"
#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"
#include "support/TempFolder.h"

namespace {

using PhotoObjectDeviceTest = OffscreenDeviceTest;

// The top row's first two pixels of level 0.
std::array<uint32_t, 2> FirstPixels(gfx::Texture& texture) {
    // Level 0 is locked with no flags, and its first row is read as 32-bit words, so the lock has
    // to succeed before the pointer is used.
    gfx::LockedRect locked;
    EXPECT_TRUE(gfx::Succeeded(texture.LockRect(0, &locked, 0)));
    const auto* row = static_cast<const uint32_t*>(locked.bits);
    const std::array<uint32_t, 2> pixels = {row[0], row[1]};
    texture.UnlockRect(0);
    return pixels;
}

// Opaque black but for one white pixel at (1, 0).
std::string SmallPhotoBmp() {
    image::CImage picture;
    EXPECT_TRUE(picture.Create(4, 2));
    picture.SetPixelColor(1, 0, {255, 255, 255, 255});
    const std::vector<uint8_t> bmp = picture.Encode(image::ImageFormat::Bmp).value();
    return {bmp.begin(), bmp.end()};
}

TEST_F(PhotoObjectDeviceTest, PictureGivesItsSizeAndOneCachedTexturePerBlendFlag) {
    FakeDocumentServices document;
    TempFolder folder;
    const std::string path = folder.Write("poster.bmp", SmallPhotoBmp()).string();
    CPhotoObject photo;
    photo.SetDevice(m_device.get());
    // BuildMesh must report 1 before LoadTexture is called.
    ASSERT_EQ(photo.BuildMesh(), 1);

    // The blend flag is set before loading, because it decides how the texture is built and which
    // cache entry serves it.
    photo.SetBlend(1);
    const LoadedPicture loaded = photo.LoadTexture(m_device.get(), 0, path);
    EXPECT_EQ(loaded.width, 4);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_TRUE(loaded.textured);
    gfx::Texture* blended = photo.GetTexture(0);
    ASSERT_NE(blended, nullptr);
    EXPECT_EQ(blended->GetWidth(0), 4u);
    EXPECT_EQ(blended->GetLevelCount(), 1u);
    // Blending keys exactly opaque black out.
    EXPECT_EQ(FirstPixels(*blended), (std::array<uint32_t, 2>{0x00000000u, 0xFFFFFFFFu}));
    // The same file again comes from the cache; without blending it is
    // another texture.
    photo.LoadTexture(m_device.get(), 0, path);
    // Same path and same blend flag, so the same texture pointer comes back.
    EXPECT_EQ(photo.GetTexture(0), blended);
    photo.SetBlend(0);
    photo.LoadTexture(m_device.get(), 0, path);
    ASSERT_NE(photo.GetTexture(0), nullptr);
    EXPECT_NE(photo.GetTexture(0), blended);
    // Only the colour channels are compared, so whatever alpha the unblended texture holds, black
    // must stay black.
    EXPECT_EQ(FirstPixels(*photo.GetTexture(0))[0] & 0x00FFFFFFu, 0u);
    // Without blending the texture does not take the alpha format.
    EXPECT_NE(photo.GetTexture(0)->GetFormat(), gfx::Format::A8R8G8B8);
    // One file loaded under two blend flags leaves exactly two cache entries.
    EXPECT_EQ(photo.GetOwnTextureCache().GetEntries().size(), 2u);
}

}  // namespace
