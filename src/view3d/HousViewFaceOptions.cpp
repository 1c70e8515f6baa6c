/*
 * Toggles the mirror look of walls and floors and copies one face's texture onto an object's other
 * faces, keeping each change undoable. Both commands find the material from the picked triangle,
 * do their work between BeginUndoGroup and EndUndoGroup, then mark the design modified and
 * repaint. Mirror edits take a snapshot of the surface before the change and commit it after;
 * texture copying instead builds one material record per face with its before and after state.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/PathUtils.h"
#include "objects/3DObject.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "view3d/HousView.h"

namespace {

// The property group of colour edits, which holds a surface's mirror flags.
constexpr int kColourPropertyGroup = 3;

// A negative triangle gives -1. Walls map the triangle through their own face table, and other
// objects use their per-triangle material. Callers still check the result against
// GetMaterialCount.
int MaterialOfTriangle(const C3DObject& object, int triangle) {
    if (triangle < 0) {
        return -1;
    }
    if (const auto* wall = dynamic_cast<const CWallObject*>(&object)) {
        return wall->GetFaceMaterialIndex(triangle);
    }
    return static_cast<int>(object.GetFaceMaterial(static_cast<uint32_t>(triangle)));
}

void SetDiffuseAlpha(C3DObject& object, int material, float alpha) {
    gfx::Material changed = object.GetMaterial(material);
    changed.diffuse.a = alpha;
    object.SetMaterial(material, changed);
}

// The mirror and reflective flags always change together.
void SetMirrorFlags(CWallObject& surface, int flag) {
    surface.SetMirror(flag);
    surface.SetReflective(flag);
}

// A record of the object's state before an edit, to be completed after it.
std::unique_ptr<HistoryRecord> TakeSnapshot(C3DObject& object, int group) {
    // PushUndoSnapshot fills a list; only its last record is kept, and the result is null when the
    // list stays empty.
    std::vector<std::unique_ptr<HistoryRecord>> pending;
    object.PushUndoSnapshot(pending, group, 1, object.GetType());
    return pending.empty() ? nullptr : std::move(pending.back());
}

void CommitSnapshot(CHousDoc& doc, C3DObject& object, std::unique_ptr<HistoryRecord> record) {
    std::vector<std::unique_ptr<HistoryRecord>> changed;
    // Every record the commit yields goes onto the document's undo list, inside the caller's undo
    // group.
    object.CommitUndoSnapshot(changed, std::move(record), 1);
    for (std::unique_ptr<HistoryRecord>& done : changed) {
        doc.PushUndoRecord(std::move(done));
    }
}

}  // namespace

void CHousView::OnMirrorSurface() {
    CDesignScene& scene = m_renderer.GetScene();
    const int material =
        m_picked.object != nullptr ? MaterialOfTriangle(*m_picked.object, m_picked.face) : -1;
    // This one answer sets the direction for every surface touched: when it is false, each surface
    // becomes a mirror; when it is true, mirrors are undone.
    const bool mirrorFound = scene.FindNonMirrorSelectedFace(material);
    const std::size_t surfaces =
        scene.Selected(kWallObjectType).size() + scene.Selected(kFloorObjectType).size();
    m_pDoc->BeginUndoGroup();
    // With fewer than two selected walls and floors (say one selected wall), only the document's
    // picked wall and picked floor change, and only on the picked material. With more, every face
    // of every selected floor and wall changes.
    if (surfaces < 2) {
        using Kind = CHousDoc::PickedKind;
        for (const Kind kind : {Kind::Wall, Kind::Floor}) {
            if (C3DObject* picked = m_pDoc->GetPickedObject(kind)) {
                ToggleMirrorFace(picked, material, mirrorFound, false);
            }
        }
    } else {
        for (const int type : {kFloorObjectType, kWallObjectType}) {
            const std::vector<CDesignObject*> selected = scene.Selected(type);
            for (CDesignObject* object : selected) {
                ToggleMirrorFace(static_cast<C3DObject*>(object), material, mirrorFound, true);
            }
        }
    }
    m_pDoc->EndUndoGroup();
    m_pDoc->SetDesignModified(1);
    RepaintNow();
}

void CHousView::ToggleMirrorFace(C3DObject* object, int material, bool mirrorFound, bool allFaces) {
    auto* surface = dynamic_cast<CWallObject*>(object);
    // Objects that are not CWallObject are skipped. Only the single-face path needs a material in
    // range.
    if (surface == nullptr ||
        (!allFaces && (material < 0 || material >= object->GetMaterialCount()))) {
        return;
    }
    std::unique_ptr<HistoryRecord> record = TakeSnapshot(*surface, kColourPropertyGroup);
    const float mirrorAlpha = surface->GetMirrorAlpha();
    const int first = allFaces ? 0 : material;
    const int last = allFaces ? surface->GetMaterialCount() - 1 : material;
    if (!mirrorFound) {
        SetMirrorFlags(*surface, 1);
        for (int index = first; index <= last; ++index) {
            SetDiffuseAlpha(*surface, index, mirrorAlpha);
        }
    } else if (allFaces) {
        for (int index = first; index <= last; ++index) {
            SetDiffuseAlpha(*surface, index, 1.0f);
        }
        SetMirrorFlags(*surface, 0);
    } else {
        // Alpha is compared exactly: 1.0 turns into the mirror alpha, and any other value goes
        // back to 1.0.
        const bool opaque = surface->GetMaterial(material).diffuse.a == 1.0f;
        SetDiffuseAlpha(*surface, material, opaque ? mirrorAlpha : 1.0f);
        // Translucency is recomputed before IsTranslucent is read, so the check sees the alpha
        // just set.
        surface->UpdateTranslucency();
        // Other faces still see-through keep the surface a mirror.
        if (!opaque && surface->IsTranslucent() == 0) {
            SetMirrorFlags(*surface, 0);
        }
    }
    surface->UpdateTranslucency();
    Refresh(false);
    CommitSnapshot(*m_pDoc, *surface, std::move(record));
}

void CHousView::ApplyPickedTextureToFaces(int first) {
    C3DObject* object = m_picked.object;
    if (object == nullptr) {
        return;
    }
    const int picked = MaterialOfTriangle(*object, m_picked.face);
    if (picked < 0 || picked >= object->GetMaterialCount()) {
        return;
    }
    std::string name;
    object->GetTextureName(picked, name);
    // A face with no texture, or with kNoTextureName, has nothing to copy.
    if (name.empty() || name == C3DObject::kNoTextureName) {
        return;
    }
    CopyFaceTexture(object);
    gfx::Texture* texture = object->GetTexture(picked);
    const TextureMappingRecord mapping = object->GetMappingRecord(picked);
    CDesignScene& scene = m_renderer.GetScene();
    CTextureCache& cache = scene.GetTextureCache();
    m_pDoc->BeginUndoGroup();
    // The loop skips the picked face and any material whose owning face is below first. For
    // example, with first = 2, a wall material cut from face 1 stays as it was.
    for (int index = std::max(first, 0); index < object->GetMaterialCount(); ++index) {
        // The parts cut from a wall's side faces count with their face.
        const auto* wall = dynamic_cast<const CWallObject*>(object);
        const int face = wall != nullptr ? wall->GetOwningFace(index) : index;
        if (index == picked || face < first) {
            continue;
        }
        auto record = std::make_unique<HistoryRecord>();
        record->objectType = object->GetType();
        record->operation = kHistoryMaterial;
        record->value = index;
        record->object = object;
        // The before state shares the old texture, so an undo can put it back.
        record->before = MaterialSnapshot{
            gfx::ResourceRef<gfx::Texture>::Share(object->GetTexture(index)),
            object->GetMaterial(index), object->GetTextureNames()[static_cast<std::size_t>(index)],
            object->GetMappingRecord(index)};
        // Every face shares the picked face's one texture.
        object->SetTexture(index, texture);
        object->TextureNames()[static_cast<std::size_t>(index)] = name;
        object->ApplyTextureMapping(index, mapping, false);
        record->after =
            MaterialSnapshot{gfx::ResourceRef<gfx::Texture>::Share(texture),
                             object->GetMaterial(index), name, object->GetMappingRecord(index)};
        m_pDoc->PushUndoRecord(std::move(record));
    }
    // The texture goes into the scene cache only when neither the scene cache nor the object's own
    // cache holds it yet. A reference is added for the new entry, which is filed under the file's
    // base name.
    if (texture != nullptr && cache.FindEntry(texture) == nullptr &&
        object->GetOwnTextureCache().FindEntry(texture) == nullptr) {
        texture->AddRef();
        cache.Add(GetPathFileName(name), 0, 0, texture, nullptr);
    }
    m_pDoc->EndUndoGroup();
    m_pDoc->SetDesignModified(1);
    RepaintNow();
}
