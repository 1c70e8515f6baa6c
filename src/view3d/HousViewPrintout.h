#pragma once

#include <string>

#include "foundation/PrintService.h"

class CHousDoc;
class CHousViewRenderer;

// The 3D view as one printed page: the frame captured for printing, as
// large as the paper takes it in the window's shape.
class CHousViewPrintout : public IPrintout {
public:
    CHousViewPrintout(CHousDoc& doc, CHousViewRenderer& renderer)
        : m_doc(doc), m_renderer(renderer) {}

    std::string GetTitle() const override { return "3D"; }
    int GetPageCount() const override { return 1; }
    void OnBeginPrinting(draw::DrawContext& dc) override;
    bool PrintPage(draw::DrawContext& dc, int page) override;
    void OnPreviewClosed() override;

private:
    CHousDoc& m_doc;
    CHousViewRenderer& m_renderer;
};
