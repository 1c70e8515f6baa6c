/*
 * Owns the design's objects per type code in m_objects, with per-type selection and hidden lists,
 * and deletes them when the scene is cleared or destroyed. CreateDesignObject makes an empty
 * object for a type code read from a file. FindObjectByNumber finds lights, including those of a
 * read in progress through m_pLightsBeingRead. RebuildFloorLevels derives storey bases and floor
 * elevations from floor and ceiling heights, which the floor lookups and the floor combo then use.
 * The scene sets itself as g_pCurrentScene when built and clears that on destruction only if it is
 * still current.
 */
#include "document/DesignScene.h"

#include <algorithm>

#include "document/DocumentFileSearch.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/FileOperations.h"
#include "foundation/PathUtils.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/2DChainShape.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DDxfIconShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DImageShape.h"
#include "objects/2DLightIconShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DModelIconShape.h"
#include "objects/2DPhotoIconShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/3DObject.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "objects/HistoryRecord.h"
#include "objects/LightObject.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/PhotoObject.h"
#include "objects/Text3DObject.h"
#include "objects/WallObject.h"
#include "platform/gfx/Device.h"

namespace {

// Removes every occurrence of object; true when there was one.
bool Erase(std::vector<CDesignObject*>& list, const CDesignObject* object) {
    // remove moves the kept pointers forward and returns the new end; everything past that end was
    // a match.
    const auto end = std::remove(list.begin(), list.end(), object);
    const bool found = end != list.end();
    list.erase(end, list.end());
    return found;
}

bool Contains(const std::vector<CDesignObject*>& list, const CDesignObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

void DeleteAll(std::vector<CDesignObject*>& list) {
    for (CDesignObject* object : list) {
        delete object;
    }
    list.clear();
}

// A group inside a group stands in no list: the list of groups takes the
// inner groups in before it is emptied, so that they go too.
void TakeInInnerGroups(std::vector<CDesignObject*>& groups) {
    // The loop uses indexes rather than iterators because push_back may reallocate. Groups
    // appended here are visited in turn, so groups nested at any depth are taken in.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto* group = dynamic_cast<const C2DGroupShape*>(groups[i]);
        if (group == nullptr) {
            continue;
        }
        for (CDesignObject* member : group->GetMembers()) {
            // Contains keeps a group that is named twice from being listed, and later deleted,
            // twice.
            if (member->GetType() == kGroupShapeType && !Contains(groups, member)) {
                groups.push_back(member);
            }
        }
    }
}

// The elevations of the objects, ascending, each once.
std::vector<float> DistinctElevations(const std::vector<CDesignObject*>& objects) {
    std::vector<float> heights;
    for (const CDesignObject* object : objects) {
        // Only floor and ceiling lists are passed here, and the y of the position is the height
        // that is compared.
        heights.push_back(static_cast<const C3DObject*>(object)->GetPosition().y);
    }
    std::sort(heights.begin(), heights.end());
    // Exact float equality decides duplicates, so 300.0 and 300.001 stay two levels.
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    return heights;
}

// The highest index at or below top whose table entry lies at or below the
// height (strictly below for ceilings); 0 when none does.
int FindLevel(const float* table, int top, float height, int type) {
    for (int i = top; i >= 0; --i) {
        // The strict comparison puts a ceiling at exactly a level's height on the level below.
        // E.g. with table {0, 300} and top 1, a ceiling at 300 gives 0 and a floor at 300 gives 1.
        if (type == kCeilingObjectType ? table[i] < height : table[i] <= height) {
            return i;
        }
    }
    // A height below every entry also falls to level 0.
    return 0;
}

}  // namespace

