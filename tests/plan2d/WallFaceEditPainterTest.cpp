#include "plan2d/faceedit/WallFaceEditPainter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "PlanGoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "plan2d/FaceEditorFakes.h"
#include "plan2d/faceedit/WallFaceEditModel.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"

namespace {

constexpr draw::COLORREF kBlue = draw::Rgb(0, 0, 255);
constexpr draw::COLORREF kGreen = draw::Rgb(0, 255, 0);
constexpr draw::COLORREF kMagenta = draw::Rgb(255, 0, 255);
constexpr draw::COLORREF kRed = draw::Rgb(255, 0, 0);

// The drawing panel of the dialog: a rectangle inside a one-pixel frame.
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 420;
constexpr draw::Rect kArea{1, 1, kPanelWidth - 1, kPanelHeight - 1};

// The front of a wall with a partition behind it: a hole, a split circle,
// a horizontal split line, an opening that is selected and an applied hole
// the user deleted, which is not drawn.
class WallFaceEditPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface.items.push_back(FaceRectangle(1, {40, 60}, {140, 160}));
        WallFaceItem circle(FakeFaceSurface::kFrontFace, 0, WallFaceItem::kCircle);
        circle.SetCorners({440, 200}, {470, 200});
        surface.items.push_back(circle);
        WallFaceItem line(FakeFaceSurface::kFrontFace, 0, WallFaceItem::kHorizontalSplitLine);
        line.SetCorners({0, 220}, {-1, -1});
        surface.items.push_back(line);
        WallFaceItem removed = FaceRectangle(1, {170, 30}, {220, 80});
        removed.applied = 1;
        removed.deleted = 1;
        surface.items.push_back(removed);
        surface.items.push_back(FaceRectangle(1, {290, 0.1f}, {380, 210}));
    }

    CWallFaceEditModel& OpenModel() {
        model =
            std::make_unique<CWallFaceEditModel>(surface, FakeFaceSurface::kFrontFace, openings);
        model->SetDrawingRect(kArea.left, kArea.top, kArea.Width(), kArea.Height());
        // The opening is the fourth line: the deleted hole has none.
        model->SelectLines({3});
        return *model;
    }

    FakeFaceSurface surface;
    FakeOpeningModels openings;
    std::unique_ptr<CWallFaceEditModel> model;
};

}  // namespace

TEST_F(WallFaceEditPainterTest, SideFaceMatchesTheGoldenImagesAtBothZooms) {
    CWallFaceEditModel& face = OpenModel();
    ASSERT_FALSE(face.GetDivisions().empty());
    const struct {
        CWallFaceEditModel::Zoom zoom;
        const char* golden;
    } cases[] = {{CWallFaceEditModel::Zoom::Actual, "wall-face-100"},
                 {CWallFaceEditModel::Zoom::Fit, "wall-face-fit"}};
    for (const auto& [zoom, golden] : cases) {
        SCOPED_TRACE(golden);
        face.SetZoom(zoom);
        draw::ImageDrawContext image(kPanelWidth, kPanelHeight);
        image.FillRect({0, 0, kPanelWidth, kPanelHeight},
                       draw::Brush::Solid(draw::Rgb(128, 128, 128)));
        PaintWallFace(image, face, kArea);
        // One-pixel lines only: a few may fall a pixel aside, no shape may move.
        ExpectMatchesPlanGolden(image, golden, 200);
    }
}

// What each line is drawn with: the border and the dotted divisions in
// blue, splits green, cut-outs magenta, the selected item red; the deleted
// hole not at all; nothing outside the drawing rectangle.
TEST_F(WallFaceEditPainterTest, EachItemIsDrawnWithThePenOfItsRole) {
    CWallFaceEditModel& face = OpenModel();
    face.SetZoom(CWallFaceEditModel::Zoom::Actual);
    draw::RecordingDrawContext dc({kPanelWidth, kPanelHeight});
    PaintWallFace(dc, face, kArea);

    int dotted = 0;
    std::vector<draw::COLORREF> solid;
    for (const draw::DrawRecord& record : dc.Records()) {
        if (record.op == draw::DrawOp::FillRect) {
            continue;
        }
        ASSERT_TRUE(record.state.clip.has_value());
        EXPECT_EQ(record.state.clip->Intersect(kArea), *record.state.clip);
        const draw::Pen& pen = record.state.pen;
        if (pen.style == draw::PS_DOT) {
            EXPECT_FALSE(pen.geometric);
            EXPECT_EQ(pen.color, kBlue);
            ++dotted;
        } else {
            solid.push_back(pen.color);
        }
    }
    EXPECT_EQ(dotted, int(face.GetDivisions().size()));
    // Border, hole, split circle, split line, selected opening.
    EXPECT_EQ(solid, (std::vector<draw::COLORREF>{kBlue, kMagenta, kGreen, kGreen, kRed}));
}
