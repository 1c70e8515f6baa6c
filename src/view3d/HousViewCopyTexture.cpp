/*
 * Copies one face's look (texture file, mapping, colours) and a wall face's split lines from one
 * object and pastes them onto others with the mouse. All of it passes through the document's
 * CopiedSurface and the last pick in m_picked. During a left-button drag, TrackCopyOnMove calls
 * TrackCopyTexture or TrackCopySplitLines, which fill the copy once per press; UpdateHoverCursor
 * shows what is pending. FinishCopyOnRelease applies the copy to the object under the cursor. The
 * modifier keys choose the scope: the picked face, the side faces with Shift, or every face with
 * Ctrl. Paste runs inside one undo group, after which the copy is cleared in the copy modes.
 */
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentFileSearch.h"
#include "document/HousDoc.h"
#include "foundation/WallFaceItem.h"
#include "objects/3DObject.h"
#include "objects/MaterialFileReader.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/TextureMappingRecord.h"
#include "objects/WallObject.h"
#include "platform/desktop/ProgramCursors.h"
#include "view3d/HousView.h"
#include "view3d/HousViewInput.h"

namespace {

// Object types 0 to 6 are the ones with selection lists in the scene.
constexpr int kSavedTypeCount = 7;
constexpr int kCopyTextureMode = 1100;
constexpr int kCopySplitMode = 1200;
// The snapshot slot passed to EndEditSnapshot when a release finishes an ordinary edit rather than
// a paste.
constexpr int kPlacementSnapshots = 3;
// The property group of texture and colour edits in a property snapshot.
constexpr int kMaterialPropertyGroup = 2;
// Faces 0 and 1 are a surface's top and bottom.
constexpr int kFirstSideFace = 2;

constexpr int kCopyAllFacesCursor = 166;
constexpr int kCopyOneFaceCursor = 170;
constexpr int kCopySplitCursor = 569;
constexpr int kWebLinkCursor = 620;

bool IsWallFloorOrCeiling(int type) {
    return type == kWallObjectType || type == kFloorObjectType || type == kCeilingObjectType;
}

// The material a mesh triangle is drawn with; a surface's triangles carry
// their part.
int MaterialOfTriangle(const C3DObject& object, int triangle) {
    // A negative triangle means nothing was hit, and gives no material.
    if (triangle < 0) {
        return -1;
    }
    if (const auto* wall = dynamic_cast<const CWallObject*>(&object)) {
        return wall->GetFaceMaterialIndex(triangle);
    }
    return static_cast<int>(object.GetFaceMaterial(static_cast<uint32_t>(triangle)));
}

// A texture stored by its bare name is looked for in the texture library.
std::string FindTextureFile(const std::string& textureFolder, const std::string& path) {
    // Any slash or backslash counts as a path and is used as it is. A bare name not found in the
    // library tree is also returned unchanged.
    if (path.find_first_of("/\\") == std::string::npos) {
        if (std::string found = FindFileInTree(textureFolder, path); !found.empty()) {
            return found;
        }
    }
    return path;
}

void DeselectAll3D(CDesignScene& scene) {
    // Both each object's own flag and the scene's selection lists are cleared, so the two stay in
    // step.
    for (int type = 0; type < kSavedTypeCount; ++type) {
        for (CDesignObject* object : scene.Objects(type)) {
            object->SetSelected(0);
        }
        scene.Selected(type).clear();
    }
}

}  // namespace

bool CHousView::IsTextureCopyPending() const {
    const CopiedSurface& copied = m_pDoc->GetCopiedSurface();
    // Exactly one of these flags is set when a copy is taken; both are zero when nothing is
    // pending.
    return copied.copyOneFace != 0 || copied.copyAllFaces != 0;
}

void CHousView::ClearCopiedTexture() {
    // Split-line state (splitCopyActive, splitLines) is left alone; colors is not reset, but
    // colorsFlag 0 stops it from being applied.
    CopiedSurface& copied = m_pDoc->GetCopiedSurface();
    copied.copyOneFace = 0;
    copied.copyAllFaces = 0;
    copied.texturePath.clear();
    copied.textureWidth = 0.0f;
    copied.textureHeight = 0.0f;
    copied.mapping.reset();
    copied.colorsFlag = 0;
    copied.sourceMirrorFlag = 0;
    copied.imageFlag = 0;
    copied.image.reset();
    copied.sourceObject = nullptr;
    copied.sourceIndex = -1;
}

