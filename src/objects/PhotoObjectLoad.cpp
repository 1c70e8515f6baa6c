/*
 * Reads a picture file into memory with its size in pixels, then makes a texture of it for one
 * material part of a photo object. ReadPicture takes material files through LoadMaterialFile and
 * other files by sniffing their format, with the extension as a fallback, and reading only their
 * declared size where the codec allows. LoadTexture looks in the object's texture cache by key,
 * byte length and blend value before creating a texture, and adds each new texture to the cache.
 * It then warns when no texture results, sets the texture on the part and copies the textures and
 * names as the source set.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/FileTypes.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/MaterialFileReader.h"
#include "objects/PhotoObject.h"
#include "platform/fs/RegularFile.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/image/Image.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageFormat.h"

namespace {

// Exactly opaque black is the see-through colour of blended pictures.
constexpr gfx::Color kBlendColourKey = 0xFF000000;

// The bytes of a picture and its size in pixels; empty when the file cannot
// be read or its bytes do not decode.
struct PictureBytes {
    std::string data;
    int width = 0;
    int height = 0;
};

// The size a picture declares, without decoding it where the format allows.
bool ReadPictureSize(const uint8_t* data, std::size_t length, image::ImageFormat format, int& width,
                     int& height) {
    // The JPEG 2000 variants are fully decoded to learn their size, every other known format is
    // pinged by the codec module, and Unknown is refused at once.
    switch (format) {
        case image::ImageFormat::Unknown:
            return false;
        case image::ImageFormat::J2k:
        case image::ImageFormat::Jp2:
        case image::ImageFormat::Jpc: {
            image::CImage decoded;
            if (!decoded.Decode(data, length, format)) {
                return false;
            }
            width = decoded.GetWidth();
            height = decoded.GetHeight();
            return true;
        }
        default: {
            std::string error;
            return image::PingWithCodecModule(data, length, format, width, height, error);
        }
    }
}

// Outside material files, bytes and size are kept together: either both are filled or the data is
// empty, which LoadTexture treats as an unreadable file.
PictureBytes ReadPicture(const std::string& path) {
    PictureBytes picture;
    if (GetFileTypeByExtension(path) == kFileTypeMaterial) {
        MaterialFileRecord record;
        if (LoadMaterialFile(path, record, kMaterialFileQvp, false) && !record.data.empty()) {
            picture.data.assign(record.data.begin(), record.data.end());
            // The sizes come from the file: NaN and huge values must not
            // reach a plain conversion.
            picture.width = TruncateToInt(record.width);
            picture.height = TruncateToInt(record.height);
        }
        return picture;
    }
    auto content = pfs::ReadWholeFile(path, pfs::kImageFileLimit);
    if (!content) {
        return picture;
    }
    const std::string& bytes = content.Value();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // Pictures without a signature (TGA) are known by their extension.
    image::ImageFormat format = image::SniffImageFormat(data, bytes.size());
    if (format == image::ImageFormat::Unknown) {
        format = image::GetImageFormatByExtension(path);
    }
    // Both sizes are reset on failure whatever the reader wrote, so a failed picture always comes
    // back with width and height 0.
    if (!ReadPictureSize(data, bytes.size(), format, picture.width, picture.height)) {
        picture.width = 0;
        picture.height = 0;
        return picture;
    }
    // The bytes are copied only once the size is known.
    picture.data = bytes;
    return picture;
}

}  // namespace

LoadedPicture CPhotoObject::LoadTexture(gfx::Device* device, int part, const std::string& path) {
    LoadedPicture loaded;
    gfx::Texture* texture = nullptr;
    const PictureBytes picture = ReadPicture(path);
    if (!picture.data.empty()) {
        loaded.width = picture.width;
        loaded.height = picture.height;
        const std::string key = GetTextureKey(path);
        // The byte length is the cache's first integer key, so two pictures under one key but of
        // different lengths get separate textures.
        const auto length = static_cast<int32_t>(picture.data.size());
        // No seam block is passed, so only cache entries without a seam flag can match.
        texture = m_textureCache.Find(key, length, m_blend, nullptr);
        if (texture == nullptr) {
            gfx::TextureLoadOptions options;
            // Any nonzero blend value loads the picture with a single mip level and the colour key
            // set; with 0 the default options are used.
            if (m_blend != 0) {
                options.mipLevels = 1;
                options.colorKey = kBlendColourKey;
            }
            if (device != nullptr &&
                gfx::Succeeded(gfx::CreateTextureFromFileInMemory(
                    device, reinterpret_cast<const uint8_t*>(picture.data.data()),
                    picture.data.size(), options, &texture))) {
                m_textureCache.Add(key, length, m_blend, texture, nullptr);
            } else {
                // The out pointer is cleared on a failed creation, or when there is no device, so
                // neither the cache nor the part receives a texture.
                texture = nullptr;
            }
        }
    }
    // The warning names the path whenever no texture results: an unreadable file, a missing device
    // or a failed creation.
    if (texture == nullptr) {
        ShowMessage(FormatString("找不到材質檔：%s", path.c_str()), PromptButtons::Ok,
                    PromptIcon::Warning);
    }
    // A part outside the material count gets nothing, yet a found texture stays cached and the
    // result still reports it as textured.
    if (part >= 0 && part < m_materialCount) {
        SetTexture(part, texture);
    }
    // The source copies are taken on every call, including when no part was set.
    m_sourceTextures = m_textures;
    m_sourceTextureNames = m_textureNames;
    loaded.textured = texture != nullptr;
    return loaded;
}
