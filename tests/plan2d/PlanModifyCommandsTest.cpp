/*
 * Checks the plan's modify commands: which edit modes and selections enable the shape, note and
 * picture commands, and what each command's dialog does to the scene and document. The
 * PlanModifyTest fixture puts objects straight into the scene's per-type lists and can select
 * them. Each dialog is answered by a CScopedDialogRunner callback, whose return value is the
 * dialog's OK or Cancel. The tests then read back the objects, the document's modified flag and
 * edit mode, and the plan view's redraw count and invalidated caches. Hatch sample drawing and
 * hatch picker hit-testing are checked on their own, without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DDxfIconShape.h"
#include "objects/2DImageShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DTextShape.h"
#include "objects/CeilingObject.h"
#include "objects/FloorObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/HatchPicker.h"
#include "plan2d/PictureSizeRules.h"
#include "plan2d/PlanModifyCommands.h"
#include "plan2d/PlanNoteDialogRequests.h"
#include "plan2d/ShapeEditRules.h"
#include "plan2d/SurfaceFillRules.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

// kRed is neither black nor white, so any value that changes to it shows up against the black and
// white defaults.
constexpr draw::COLORREF kBlack = draw::Rgb(0, 0, 0);
constexpr draw::COLORREF kWhite = draw::Rgb(255, 255, 255);
constexpr draw::COLORREF kRed = draw::Rgb(200, 0, 0);

class PlanModifyTest : public SceneTest {
protected:
    template <class Object>
    Object* Add(int type, bool selected = true) {
        auto* object = new Object();
        scene->Objects(type).push_back(object);
        if (selected) {
            scene->SelectObject(type, object);
        }
        return object;
    }

    // Both lookups compare pointers, so they find this exact object and not an equal copy.
    bool InScene(int type, const CDesignObject* object) {
        const std::vector<CDesignObject*>& list = scene->Objects(type);
        return std::find(list.begin(), list.end(), object) != list.end();
    }
    bool IsSelected(int type, const CDesignObject* object) {
        const std::vector<CDesignObject*>& list = scene->Selected(type);
        return std::find(list.begin(), list.end(), object) != list.end();
    }
};

// Which selection states offer which modify command.
TEST_F(PlanModifyTest, EachModifyCommandIsOfferedInItsSelectionStates) {
    // Edit modes paired with whether the modify-shape command is on; for example 250 and 256 turn
    // it on while the neighbouring 257 does not.
    const struct {
        int mode;
        bool shape;
    } shapeCases[] = {{210, true},  {216, true},  {220, true},  {226, true}, {250, true},
                      {256, true},  {700, true},  {710, true},  {730, true}, {740, true},
                      {720, false}, {750, false}, {770, false}, {0, false},  {257, false}};
    for (const auto& c : shapeCases) {
        doc->SetEditMode(c.mode);
        EXPECT_EQ(GetModifyShapeState(*doc).enabled, c.shape) << c.mode;
    }

    // In mode 770 the note command looks at the selected dimensions and in 780 at the selected
    // text notes: one of that kind enables it and two do not, whatever the other kind holds.
    auto* dimension = Add<C2DDimensionShape>(kDimensionShapeType);
    Add<C2DTextShape>(kTextShapeType);
    Add<C2DTextShape>(kTextShapeType);
    doc->SetEditMode(770);
    EXPECT_TRUE(GetModifyNoteState(*doc).enabled);
    doc->SetEditMode(780);
    EXPECT_FALSE(GetModifyNoteState(*doc).enabled) << "two text notes";
    Add<C2DDimensionShape>(kDimensionShapeType);
    doc->SetEditMode(770);
    EXPECT_FALSE(GetModifyNoteState(*doc).enabled) << "two dimensions";
    scene->DeselectObject(kDimensionShapeType, dimension);
    EXPECT_TRUE(GetModifyNoteState(*doc).enabled);

    // The picture command is off with no picture or symbol selected and turns on once a DXF symbol
    // is selected.
    EXPECT_FALSE(GetModifyPictureState(*doc).enabled);
    Add<C2DDxfIconShape>(kDxfIconShapeType);
    EXPECT_TRUE(GetModifyPictureState(*doc).enabled);
}

// OK in the line dialog edits the line, drops the plan's line network and
// returns to edit mode 0; Cancel leaves everything as it was.
TEST_F(PlanModifyTest, TheShapeDialogsOkDropsTheLineNetworkAndEndsTheSelection) {
    auto* line = Add<C2DLineShape>(kLineShapeType);
    line->SetPoints({0, 0}, {100, 0});
    // ok starts false, so the first run is Cancel and the second is OK.
    bool ok = false;
    CScopedDialogRunner<CLineEditRules> runner([&](CLineEditRules& rules) {
        // Accept takes the four coordinates as text; the new end (100, 50) only reaches the line
        // when the dialog returns OK.
        EXPECT_TRUE(rules.Accept({"0", "0", "100", "50"}));
        return ok;
    });
    doc->SetEditMode(710);
    ModifySelectedShape(*doc);
    // After Cancel the line keeps its end at y 0, no cache is dropped and mode 710 stays.
    EXPECT_EQ(line->GetEndPoint().y, 0);
    EXPECT_TRUE(planView.invalidatedCaches.empty());
    EXPECT_EQ(doc->GetEditMode(), 710);

    ok = true;
    ModifySelectedShape(*doc);
    EXPECT_EQ(line->GetEndPoint().y, 50);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    // OK drops the cache of line-shape type, which holds the line network, and resets the edit
    // mode to 0.
    EXPECT_EQ(planView.invalidatedCaches, std::vector<int>{kLineShapeType});
    EXPECT_EQ(doc->GetEditMode(), 0);
}

// The fill dialog in a surface state works on every selected wall, ceiling
// and floor; closing it drops the line network and keeps the state.
TEST_F(PlanModifyTest, TheFillDialogChangesEverySelectedSurfaceAtOnce) {
    auto* wall = Add<CWallObject>(kWallObjectType);
    auto* floor = Add<CFloorObject>(kFloorObjectType);
    auto* ceiling = Add<CCeilingObject>(kCeilingObjectType);
    // other is left unselected, so it must keep its default fill mode 0 and hatch style 1.
    auto* other = Add<CWallObject>(kWallObjectType, false);
    floor->SetFillMode(2);
    floor->SetHatchStyle(3);
    floor->SetColor(kRed);
    // In state 226 the floor is the reference surface, so the dialog opens on its fill mode 2,
    // hatch style 3 and red line colour.
    doc->SetEditMode(226);
    int colourAsked = 0;
    CScopedDialogRunner<ColourChoice> colour([&](ColourChoice& choice) {
        ++colourAsked;
        // Not on the surface's colour: the plan's colour dialogs start on none.
        EXPECT_FALSE(choice.start.has_value());
        choice.colour = kRed;
        return true;
    });
    // The hatch picker starts on the reference's style 3; a click just inside sample 4 chooses
    // style 4.
    CScopedDialogRunner<CHatchPickerRules> picker([](CHatchPickerRules& rules) {
        EXPECT_EQ(rules.GetChosen(), 3);
        EXPECT_TRUE(rules.Click(CHatchPickerRules::kSamples[4].left + 1,
                                CHatchPickerRules::kSamples[4].top + 1));
        return true;
    });
    CScopedDialogRunner<CSurfaceFillRules> runner([&](CSurfaceFillRules& rules) {
        EXPECT_TRUE(rules.HasReference());
        EXPECT_EQ(rules.GetFillMode(), 2);
        EXPECT_EQ(rules.GetLineColour(), kRed);
        EXPECT_EQ(rules.GetHatchStyle(), 3);
        rules.SetFillMode(1);
        rules.Edit(CSurfaceFillRules::kFillColourId);
        rules.Edit(CSurfaceFillRules::kPatternColourId);
        rules.Edit(CSurfaceFillRules::kPatternSampleId);
        // The dialog returns false, yet the checks below expect every change kept and four
        // redraws, so closing the dialog does not roll the edits back.
        return false;
    });
    ModifySelectedShape(*doc);
    for (CWallObject* surface : {static_cast<CWallObject*>(wall), static_cast<CWallObject*>(floor),
                                 static_cast<CWallObject*>(ceiling)}) {
        EXPECT_EQ(surface->GetFillMode(), 1);
        EXPECT_EQ(surface->GetFillColour(), kRed);
        EXPECT_EQ(surface->GetHatchColour(), kRed);
        EXPECT_EQ(surface->GetHatchStyle(), 4);
    }
    EXPECT_EQ(other->GetFillMode(), 0);
    EXPECT_EQ(other->GetHatchStyle(), 1);
    // Two colour dialogs were opened, one for the fill colour and one for the pattern colour.
    EXPECT_EQ(colourAsked, 2);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(planView.redraws, 4);
    EXPECT_EQ(planView.invalidatedCaches, std::vector<int>{kLineShapeType});
    EXPECT_EQ(doc->GetEditMode(), 226);
}

// The reference surface is the first selected one of the kind the state
// names; in any other state the dialog shows its defaults.
TEST_F(PlanModifyTest, TheFillDialogShowsTheSurfaceOfItsStateOrDefaults) {
    auto* wall = Add<CWallObject>(kWallObjectType);
    wall->SetFillMode(1);
    wall->SetFillColour(kRed);
    auto* ceiling = Add<CCeilingObject>(kCeilingObjectType);
    ceiling->SetFillMode(2);
    ceiling->SetHatchStyle(7);
    const struct {
        int mode;
        int fillMode;
        draw::COLORREF fill;
        int hatch;
    } cases[] = {{210, 1, kRed, 1}, {256, 2, kWhite, 7}, {257, 0, kWhite, 0}, {220, 0, kWhite, 0}};
    for (const auto& c : cases) {
        doc->SetEditMode(c.mode);
        // Building the rules directly reads the document and scene without opening any dialog.
        const CSurfaceFillRules rules(*doc, *scene);
        EXPECT_EQ(rules.GetFillMode(), c.fillMode) << c.mode;
        EXPECT_EQ(rules.GetFillColour(), c.fill) << c.mode;
        EXPECT_EQ(rules.GetHatchStyle(), c.hatch) << c.mode;
        if (c.mode == 257) {
            EXPECT_FALSE(rules.HasReference());
            EXPECT_EQ(rules.GetLineColour(), kBlack);
            EXPECT_EQ(rules.GetPatternColour(), kBlack);
        }
    }
}

// Counts only pixels exactly equal to kBlack.
int CountBlack(const draw::ImageDrawContext& image) {
    int black = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            black += image.GetPixel(x, y) == kBlack ? 1 : 0;
        }
    }
    return black;
}

// Styles above 5 show the walls' brick pattern: two courses of mortar and a
// staggered joint per row in every 8 by 8 cell.
TEST(HatchSampleTest, AStyleAboveFiveShowsTheBrickPattern) {
    draw::ImageDrawContext bricks(16, 16);
    DrawHatchSample(bricks, {0, 0, 16, 16}, 7);
    // A 16 by 16 sample in style 7 has 32 + 32 + 24 = 88 black pixels.
    EXPECT_EQ(CountBlack(bricks), 2 * 16 + 2 * 16 + 12 * 2);
    draw::ImageDrawContext sameBricks(16, 16);
    DrawHatchSample(sameBricks, {0, 0, 16, 16}, 156);
    // Style 156 draws the same count as 7, since any style above 5 gives the brick pattern.
    EXPECT_EQ(CountBlack(sameBricks), CountBlack(bricks));
    draw::ImageDrawContext cross(16, 16);
    DrawHatchSample(cross, {0, 0, 16, 16}, 5);
    EXPECT_NE(CountBlack(cross), CountBlack(bricks));
    EXPECT_GT(CountBlack(cross), 0);
}

TEST(HatchPickerTest, AClickChoosesTheSampleUnderIt) {
    const struct {
        int x;
        int y;
        int sample;
    } cases[] = {{20, 30, 0}, {59, 54, 0},  {60, 30, -1},  {80, 30, 1}, {239, 40, 3},
                 {20, 75, 4}, {119, 99, 5}, {100, 60, -1}, {0, 0, -1},  {140, 55, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CHatchPickerRules::SampleAt(c.x, c.y), c.sample) << c.x << "," << c.y;
        // The picker starts on style 2, so a click that misses returns false and leaves 2 chosen.
        CHatchPickerRules rules(2);
        EXPECT_EQ(rules.Click(c.x, c.y), c.sample >= 0);
        EXPECT_EQ(rules.GetChosen(), c.sample >= 0 ? c.sample : 2);
    }
}

// A note emptied in its dialog leaves the scene through the history: undo
// brings it back as it was before the dialog, redo takes it again, and the
// history frees it once.
TEST_F(PlanModifyTest, AnEmptiedNoteIsDeletedAsAnUndoableStep) {
    auto* note = Add<C2DTextShape>(kTextShapeType);
    ASSERT_TRUE(note->SetText("客廳"));
    // The add record and separator give the note's creation a step of its own, so the Undo below
    // reverts only the deletion.
    doc->PushAddRecord(kTextShapeType, note);
    doc->PushUndoSeparator();
    doc->SetEditMode(780);
    int asked = 0;
    CScopedDialogRunner<TextInputRequest> runner([&](TextInputRequest& request) {
        ++asked;
        EXPECT_EQ(request.note, note);
        request.note->SetText("");
        // The colour change is made on the note that is deleted, yet it still becomes the style
        // for new text notes.
        request.note->SetColor(kRed);
        return true;
    });
    ModifySelectedNote(*doc);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(InScene(kTextShapeType, note));
    EXPECT_FALSE(IsSelected(kTextShapeType, note));
    EXPECT_EQ(doc->GetEditMode(), 0);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(doc->GetTextNoteStyle().colour, kRed);
    EXPECT_GE(planView.redraws, 1);

    doc->Undo();
    ASSERT_TRUE(InScene(kTextShapeType, note));
    EXPECT_EQ(note->GetText(), "客廳");
    // Undo restores the text and colour 0 from before the dialog, not the emptied, red version.
    EXPECT_EQ(note->GetColor(), 0u);
    doc->Redo();
    EXPECT_FALSE(InScene(kTextShapeType, note));
}

// OK keeps the note's font and colour for new notes of its kind; Cancel
// changes nothing but the plan is redrawn either way.
TEST_F(PlanModifyTest, TheNoteDialogsKeepTheFontForNewNotesOfTheirKind) {
    auto* dimension = Add<C2DDimensionShape>(kDimensionShapeType);
    dimension->SetAnchors({0, 0}, {350, 0});
    ASSERT_TRUE(dimension->SetText("350公分"));
    doc->SetEditMode(770);
    bool ok = false;
    CScopedDialogRunner<DimensionLabelRequest> runner([&](DimensionLabelRequest& request) {
        // The colour is set on every run, but only the OK run copies it into the dimension note
        // style.
        request.note->SetColor(kRed);
        return ok;
    });
    ModifySelectedNote(*doc);
    EXPECT_EQ(doc->GetDimensionNoteStyle().colour, 0u);
    EXPECT_EQ(doc->GetDesignModified(), 0);
    // Cancel still redraws the plan once.
    EXPECT_EQ(planView.redraws, 1);

    ok = true;
    ModifySelectedNote(*doc);
    EXPECT_EQ(doc->GetDimensionNoteStyle().colour, kRed);
    EXPECT_EQ(doc->GetTextNoteStyle().colour, 0u);
    EXPECT_TRUE(InScene(kDimensionShapeType, dimension));
    // Unlike the line dialog, OK here keeps edit mode 770.
    EXPECT_EQ(doc->GetEditMode(), 770);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(planView.redraws, 2);
}

// One picture wins over one DXF symbol; a DXF symbol is taken when the
// pictures are not exactly one.
TEST_F(PlanModifyTest, TheSizeDialogOpensOnTheOnePictureOrElseTheOneSymbol) {
    auto* icon = Add<C2DDxfIconShape>(kDxfIconShapeType);
    auto* picture = Add<C2DImageShape>(kImageShapeType);
    std::vector<C2DPictureShape*> opened;
    CScopedDialogRunner<PictureSizeRequest> runner([&](PictureSizeRequest& request) {
        EXPECT_EQ(request.doc, doc.get());
        opened.push_back(request.picture);
        return false;
    });
    // The first run has one picture and one symbol and opens the picture; the second has two
    // pictures and opens the symbol; the third has two of each and opens nothing.
    ModifySelectedPicture(*doc);
    Add<C2DImageShape>(kImageShapeType);
    ModifySelectedPicture(*doc);
    Add<C2DDxfIconShape>(kDxfIconShapeType);
    ModifySelectedPicture(*doc);
    EXPECT_EQ(opened, (std::vector<C2DPictureShape*>{picture, icon}));
}

}  // namespace
