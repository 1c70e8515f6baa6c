/*
 * Builds the one-line text the editor lists for an item. The prefix depends only on whether cutOut
 * is non-zero, and the shape part comes from the item's kind, its corners or its outline, with
 * each number printed to one decimal.
 */
#include "plan2d/faceedit/WallFaceItemText.h"

#include "foundation/TextFormat.h"

namespace {

std::string FormatShape(const WallFaceItem& item) {
    const CVector2F& a = item.firstCorner;
    const CVector2F& b = item.secondCorner;
    switch (item.kind) {
        case WallFaceItem::kRectangle:
            return FormatString("矩形(%.1f,%.1f)-(%.1f,%.1f)", a.x, a.y, b.x, b.y);
        case WallFaceItem::kCircle:
            return FormatString("圓形(%.1f,%.1f)-(%.1f,%.1f)", a.x, a.y, b.x, b.y);
        case WallFaceItem::kPolygon: {
            // A polygon shows only its first outline vertex. An empty outline falls back to a
            // default-constructed vector.
            const CVector2F start = item.outline.empty() ? CVector2F{} : item.outline.front();
            return FormatString("線段(%.1f,%.1f)", start.x, start.y);
        }
        case WallFaceItem::kHorizontalSplitLine:
            return FormatString("水平(y:%.1f)", a.y);
        case WallFaceItem::kVerticalSplitLine:
            return FormatString("垂直(x:%.1f)", a.x);
        // Any other kind gives an empty shape, so the line holds the prefix alone.
        default:
            return {};
    }
}

}  // namespace

std::string FormatWallFaceItemLine(const WallFaceItem& item) {
    return (item.cutOut != 0 ? "洞 - " : "分割 - ") + FormatShape(item);
}
