#pragma once

#include "objects/2DNoteShape.h"

// A text note: the text in its own font, centred on the segment between
// the anchors and turned to the segment's direction, never flipped.
class C2DTextShape : public C2DNoteShape {
public:
    C2DTextShape();

    std::unique_ptr<CDesignObject> Clone() const override;

    // Against the text cell of the last drawing.
    int HitTestRect(const CRect2D& planRect) const override;
    // The tolerance is not used: the point must be on the text cell.
    int HitTestPoint(POINT point, int tolerance) const override;
    // Turns the stored font to the baseline's direction, which the record
    // then stores.
    void Draw(draw::DrawContext& dc, int rop2) const override;

    HRESULT Write(CBinaryWriter& writer) const override;
    HRESULT Read(CBinaryReader& reader) override;

private:
    // The baseline's direction as seen on the screen, counter-clockwise, in
    // [0, 360).
    double ScreenAngle() const;
};