void CHousView::TrackCopyTexture(int x, int y, int keyState) {
    // The copy is taken once per press: only in copy-texture mode, with the left button down, and
    // while nothing is pending yet.
    if (m_pDoc->GetEditMode() != kCopyTextureMode || (keyState & view_input::kMkLButton) == 0 ||
        IsTextureCopyPending()) {
        return;
    }
    if (!PickObjectAtCursor(x, y) || !IsWallFloorOrCeiling(m_picked.type)) {
        return;
    }
    ClearCopiedTexture();
    CopyFaceTexture(m_picked.object);
    CopiedSurface& copied = m_pDoc->GetCopiedSurface();
    // CopyFaceTexture leaves sourceObject null when the picked triangle has no valid material; no
    // flag is then set and nothing is pending.
    if (copied.sourceObject == nullptr) {
        return;
    }
    // Ctrl at the moment of copying selects the all-faces flag.
    if ((keyState & view_input::kMkControl) != 0) {
        copied.copyAllFaces = 1;
    } else {
        copied.copyOneFace = 1;
    }
}

void CHousView::CopyFaceTexture(C3DObject* object) {
    const int material = MaterialOfTriangle(*object, m_picked.face);
    // A material outside 0..count-1 leaves the copy as it was.
    if (material < 0 || material >= object->GetMaterialCount()) {
        return;
    }
    ClearCopiedTexture();
    CopiedSurface& copied = m_pDoc->GetCopiedSurface();
    // The mapping is copied into a record of its own, so later changes to the source do not reach
    // it.
    copied.mapping = std::make_shared<TextureMappingRecord>(object->GetMappingRecord(material));
    // GetTextureName may leave the no-texture name in place; that value stands for a plain
    // material all the way to ApplySurfaceTexture.
    std::string path = C3DObject::kNoTextureName;
    object->GetTextureName(material, path);
    if (path != C3DObject::kNoTextureName) {
        path = FindTextureFile(m_pDoc->GetTextureFolder(), path);
    }
    copied.texturePath = path;
    if (path != C3DObject::kNoTextureName) {
        // Other kinds of picture do not occur in the library: the copy
        // then carries the mapping and colours alone.
        if (const std::optional<int> kind = MaterialFileKindOf(path)) {
            auto record = std::make_shared<MaterialFileRecord>();
            // Width, height and image are set only when the file loads with data. Otherwise
            // imageFlag stays 0 and the target keeps its texture file.
            if (LoadMaterialFile(path, *record, *kind, true) && !record->data.empty()) {
                copied.textureWidth = record->width;
                copied.textureHeight = record->height;
                copied.image = std::move(record);
                copied.imageFlag = 1;
            }
        }
    }
    // Setting sourceObject last marks the copy as complete for TrackCopyTexture and for the
    // dropped-on-itself test when pasting.
    copied.sourceObject = object;
    copied.sourceIndex = material;
    copied.colors = object->GetMaterial(material);
    copied.colorsFlag = 1;
    copied.sourceMirrorFlag = object->IsMirror();
}

std::string CHousView::GetPickedFaceTextureFile(const C3DObject& object) const {
    const int material = MaterialOfTriangle(object, m_picked.face);
    if (material < 0 || material >= object.GetMaterialCount()) {
        return {};
    }
    std::string path = C3DObject::kNoTextureName;
    object.GetTextureName(material, path);
    // An empty name and the no-texture name both give an empty result.
    if (path.empty() || path == C3DObject::kNoTextureName) {
        return {};
    }
    return FindTextureFile(m_pDoc->GetTextureFolder(), path);
}

void CHousView::ApplyCopiedTexture(int material, C3DObject* object) {
    ApplySurfaceTexture(m_pDoc->GetCopiedSurface(), material, object);
}

