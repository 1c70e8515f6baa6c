#include "plan2d/PlanPrintout.h"

#include <gtest/gtest.h>

#include <memory>

#include "../document/DocumentFixture.h"
#include "ActivePlanFixture.h"
#include "document/EditMode.h"
#include "plan2d/PlanPainter.h"
#include "support/PdfPrintService.h"

namespace {

constexpr int kDpi = 600;

// A 480 x 360 cm plan with the screen's ruler on and a wall, scrolled away
// on the screen.
class PlanPrintoutTest : public ActivePlanSceneTest {
protected:
    void SetUp() override {
        ActivePlanSceneTest::SetUp();
        HousSettings& settings = doc->Settings();
        settings.length = 480;
        settings.width = 360;
        settings.rulerShow = 1;
        settings.gridShow = 0;
        doc->SetPrintScale(1.0);  // 1:50
        // A wall 100 cm long and 20 cm thick, 100 cm from the top.
        planView.frame.SetWallBarText(IPlanFrame::kWallThicknessEdit, "0");
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, "260");
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, "0");
        ASSERT_NE(scene->AddWallFromOutline({{0, -100}, {0, -120}, {100, -120}, {100, -100}}),
                  nullptr);
        doc->SetPlanViewOrigin(POINT{120, 80});
        doc->SetEditMode(EditMode::kPlanPrint);
    }

    TempFolder m_pages;
};

TEST_F(PlanPrintoutTest,
       OneToFiftyPrintsAHundredCentimetreWallTwoCentimetresLongFromThePlanOrigin) {
    CPlanPainter painter(*doc);
    CPlanPrintout printout(*doc, painter, [] { return PlanSketch{}; });
    const std::filesystem::path pdf = m_pages.Path() / "plan.pdf";
    CPdfPrintService printer(pdf);
    CScopedPrintService installed(printer);
    ASSERT_EQ(RunPrintJob(printout), PrintOutcome::Printed);
    EXPECT_NEAR(painter.GetPrintFactor(), 600 / 2.54 * 0.02, 1e-9);
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // The screen keeps its scroll position and mode.
    EXPECT_EQ(doc->GetPlanViewOrigin().x, 120);
    EXPECT_EQ(doc->GetPlanViewOrigin().y, 80);
    EXPECT_EQ(doc->GetEditMode(), EditMode::kPlanPrint);

    const GreyPage page = RenderPdfPage(pdf, 1, kDpi);
    ASSERT_GT(page.width, 2000);
    // The wall's rows: 100 to 120 cm down the plan, past the 24-pixel
    // ruler shift.
    const double factor = painter.GetPrintFactor();
    int left = page.width;
    int right = -1;
    int top = page.height;
    int bottom = -1;
    for (int y = 24 + int(100 * factor) - 6; y <= 24 + int(120 * factor) + 6; ++y) {
        for (int x = 0; x < 1500; ++x) {
            if (page.At(x, y) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "no wall drawn";
    // 2 cm at 600 dpi is 472 pixels; the plan starts at its origin.
    EXPECT_NEAR(right - left + 1, 472, 3);
    EXPECT_NEAR(left, 24, 3);
    // 20 cm thick: 0.4 cm, 94 pixels, from 100 cm down.
    EXPECT_NEAR(bottom - top + 1, 94, 3);
    EXPECT_NEAR(top, 24 + 472, 3);
}

}  // namespace
