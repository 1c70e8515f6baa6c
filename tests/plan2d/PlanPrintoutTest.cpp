#include "plan2d/PlanPrintout.h"

#include <gtest/gtest.h>

#include <memory>

#include "../document/DocumentFixture.h"
#include "document/ActiveDocumentServices.h"
#include "document/EditMode.h"
#include "foundation/ActiveDocument.h"
#include "objects/2DLineShape.h"
#include "plan2d/PlanPainter.h"
#include "platform/draw/FontConfiguration.h"
#include "support/PdfPrintService.h"

namespace {

constexpr int kDpi = 600;

// A 480 x 360 cm plan with the screen's ruler on and a 100 cm line 100 cm
// from the top, scrolled away on the screen.
class PlanPrintoutTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        draw::UseProgramFontConfiguration();
        m_previousServices = SetDocumentServices(&m_services);
        SetActiveHousDocAccessor([this] { return doc.get(); });
        HousSettings& settings = doc->Settings();
        settings.length = 480;
        settings.width = 360;
        settings.rulerShow = 1;
        settings.gridShow = 0;
        doc->SetPrintScale(1.0);  // 1:50
        auto line = std::make_unique<C2DLineShape>();
        line->SetPoints(POINT{0, 100}, POINT{100, 100});
        line->SetColor(draw::Rgb(0, 0, 0));
        C2DLineShape* raw = line.release();
        scene->AddObjectIfAbsent(raw->GetType(), raw);
        doc->SetPlanViewOrigin(POINT{120, 80});
        doc->SetEditMode(EditMode::kPlanPrint);
    }
    void TearDown() override {
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
        SceneTest::TearDown();
    }

    TempFolder m_pages;

private:
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};

TEST_F(PlanPrintoutTest, OneToFiftyPrintsAHundredCentimetresAsTwoFromThePlanOrigin) {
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
    // The line's row: 100 cm down the plan, past the 24-pixel ruler shift.
    const int expectedRow = 24 + int(100 * painter.GetPrintFactor());
    int left = page.width;
    int right = -1;
    for (int y = expectedRow - 6; y <= expectedRow + 6; ++y) {
        for (int x = 0; x < 1500; ++x) {
            if (page.At(x, y) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "no line near row " << expectedRow;
    // 2 cm at 600 dpi is 472 pixels; the plan starts at its origin.
    EXPECT_NEAR(right - left + 1, 472, 3);
    EXPECT_NEAR(left, 24, 3);
}

}  // namespace
