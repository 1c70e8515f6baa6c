#include "document/DesignScene.h"

#include <algorithm>
#include <array>

#include "document/HousDoc.h"
#include "foundation/BoundingBox3D.h"
#include "objects/3DObject.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ViewFrustum.h"

namespace {

// Photos whose map kind is a shadow map are drawn with the translucent ones.
constexpr int kShadowMapKind = 2;

// The objects a pass may draw at all: meshed, shown and on the level.
bool IsDrawable(const C3DObject& object, int level) {
    return object.GetMesh() != nullptr && object.IsHidden() == 0 && object.GetFloorIndex() == level;
}

// The kinds whose plain objects are drawn from merged buffers: the
// surfaces and the furniture, which a design holds by the hundred.
constexpr std::array<int, 4> kMergedTypes = {kFloorObjectType, kModelObjectType, kCeilingObjectType,
                                             kWallObjectType};

bool IsMergedType(int type) {
    return std::ranges::find(kMergedTypes, type) != kMergedTypes.end();
}

size_t PreparedSlot(int type, int level) {
    return static_cast<size_t>(level) * kMergedTypes.size() +
           static_cast<size_t>(std::ranges::find(kMergedTypes, type) - kMergedTypes.begin());
}

// The kinds whose objects draw just their see-through subsets, in black,
// in a black alpha pass.
bool TakesBlackAlphaPass(int type) {
    return type == kModelObjectType || type == kPhotoObjectType || type == kWallObjectType ||
           type == kFloorObjectType;
}

}  // namespace

CDesignScene::DisplaySwitches CDesignScene::GetDisplaySwitches() const {
    DisplaySwitches show;
    if (m_pDoc != nullptr) {
        const HousSettings& settings = m_pDoc->Settings();
        show.mirror = settings.showMirror != 0;
        show.texture = settings.showTexture != 0;
        show.light = settings.showLight != 0;
    }
    return show;
}

void CDesignScene::RenderScene() {
    if (m_renderTarget == nullptr || m_renderTarget->GetDevice() == nullptr) {
        return;
    }
    const DisplaySwitches show = GetDisplaySwitches();
    const bool orthographic = m_renderTarget->IsOrthographic();
    const bool mirrors = !orthographic && show.mirror;
    const bool shadows = AreShadowsDrawn();
    m_renderTarget->SetDefaultRenderStates();
    PrepareMergedSurfaces(show);
    if (!orthographic) {
        RenderCameraAttachedPhotos();
    }
    for (int level = m_floorLevelIndex; level >= 0; --level) {
        RenderMirrorWalls(level, show, orthographic);
        if (mirrors) {
            RenderMirrorImagesOfLevel(level, 1, nullptr);
        }
        SetBlackAlphaPass(1);
        RenderPass(Pass::All, kFloorObjectType, level, show);
        SetBlackAlphaPass(0);
    }
    m_renderTarget->DrawGrid();
    for (int level = m_floorLevelIndex; level >= 0; --level) {
        RenderPass(Pass::Opaque, kModelObjectType, level, show);
        RenderPass(Pass::All, kCeilingObjectType, level, show);
        RenderPass(Pass::Opaque, kWallObjectType, level, show);
        RenderPass(Pass::Opaque, kText3DObjectType, level, show);
        RenderPass(Pass::All, kFloorObjectType, level, show);
        RenderPass(Pass::Opaque, kPhotoObjectType, level, show);
    }
    if (show.light) {
        RenderLightGlyphs();
    }
    for (int level = m_floorLevelIndex; level >= 0; --level) {
        m_renderTarget->SetDefaultRenderStates();
        for (const int type :
             {kModelObjectType, kWallObjectType, kText3DObjectType, kPhotoObjectType}) {
            RenderPass(Pass::Translucent, type, level, show);
        }
        // The see-through subsets darken what lies behind them in black,
        // then are drawn in colour over it.
        SetBlackAlphaPass(1);
        for (const int type : {kModelObjectType, kWallObjectType, kText3DObjectType}) {
            RenderPass(Pass::Translucent, type, level, show);
        }
        SetBlackAlphaPass(0);
        for (const int type :
             {kModelObjectType, kWallObjectType, kText3DObjectType, kPhotoObjectType}) {
            RenderPass(Pass::Translucent, type, level, show);
        }
        if (shadows) {
            m_renderTarget->GetDevice()->SetTexture(0, nullptr);
            for (const int type :
                 {kWallObjectType, kModelObjectType, kText3DObjectType, kCeilingObjectType}) {
                RenderShadowsOfType(type, level);
            }
        }
    }
    if (shadows) {
        DrawShadowOverlay(*m_renderTarget->GetDevice());
    }
}

