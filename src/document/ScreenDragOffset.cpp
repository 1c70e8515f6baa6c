/*
 * Turns a cursor movement into a plan offset: the pixel offset is rotated by the camera heading,
 * cut to whole pixels with the remainder carried to the next event, then scaled by the object's
 * distance from the eye.
 */
#include "document/ScreenDragOffset.h"

#include "foundation/GeometryMath.h"
#include "foundation/Vector2D.h"
#include "platform/gfx/VectorMath.h"

namespace {

// The distance at which one pixel moves an object by one unit.
constexpr double kUnitPixelDistance = 600.0;

}  // namespace

PlanDragOffset CursorOffsetAlongHeading(POINT cursor, POINT reference, double heading,
                                        PlanDragOffset* carry) {
    CVector2D turned = CVector2D(static_cast<double>(cursor.x) - reference.x,
                                 static_cast<double>(cursor.y) - reference.y)
                           .RotateDegrees(RadiansToDegrees(heading));
    if (carry != nullptr) {
        turned.x += carry->sideways;
        turned.y += carry->forward;
    }
    // Example: 2.7 pixels give 2 now and leave 0.7; a next move of 0.4 then gives 1.1, so 1 with
    // 0.1 left.
    const PlanDragOffset whole{static_cast<double>(TruncateToInt(turned.x)),
                               static_cast<double>(TruncateToInt(turned.y))};
    if (carry != nullptr) {
        *carry = {turned.x - whole.sideways, turned.y - whole.forward};
    }
    return whole;
}

PlanDragOffset ScreenDragToWorldOffset(const gfx::Vector3& position, const gfx::Vector3& eye,
                                       double heading, POINT reference, POINT cursor,
                                       PlanDragOffset* carry) {
    PlanDragOffset offset = CursorOffsetAlongHeading(cursor, reference, heading, carry);
    if (eye.y < 0.0f) {
        offset.forward = -offset.forward;
    }
    // The scale applies to the whole pixels only, the carry stays in pixels: at 1200 units from
    // the eye each pixel moves the object 2 units.
    const double scale = gfx::Vec3Length(position - eye) / kUnitPixelDistance;
    return {scale * offset.sideways, scale * offset.forward};
}
