#include "plan2d/PlanInnerEdges.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "foundation/SegmentIntersection.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/OutlineCapture.h"
#include "plan2d/PlanSurfaceRaising.h"
#include "plan2d/ShelfBoardRules.h"

namespace {

constexpr const char* kNoInnerEdgeMessage = "無法產生內緣 地板,天花板";

// The largest turn between a side and its partner across the band.
constexpr double kParallelRadians = 0.01;
// A band has at least two sides along each face.
constexpr std::size_t kFewestBandPoints = 6;

CVector2D Widen(const CVector2F& p) {
    return CVector2D(p.x, p.y);
}

CDesignScene* SceneOf(CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

}  // namespace

int GetInnerEdgeSide(const std::vector<CVector2F>& outline, int& side) {
    const std::size_t n = outline.size();
    if (n < kFewestBandPoints) {
        return 0;
    }
    const std::size_t h = n / 2;
    const auto p = [&outline](std::size_t i) { return Widen(outline[i]); };
    // Each b side must run the way its a partner runs; the longer face on
    // balance is the outer one.
    int longerA = 0;
    for (std::size_t i = 1; i < h; ++i) {
        const CVector2D e1 = p(i + 1) - p(i);
        const CVector2D e2 = p(n - i) - p((n - i + 1) % n);
        if (std::fabs(std::atan2(e1.Cross(e2), e1.Dot(e2))) > kParallelRadians) {
            return 0;
        }
        longerA += e2.GetLength() > e1.GetLength() ? 1 : -1;
    }
    // The b run p[1] .. p[h], closed, may touch itself only where its
    // neighbouring sides meet.
    for (std::size_t i = 1; i + 2 <= h; ++i) {
        for (std::size_t j = i + 2; j <= h; ++j) {
            if (i == 1 && j + 1 >= h) {
                continue;
            }
            CVector2D meet;
            if (IntersectSegments(p(i), p(i + 1), p(j), p(j % h + 1), meet) != 0) {
                return 0;
            }
        }
    }
    side = longerA >= 0 ? 1 : 0;
    return 1;
}

std::optional<std::vector<CVector2D>> GetInnerEdgeOutline(const CWallObject& wall) {
    const std::vector<CVector2F>& outline = wall.GetOutline();
    int side = 0;
    if (GetInnerEdgeSide(outline, side) == 0) {
        return std::nullopt;
    }
    const std::size_t n = outline.size();
    const std::size_t h = n / 2;
    const gfx::Vector3 position = wall.GetPosition();
    const CVector2D origin(position.x, -position.z);
    std::vector<CVector2D> rim;
    rim.reserve(h);
    for (std::size_t i = 1; i <= h; ++i) {
        const std::size_t index = side != 0 ? i : (n - i + 1) % n;
        const CVector2D point = (origin + Widen(outline[index])).Scale(1.0, -1.0);
        // A run that comes round to its start closes in the corner its first
        // and last inner sides make, not at its end caps.
        if (i == h && h > 3) {
            CVector2D corner;
            if (IntersectSegments(rim[0], rim[1], rim[h - 2], point, corner) != 0) {
                rim[0] = corner;
                break;
            }
        }
        rim.push_back(point);
    }
    return rim;
}

bool CPlanInnerEdges::CanAddInnerEdge() const {
    const int mode = m_doc.GetEditMode();
    return mode == EditMode::kWallSelected || mode == EditMode::kWallMultiSelected;
}

bool CPlanInnerEdges::RaiseAlongInnerEdges(int kind) {
    CDesignScene* scene = SceneOf(m_doc);
    if (scene == nullptr) {
        return true;
    }
    const std::vector<CDesignObject*> walls = scene->Selected(kWallObjectType);
    std::size_t failed = 0;
    for (CDesignObject* object : walls) {
        const auto& wall = static_cast<const CWallObject&>(*object);
        std::optional<std::vector<CVector2D>> rim = GetInnerEdgeOutline(wall);
        if (!rim) {
            ++failed;
            continue;
        }
        if (CWallObject* made = m_capture.CreateSurfaceFromOutline(*rim, kind)) {
            TakePlanScaleOf(wall, *made);
        }
    }
    return failed != walls.size();
}

void CPlanInnerEdges::AddInnerEdge(int kind) {
    if (!RaiseAlongInnerEdges(kind)) {
        ShowMessage(kNoInnerEdgeMessage, PromptButtons::Ok, PromptIcon::Warning);
    }
}

void CPlanInnerEdges::AddInnerFloorAndCeiling() {
    // Walls without an inner side have none for ceilings either: one
    // message says so.
    if (RaiseAlongInnerEdges(kRaiseFloor)) {
        RaiseAlongInnerEdges(kRaiseCeiling);
    } else {
        ShowMessage(kNoInnerEdgeMessage, PromptButtons::Ok, PromptIcon::Warning);
    }
}

void CPlanInnerEdges::OnAddShelfBoard() {
    CShelfBoardRules board;
    if (!RunDialog(board) || board.GetResult() == 0) {
        return;
    }
    IPlanFrame* frame = m_doc.Get2DFrame();
    if (frame == nullptr) {
        return;
    }
    // The board is a wall between the heights the bar shows while it is
    // raised; the bar's own texts, and the stored limits, stay.
    const std::string top = frame->GetWallBarText(IPlanFrame::kWallTopEdit);
    const std::string bottom = frame->GetWallBarText(IPlanFrame::kWallBottomEdit);
    frame->SetWallBarText(IPlanFrame::kWallTopEdit, board.GetTopText());
    frame->SetWallBarText(IPlanFrame::kWallBottomEdit, board.GetBaseText());
    AddInnerEdge(kRaiseWall);
    frame->SetWallBarText(IPlanFrame::kWallTopEdit, top);
    frame->SetWallBarText(IPlanFrame::kWallBottomEdit, bottom);
}