void CHousView::ApplySurfaceTexture(CopiedSurface& copied, int material, C3DObject* object) {
    if (material < 0 || material >= object->GetMaterialCount()) {
        return;
    }
    // The copy itself is changed here: once a non-surface target clears the mirror flag, it stays
    // cleared for the rest of the paste.
    if (IsSurfaceObjectType(object->GetType()) == 0) {
        copied.sourceMirrorFlag = 0;
    }
    // Back to the plain mapping through the object, so that the copied
    // mapping starts from the face's own coordinates.
    object->ApplyTextureMapping(material, TextureMappingRecord{}, false);
    // There are three cases. The no-texture name removes the target's texture. A loaded image
    // replaces it. A path whose image did not load leaves the texture as it is, and only the
    // mapping and colours follow.
    if (copied.texturePath == C3DObject::kNoTextureName) {
        // A plain material takes the target's texture away too.
        object->SetMaterialTexture(object->GetType(), material, C3DObject::kNoTextureName, nullptr);
    } else if (copied.image) {
        const TextureSeamBlock seam = copied.mapping ? copied.mapping->seam : TextureSeamBlock{};
        std::array<int32_t, 4> parameters{};
        // The seam block is passed to ApplyTextureFile as four 32-bit integers, and the assert
        // keeps the two sizes equal.
        static_assert(sizeof(parameters) == sizeof(seam));
        std::memcpy(parameters.data(), &seam, sizeof(seam));
        object->ApplyTextureFile(object->GetType(), material, copied.texturePath,
                                 copied.image->data.data(),
                                 static_cast<uint32_t>(copied.image->data.size()), &parameters);
    }
    if (copied.mapping) {
        object->ApplyTextureMapping(material, *copied.mapping, false);
    }
    if (copied.colorsFlag != 0) {
        object->SetMaterial(material, copied.colors);
    }
    m_pDoc->SetDesignModified(1);
}

void CHousView::ApplyCopiedTextureToPicked(int x, int y) {
    if (IsTextureCopyPending()) {
        ApplySurfaceToPicked(m_pDoc->GetCopiedSurface(), x, y);
    }
}

void CHousView::ApplySurfaceToPicked(CopiedSurface& copied, int x, int y) {
    // Without an object under the cursor there is no undo group and the selection is kept.
    if (!PickObjectAtCursor(x, y)) {
        return;
    }
    CDesignScene& scene = m_renderer.GetScene();
    // The lists are rebuilt first, so the loop below sees the selection the pick just made.
    m_renderer.GetScene().RebuildSelectionLists();
    m_pDoc->BeginUndoGroup();
    // The material properties of the selection are snapshotted inside the undo group, then
    // committed after every change, so one undo takes the whole paste back.
    m_pDoc->SnapshotSelectionProperties(kMaterialPropertyGroup);
    std::vector<C3DObject*> textured;
    for (int type : {kModelObjectType, kWallObjectType, kFloorObjectType, kCeilingObjectType,
                     kText3DObjectType}) {
        for (CDesignObject* selected : scene.Selected(type)) {
            auto* object = static_cast<C3DObject*>(selected);
            // The same triangle index is used on every selected object, not only on the one that
            // was picked.
            const int material = MaterialOfTriangle(*object, m_picked.face);
            // Dropped back on the face it came from: nothing to do.
            if (IsWallFloorOrCeiling(type) && object == copied.sourceObject &&
                material == copied.sourceIndex) {
                // Break also skips any later selected objects of the same type.
                break;
            }
            ApplySurfaceTexture(copied, material, object);
            textured.push_back(object);
        }
    }
    m_pDoc->CommitSelectionProperties();
    m_pDoc->EndUndoGroup();
    ShowTexturesInSheet(textured);
    DeselectAll3D(scene);
}

void CHousView::ApplyCopiedTextureToAllFaces(int x, int y, bool allFaces) {
    if (IsTextureCopyPending()) {
        ApplySurfaceToAllFaces(m_pDoc->GetCopiedSurface(), x, y, allFaces);
    }
}