std::unique_ptr<CDesignObject> CreateDesignObject(int type) {
    switch (type) {
        case kModelObjectType:
            return std::make_unique<CModelObject>();
        case kWallObjectType:
            return std::make_unique<CWallObject>();
        case kLightObjectType:
            return std::make_unique<CLightObject>();
        case kText3DObjectType:
            return std::make_unique<CText3DObject>();
        case kPhotoObjectType:
            return std::make_unique<CPhotoObject>();
        case kFloorObjectType:
            return std::make_unique<CFloorObject>();
        case kCeilingObjectType:
            return std::make_unique<CCeilingObject>();
        case kLineShapeType:
            return std::make_unique<C2DLineShape>();
        case kRectShapeType:
            return std::make_unique<C2DRectShape>();
        case kCircleShapeType:
            return std::make_unique<C2DCircleShape>();
        case kCurveShapeType:
            return std::make_unique<C2DCurveShape>();
        case kChainShapeType:
            return std::make_unique<C2DChainShape>();
        case kDimensionShapeType:
            return std::make_unique<C2DDimensionShape>();
        case kTextShapeType:
            return std::make_unique<C2DTextShape>();
        case kDxfIconShapeType:
            return std::make_unique<C2DDxfIconShape>();
        case kImageShapeType:
            return std::make_unique<C2DImageShape>();
        case kModelIconShapeType:
            return std::make_unique<C2DModelIconShape>();
        case kPhotoIconShapeType:
            return std::make_unique<C2DPhotoIconShape>();
        case kLightIconShapeType:
            return std::make_unique<C2DLightIconShape>();
        case kGroupShapeType:
            return std::make_unique<C2DGroupShape>();
        default:
            // Any code not listed gives null.
            return nullptr;
    }
}

CDesignScene::CDesignScene() {
    g_pCurrentScene = this;
}

CDesignScene::~CDesignScene() {
    if (g_pCurrentScene == this) {
        g_pCurrentScene = nullptr;
    }
    ClearScene();
    // What the document's own clearing has not taken: plan shapes and the
    // title frame are owned here too.
    DeletePlanShapes();
}

void CDesignScene::DeletePlanShapes() {
    DeleteDesignPlanShapes();
    DeleteTitleFrame();
}

void CDesignScene::DeleteTitleFrame() {
    m_titleFrameSet.RemoveAll();
    // Groups do not own their members; an inner group is listed only by its
    // outer one.
    TakeInInnerGroups(m_titleFrame[kGroupShapeType]);
    for (std::vector<CDesignObject*>& list : m_titleFrame) {
        DeleteAll(list);
    }
}

void CDesignScene::DeleteDesignPlanShapes() {
    m_baseDrawing.RemoveAll();
    // While the members are still there to ask.
    TakeInInnerGroups(m_objects[kGroupShapeType]);
    for (const int type : {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType,
                           kChainShapeType, kDimensionShapeType, kTextShapeType, kGroupShapeType}) {
        // Selection and hidden lists are emptied together with each type, so they never name
        // deleted shapes.
        m_selected[type].clear();
        m_hidden[type].clear();
        DeleteAll(m_objects[type]);
    }
}

void CDesignScene::ClearSelection() {
    for (std::vector<CDesignObject*>& list : m_selected) {
        list.clear();
    }
}

double CDesignScene::NextObjectId() {
    // The counter advances before it is returned, so no id equals the counter's starting value.
    m_objectIdCounter += 1.0;
    return m_objectIdCounter;
}

void CDesignScene::AddObjectIfAbsent(int type, CDesignObject* object) {
    if (!Contains(m_objects[type], object)) {
        m_objects[type].push_back(object);
    }
}

void CDesignScene::RemoveObject(int type, CDesignObject* object) {
    // A light is switched off on its device, under its number, before it leaves the list; a light
    // without a device is only removed.
    if (type == kLightObjectType && object != nullptr) {
        auto* light = static_cast<C3DObject*>(object);
        if (light->GetDevice() != nullptr) {
            light->GetDevice()->LightEnable(static_cast<uint32_t>(light->GetNumber()), false);
        }
    }
    Erase(m_objects[type], object);
    if (m_pDoc != nullptr) {
        // The document is told after the object is out of the list; the object is not deleted
        // here.
        m_pDoc->ObjectLeavingScene(object);
    }
}

void CDesignScene::SelectObject(int type, CDesignObject* object) {
    if (!Contains(m_selected[type], object)) {
        m_selected[type].push_back(object);
    }
    // The object is marked even when it was already listed, and the list still holds it only once.
    object->SetSelected(1);
}

