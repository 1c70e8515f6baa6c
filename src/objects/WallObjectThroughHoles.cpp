#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/HitTests.h"
#include "foundation/Segment2F.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/TwinItemIndex.h"
#include "objects/WallObject.h"

namespace {

bool IsShapeKind(int kind) {
    return kind == WallFaceItem::kRectangle || kind == WallFaceItem::kCircle ||
           kind == WallFaceItem::kPolygon;
}

// Moves each point that places an item, its corners or its outline points,
// in turn; false as soon as `move` finds no place for one.
template <typename Move>
bool MovePlacingPoints(WallFaceItem& item, const Move& move) {
    if (item.kind == WallFaceItem::kPolygon) {
        return std::all_of(item.outline.begin(), item.outline.end(), move);
    }
    return move(item.firstCorner) && move(item.secondCorner);
}

// The item's shape lies inside the polygon, its outline meeting none of the
// polygon's edges and holding none of its corners.
bool LiesWithin(const WallFaceItem& item, const std::vector<CVector2F>& polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (item.ContainsPoint(polygon[i]) ||
            item.IntersectsSegment(CSegment2F(polygon[i], polygon[(i + 1) % n]))) {
            return false;
        }
    }
    const CVector2F& inside =
        item.kind == WallFaceItem::kPolygon ? item.outline.front() : item.firstCorner;
    return PointInPolygon(inside, polygon);
}

// Faces closer than this are one face laid over another, not a wall apart.
constexpr float kLeastThickness = 0.001f;

bool OnDifferentSides(float a, float b) {
    return (a <= 0.0f && b >= 0.0f) || (a >= 0.0f && b <= 0.0f);
}

// Edges whose directions differ by less than this sine are parallel.
constexpr float kParallelSine = 1e-3f;

// The edges run side by side in opposite directions, as the two sides of a
// wall do.
bool RunBackAlongside(const CVector2F& a, const CVector2F& b) {
    const float lengths = a.GetLength() * b.GetLength();
    return lengths > 0.0f && a.Dot(b) < 0.0f && std::fabs(a.Cross(b)) <= kParallelSine * lengths;
}

// How far one goes from `from` along the unit `direction` before meeting
// an outline edge; infinity when one meets none.
float ReachAlong(const std::vector<CVector2F>& outline, const CVector2F& from,
                 const CVector2F& direction) {
    const std::size_t n = outline.size();
    float reach = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const CVector2F& p = outline[i];
        const CVector2F e = outline[(i + 1) % n] - p;
        const float denominator = direction.Cross(e);
        if (denominator == 0.0f) {
            continue;
        }
        const float t = (p - from).Cross(e) / denominator;
        const float s = (p - from).Cross(direction) / denominator;
        if (t > 0.0f && s >= 0.0f && s <= 1.0f) {
            reach = std::min(reach, t);
        }
    }
    return reach;
}

// The wall's thickness behind a side face: the distance to the nearest
// outline edge that runs back alongside the face, over part of its span, on
// its inner side; 0 when none does, or when the wall is narrower along the
// face than that: the way in then runs along the wall, as from its end cap,
// and comes out of some other wall's side.
float ThicknessBehind(const std::vector<CVector2F>& outline, std::size_t own) {
    const std::size_t n = outline.size();
    const CVector2F& start = outline[own];
    const CVector2F edge = outline[(own + 1) % n] - start;
    const float lengthSquared = edge.Dot(edge);
    if (!(lengthSquared > 0.0f)) {
        return 0.0f;
    }
    float best = std::numeric_limits<float>::infinity();
    float middle = 0.0f;  // of the nearest edge's span along the face
    for (std::size_t i = 0; i < n; ++i) {
        const CVector2F& p = outline[i];
        const CVector2F& q = outline[(i + 1) % n];
        if (i == own || !RunBackAlongside(q - p, edge)) {
            continue;
        }
        const float sp = (p - start).Dot(edge) / lengthSquared;
        const float sq = (q - start).Dot(edge) / lengthSquared;
        const float side = (p - start).Cross(edge);
        if (std::max(sp, sq) <= 0.0f || std::min(sp, sq) >= 1.0f || side > 0.0f) {
            continue;
        }
        const float distance = -side / std::sqrt(lengthSquared);
        if (distance > kLeastThickness && distance < best) {
            best = distance;
            middle = (std::max(0.0f, std::min(sp, sq)) + std::min(1.0f, std::max(sp, sq))) / 2.0f;
        }
    }
    if (!std::isfinite(best)) {
        return 0.0f;
    }
    const float length = std::sqrt(lengthSquared);
    const CVector2F along = edge / length;
    const CVector2F inwards = {-along.y, along.x};
    const CVector2F inside = start + edge * middle + inwards * (best / 2.0f);
    const float width =
        ReachAlong(outline, inside, along) + ReachAlong(outline, inside, along * -1.0f);
    return width < best * (1.0f - kParallelSine) - kLeastThickness ? 0.0f : best;
}

}  // namespace

