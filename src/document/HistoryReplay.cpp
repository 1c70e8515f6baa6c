/*
 * Undo and redo for property, placement, refinement, texture, mirror, shadow, material, mapping
 * and face item records on scene objects. ApplyRecordedState takes the record's before payload on
 * undo and its after payload on redo, then dispatches on the operation. Each case checks that the
 * payload holds the expected alternative, and most also need a 3D target; otherwise the case does
 * nothing. A property record restores one group of a snapshot, or every group for -1, and face
 * item records go to ReplayFaceItemRecord. Restoring state also refreshes what depends on it:
 * world matrix, plan outline and icon, shadow volume and opening models.
 */
#include "document/HistoryReplay.h"

#include "document/DesignScene.h"
#include "document/HistoryFaceItemReplay.h"
#include "foundation/PathUtils.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Text3DObject.h"
#include "objects/TextureCacheEntry.h"
#include "objects/WallObject.h"

namespace {

// Property groups of a property record.
constexpr int kAllGroups = -1;
// A property record carries its group in its value. A number matching none of these groups
// restores nothing.
constexpr int kTransformGroup = 1;
constexpr int kMaterialsGroup = 2;
constexpr int kColoursGroup = 3;
constexpr int kNamesGroup = 4;
constexpr int kShadowGroup = 5;
constexpr int kTextGroup = 6;

bool Is3DType(int type) {
    return type >= kModelObjectType && type <= kCeilingObjectType;
}

bool HasMaterial(const C3DObject& object, int index) {
    return index >= 0 && index < object.GetMaterialCount();
}

// The transform comes from the snapshot only for 3D types. Other types still get their matrix,
// icon, outline and openings refreshed.
void RestoreTransform(int type, C3DObject& object, const CObjectSnapshot& snapshot) {
    if (Is3DType(type)) {
        object.RestoreTransformFromSnapshot(snapshot);
    }
    object.UpdateWorldMatrix();
    if (C2DPictureShape* icon = object.GetPlanIcon()) {
        // With sizes running x, z, y, a model's icon is x by z and a photo's is a square of its x
        // size. The casts drop fractions, so 12.9 gives 12.
        const std::array<float, 3>& size = object.GetRealSize();
        if (type == kModelObjectType) {
            object.UpdatePlanIcon();
            icon->SetSize(static_cast<int32_t>(size[0]), static_cast<int32_t>(size[1]));
        } else if (type == kPhotoObjectType) {
            object.UpdatePlanIcon();
            icon->SetSize(static_cast<int32_t>(size[0]), static_cast<int32_t>(size[0]));
        }
    }
    object.UpdatePlanOutline();
    // Only a CWallObject has opening models to bring along.
    if (auto* surface = dynamic_cast<CWallObject*>(&object)) {
        surface->UpdateOpeningModels();
    }
}

// A 3D text's words and font come back with a mesh made for them, at the
// size the text had with them: a new font changes the height with the
// mesh. Other objects have no words.
void RestoreText(C3DObject& object, const CObjectSnapshot& snapshot) {
    auto* text = dynamic_cast<CText3DObject*>(&object);
    const auto* words = dynamic_cast<const CText3DSnapshot*>(&snapshot);
    if (text == nullptr || words == nullptr) {
        return;
    }
    text->SetText(words->text);
    text->SetFont(words->font);
    text->SetColor(words->colour);
    // The scale is read before the new mesh is made, so an axis whose new extent is zero keeps the
    // factor it had.
    const std::array<float, 3> scale = text->GetScale();
    text->CreateTextMesh();
    // Sizes and extents run x, z, y; scale factors x, y, z. An axis without
    // extent keeps its factor.
    const std::array<float, 3>& extent = text->GetExtent();
    const std::array<float, 3>& size = snapshot.realSize;
    const auto factor = [&](std::size_t axis, float kept) {
        return extent[axis] != 0.0f ? size[axis] / extent[axis] : kept;
    };
    // Example: a text 300 wide whose new mesh spans 60 on x gets an x factor of 5. The y factor
    // uses extent index 2 and the z factor uses index 1.
    text->SetScale(factor(0, scale[0]), factor(2, scale[1]), factor(1, scale[2]));
    text->UpdatePlanOutline();
}

void RestoreProperties(int type, int group, C3DObject& object, const CObjectSnapshot& snapshot) {
    // kAllGroups restores every group in the order below, transform first.
    const bool all = group == kAllGroups;
    if (all || group == kTransformGroup) {
        RestoreTransform(type, object, snapshot);
    }
    // Types outside the 3D range get only the transform group.
    if (!Is3DType(type)) {
        return;
    }
    if (all || group == kMaterialsGroup) {
        object.RestoreMaterialsFromSnapshot(snapshot);
    }
    if (all || group == kColoursGroup) {
        object.RestoreColoursFromSnapshot(snapshot);
    }
    if (all || group == kNamesGroup) {
        object.RestoreNamesFromSnapshot(snapshot);
    }
    if (all || group == kShadowGroup) {
        object.RestoreShadowSettingsFromSnapshot(snapshot);
    }
    if (all || group == kTextGroup) {
        RestoreText(object, snapshot);
    }
}

void RestoreMaterial(C3DObject& object, int index, const MaterialSnapshot& snapshot) {
    if (!HasMaterial(object, index)) {
        return;
    }
    object.SetMaterial(index, snapshot.material);
    object.SetTexture(index, snapshot.texture.Get());
    // An empty recorded name is stored as C3DObject::kNoTextureName.
    object.TextureNames()[index] =
        snapshot.textureName.empty() ? C3DObject::kNoTextureName : snapshot.textureName;
    object.ApplyTextureMapping(index, snapshot.mapping, false);
}

void RestoreTexture(C3DObject& object, int index, gfx::Texture* texture, CDesignScene* scene) {
    if (!HasMaterial(object, index)) {
        return;
    }
    object.SetTexture(index, texture);
    // A slot without a texture keeps the name of none, not a folder.
    if (texture == nullptr) {
        object.TextureNames()[index] = C3DObject::kNoTextureName;
        return;
    }
    // A texture the cache does not hold (a model's own, put back by "預設")
    // and a picture chosen from another folder keep the name the property
    // record of the same step has already put back.
    const TextureCacheEntry* entry =
        scene != nullptr ? scene->GetTextureCache().FindEntry(texture) : nullptr;
    // Without a scene there is no lookup, so the name is left as it stands.
    if (entry == nullptr) {
        return;
    }
    std::string& slot = object.TextureNames()[index];
    // The path is rebuilt from the object's texture folder only when the slot's file name differs
    // from the cache entry's, so a slot already naming that file keeps its folder.
    if (GetPathFileName(slot) != entry->GetName()) {
        slot = MakeFilePath(object.GetTextureFolder(), entry->GetName());
    }
}

}  // namespace

