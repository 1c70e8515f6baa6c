#include "foundation/PolygonOrientation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/Vector2D.h"

namespace {

CVector2D ToVector2D(const CVector2F& v) {
    return {v.x, v.y};
}

// The turning summed corner by corner, each corner's angle measured as a
// screen angle (y down) and so subtracted.
double SummedTurning(const std::vector<CVector2F>& polygon) {
    const std::size_t n = polygon.size();
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CVector2D q = ToVector2D(polygon[i]);
        const CVector2D p = ToVector2D(polygon[(i + 1) % n]);
        CVector2D r = ToVector2D(polygon[(i + 2) % n]);
        if (r == p) {
            r = ToVector2D(polygon[(i + 3) % n]);
        }
        turning -= (p - q).GetAngleTo(r - p);
    }
    return turning;
}

// Angle 0 and the half turn above it, against the half turn below.
bool InUpperHalf(const CVector2D& v) {
    return v.y > 0.0 || (v.y == 0.0 && v.x > 0.0);
}

// The number of whole turns the sides make, counted by the times their
// direction passes angle 0, when every corner's turn is beyond doubt: no
// point repeats the one before it and no corner folds back within rounding
// of a half turn. The summed angles are then that many whole turns, give or
// take far less than one, so a count other than 0 settles the orientation
// without an angle.
std::optional<int> WholeTurns(const std::vector<CVector2F>& polygon) {
    // The cross and dot products of the corners are exact to well within
    // this share of their terms.
    constexpr double kDoubt = 1e-12;
    const std::size_t n = polygon.size();
    if (n < 3) {
        return std::nullopt;
    }
    int turns = 0;
    CVector2D p = ToVector2D(polygon[1]);
    CVector2D side = p - ToVector2D(polygon[0]);
    for (std::size_t i = 0; i < n; ++i) {
        // Corner i + 1, the points taken round without a division.
        const std::size_t at = i + 2 < n ? i + 2 : i + 2 - n;
        const CVector2D r = ToVector2D(polygon[at]);
        if (r == p) {
            return std::nullopt;
        }
        const CVector2D next = r - p;
        const double c = side.Cross(next);
        const double b = side.Dot(next);
        if (!std::isfinite(c) || !std::isfinite(b)) {
            return std::nullopt;
        }
        const bool fromUpper = InUpperHalf(side);
        const bool toUpper = InUpperHalf(next);
        if (fromUpper != toUpper) {
            const bool crossDoubtful =
                std::fabs(c) <= kDoubt * (std::fabs(side.x * next.y) + std::fabs(side.y * next.x));
            int direction = 0;
            if (!crossDoubtful) {
                direction = c > 0.0 ? 1 : -1;
            } else if (b > kDoubt * (std::fabs(side.x * next.x) + std::fabs(side.y * next.y))) {
                // Nearly the same way: between the halves only across angle
                // 0 when on its side.
                direction = side.x > 0.0 ? (toUpper ? 1 : -1) : 0;
            } else {
                return std::nullopt;
            }
            if (direction > 0 && toUpper) {
                ++turns;
            } else if (direction < 0 && fromUpper) {
                --turns;
            }
        } else if (b < 0.0 && std::fabs(c) <= kDoubt * (std::fabs(side.x * next.y) +
                                                        std::fabs(side.y * next.x))) {
            return std::nullopt;
        }
        side = next;
        p = r;
    }
    return turns;
}

}  // namespace

void OrientPolygon(std::vector<CVector2F>& polygon) {
    const std::optional<int> turns = WholeTurns(polygon);
    const bool positive = turns && *turns != 0 ? *turns > 0 : SummedTurning(polygon) > 0.0;
    if (!positive) {
        std::reverse(polygon.begin(), polygon.end());
    }
}