void CDesignScene::DeselectObject(int type, CDesignObject* object) {
    Erase(m_selected[type], object);
    // An object that is no longer in the scene is dropped from the selection without being marked.
    if (Contains(m_objects[type], object)) {
        object->SetSelected(0);
    }
}

void CDesignScene::DeselectAll(int type) {
    // A copy is needed because DeselectObject erases from m_selected[type] while the loop runs.
    const std::vector<CDesignObject*> selected = m_selected[type];
    for (CDesignObject* object : selected) {
        DeselectObject(type, object);
    }
}

bool CDesignScene::IsModelInScene(const CDesignObject* object) const {
    return object != nullptr && Contains(m_objects[kModelObjectType], object);
}

void CDesignScene::ClearScene() {
    for (const int type : {kModelObjectType, kWallObjectType, kLightObjectType, kPhotoObjectType,
                           kFloorObjectType, kCeilingObjectType, kText3DObjectType}) {
        // The document releases each object of the type before the list deletes it.
        ReleaseCopiedObjects(m_objects[type]);
        // A selection left behind would name deleted objects.
        m_selected[type].clear();
        DeleteAll(m_objects[type]);
        m_hidden[type].clear();
    }
    // The plan symbols went with their 3D owners.
    for (const int type : {kLightIconShapeType, kModelIconShapeType, kPhotoIconShapeType}) {
        m_selected[type].clear();
        m_objects[type].clear();
    }
    // Symbols and pictures may belong to the base drawing: it lets them go.
    m_baseDrawing.RemoveAll();
    for (const int type : {kDxfIconShapeType, kImageShapeType}) {
        ReleaseCopiedObjects(m_objects[type]);
        m_selected[type].clear();
        DeleteAll(m_objects[type]);
    }
    if (m_pDoc != nullptr) {
        for (int list = 0; list < 4; ++list) {
            m_pDoc->ClearHistoryList(list);
        }
    }
}

void CDesignScene::ReleaseCopiedObjects(const std::vector<CDesignObject*>& objects) {
    if (m_pDoc == nullptr) {
        return;
    }
    for (const CDesignObject* object : objects) {
        m_pDoc->ReleaseCopiedObject(object);
    }
}

CDesignObject* CDesignScene::FindObjectByNumber(int number) {
    // Lights being read are searched first, so while a file loads, a number finds the new light
    // before any light already in the scene.
    if (m_pLightsBeingRead != nullptr) {
        for (const std::unique_ptr<CDesignObject>& light : *m_pLightsBeingRead) {
            // When two lights share a number, the first one found wins.
            if (static_cast<const C3DObject*>(light.get())->GetNumber() == number) {
                return light.get();
            }
        }
    }
    for (CDesignObject* light : m_objects[kLightObjectType]) {
        if (static_cast<C3DObject*>(light)->GetNumber() == number) {
            return light;
        }
    }
    return nullptr;
}

int CDesignScene::AddToTypeList(int type, CDesignObject* object) {
    m_objects[type].push_back(object);
    return 0;
}

HRESULT CDesignScene::LocateMissingFile(int kind, std::string& path) {
    // A path that exists is kept. Otherwise the file's name is searched for in the document's
    // resource folder for this kind, and a hit rewrites path in place.
    if (FileExists(path)) {
        return S_OK;
    }
    if (m_pDoc != nullptr) {
        std::string found = FindFileInTree(m_pDoc->GetResourceFolder(kind), GetPathFileName(path));
        if (!found.empty()) {
            path = std::move(found);
            return S_OK;
        }
    }
    // Only models and photos are reported; any other kind fails without a message.
    if (kind == kModelObjectType) {
        ReportMissingFile("找不到模型檔案 - %s", path);
    } else if (kind == kPhotoObjectType) {
        ReportMissingFile("找不到照片檔案 - %s", path);
    }
    return E_FAIL;
}

void CDesignScene::ReportMissingFile(std::string_view format, std::string_view path) {
    if (m_pDoc != nullptr) {
        // Every missing file is recorded with the document, even after later warnings have been
        // suppressed.
        m_pDoc->AddMissingFile(path);
    }
    if (m_missingReportsSuppressed != 0) {
        return;
    }
    // A true return from the warning turns off the later warnings of this scene.
    if (ShowLoadWarning(format, path)) {
        m_missingReportsSuppressed = 1;
    }
}

