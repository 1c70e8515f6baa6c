#pragma once

#include "objects/2DNoteShape.h"

// A dimension note: the measured segment between the anchors with a head at
// each end, and the value text centred above it, turned half round where it
// would read upside down.
class C2DDimensionShape : public C2DNoteShape {
public:
    // The end ticks reach this far to each side of the line, for hits.
    static constexpr double kTickReach = 15.0;

    C2DDimensionShape();

    std::unique_ptr<CDesignObject> Clone() const override;

    int HitVertex(POINT& point, int tolerance) const override;
    int HitMidPoint(POINT& point, int tolerance) const override;
    // The measured segment, its end ticks, then the text cell of the last
    // drawing.
    int HitTestRect(const CRect2D& planRect) const override;
    int HitTestPoint(POINT point, int tolerance) const override;
    void Draw(draw::DrawContext& dc, int rop2) const override;

    HRESULT Write(CBinaryWriter& writer) const override;
    HRESULT Read(CBinaryReader& reader) override;

private:
    // The text's direction as seen on the screen, in [0, 360), and whether
    // the text runs from B to A so as to read the right way up.
    struct TextDirection {
        double angle = 0.0;
        bool flipped = false;
    };
    TextDirection GetTextDirection() const;
};