// Position comes from indices 0 to 2, and rotation from indices 5, 4 and 3 in that order. Index 5
// alone turns the plan icon, which is placed at the x and z of the position.
void RestorePlacement(int type, C3DObject& object, const PlacementRecord& placement) {
    object.SetPosition(placement[0], placement[1], placement[2]);
    object.SetRotation(placement[5], placement[4], placement[3]);
    object.UpdatePlanOutline();
    // Wall, floor and ceiling types update their openings when they are CWallObjects. Every other
    // type moves its plan icon instead.
    if (type == kWallObjectType || type == kFloorObjectType || type == kCeilingObjectType) {
        if (auto* surface = dynamic_cast<CWallObject*>(&object)) {
            surface->UpdateOpeningModels();
        }
    }
    object.BuildShadowVolume();
    if (type != kWallObjectType && type != kFloorObjectType && type != kCeilingObjectType) {
        if (C2DPictureShape* icon = object.GetPlanIcon()) {
            icon->SetAngle(placement[5]);
            icon->SetPosition(placement[0], placement[2]);
        }
    }
    object.UpdateWorldMatrix();
}

void ApplyRecordedState(HistoryRecord& record, bool undo, CDesignScene* scene) {
    HistoryPayload& state = undo ? record.before : record.after;
    CDesignObject* target = record.object;
    if (target == nullptr) {
        return;
    }
    // object is set only within the 3D type range, so every case that needs a C3DObject skips
    // other types.
    auto* object = Is3DType(record.objectType) ? static_cast<C3DObject*>(target) : nullptr;
    switch (record.operation) {
        case kHistoryProperties:
            if (auto* snapshot = std::get_if<std::unique_ptr<CObjectSnapshot>>(&state);
                snapshot != nullptr && *snapshot && object != nullptr) {
                // Here record.value names the property group.
                RestoreProperties(record.objectType, record.value, *object, **snapshot);
            }
            break;
        case kHistoryPlacement:
            if (auto* placement = std::get_if<PlacementRecord>(&state);
                placement != nullptr && object != nullptr) {
                RestorePlacement(record.objectType, *object, *placement);
                object->UpdatePlanIcon();
            } else if (auto* geometry = std::get_if<ShapeGeometryRecord>(&state)) {
                target->RestoreGeometry(*geometry);
            }
            break;
        case kHistoryFaceRefinement:
            if (auto* refinement = std::get_if<RefinementRecord>(&state)) {
                if (auto* surface = dynamic_cast<CWallObject*>(target)) {
                    // Here record.value is the face index.
                    surface->RestoreFaceRefinement(record.value, *refinement);
                }
            }
            break;
        case kHistoryMaterialTexture:
            if (auto* texture = std::get_if<gfx::ResourceRef<gfx::Texture>>(&state);
                texture != nullptr && object != nullptr) {
                // record.value is the material slot. RestoreTexture skips a slot the object lacks.
                RestoreTexture(*object, record.value, texture->Get(), scene);
            }
            break;
        case kHistoryMirrorImage:
            if (auto* flag = std::get_if<std::int32_t>(&state); flag != nullptr && object) {
                object->SetMirrorImages(*flag);
            }
            break;
        case kHistoryShadow:
            if (auto* flag = std::get_if<std::int32_t>(&state); flag != nullptr && object) {
                object->SetShadow(*flag);
                object->BuildShadowVolume();
            }
            break;
        case kHistoryMaterial:
            if (auto* snapshot = std::get_if<MaterialSnapshot>(&state);
                snapshot != nullptr && object != nullptr) {
                RestoreMaterial(*object, record.value, *snapshot);
                // A photo's picture is its file.
                if (record.objectType == kPhotoObjectType && record.value == 0) {
                    object->SetFilePath(object->TextureNames()[0]);
                }
            }
            break;
        case kHistoryAllMappings:
            // Only the state before is kept; redo applies it too.
            if (auto* mappings = std::get_if<std::vector<TextureMappingRecord>>(&record.before);
                mappings != nullptr && object != nullptr) {
                // Mappings beyond the object's material count are skipped.
                for (std::size_t i = 0; i < mappings->size(); ++i) {
                    if (HasMaterial(*object, static_cast<int>(i))) {
                        object->ApplyTextureMapping(static_cast<int>(i), (*mappings)[i], false);
                    }
                }
            }
            break;
        case kHistoryFaceItemAdded:
        case kHistoryFaceItemRemoved:
            // Both directions use one function, which tells them apart by the operation and undo.
            ReplayFaceItemRecord(record, undo);
            break;
        default:
            break;
    }
}
