#include "plan2d/PlanPrintout.h"

#include <filesystem>

#include "document/HousDoc.h"
#include "document/PrintPreviewEnd.h"
#include "plan2d/PlanPainter.h"
#include "platform/draw/DrawContext.h"

namespace {

constexpr double kInchesPerCentimetre = 0.39370078740157477;
constexpr double kPrintFactorPerDotPerCentimetre = 0.02;

}  // namespace

std::string CPlanPrintout::GetTitle() const {
    return std::filesystem::path(m_doc.GetDesignPath()).filename().string();
}

void CPlanPrintout::OnBeginPrinting(draw::DrawContext& dc) {
    m_painter.SetPrintFactor(dc.GetDeviceCaps(draw::LOGPIXELSY) * kInchesPerCentimetre *
                             kPrintFactorPerDotPerCentimetre);
}

bool CPlanPrintout::PrintPage(draw::DrawContext& dc, int) {
    OnPrint(dc);
    return true;
}

// The plan may stay unpainted behind the preview, so its next paint would
// end the preview only at the next click in it.
void CPlanPrintout::OnPreviewClosed() {
    EndPrintPreview(m_doc);
}

void CPlanPrintout::OnPrint(draw::DrawContext& dc) {
    const int mode = m_doc.GetEditMode();
    const POINT scroll = m_doc.GetPlanViewOrigin();
    m_doc.SetPlanViewOrigin(POINT{0, 0});
    m_doc.SetEditMode(mode);
    m_painter.DrawPlan(dc, m_sketch());
    m_doc.SetPlanViewOrigin(scroll);
}