void CDesignScene::RebuildFloorLevels() {
    m_storeyIndex = 0;
    m_floorLevelIndex = 0;
    // The tables are zeroed first, so an empty floor list leaves one storey at height 0 and no old
    // entries.
    m_storeyBases.fill(0.0f);
    m_floorLevels.fill(0.0f);
    if (m_objects[kFloorObjectType].empty()) {
        return;
    }
    const std::vector<float> floors = DistinctElevations(m_objects[kFloorObjectType]);
    const std::vector<float> ceilings = DistinctElevations(m_objects[kCeilingObjectType]);
    // Both tables keep their first 200 entries; the rest are not recorded.
    const auto levels = std::min<std::size_t>(floors.size(), kMaxFloorLevels);
    std::copy_n(floors.begin(), levels, m_floorLevels.begin());
    // The index of the last recorded level: e.g. floors at 0, 300 and 600 give 2.
    m_floorLevelIndex = static_cast<int>(levels) - 1;

    // Storey 0 starts at the lowest floor. Each ceiling above the current base opens a new storey
    // at the first floor at or above that ceiling. E.g. floors {0, 300, 600} and ceilings {280,
    // 580}: 280 gives base 300 and 580 gives 600.
    m_storeyBases[0] = floors.front();
    for (const float ceiling : ceilings) {
        // Ceilings ascend, so each one is compared with the base that the previous ceiling opened.
        if (ceiling <= m_storeyBases[m_storeyIndex]) {
            continue;
        }
        const auto above = std::lower_bound(floors.begin(), floors.end(), ceiling);
        // A ceiling above the highest floor opens no storey, and storeys stop at kMaxFloorLevels.
        if (above != floors.end() && m_storeyIndex + 1 < kMaxFloorLevels) {
            m_storeyBases[++m_storeyIndex] = *above;
        }
    }
}

int CDesignScene::GetFloorOfHeight(float height, int type) const {
    return FindLevel(m_storeyBases.data(), m_storeyIndex, height, type);
}

int CDesignScene::GetFloorLevelOfHeight(float height, int type) const {
    return FindLevel(m_floorLevels.data(), m_floorLevelIndex, height, type);
}

int CDesignScene::GetCurrentFloor() const {
    // Without a render target, the eye height counts as 0.
    const float eye = m_renderTarget != nullptr ? m_renderTarget->GetEyeHeight() : 0.0f;
    // The height is looked up as a model's, so an eye at exactly a storey base belongs to that
    // storey.
    return GetFloorOfHeight(eye, kModelObjectType);
}

float CDesignScene::GetCurrentFloorHeight() const {
    return m_storeyBases[GetCurrentFloor()];
}

bool CDesignScene::IsOnCurrentFloor(const CDesignObject& object) const {
    if (object.IsOnAllFloors() != 0) {
        return true;
    }
    // The comparison uses the object's own type, so a ceiling at a storey's base height counts on
    // the storey below.
    const auto height = static_cast<float>(object.GetLevelHeight());
    return GetFloorOfHeight(height, object.GetType()) == GetCurrentFloor();
}

std::vector<std::string> CDesignScene::GetFloorComboTexts() const {
    std::vector<std::string> texts;
    // One label per storey, numbered from 1: e.g. m_storeyIndex 2 gives three labels.
    for (int storey = 1; storey <= m_storeyIndex + 1; ++storey) {
        texts.push_back(FormatString("第%d層", storey));
    }
    return texts;
}

void CDesignScene::FillFloorCombo() {
    if (m_pDoc == nullptr) {
        return;
    }
    IPlanView* plan = m_pDoc->Get2DView();
    // Without a plan view or frame, the combo is left as it was.
    IPlanFrame* frame = plan != nullptr ? plan->GetPlanFrame() : nullptr;
    if (frame != nullptr) {
        frame->SetFloorComboTexts(GetFloorComboTexts());
        frame->UpdateFloorControls();
    }
}
