/*
 * A line segment fixture and a recording document for tests of chains, groups and shape sets.
 * CTestSegmentShape keeps two float end points in drawing coordinates (y down). It implements the
 * C2DShape overrides that containers call, and its geometry snapshots and saved positions hold
 * those ends as whole numbers from RoundToInt. Constructing CContainerTestDocument installs it
 * with SetDocumentServices, and its destructor puts back the services it replaced. Nested
 * documents therefore unwind correctly only when destroyed in reverse order of creation. In
 * between, the document collects DeselectInScene calls and camera marker rectangles for the test
 * to inspect.
 */
#pragma once

// Small plan shapes that chains, groups and shape sets hold in their tests,
// and a document that records what those containers ask of it.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/GeometryMath.h"
#include "foundation/Vector2D.h"
#include "objects/2DShape.h"
#include "objects/DocumentServices.h"
#include "objects/ShapeDrawSetup.h"
#include "platform/draw/DrawContext.h"

// A straight piece from a to b in drawing coordinates (y down), of any type
// code, with the joined-end bits of a chain member.
class CTestSegmentShape : public C2DShape {
public:
    // Stores whatever type code it is given in the base's m_type; nothing here checks the code
    // against known kinds.
    CTestSegmentShape(int type, CVector2D a, CVector2D b) : m_a(a), m_b(b) { m_type = type; }
    // Copies the C2DShape part through the base copy constructor, so Clone carries over whatever
    // base state that copies, along with both ends.
    CTestSegmentShape(const CTestSegmentShape& other)
        : C2DShape(other), m_a(other.m_a), m_b(other.m_b) {}

    const CVector2D& A() const { return m_a; }
    const CVector2D& B() const { return m_b; }

    // Values are laid out as a.x, a.y, b.x, b.y after RoundToInt, so fractional ends do not
    // survive a CopyGeometry then RestoreGeometry round trip.
    std::unique_ptr<ShapeGeometryRecord> CopyGeometry() const override {
        auto record = std::make_unique<ShapeGeometryRecord>();
        record->values = {RoundToInt(m_a.x), RoundToInt(m_a.y), RoundToInt(m_b.x),
                          RoundToInt(m_b.y)};
        return record;
    }
    // Reads values[0] to values[3], so the record must hold the four values in the order
    // CopyGeometry writes them.
    void RestoreGeometry(const ShapeGeometryRecord& record) override {
        m_a = CVector2D(record.values[0], record.values[1]);
        m_b = CVector2D(record.values[2], record.values[3]);
    }
    void MoveBy(float dx, float dy) override {
        m_a += CVector2D(dx, dy);
        m_b += CVector2D(dx, dy);
    }
    // Keeps the same four whole-number values that CopyGeometry produces; MoveFromSavedPosition
    // measures from these.
    void SavePosition() override {
        m_savedPosition = {RoundToInt(m_a.x), RoundToInt(m_a.y), RoundToInt(m_b.x),
                           RoundToInt(m_b.y)};
    }
    // Offsets from the saved ends, not the current ones, so repeated calls during a drag do not
    // pile up. For example, with a saved at (10, 10), calls with dx 5 and then dx 7 leave a at
    // (17, 10). SavePosition must run first.
    void MoveFromSavedPosition(float dx, float dy) override {
        m_a = CVector2D(m_savedPosition[0] + dx, m_savedPosition[1] + dy);
        m_b = CVector2D(m_savedPosition[2] + dx, m_savedPosition[3] + dy);
    }
    std::unique_ptr<CDesignObject> Clone() const override {
        return std::make_unique<CTestSegmentShape>(*this);
    }
    // The box is taken from the ends' minima and maxima in drawing coordinates and rounded; the
    // leading 0 is passed as the box's first field as it stands.
    CIntBoundingBox2D GetBoundingBox() const override {
        return {0, RoundToInt(std::min(m_a.x, m_b.x)), RoundToInt(std::min(m_a.y, m_b.y)),
                RoundToInt(std::max(m_a.x, m_b.x)), RoundToInt(std::max(m_a.y, m_b.y))};
    }
    // Hit when either end lies in the plan rectangle.
    int HitTestRect(const CRect2D& planRect) const override {
        // Normalizing lets a rectangle given in either corner order work. The ends are y down
        // while the rectangle is plan y up, so each end's y is negated before the comparison; an
        // end at (5, -3) is tested at plan y 3.
        const CRect2D r = planRect.GetNormalized();
        const auto inside = [&r](const CVector2D& p) {
            return p.x >= r.left && p.x <= r.right && -p.y >= r.top && -p.y <= r.bottom;
        };
        // Only the two ends count, so a rectangle crossing the middle of the segment without
        // covering an end reports 0.
        return inside(m_a) || inside(m_b) ? 1 : 0;
    }
    int HitTestPoint(POINT point, int tolerance) const override {
        return NearEnd(point, tolerance) != nullptr ? 1 : 0;
    }
    // On a hit the caller's point is moved onto the matched end; on a miss it is left as given.
    int HitVertex(POINT& point, int tolerance) const override {
        const CVector2D* end = NearEnd(point, tolerance);
        if (end == nullptr) {
            return 0;
        }
        point = end->ToPoint();
        return 1;
    }
    // Precision is ignored because a straight piece needs only its ends; both are flipped to plan
    // y-up coordinates.
    void AppendOutlinePoints(std::vector<CVector2D>& points, int /*precision*/) const override {
        points.push_back(m_a.Scale(1.0, -1.0));
        points.push_back(m_b.Scale(1.0, -1.0));
    }
    // The setup object maps the ends to device coordinates and lives until drawing ends, so it is
    // built before any line is drawn.
    void Draw(draw::DrawContext& dc, int rop2) const override {
        const CShapeDrawSetup setup(dc, *this, rop2);
        const POINT a = setup.ToDevice(m_a).ToPoint();
        const POINT b = setup.ToDevice(m_b).ToPoint();
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    }

private:
    // Checks a before b and returns the first end whose straight-line distance to the point is at
    // most the tolerance, so when both ends are within reach a wins.
    const CVector2D* NearEnd(POINT point, int tolerance) const {
        for (const CVector2D* end : {&m_a, &m_b}) {
            if ((*end - CVector2D(point)).GetLength() <= tolerance) {
                return end;
            }
        }
        return nullptr;
    }