void CHousView::ApplySurfaceToAllFaces(CopiedSurface& copied, int x, int y, bool allFaces) {
    if (!PickObjectAtCursor(x, y)) {
        return;
    }
    CDesignScene& scene = m_renderer.GetScene();
    m_renderer.GetScene().RebuildSelectionLists();
    m_pDoc->BeginUndoGroup();
    m_pDoc->SnapshotSelectionProperties(kMaterialPropertyGroup);
    // Ctrl (allFaces) starts from face 0; Shift starts from face 2, skipping a surface's top and
    // bottom. For example, with Shift, a model with 4 materials gets the copy on materials 2 and
    // 3.
    const int firstFace = allFaces ? 0 : kFirstSideFace;
    std::vector<C3DObject*> textured;
    for (int type : {kModelObjectType, kWallObjectType, kText3DObjectType, kFloorObjectType,
                     kCeilingObjectType}) {
        // Floors and ceilings take the copy on every material, whichever scope was chosen.
        const bool everyMaterial = type == kFloorObjectType || type == kCeilingObjectType;
        for (CDesignObject* selected : scene.Selected(type)) {
            auto* object = static_cast<C3DObject*>(selected);
            const auto* wall = dynamic_cast<const CWallObject*>(object);
            for (int material = 0; material < object->GetMaterialCount(); ++material) {
                // The parts cut from a wall's face go with their face.
                const int face = wall != nullptr ? wall->GetOwningFace(material) : material;
                if (everyMaterial || face >= firstFace) {
                    ApplySurfaceTexture(copied, material, object);
                }
            }
            // Every selected object is reported to the sheets, even one where no material
            // qualified.
            textured.push_back(object);
        }
    }
    m_pDoc->CommitSelectionProperties();
    m_pDoc->EndUndoGroup();
    ShowTexturesInSheet(textured);
    DeselectAll3D(scene);
}

void CHousView::ShowTexturesInSheet(const std::vector<C3DObject*>& textured) {
    if (IAttributeSheets* sheets = m_pDoc->GetAttributeSheets()) {
        for (const C3DObject* object : textured) {
            sheets->TexturesChanged(*object);
        }
    }
}

void CHousView::TrackCopySplitLines(int x, int y, int keyState) {
    CopiedSurface& copied = m_pDoc->GetCopiedSurface();
    // The lines are taken once per press: only in copy-split mode, with the left button down, and
    // while no split copy is active.
    if (m_pDoc->GetEditMode() != kCopySplitMode || (keyState & view_input::kMkLButton) == 0 ||
        copied.splitCopyActive != 0) {
        return;
    }
    // The copy is marked active before the pick. A press that misses a wall still counts, so the
    // release pastes an empty list.
    copied.splitCopyActive = 1;
    copied.splitLines.clear();
    copied.sourceObject = nullptr;
    copied.sourceIndex = -1;
    if (!PickObjectAtCursor(x, y) || m_picked.type != kWallObjectType) {
        return;
    }
    const auto* wall = dynamic_cast<const CWallObject*>(m_picked.object);
    if (wall == nullptr) {
        return;
    }
    // The hit triangle gives a face part, and the part gives the face whose split lines are
    // copied.
    const int face = wall->GetOwningFace(wall->GetFaceMaterialIndex(m_picked.face));
    for (const std::unique_ptr<WallFaceItem>& item : wall->GetFaceItems()) {
        if (item->face == face && item->IsSplitLine()) {
            auto copy = std::make_shared<WallFaceItem>(*item);
            // Each copy is marked not applied, so the paste starts it afresh on the target.
            copy->applied = 0;
            copied.splitLines.push_back(std::move(copy));
        }
    }
    copied.sourceObject = m_picked.object;
    copied.sourceIndex = face;
}

std::vector<WallFaceItem> CHousView::GetPastableSplitLines(const CWallObject& wall,
                                                           int part) const {
    const CopiedSurface& copied = m_pDoc->GetCopiedSurface();
    const int face = wall.GetOwningFace(part);
    // Top and bottom faces, and the very face the lines came from, take no paste.
    if (face < kFirstSideFace || (&wall == copied.sourceObject && face == copied.sourceIndex)) {
        return {};
    }
    const float faceHeight = wall.GetFaceSize(face).y;
    std::vector<WallFaceItem> pastable;
    for (const std::shared_ptr<WallFaceItem>& item : copied.splitLines) {
        WallFaceItem onTarget = *item;
        onTarget.face = face;
        // Each line is moved onto the target face and kept only if CanPasteOpening accepts it for
        // that face's height.
        if (wall.CanPasteOpening(onTarget, face, faceHeight) != 0) {
            pastable.push_back(std::move(onTarget));
        }
    }
    return pastable;
}