std::vector<int> CWallObject::CreateTwinItems(int face) {
    std::vector<int> faces;
    if (GetType() == kFloorObjectType || GetType() == kCeilingObjectType) {
        return faces;
    }
    const auto addFace = [&faces](int f) {
        // A face cut once takes all its new twins.
        if (std::find(faces.begin(), faces.end(), f) == faces.end()) {
            faces.push_back(f);
        }
    };
    // Twins are appended while the face's items are walked.
    std::vector<WallFaceItem*> items;
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        if (item->face == face && item->cutOut == 1) {
            items.push_back(item.get());
        }
    }
    for (WallFaceItem* item : items) {
        if (item->deleted != 0) {
            if (item->twinFace >= 0) {
                if (WallFaceItem* twin = FindTwinItem(*item)) {
                    twin->deleted = 1;
                    addFace(twin->face);
                }
            }
            // A hole on its way out gets no new twin.
            continue;
        }
        // A twin the face editor moved or resized comes cut loose from its
        // hole, which goes with the twin's old shape: it is a hole of its
        // own now and takes a new twin where the old hole was.
        if (item->twinCreated != 0 && item->twinFace == -1 && item->applied == 0) {
            // The door or window of the old hole stands in the new one.
            if (WallFaceItem* hole = FindHoleOfTwin(*item)) {
                item->model1 = std::exchange(hole->model1, nullptr);
                item->model2 = std::exchange(hole->model2, nullptr);
                // They still look out of the side they looked out of.
                item->modelsFaceTwinSide = !hole->modelsFaceTwinSide;
            }
            item->twinCreated = 0;
        }
        // A hole brought back by a redo comes without its twin: it gets a
        // new one.
        if (item->twinCreated == 0 && (item->twinFace == -1 || FindTwinItem(*item) == nullptr)) {
            const int twinFace = CreateTwinItem(*item, GetFaceFrameSize(face).y);
            if (twinFace >= 0) {
                addFace(twinFace);
            }
        }
    }
    return faces;
}

std::optional<WallFaceItem> CWallObject::MakeTwinItem(const WallFaceItem& item,
                                                      float faceHeight) const {
    const std::size_t n = m_outline.size();
    if (!IsShapeKind(item.kind) || (item.kind == WallFaceItem::kPolygon && item.outline.empty()) ||
        n < 3 || item.face < 0 || item.face >= static_cast<int>(n) + 2) {
        return std::nullopt;
    }
    std::optional<WallFaceItem> twin = item;
    twin->cutOut = 1;
    twin->applied = 0;
    twin->deleted = 0;
    twin->twinFace = item.face;
    twin->twinCreated = 1;
    twin->recordKind = 0;
    twin->parts.clear();
    twin->model1 = nullptr;
    twin->model2 = nullptr;
    twin->modelsFaceTwinSide = false;

    if (item.face < 2) {
        // Off the wall's body, even in part, the hole's lining would stand
        // in the open as a pillar or a fin.
        if (!LiesWithin(item, GetCapOutline(item.face))) {
            return std::nullopt;
        }
        twin->face = 1 - item.face;
        MovePlacingPoints(*twin, [faceHeight](CVector2F& p) {
            p = {p.x, faceHeight - p.y};
            return true;
        });
    } else {
        const CVector2F& start = m_outline[static_cast<std::size_t>(item.face - 2)];
        const CVector2F& end = m_outline[static_cast<std::size_t>(item.face - 1) % n];
        const float length = (start - end).GetLength();
        if (!(length > 0.0f)) {
            return std::nullopt;
        }
        const CVector2F normal = {start.y - end.y, end.x - start.x};
        // A way that leaves the wall's thickness runs along another wall,
        // as from beside a corner: that is no hole through this one.
        const float thickness = ThicknessBehind(m_outline, static_cast<std::size_t>(item.face - 2));
        const float reach = thickness * (1.0f + kParallelSine) + kLeastThickness;
        std::optional<int> twinFace;
        const bool placed = MovePlacingPoints(*twin, [&](CVector2F& p) {
            const CVector2F from = end + (start - end) * (p.x / length);
            CVector2F hit;
            int hitFace = -1;
            // A point that meets no face, or another face than the rest,
            // would cut somewhere undefined: no twin then.
            if (!FindOppositeFace(item.face, from, from + normal, &hit, &hitFace) ||
                (twinFace && *twinFace != hitFace)) {
                return false;
            }
            const CVector2F& hitStart = m_outline[static_cast<std::size_t>(hitFace - 2)];
            const CVector2F& hitEnd = m_outline[static_cast<std::size_t>(hitFace - 1) % n];
            if (!RunBackAlongside(hitEnd - hitStart, end - start) ||
                (hit - from).GetLength() > reach) {
                return false;
            }
            twinFace = hitFace;
            const CVector2F& origin = m_outline[static_cast<std::size_t>(hitFace - 1) % n];
            p = {(hit - origin).GetLength(), p.y};
            return true;
        });
        if (!placed) {
            return std::nullopt;
        }
        twin->face = *twinFace;
    }

    if (item.kind == WallFaceItem::kPolygon) {
        twin->firstCorner = twin->outline.front();
    }
    twin->anchor = *TwinAnchorPoint(item);
    return twin;
}

