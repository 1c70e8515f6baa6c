/*
 * Builds the texts the information page shows for one object: the kind name from its type code,
 * thousands-grouped vertex and face counts (0 without a mesh), and, for floors and ceilings, an
 * area read from face 0.
 */
#include "library/ModelAttr6.h"

#include "foundation/TextFormat.h"
#include "foundation/ThousandsFormat.h"
#include "objects/3DObject.h"
#include "objects/CostItemRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "platform/gfx/Mesh.h"

namespace {

// For example, a face area of 25000 becomes 2.5 square metres.
constexpr double kSquareMetresPerSquareCentimetre = 0.0001;

const char* KindName(int type) {
    switch (type) {
        case kModelObjectType:
            return "傢俱";
        case kWallObjectType:
            return "牆";
        case kText3DObjectType:
            return "幾何物件";
        case kPhotoObjectType:
            return "照片";
        case kFloorObjectType:
            return "地板";
        case kCeilingObjectType:
            return "天花板";
        default:
            break;
    }
    // Any other type gets an empty kind.
    return "";
}

}  // namespace

ObjectInformation DescribeObject(const C3DObject& object) {
    ObjectInformation info;
    const int type = object.GetType();
    info.kind = KindName(type);
    const gfx::Mesh* mesh = object.GetMesh();
    info.points = FormatThousands(mesh != nullptr ? static_cast<long>(mesh->GetNumVertices()) : 0);
    info.faces = FormatThousands(mesh != nullptr ? static_cast<long>(mesh->GetNumFaces()) : 0);
    if (type == kFloorObjectType || type == kCeilingObjectType) {
        CostItemRecord face;
        // Floors and ceilings are read through CWallObject's face info, and only face 0 counts.
        static_cast<const CWallObject&>(object).GetFaceInfo(0, &face);
        info.hasArea = true;
        info.area = FormatString("共%f平方公尺, %f坪", face.area * kSquareMetresPerSquareCentimetre,
                                 static_cast<double>(face.areaInPing));
    }
    return info;
}
