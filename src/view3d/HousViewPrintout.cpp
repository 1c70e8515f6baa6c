#include "view3d/HousViewPrintout.h"

#include "document/PrintPreviewEnd.h"
#include "foundation/DibImage.h"
#include "view3d/HousViewRenderer.h"

void CHousViewPrintout::OnBeginPrinting(draw::DrawContext& dc) {
    m_renderer.OnBeginPrinting(dc);
}

bool CHousViewPrintout::PrintPage(draw::DrawContext& dc, int) {
    m_renderer.OnDraw(dc);
    // A frame that could not be captured prints nothing: the job fails.
    return m_renderer.GetPrintImage().HasImage();
}

void CHousViewPrintout::OnPreviewClosed() {
    EndPrintPreview(m_doc);
}