int CWallObject::CreateTwinItem(WallFaceItem& item, float faceHeight) {
    std::optional<WallFaceItem> twin = MakeTwinItem(item, faceHeight);
    if (!twin) {
        return -1;
    }
    if (item.kind == WallFaceItem::kPolygon) {
        item.firstCorner = item.outline.front();
    }
    item.anchor = *TwinAnchorPoint(*twin);
    item.twinFace = twin->face;
    m_faceItems.push_back(std::make_unique<WallFaceItem>(std::move(*twin)));
    return item.twinFace;
}

bool CWallObject::TwinMeetsItem(const WallFaceItem& hole) const {
    if (hole.cutOut != 1 || GetType() == kFloorObjectType || GetType() == kCeilingObjectType ||
        hole.face < 0 || hole.face >= static_cast<int>(m_outline.size()) + 2) {
        return false;
    }
    const std::optional<WallFaceItem> twin = MakeTwinItem(hole, GetFaceFrameSize(hole.face).y);
    if (!twin) {
        return false;
    }
    for (const std::unique_ptr<WallFaceItem>& item : m_faceItems) {
        // The twins of the hole's own face come and go with their holes,
        // which the editor keeps apart from it.
        if (item->face != twin->face || item->deleted != 0 || item->twinFace == hole.face) {
            continue;
        }
        if (twin->Intersects(*item)) {
            return true;
        }
    }
    return false;
}

bool CWallObject::HoleGoesThrough(const WallFaceItem& hole) const {
    if (hole.cutOut != 1 || GetType() == kFloorObjectType || GetType() == kCeilingObjectType) {
        return true;
    }
    return hole.face >= 0 && hole.face < static_cast<int>(m_outline.size()) + 2 &&
           MakeTwinItem(hole, GetFaceFrameSize(hole.face).y).has_value();
}

bool CWallObject::FindOppositeFace(int face, const CVector2F& from, const CVector2F& to,
                                   CVector2F* hit, int* hitFace) const {
    const std::size_t n = m_outline.size();
    if (n < 2 || face < 2 || face >= static_cast<int>(n) + 2) {
        return false;
    }
    const std::size_t own = static_cast<std::size_t>(face - 2);
    const CVector2F& edgeStart = m_outline[own];
    const CVector2F edge = m_outline[(own + 1) % n] - edgeStart;
    const float edgeLengthSquared = edge.Dot(edge);
    if (!(edgeLengthSquared > 0.0f)) {
        return false;
    }
    const CVector2F d = to - from;
    float best = std::numeric_limits<float>::infinity();
    bool found = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == own) {
            continue;
        }
        const CVector2F& p = m_outline[i];
        const CVector2F& q = m_outline[i + 1 < n ? i + 1 : 0];
        const CVector2F e = q - p;
        // A face running the same way looks out on the same side: an outline
        // laid over itself has such faces, which are never across the wall.
        if (e.Dot(edge) > 0.0f) {
            continue;
        }
        const float denominator = d.Cross(e);
        if (denominator == 0.0f || !OnDifferentSides(d.Cross(p - from), d.Cross(q - from))) {
            continue;
        }
        const CVector2F point = from + d * ((p - from).Cross(e) / denominator);
        const float s = (point - edgeStart).Dot(edge) / edgeLengthSquared;
        if (!(s > 0.0f && s < 1.0f) || (point - edgeStart).Cross(edge) > 0.0f) {
            continue;
        }
        const float distance = (point - (edgeStart + edge * s)).GetLength();
        if (distance > kLeastThickness && distance < best) {
            best = distance;
            *hit = point;
            *hitFace = static_cast<int>(i) + 2;
            found = true;
        }
    }
    return found;
}

WallFaceItem* CWallObject::FindHoleOfTwin(const WallFaceItem& twin) const {
    for (const std::unique_ptr<WallFaceItem>& hole : m_faceItems) {
        if (hole.get() == &twin || hole->cutOut != 1 || hole->twinCreated != 0 ||
            hole->kind != twin.kind || hole->twinFace != twin.face) {
            continue;
        }
        const CVector2F* anchor = TwinAnchorPoint(*hole);
        if (anchor != nullptr && *anchor == twin.anchor) {
            return hole.get();
        }
    }
    return nullptr;
}

WallFaceItem* CWallObject::FindTwinItem(const WallFaceItem& item) const {
    if (item.cutOut != 1) {
        return nullptr;
    }
    for (const std::unique_ptr<WallFaceItem>& other : m_faceItems) {
        if (other.get() == &item || other->kind != item.kind || other->face != item.twinFace ||
            other->twinFace != item.face) {
            continue;
        }
        const CVector2F* anchor = TwinAnchorPoint(*other);
        if (anchor != nullptr && *anchor == item.anchor) {
            return other.get();
        }
    }
    return nullptr;
}
