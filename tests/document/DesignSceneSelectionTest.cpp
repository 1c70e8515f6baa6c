/*
 * Tests for how a design scene tracks selected objects and turns the selection into an edit mode.
 * They also cover what clearing, pruning and deselecting leave behind, box extents per object
 * code, membership of the storey the eye stands on, and outline export. The fixture's Add builds
 * an object with new and registers it under a list code with AddObjectIfAbsent. After that the
 * scene's lists reach it; one test deletes an object itself only after erasing it from its list.
 * BuildTwoStoreys must run before any floor check, because it hands the scene the EyeHeightTarget
 * whose eye field those checks read; such tests set the target back to null at their end.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "DocumentFixture.h"
#include "document/EditMode.h"
#include "document/SelectionEditMode.h"
#include "foundation/Segment2F.h"
#include "objects/2DCircleShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DModelIconShape.h"
#include "objects/2DShape.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"

namespace {

// Mask bit for one object code, matching the bits of SelectionSummary::typeMask; for example, code
// 3 gives 8. Codes of 32 or more would shift past the 32-bit width.
constexpr uint32_t Bit(int type) {
    return uint32_t{1} << type;
}

// A plan object of any code with a fixed plan box.
class BoxedShape : public CDesignObject {
public:
    // The code is stored in m_type, so one class can stand for objects of any kind.
    BoxedShape(int type, CIntBoundingBox2D box) : m_box(box) { m_type = type; }
    // The box is returned as given, whatever the object holds, so extent tests control the exact
    // numbers.
    CIntBoundingBox2D GetBoundingBox() const override { return m_box; }

private:
    CIntBoundingBox2D m_box;
};

// A plan shape at a level height whose outline runs from (x, 0) to
// (x, precision), so the curve precision it was asked with shows.
class LevelLine : public C2DShape {
public:
    // Only height and the on-all-floors flag feed the storey check; x only places the outline.
    LevelLine(double x, double height, int onAllFloors) : m_x(x) {
        m_type = kLineShapeType;
        m_levelHeight = height;
        m_onAllFloors = onAllFloors;
    }
    // The second point's y equals the precision asked for, so a caller's curve precision can be
    // read from the exported ends.
    void AppendOutlinePoints(std::vector<CVector2D>& points, int precision) const override {
        points.emplace_back(m_x, 0.0);
        points.emplace_back(m_x, precision);
    }

private:
    double m_x;
};

// The view's eye at a chosen height and no device.
class EyeHeightTarget : public ISceneRenderTarget {
public:
    // No device is given, so only code that asks for the eye height can use this target.
    [[nodiscard]] gfx::Device* GetDevice() const override { return nullptr; }
    void SetDefaultRenderStates() override {}
    void DrawGrid() override {}
    [[nodiscard]] bool IsOrthographic() const override { return false; }
    [[nodiscard]] float GetEyeHeight() const override { return eye; }

    // Written directly by tests between checks to move the eye from storey to storey.
    float eye = 0.0f;
};

class DesignSceneSelectionTest : public SceneTest {
protected:
    // The type argument picks the scene list; args go to the object's constructor, which for
    // CTest3DObject is again a code.
    template <class Object, class... Args>
    Object* Add(int type, Args&&... args) {
        auto* object = new Object(std::forward<Args>(args)...);
        scene->AddObjectIfAbsent(type, object);
        return object;
    }
    // The icon is owned by the model through unique_ptr, yet its raw pointer is also put in the
    // icon list, so both lists reach it.
    CTest3DObject* AddModelWithSymbol() {
        auto* model = Add<CTest3DObject>(kModelObjectType, kModelObjectType);
        model->SetPlanIcon(std::make_unique<C2DModelIconShape>());
        scene->AddObjectIfAbsent(kModelIconShapeType, model->GetPlanIcon());
        return model;
    }
    // An empty-coordinate box, for tests that care only about the object's code.
    CDesignObject* AddShape(int type) { return Add<BoxedShape>(type, type, CIntBoundingBox2D{}); }
    // Storeys from 0 and from 300: floors at both, a ceiling at 280.
    void BuildTwoStoreys() {
        for (const float height : {0.0f, 300.0f}) {
            Add<CTest3DObject>(kFloorObjectType, kFloorObjectType)->SetPosition(0, height, 0);
        }
        Add<CTest3DObject>(kCeilingObjectType, kCeilingObjectType)->SetPosition(0, 280, 0);
        scene->RebuildFloorLevels();
        // ASSERT inside a void helper ends only this helper; the calling test goes on, so a wrong
        // storey index shows up as later failures too.
        ASSERT_EQ(scene->GetStoreyIndex(), 1);
        // From here the scene reads eye height from the fixture's eye member.
        scene->SetRenderTarget(&eye);
    }

    EyeHeightTarget eye;
};

}  // namespace

// One count separates the single mode from the multi mode; the line, circle and chain counters
// refine shape modes. A mask with kinds from different families falls to a mixed mode.
TEST(SelectionEditModeTest, ModeFollowsTheCountedKinds) {
    const struct {
        SelectionSummary summary;
        int mode;
    } cases[] = {
        {{}, EditMode::kNone},
        {{.count = 1, .typeMask = Bit(kModelIconShapeType)}, EditMode::kFurnitureSelected},
        {{.count = 2, .typeMask = Bit(kModelIconShapeType)}, EditMode::kFurnitureMultiSelected},
        {{.count = 1, .typeMask = Bit(kLightIconShapeType)}, EditMode::kLightSelected},
        {{.count = 2, .typeMask = Bit(kPhotoIconShapeType)}, EditMode::kPhotoMultiSelected},
        {{.count = 3, .typeMask = Bit(kWallObjectType)}, EditMode::kWallMultiSelected},
        {{.count = 1, .typeMask = Bit(kCeilingObjectType)}, EditMode::kCeilingSelected},
        {{.count = 2, .typeMask = Bit(kWallObjectType) | Bit(kFloorObjectType)},
         EditMode::kSurfacesMixedSelected},
        {{.count = 3,
          .typeMask = Bit(kWallObjectType) | Bit(kFloorObjectType) | Bit(kLineShapeType)},
         EditMode::kMixedSelected},
        {{.count = 1, .typeMask = Bit(kLineShapeType), .lines = 1}, EditMode::kLineSelected},
        {{.count = 1, .typeMask = Bit(kLineShapeType), .linesWithHeads = 1, .lines = 1},
         EditMode::kArrowLineSelected},
        {{.count = 2, .typeMask = Bit(kLineShapeType), .lines = 2},
         EditMode::kLinesWithoutHeadsSelected},
        {{.count = 2, .typeMask = Bit(kLineShapeType), .linesWithHeads = 2, .lines = 2},
         EditMode::kArrowLinesSelected},
        {{.count = 2, .typeMask = Bit(kLineShapeType), .linesWithHeads = 1, .lines = 2},
         EditMode::kLinesMixedHeadsSelected},
        {{.count = 1, .typeMask = Bit(kCircleShapeType), .fullCircles = 1, .circles = 1},
         EditMode::kFullCircleSelected},
        {{.count = 1, .typeMask = Bit(kCircleShapeType), .circles = 1}, EditMode::kArcSelected},
        {{.count = 2, .typeMask = Bit(kCircleShapeType), .fullCircles = 1, .circles = 2},
         EditMode::kShapesMixedSelected},
        {{.count = 2, .typeMask = Bit(kRectShapeType) | Bit(kCurveShapeType)},
         EditMode::kShapesMixedSelected},
        {{.count = 2, .typeMask = Bit(kChainShapeType) | Bit(kTextShapeType), .chains = 1},
         EditMode::kChainSelected},
        {{.count = 3, .typeMask = Bit(kChainShapeType) | Bit(kWallObjectType), .chains = 2},
         EditMode::kChainsSelected},
        {{.count = 2, .typeMask = Bit(kDimensionShapeType) | Bit(kTextShapeType)},
         EditMode::kNotesMixedSelected},
        {{.count = 1, .typeMask = Bit(kBaseDrawingType)}, EditMode::kBaseDrawingSelected},
        {{.count = 2, .typeMask = Bit(kGroupShapeType)}, EditMode::kGroupsSelected},
        {{.count = 2, .typeMask = Bit(kWallObjectType) | Bit(kImageShapeType)},
         EditMode::kMixedSelected},
    };
    for (const auto& c : cases) {
        // The mask is printed in hex on failure, so the failing row can be found.
        EXPECT_EQ(SelectionEditMode(c.summary), c.mode) << std::hex << c.summary.typeMask;
    }
}

// Selection order is second then first, but the lists below come out first, second: list order
// follows the scene's object order, not the order of selecting.
TEST_F(DesignSceneSelectionTest, SymbolsFollowTheirModelsAndCountForThem) {
    CTest3DObject* first = AddModelWithSymbol();
    CTest3DObject* second = AddModelWithSymbol();
    auto* wall = Add<CTest3DObject>(kWallObjectType, kWallObjectType);
    second->SetSelected(1);
    first->SetSelected(1);
    scene->RebuildSelectionLists();
    // Models in list order; symbols in their models' order, selected too.
    EXPECT_EQ(scene->Selected(kModelObjectType), (std::vector<CDesignObject*>{first, second}));
    EXPECT_EQ(scene->Selected(kModelIconShapeType),
              (std::vector<CDesignObject*>{first->GetPlanIcon(), second->GetPlanIcon()}));
    EXPECT_EQ(second->GetPlanIcon()->IsSelected(), 1);
    // The computed mode is also stored in the document, as the next line checks.
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kFurnitureMultiSelected);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kFurnitureMultiSelected);

    // A model let go takes its symbol along; the models count once.
    first->SetSelected(0);
    wall->SetSelected(1);
    scene->RebuildSelectionLists();
    EXPECT_EQ(first->GetPlanIcon()->IsSelected(), 0);
    const SelectionSummary summary = scene->RecountSelection();
    // Two counted: the still-selected second model and the wall. The mask shows the model by its
    // icon bit, not its model bit, so a model with its symbol is counted once.
    EXPECT_EQ(summary.count, 2);
    EXPECT_EQ(summary.typeMask, Bit(kWallObjectType) | Bit(kModelIconShapeType));
    // The icon is not counted as a 3D object; only the model and the wall are.
    EXPECT_EQ(scene->CountSelected3DObjects(), 2);
    EXPECT_TRUE(scene->HasMixedSelection());
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kMixedSelected);
}

// Clearing the scene deletes its objects, so no selection may still name
// them: a later drag or delete would reach freed memory.
TEST_F(DesignSceneSelectionTest, ClearingTheSceneLeavesNoSelectionBehind) {
    CTest3DObject* model = AddModelWithSymbol();
    auto* wall = Add<CTest3DObject>(kWallObjectType, kWallObjectType);
    model->SetSelected(1);
    wall->SetSelected(1);
    scene->RebuildSelectionLists();
    ASSERT_EQ(scene->CountSelected3DObjects(), 2);
    scene->ClearScene();
    // Models, walls and icons are checked, since model selection also fills the icon list.
    for (const int type : {kModelObjectType, kWallObjectType, kModelIconShapeType}) {
        EXPECT_TRUE(scene->Selected(type).empty()) << type;
    }
    EXPECT_EQ(scene->CountSelected3DObjects(), 0);
}

TEST_F(DesignSceneSelectionTest, LineFamilyIsOneKindOfAMix) {
    scene->SelectObject(kLineShapeType, AddShape(kLineShapeType));
    scene->SelectObject(kChainShapeType, AddShape(kChainShapeType));
    // A line and a chain do not make a mix; adding text does, yet the mode stays the chain mode,
    // matching the summary table's chain-with-text row.
    EXPECT_FALSE(scene->HasMixedSelection());
    scene->SelectObject(kTextShapeType, AddShape(kTextShapeType));
    EXPECT_TRUE(scene->HasMixedSelection());
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kChainSelected);
    // Clearing the plan selection brings the mode back to nothing.
    scene->ClearPlanSelectionAndMode();
    EXPECT_FALSE(doc->HasAnySelection());
    EXPECT_EQ(doc->GetEditMode(), EditMode::kNone);
}

// The scene counts the heads of its selected lines and the full circles
// among its selected circles itself; the mode tells one from several, all,
// none and a mix.
TEST_F(DesignSceneSelectionTest, LineHeadsAndFullCirclesChooseTheShapeMode) {
    const struct {
        std::vector<int32_t> lineHeadModes;
        std::vector<int32_t> circleKinds;
        int mode;
    } cases[] = {
        {{C2DLineShape::kNoHeads}, {}, EditMode::kLineSelected},
        {{C2DLineShape::kHeadAtStart}, {}, EditMode::kArrowLineSelected},
        {{C2DLineShape::kNoHeads, C2DLineShape::kNoHeads},
         {},
         EditMode::kLinesWithoutHeadsSelected},
        {{C2DLineShape::kHeadAtEnd, 3}, {}, EditMode::kArrowLinesSelected},
        {{C2DLineShape::kHeadAtEnd, C2DLineShape::kNoHeads},
         {},
         EditMode::kLinesMixedHeadsSelected},
        {{}, {C2DCircleShape::kCircle}, EditMode::kFullCircleSelected},
        {{}, {C2DCircleShape::kArc}, EditMode::kArcSelected},
        {{}, {C2DCircleShape::kArc, C2DCircleShape::kPie}, EditMode::kArcsSelected},
        {{}, {C2DCircleShape::kCircle, C2DCircleShape::kCircle}, EditMode::kFullCirclesSelected},
        {{}, {C2DCircleShape::kArc, C2DCircleShape::kCircle}, EditMode::kShapesMixedSelected},
        {{C2DLineShape::kHeadAtEnd}, {C2DCircleShape::kCircle}, EditMode::kShapesMixedSelected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineHeadModes.size() << " lines, "
                                        << c.circleKinds.size() << " circles, mode " << c.mode);
        // Objects from earlier cases stay in the scene; only their selection is cleared, so each
        // case counts just what it selects.
        scene->ClearPlanSelection();
        for (const int32_t headMode : c.lineHeadModes) {
            // A line starts in the line list and is then selected with its head mode set. As the
            // rows show, every line headed gives the arrow modes, none headed gives the headless
            // modes, and a split gives mixed heads.
            auto* line = Add<C2DLineShape>(kLineShapeType);
            line->SetHeadMode(headMode);
            scene->SelectObject(kLineShapeType, line);
        }
        for (const int32_t kind : c.circleKinds) {
            // An arc and a pie both count as not full, so together they give kArcsSelected; a full
            // circle with an arc gives a shape mix.
            auto* circle = Add<C2DCircleShape>(kCircleShapeType);
            circle->SetKind(kind);
            scene->SelectObject(kCircleShapeType, circle);
        }
        EXPECT_EQ(scene->UpdateSelectionEditMode(), c.mode);
    }
}

// Clearing the plan selection lets go of the base drawing too, even when
// its members are of kinds the clearing does not walk.
TEST_F(DesignSceneSelectionTest, ClearingThePlanSelectionLetsGoOfTheBaseDrawing) {
    CDesignObject* chain = AddShape(kChainShapeType);
    // The chain joins the base drawing only, never a selection list, so releasing it rests on
    // clearing the drawing itself.
    scene->BaseDrawing().Add(chain);
    scene->BaseDrawing().SetSelected(1);
    ASSERT_EQ(scene->UpdateSelectionEditMode(), EditMode::kBaseDrawingSelected);
    scene->ClearPlanSelection();
    EXPECT_EQ(scene->BaseDrawing().IsSelected(), 0);
    EXPECT_EQ(chain->IsSelected(), 0);
    EXPECT_EQ(scene->UpdateSelectionEditMode(), EditMode::kNone);
}

TEST_F(DesignSceneSelectionTest, PruningKeepsOnlyGroupMembersStillInTheScene) {
    CDesignObject* loose = AddShape(kRectShapeType);
    CDesignObject* group = AddShape(kGroupShapeType);
    CDesignObject* member = AddShape(kRectShapeType);
    // Two rect members under one group; one is later removed from the scene list while still
    // selected.
    member->SetParent(group);
    CDesignObject* gone = AddShape(kRectShapeType);
    gone->SetParent(group);
    for (CDesignObject* shape : {loose, member, gone}) {
        scene->SelectObject(kRectShapeType, shape);
    }
    auto& rects = scene->Objects(kRectShapeType);
    // The erased object is no longer in the list the scene owns, so the test deletes it itself at
    // the end.
    rects.erase(std::find(rects.begin(), rects.end(), gone));
    scene->PruneSelectionLists();
    // Only the grouped object still in the scene stays selected; the loose one loses both its list
    // entry and its flag.
    EXPECT_EQ(scene->Selected(kRectShapeType), std::vector<CDesignObject*>{member});
    EXPECT_EQ(loose->IsSelected(), 0);
    delete gone;
}

TEST_F(DesignSceneSelectionTest, ExtentIsTheUnionOfNonEmptyBoxes) {
    // With no boxes counted, the result is {1, 0, 0, 0, 0}. A box whose first field is 1 is left
    // out even when large, as the next check shows.
    EXPECT_EQ(scene->GetTypeExtent(kImageShapeType), (CIntBoundingBox2D{1, 0, 0, 0, 0}));
    Add<BoxedShape>(kImageShapeType, kImageShapeType, CIntBoundingBox2D{1, -500, -500, 500, 500});
    EXPECT_EQ(scene->GetTypeExtent(kImageShapeType), (CIntBoundingBox2D{1, 0, 0, 0, 0}));
    CDesignObject* a =
        Add<BoxedShape>(kImageShapeType, kImageShapeType, CIntBoundingBox2D{0, 30, 40, 10, 20});
    Add<BoxedShape>(kImageShapeType, kImageShapeType, CIntBoundingBox2D{0, -5, 25, 15, 60});
    // Corners are ordered per box before the union. {30,40,10,20} spans x 10..30 and y 20..40, and
    // {-5,25,15,60} spans x -5..15 and y 25..60, so the union is x -5..30 and y 20..60.
    EXPECT_EQ(scene->GetTypeExtent(kImageShapeType), (CIntBoundingBox2D{0, -5, 20, 30, 60}));
    scene->SelectObject(kImageShapeType, a);
    // Only the selected box counts, in its ordered form x 10..30, y 20..40.
    EXPECT_EQ(scene->GetSelectedTypeExtent(kImageShapeType),
              (CIntBoundingBox2D{0, 10, 20, 30, 40}));
}

TEST_F(DesignSceneSelectionTest, DeselectingATypeClearsFlagsSymbolsAndPickedObject) {
    CTest3DObject* model = AddModelWithSymbol();
    model->SetSelected(1);
    scene->RebuildSelectionLists();
    scene->SetPickedObject(kModelObjectType, model);
    ASSERT_EQ(doc->GetPickedObject(CHousDoc::PickedKind::Model), model);
    // Flags, the symbol's flag and the document's picked model are all cleared, but the list entry
    // stays: its size is still 1.
    scene->DeselectType(kModelObjectType, false);
    EXPECT_EQ(model->IsSelected(), 0);
    EXPECT_EQ(model->GetPlanIcon()->IsSelected(), 0);
    EXPECT_EQ(doc->GetPickedObject(CHousDoc::PickedKind::Model), nullptr);
    EXPECT_EQ(scene->Selected(kModelObjectType).size(), 1u);
    // The saved types include models, so after this no 3D object is selected.
    scene->DeselectSavedTypes(true);
    EXPECT_FALSE(scene->HasSelected3DObject());
}

TEST_F(DesignSceneSelectionTest, ObjectIsOnTheStoreyOfTheEyeOrOnAllFloors) {
    BuildTwoStoreys();
    // A model from 290 to 330 stands on the upper storey by its middle.
    auto* model = Add<CTest3DObject>(kModelObjectType, kModelObjectType);
    // The box spans y 0..40, so placed at 290 it runs 290..330. Its middle, 310, lies above the
    // base at 300, so it is on the upper storey only when the eye is above 300.
    model->MakeBox({-5, 0, -5}, {5, 40, 5}, 1);
    model->SetPosition(0, 290, 0);
    const struct {
        const char* name;
        float eye;
        double height;
        int onAllFloors;
        bool onCurrent;
    } cases[] = {
        {"same storey", 100, 50, 0, true},
        {"upper storey seen from below", 100, 350, 0, false},
        {"on all floors, any height", 100, 350, 1, true},
        {"lower storey seen from above", 400, 50, 0, false},
        {"on all floors, far below", 400, -900, 1, true},
        {"at the upper base", 100, 300, 0, false},
        {"upper storey seen from it", 400, 350, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eye.eye = c.eye;
        // The line is a stack object that never enters the scene; the check uses only its height
        // and flag.
        const LevelLine line(0, c.height, c.onAllFloors);
        EXPECT_EQ(scene->IsOnCurrentFloor(line), c.onCurrent);
        EXPECT_EQ(scene->IsOnCurrentFloor(*model), c.eye > 300);
    }
    scene->SetRenderTarget(nullptr);
}

// The DXF line export takes the outlines of the storey it shows, curves at
// the document's LEVEL, after whatever the list held.
TEST_F(DesignSceneSelectionTest, TypeOutlinesAreThoseOfTheCurrentFloorAtTheLevelSetting) {
    BuildTwoStoreys();
    Add<LevelLine>(kLineShapeType, 10, 50, 0);
    Add<LevelLine>(kLineShapeType, 20, 350, 0);
    // This line is on all floors, so it appears at both eye heights. The circle-coded line never
    // enters line output, being kept in another list.
    Add<LevelLine>(kLineShapeType, 30, 350, 1);
    Add<LevelLine>(kCircleShapeType, 40, 50, 0);
    // The level setting is the precision passed to each outline, so each second point comes out at
    // y of minus 12, the y sign flipped.
    doc->Settings().level = 12;
    eye.eye = 100;
    using Ends = std::array<float, 4>;
    const auto ends = [](const std::vector<CSegment2F>& segments) {
        std::vector<Ends> result;
        for (const CSegment2F& s : segments) {
            result.push_back({s.start.x, s.start.y, s.end.x, s.end.y});
        }
        return result;
    };
    std::vector<CSegment2F> segments = {CSegment2F(CVector2F(1, 2), CVector2F(3, 4))};
    scene->CollectTypeOutlines(segments, kLineShapeType);
    // The segment already in the list stays first, so collecting appends. At eye 100 the lower
    // line at x 10 and the all-floors line at x 30 follow, and the upper line at x 20 is left out.
    EXPECT_EQ(ends(segments),
              (std::vector<Ends>{{1, 2, 3, 4}, {10, 0, 10, -12}, {30, 0, 30, -12}}));

    eye.eye = 400;
    segments.clear();
    scene->CollectTypeOutlines(segments, kLineShapeType);
    // With the eye at 400 the upper-storey line at x 20 replaces the one at x 10; the all-floors
    // line stays.
    EXPECT_EQ(ends(segments), (std::vector<Ends>{{20, 0, 20, -12}, {30, 0, 30, -12}}));
    scene->SetRenderTarget(nullptr);
}
