/*
 * Maps object type codes to the plan layer bits that name kinds of selection, through one fixed
 * table, and sums up a scene's selection as those bits. SelectedKinds ORs in the kind of every
 * type that has a selected object, plus the base drawing's own bit, and IsMixed reports whether
 * that sum holds more than one bit.
 */
#include "plan2d/PlanSelectionKinds.h"

#include <bit>

#include "document/DesignScene.h"
#include "objects/2DShapeSet.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PlanLayerBits.h"

namespace PlanSelectionKinds {

namespace {

struct KindTypes {
    uint32_t kind;
    std::vector<int> types;
};

// A function-local static, built on the first call and shared by both lookups.
const std::vector<KindTypes>& KindTable() {
    static const std::vector<KindTypes> table = {
        {PlanLayer::kCeilings, {kCeilingObjectType}},
        {PlanLayer::kWalls, {kWallObjectType}},
        {PlanLayer::kText3D, {kText3DObjectType}},
        {PlanLayer::kFloors, {kFloorObjectType}},
        {PlanLayer::kShapes,
         {kLineShapeType, kRectShapeType, kCircleShapeType, kCurveShapeType, kChainShapeType}},
        {PlanLayer::kTextNotes, {kTextShapeType}},
        {PlanLayer::kDimensions, {kDimensionShapeType}},
        {PlanLayer::kDxfSymbols, {kDxfIconShapeType}},
        {PlanLayer::kPictures, {kImageShapeType}},
        {PlanLayer::kFurniture, {kModelObjectType, kModelIconShapeType}},
        {PlanLayer::kPhotos, {kPhotoObjectType, kPhotoIconShapeType}},
        {PlanLayer::kLights, {kLightIconShapeType, kLightObjectType}},
        {PlanLayer::kGroups, {kGroupShapeType}},
    };
    return table;
}

}  // namespace

// Scans entry by entry; a type found in no entry yields 0, which adds no bit when ORed into a sum.
uint32_t KindOfType(int type) {
    for (const KindTypes& entry : KindTable()) {
        for (const int t : entry.types) {
            if (t == type) {
                return entry.kind;
            }
        }
    }
    return 0;
}

// Matches the whole value, so a sum of two kinds such as kWalls | kFloors finds no entry and gives
// an empty list.
std::vector<int> TypesOfKind(uint32_t kind) {
    for (const KindTypes& entry : KindTable()) {
        if (entry.kind == kind) {
            return entry.types;
        }
    }
    return {};
}

uint32_t SelectedKinds(CDesignScene& scene) {
    uint32_t kinds = 0;
    for (int type = 0; type < CDesignScene::kTypeCount; ++type) {
        if (!scene.Selected(type).empty()) {
            kinds |= KindOfType(type);
        }
    }
    // The base drawing is a kind of its own, selected by its members' flags.
    if (scene.BaseDrawing().IsSelected() != 0) {
        kinds |= PlanLayer::kDxfDrawing;
    }
    return kinds;
}

// Counts set bits: walls alone gives 1 and is not mixed, walls plus floors gives 2 and is.
bool IsMixed(uint32_t kinds) {
    return std::popcount(kinds) > 1;
}

}  // namespace PlanSelectionKinds
