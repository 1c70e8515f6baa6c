/*
 * Sets and clears the drag fields of a LibraryPlacement for the library browsers. Furniture and
 * photo drags use inProgress and kind. Texture drags use textureDrag or textureDragCtrl, plus a
 * pending path, an image copy and a mapping record. EndLibraryDrag clears whichever set
 * IsLibraryDragPending checks for that library.
 */
#include "library/LibraryDrag.h"

#include <memory>
#include <vector>

#include "document/DocumentRecords.h"
#include "foundation/PathUtils.h"
#include "library/TextureCatalogEntry.h"
#include "objects/MaterialFileRecord.h"
#include "objects/TextureMappingRecord.h"

namespace {

// The values StartPlacementDrag writes into placement.kind for the furniture and photo browsers.
constexpr int kFurnitureKind = 0;
constexpr int kPhotoKind = 4;

}  // namespace

void StoreSelectedEntrySize(LibraryPlacement& placement, float depth, float height, float width,
                            const std::string& filePath) {
    placement.depth = depth;
    placement.height = height;
    placement.width = width;
    std::string folder = GetPathFolder(filePath);
    // Trailing slashes and backslashes are stripped so that the folder itself is the last element
    // GetPathFileName reads; an empty folder stays empty.
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    placement.folder = GetPathFileName(folder);
}

bool StartPlacementDrag(LibraryPlacement& placement, BrowserLibrary library, int mode) {
    // The texture browser never starts a placement drag, and the other browsers start one only in
    // add mode.
    if (mode != kBrowserModeAdd || library == BrowserLibrary::Texture) {
        return false;
    }
    placement.kind = library == BrowserLibrary::Photo ? kPhotoKind : kFurnitureKind;
    placement.inProgress = 1;
    return true;
}

void StartTextureDrag(LibraryPlacement& placement, const TextureCatalogEntry& entry, bool ctrl) {
    // Exactly one of the two flags is set: ctrl picks textureDragCtrl, otherwise textureDrag.
    // IsLibraryDragPending treats either as pending.
    placement.textureDragCtrl = ctrl ? 1 : 0;
    placement.textureDrag = ctrl ? 0 : 1;
    placement.pendingTexturePath = entry.filePath;
    // A copy of its own: the entry may be dropped or reloaded while the view
    // still holds the pending texture.
    placement.pendingTextureImage =
        std::make_shared<const std::vector<uint8_t>>(entry.material.data);
    // The tile size is the entry's width and height as floats, with tileFlag set to 1.
    auto mapping = std::make_shared<TextureMappingRecord>();
    mapping->tileWidth = static_cast<float>(entry.width);
    mapping->tileHeight = static_cast<float>(entry.height);
    mapping->tileFlag = 1;
    placement.pendingMapping = std::move(mapping);
}

void StartCopiedTextureDrag(LibraryPlacement& placement, const CopiedSurface& copied) {
    // With no image or an empty one the placement is untouched, so an earlier pending texture
    // stays.
    if (!copied.image || copied.image->data.empty()) {
        return;
    }
    // Set as for a drag without ctrl.
    placement.textureDragCtrl = 0;
    placement.textureDrag = 1;
    placement.pendingTexturePath = copied.texturePath;
    // The image bytes go into a shared buffer of their own, as in StartTextureDrag.
    placement.pendingTextureImage =
        std::make_shared<const std::vector<uint8_t>>(copied.image->data);
    // The face's repeat size is the tile's size.
    placement.pendingMapping = copied.mapping
                                   ? std::make_shared<TextureMappingRecord>(*copied.mapping)
                                   : std::make_shared<TextureMappingRecord>();
}

// pendingMapping is left as it is; only the flags, path and image are reset.
void ClearPendingTexture(LibraryPlacement& placement) {
    placement.textureDrag = 0;
    placement.textureDragCtrl = 0;
    placement.pendingTexturePath.clear();
    placement.pendingTextureImage.reset();
}

bool IsLibraryDragPending(const LibraryPlacement& placement, BrowserLibrary library) {
    if (library == BrowserLibrary::Texture) {
        return placement.textureDrag != 0 || placement.textureDragCtrl != 0;
    }
    return placement.inProgress != 0;
}

void EndLibraryDrag(LibraryPlacement& placement, BrowserLibrary library) {
    if (library == BrowserLibrary::Texture) {
        ClearPendingTexture(placement);
    } else {
        // Only inProgress is cleared; kind keeps the value StartPlacementDrag gave it.
        placement.inProgress = 0;
    }
}