std::vector<WallFaceItem> CHousView::PasteSplitLines(int x, int y) {
    std::vector<WallFaceItem> pastable;
    if (PickObjectAtCursor(x, y) && m_picked.type == kWallObjectType) {
        if (auto* wall = dynamic_cast<CWallObject*>(m_picked.object)) {
            const int part = wall->GetFaceMaterialIndex(m_picked.face);
            pastable = GetPastableSplitLines(*wall, part);
            // If the scene rejects the paste, the caller is told nothing was pasted.
            if (!pastable.empty() && !m_renderer.GetScene().PasteSplitLines(
                                         *wall, wall->GetOwningFace(part), pastable)) {
                pastable.clear();
            }
        }
    }
    // Run whether or not anything was pasted, to refresh the pick without selecting, followed by a
    // repaint.
    PickObjectNoSelect(x, y);
    RepaintNow();
    return pastable;
}

void CHousView::SetViewCursor(int resourceId) {
    SetCursor(GetProgramCursor(resourceId));
    // The flag lets RestoreCursor put the default back only after a cursor was set here.
    m_customCursor = true;
}

void CHousView::RestoreCursor() {
    if (m_customCursor) {
        SetCursor(wxNullCursor);
        m_customCursor = false;
    }
}

void CHousView::UpdateHoverCursor() {
    const CopiedSurface& copied = m_pDoc->GetCopiedSurface();
    // Split copying takes precedence over a one-face copy, which takes precedence over an
    // all-faces copy; with none of them, the default cursor returns.
    if (copied.splitCopyActive != 0) {
        SetViewCursor(kCopySplitCursor);
    } else if (copied.copyOneFace != 0) {
        SetViewCursor(kCopyOneFaceCursor);
    } else if (copied.copyAllFaces != 0) {
        SetViewCursor(kCopyAllFacesCursor);
    } else {
        RestoreCursor();
    }
}

void CHousView::TrackCopyOnMove(int x, int y, int keyState) {
    // In show mode nothing is copied; the cursor only shows whether the object under the mouse has
    // a web link.
    if (IsInShowMode()) {
        const C3DObject* hovered = PickNearestObject(x, y).object;
        if (hovered != nullptr && !hovered->GetWebLink().empty()) {
            SetViewCursor(kWebLinkCursor);
        } else {
            RestoreCursor();
        }
        return;
    }
    // A pending copy without the left button means its release was missed, so the copy is dropped.
    if ((keyState & view_input::kMkLButton) == 0 && IsTextureCopyPending()) {
        ClearCopiedTexture();
    }
    // Tracking starts only when the last pick was a wall, floor or ceiling, or when a copy is
    // already pending.
    if (IsWallFloorOrCeiling(m_picked.type) || IsTextureCopyPending()) {
        TrackCopyTexture(x, y, keyState);
        TrackCopySplitLines(x, y, keyState);
        UpdateHoverCursor();
    }
}

void CHousView::FinishCopyOnRelease(int x, int y, int keyState) {
    // The mode is read before any paste, so the cleanup below follows the mode the release began
    // in.
    const int mode = m_pDoc->GetEditMode();
    if (IsTextureCopyPending()) {
        // Ctrl pastes on every face, Shift on side faces only, and no modifier on the picked face
        // alone.
        if ((keyState & view_input::kMkControl) != 0) {
            ApplyCopiedTextureToAllFaces(x, y, true);
        } else if ((keyState & view_input::kMkShift) != 0) {
            ApplyCopiedTextureToAllFaces(x, y, false);
        } else {
            ApplyCopiedTextureToPicked(x, y);
        }
    } else {
        // A release that pastes nothing closes the edit snapshot and separates the next undo step.
        m_pDoc->EndEditSnapshot(kPlacementSnapshots);
        m_pDoc->PushUndoSeparator();
    }
    if (mode == kCopyTextureMode) {
        ClearCopiedTexture();
    } else if (mode == kCopySplitMode) {
        CopiedSurface& copied = m_pDoc->GetCopiedSurface();
        const bool active = copied.splitCopyActive != 0;
        copied.splitCopyActive = 0;
        if (active) {
            const bool wasBlocked = m_inputBlocked;
            // m_inputBlocked, which also makes OnContextMenu return at once, is held during the
            // paste and then set back to its earlier value.
            m_inputBlocked = true;
            PasteSplitLines(x, y);
            m_inputBlocked = wasBlocked;
        }
        // The copied lines last for one release only.
        copied.splitLines.clear();
    }
    UpdateHoverCursor();
}