    CVector2D m_a;
    CVector2D m_b;
};

// The document of a plan with a 3D view: it records the members that groups
// take out of the scene's selection, and the camera marker's extents.
class CContainerTestDocument : public IDocumentServices {
public:
    // The constructor registers this object and remembers what it replaced; copying is deleted so
    // only one object ever restores that pointer.
    CContainerTestDocument() : m_previous(SetDocumentServices(this)) {}
    ~CContainerTestDocument() override { SetDocumentServices(m_previous); }
    CContainerTestDocument(const CContainerTestDocument&) = delete;
    CContainerTestDocument& operator=(const CContainerTestDocument&) = delete;

    PlanDrawOrigin GetPlanDrawOrigin(const draw::DrawContext& /*dc*/) const override {
        return origin;
    }
    bool Get2DViewFullDrawFlag() const override { return true; }
    // Only the Camera setting gets a colour; every other setting reads as 0.
    draw::COLORREF GetPlanColor(PlanColorSetting setting) const override {
        return setting == PlanColorSetting::Camera ? cameraColor : 0;
    }
    std::string Get2DIconFolder() const override { return {}; }
    void AddMissingFile(std::string_view /*path*/) override {}
    // Every call is appended in order, with repeats kept, so tests can count how many members a
    // group removed.
    void DeselectInScene(int type, CDesignObject* object) override {
        deselected.emplace_back(type, object);
    }
    // Each call overwrites the stored pair, so markerRectCalls is the only record of how many
    // times it was called.
    void SetCameraMarkerRects(const RECT& circle, const RECT& line) override {
        markerRects = {circle, line};
        ++markerRectCalls;
    }

    // Public so tests can move the origin or change the camera colour before drawing.
    PlanDrawOrigin origin{0, 0, 100};
    draw::COLORREF cameraColor = draw::Rgb(0, 0, 255);
    std::vector<std::pair<int, CDesignObject*>> deselected;
    std::pair<RECT, RECT> markerRects;
    int markerRectCalls = 0;

private:
    IDocumentServices* m_previous;
};