void CDesignScene::CollectMergedParts(int type, int level, bool merging, bool showTexture) {
    m_mergedParts.clear();
    m_ownDraws.clear();
    for (CDesignObject* item : m_objects[type]) {
        auto* object = static_cast<C3DObject*>(item);
        if (!IsDrawable(*object, level)) {
            continue;
        }
        if (merging && CMergedSurfaces::CanMerge(*object, showTexture)) {
            m_mergedParts.push_back(object);
        } else {
            m_ownDraws.push_back(object);
        }
    }
}

void CDesignScene::PrepareMergedSurfaces(const DisplaySwitches& show) {
    m_mergedSurfaces.BeginFrame();
    m_ownDrawsPrepared = false;
    if (!m_mergeSurfaces || !GetDocumentServices().HasActiveDocument()) {
        return;
    }
    gfx::Device& device = *TargetDevice();
    m_preparedOwnDraws.resize(static_cast<size_t>(m_floorLevelIndex + 1) * kMergedTypes.size());
    for (int level = m_floorLevelIndex; level >= 0; --level) {
        for (const int type : kMergedTypes) {
            CollectMergedParts(type, level, true, show.texture);
            // The surfaces close rooms off; furniture seldom hides much.
            const bool occludes = type != kModelObjectType;
            m_mergedSurfaces.Refresh(device, type, level, m_mergedParts, show.texture, occludes);
            m_preparedOwnDraws[PreparedSlot(type, level)] = m_ownDraws;
        }
    }
    m_ownDrawsPrepared = true;
    m_mergedSurfaces.MapOcclusion(device);
}

const std::vector<C3DObject*>* CDesignScene::PreparedOwnDraws(int type, int level) const {
    if (!m_ownDrawsPrepared || !IsMergedType(type)) {
        return nullptr;
    }
    const size_t slot = PreparedSlot(type, level);
    return slot < m_preparedOwnDraws.size() ? &m_preparedOwnDraws[slot] : nullptr;
}

bool CDesignScene::IsOutOfSight(const C3DObject& object) {
    // A selection box shows through whatever lies before it, and a mirror
    // or a piece fixed to the eye draws by rules of its own. Drawn object
    // by object, the frame leaves nothing out.
    if (!m_ownDrawsPrepared || object.IsSelected() != 0 || object.IsMirror() != 0 ||
        object.IsCameraAttached() != 0) {
        return false;
    }
    const CBoundingBox3D box = object.GetWorldBoundingBox();
    const gfx::AxisBox placed{{box.minX, box.minY, box.minZ}, {box.maxX, box.maxY, box.maxZ}};
    return m_mergedSurfaces.IsOutOfSight(*TargetDevice(), placed);
}

void CDesignScene::RenderCameraAttachedPhotos() {
    for (CDesignObject* object : m_objects[kPhotoObjectType]) {
        auto* photo = static_cast<C3DObject*>(object);
        if (photo->IsCameraAttached() != 0 && photo->GetMesh() != nullptr) {
            photo->Render();
        }
    }
}

