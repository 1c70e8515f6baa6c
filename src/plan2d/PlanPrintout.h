#pragma once

#include <functional>
#include <string>

#include "foundation/PrintService.h"
#include "plan2d/PlanSketch.h"

class CHousDoc;
class CPlanPainter;

// The plan as one printed page: the part of the plan that fits on the
// paper from the plan origin, at the document's print scale, with the
// rulers, grid and selection the print settings chose.
class CPlanPrintout : public IPrintout {
public:
    // sketch gives the view's state at the time of printing.
    CPlanPrintout(CHousDoc& doc, CPlanPainter& painter, std::function<PlanSketch()> sketch)
        : m_doc(doc), m_painter(painter), m_sketch(std::move(sketch)) {}

    std::string GetTitle() const override;
    int GetPageCount() const override { return 1; }
    // The print factor: the printer's pixels per centimetre over 50, so that
    // print scale 1 prints 1:50.
    void OnBeginPrinting(draw::DrawContext& dc) override;
    bool PrintPage(draw::DrawContext& dc, int page) override;
    void OnPreviewClosed() override;

    // Draws the plan from its origin; the screen's scroll position and the
    // edit mode stay as they were.
    void OnPrint(draw::DrawContext& dc);

private:
    CHousDoc& m_doc;
    CPlanPainter& m_painter;
    std::function<PlanSketch()> m_sketch;
};
