/*
 * Checks that each plan edit touching shapes the grow tool reads lines from records an
 * invalidation of a cache type the line segment cache depends on. Helpers add lines, chains,
 * nested groups, curves, circles and rectangles to the scene and select them. Each case then runs
 * one change through the transform, deletion or property path. The fixture's plan view records
 * which cache types were invalidated, and each case clears that record and the selection first, so
 * only its own change is judged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "objects/2DChainShape.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/LineSegmentCache.h"
#include "plan2d/PlanDeletion.h"
#include "plan2d/PlanShapeProperties.h"
#include "plan2d/ThicknessRules.h"

namespace pp = plan_properties;

namespace {

// Every change of a shape the grow tool takes its lines from must empty its
// cache, or the next click grows from lines that are no longer there.
class LineCacheInvalidationTest : public SceneTest {
protected:
    template <class Shape>
    Shape* Add(int type) {
        auto* shape = new Shape();
        scene->AddObjectIfAbsent(type, shape);
        return shape;
    }
    C2DLineShape* AddLine() {
        auto* line = Add<C2DLineShape>(kLineShapeType);
        line->SetPoints(POINT{0, 0}, POINT{100, 0});
        return line;
    }
    C2DChainShape* AddChainOfTwoLines() {
        // Both lines are registered with the scene on their own, as well as being added to the
        // chain.
        auto* chain = Add<C2DChainShape>(kChainShapeType);
        chain->AddLast(AddLine());
        chain->AddLast(AddLine());
        return chain;
    }
    // A group holding a group that holds a line.
    C2DGroupShape* AddNestedGroupOfALine() {
        // Only the outer group is registered with the scene. The inner group is reached only
        // through the outer one, so a change must look inside nested groups to find the line.
        auto* inner = new C2DGroupShape();
        inner->Add(AddLine());
        auto* outer = Add<C2DGroupShape>(kGroupShapeType);
        outer->Add(inner);
        return outer;
    }
    void Select(int type, CDesignObject* object) {
        scene->SelectObject(type, object);
        // Selecting alone leaves the edit mode stale; recomputing it makes the following edit act
        // on the new selection.
        scene->UpdateSelectionEditMode();
    }

    bool CacheEmptied() const {
        const std::vector<int>& types = planView.invalidatedCaches;
        // True if any recorded type is one the grow cache depends on; an empty record gives false.
        return std::any_of(types.begin(), types.end(), CLineSegmentCache::DependsOnType);
    }
};

TEST_F(LineCacheInvalidationTest, EveryChangeOfAPlanLineEmptiesTheGrowCache) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"moving a selected chain",
         [&] {
             Select(kChainShapeType, AddChainOfTwoLines());
             // The only non-zero value in this transform is the first one, 10.
             scene->TransformSelection({10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
         }},
        {"moving a group whose lines sit in an inner group",
         [&] {
             Select(kGroupShapeType, AddNestedGroupOfALine());
             scene->TransformSelection({0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f});
         }},
        {"the plan deleting a selected chain",
         [&] {
             Select(kChainShapeType, AddChainOfTwoLines());
             DeletePlanSelection(*doc, *scene);
         }},
        {"the plan deleting a group whose lines sit in an inner group",
         [&] {
             Select(kGroupShapeType, AddNestedGroupOfALine());
             DeletePlanSelection(*doc, *scene);
         }},
        {"the 3D view deleting a curve",
         [&] {
             Select(kCurveShapeType, Add<C2DCurveShape>(kCurveShapeType));
             scene->DeleteSelectionByType(true);
         }},
        {"the 3D view deleting a group of lines",
         [&] {
             Select(kGroupShapeType, AddNestedGroupOfALine());
             scene->DeleteSelectionByType(true);
         }},
        {"closing a curve",
         [&] {
             Select(kCurveShapeType, Add<C2DCurveShape>(kCurveShapeType));
             pp::SetClosing(*doc, C2DCurveShape::kClosedStraight);
         }},
        {"turning an arc into a sector",
         [&] {
             auto* arc = Add<C2DCircleShape>(kCircleShapeType);
             arc->SetKind(C2DCircleShape::kArc);
             Select(kCircleShapeType, arc);
             pp::SetCircleKind(*doc, C2DCircleShape::kPie);
         }},
        {"giving a rectangle a thickness",
         [&] {
             Select(kRectShapeType, Add<C2DRectShape>(kRectShapeType));
             // The thickness dialog is answered with 20, with false as the second argument to
             // Accept, and no dialog is shown.
             CScopedDialogRunner<CThicknessRules> answer(
                 [](CThicknessRules& rules) { return rules.Accept("20", false); });
             pp::AddThickness(*doc, C2DShape::kInwardOutline);
         }},
        {"taking a rectangle's thickness away",
         [&] {
             auto* rect = Add<C2DRectShape>(kRectShapeType);
             // The rectangle starts out with a thickness, so that removing it is a real change.
             rect->SetThicknessMode(C2DShape::kOutwardOutline);
             rect->SetThickness(20.0);
             Select(kRectShapeType, rect);
             pp::RemoveThickness(*doc);
         }},
        {"showing a chain on every floor",
         [&] {
             Select(kChainShapeType, AddChainOfTwoLines());
             pp::FlipShowOnAllFloors(*doc);
         }},
    };
    // Every prompt raised during the cases is answered Yes, so no change stops halfway.
    CScopedPromptHandlers yes([](const MessageRequest&) { return PromptAnswer::Yes; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shapes from earlier cases stay in the scene; clearing the selection and mode keeps them
        // out of this case's change.
        scene->ClearPlanSelectionAndMode();
        planView.invalidatedCaches.clear();
        c.change();
        EXPECT_TRUE(CacheEmptied());
    }
}

}  // namespace