void CDesignScene::RenderMirrorWalls(int level, const DisplaySwitches& show, bool orthographic) {
    for (CDesignObject* object : m_objects[kWallObjectType]) {
        auto* wall = static_cast<C3DObject*>(object);
        if (!IsDrawable(*wall, level) || wall->IsTranslucent() == 0 || wall->IsMirror() == 0) {
            continue;
        }
        if (!orthographic && show.mirror) {
            wall->RenderMirrorPass();
            RenderMirrorImagesOfLevel(level, 0, wall);
        }
        wall->Render();
    }
}

void CDesignScene::RenderMirrorImagesOfLevel(int level, int floorsOnly, C3DObject* surface) {
    gfx::Device* device = m_renderTarget->GetDevice();
    for (const int type : {kFloorObjectType, kCeilingObjectType, kWallObjectType, kText3DObjectType,
                           kPhotoObjectType}) {
        for (CDesignObject* object : m_objects[type]) {
            auto* reflected = static_cast<C3DObject*>(object);
            if (reflected->IsHidden() != 0 || reflected->GetMesh() == nullptr ||
                reflected->GetMirrorImages() == 0 ||
                GetFloorLevelOfHeight(reflected->GetPosition().y, type) != level) {
                continue;
            }
            reflected->RenderMirrorImages(device, level, floorsOnly, surface);
        }
    }
}

void CDesignScene::SetBlackAlphaPass(int flag) {
    m_blackAlphaPass = flag;
}

void CDesignScene::RenderPass(Pass pass, int type, int level, const DisplaySwitches& show) {
    if (type == kPhotoObjectType && pass != Pass::All && !show.texture) {
        return;
    }
    // Mergeable objects are wholly opaque: a black alpha pass draws nothing
    // of them.
    const bool merging = m_mergeSurfaces && pass != Pass::Translucent && IsMergedType(type);
    const bool depthPass = m_blackAlphaPass != 0 && type != kCeilingObjectType;
    // The frame's split of a merged kind serves its see-through passes too:
    // what merges draws nothing see-through.
    const std::vector<C3DObject*>* ownDraws = PreparedOwnDraws(type, level);
    if (ownDraws == nullptr) {
        CollectMergedParts(type, level, merging, show.texture);
        ownDraws = &m_ownDraws;
    }
    if (merging && !depthPass && GetDocumentServices().HasActiveDocument()) {
        m_mergedSurfaces.Draw(*TargetDevice(), type, level);
    }
    // Opaque objects that draw the ordinary way go through one list sorted
    // by look; the others draw themselves in list order.
    const IDocumentServices& services = GetDocumentServices();
    const bool grouping = pass == Pass::Opaque && services.HasActiveDocument();
    const bool showTexture = services.GetShowTexture();
    for (C3DObject* object : *ownDraws) {
        const bool seeThrough = object->IsTranslucent() != 0 || object->GetBlend() != 0 ||
                                object->GetMapKind() == kShadowMapKind;
        const bool attached = object->IsCameraAttached() != 0;
        if (pass == Pass::Opaque && (seeThrough || attached)) {
            continue;
        }
        if (pass == Pass::Translucent &&
            (!seeThrough || attached || (type == kWallObjectType && object->IsMirror() != 0))) {
            continue;
        }
        if (IsOutOfSight(*object)) {
            continue;
        }
        if (grouping && COpaqueDrawList::CanGroup(*object, showTexture)) {
            m_opaqueDraws.Add(*object, showTexture);
            continue;
        }
        // Only while the object draws in a black alpha pass does it know of
        // it, so that the pass need not visit every object twice.
        const bool black = m_blackAlphaPass != 0 && TakesBlackAlphaPass(type);
        if (black) {
            object->SetDepthPass(1);
        }
        object->Render();
        if (black) {
            object->SetDepthPass(0);
        }
    }
    if (grouping) {
        m_opaqueDraws.Draw(*TargetDevice());
    }
}

void CDesignScene::RenderLightGlyphs() {
    for (CDesignObject* light : m_objects[kLightObjectType]) {
        static_cast<C3DObject*>(light)->Render();
    }
}
