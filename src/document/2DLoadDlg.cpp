/*
 * Runs the plan-symbol file dialog with a live preview. The dialog calls back on each selection or
 * typed name. An existing .dxf file is then loaded into a fresh symbol and scaled once into the
 * preview rectangle, and OnPaint draws it there. The rectangle comes from OnInitDone or OnSize, so
 * it must be set before a file is picked, and OnSize on its own does not refit a symbol that is
 * already loaded.
 */
#include "document/2DLoadDlg.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "foundation/FileTypes.h"
#include "foundation/Prompt.h"
#include "foundation/Rect2D.h"
#include "platform/draw/Brush.h"
#include "platform/draw/DrawContext.h"

C2DLoadDlg::C2DLoadDlg(bool openFileDialog, std::string fileName, std::string filter)
    : m_openFileDialog(openFileDialog),
      m_fileName(std::move(fileName)),
      m_filter(std::move(filter)),
      m_whitePen(draw::Pen::Create(draw::PS_SOLID, 1, draw::Rgb(255, 255, 255))) {}

std::optional<std::string> C2DLoadDlg::DoModal(const std::string& folder) {
    FileNameRequest request;
    request.save = !m_openFileDialog;
    request.filter = m_filter;
    request.defaultName = m_fileName;
    request.folder = folder;
    request.extras = this;
    // Passing this as extras is what routes the dialog's selection and name changes back to this
    // object.
    return AskNonEmptyFileName(request);
}

void C2DLoadDlg::OnSelectionChange(const std::string& path, int) {
    OnFileNameChange(path);
}

void C2DLoadDlg::OnFileNameChange(const std::string& path) {
    std::error_code error;
    if (GetFileTypeByExtension(path) != kFileTypeDxf ||
        !std::filesystem::is_regular_file(path, error)) {
        return;
    }
    m_pickedPath = path;
    // A fresh symbol: extents the file does not set are not another file's.
    m_symbol = CDxfSymbol();
    m_symbol.LoadFile(path);
    FitSymbol();
}

void C2DLoadDlg::FitSymbol() {
    const double width = m_symbol.GetWidth();
    const double height = m_symbol.GetHeight();
    // Without extents there is no scale: 0 / 0 would reach the pixels.
    m_fitted = std::isfinite(width) && std::isfinite(height) && width > 0.0 && height > 0.0;
    if (!m_fitted) {
        return;
    }
    // FitInto keeps proportions, so sx equals sy: a 200 x 100 symbol in a 100 x 100 preview fits
    // as 100 x 50, giving 0.5 for each. The negated sy mirrors the symbol vertically about the
    // preview centre.
    const CRect2D fitted =
        CRect2D(0.0, 0.0, width, height)
            .FitInto(CRect2D(m_preview.left, m_preview.top, m_preview.right, m_preview.bottom));
    const double sx = (fitted.right - fitted.left) / width;
    const double sy = (fitted.bottom - fitted.top) / height;
    const CVector2D centre((m_preview.left + m_preview.right) / 2,
                           (m_preview.top + m_preview.bottom) / 2);
    m_symbol.Transform(CVector2D(sx, -sy), 0.0, centre);
}

void C2DLoadDlg::OnPaint(draw::DrawContext& dc) const {
    // SaveDC and RestoreDC put back the pen and brush the caller had selected.
    const int32_t level = dc.SaveDC();
    dc.SelectPen(m_whitePen);
    dc.SelectBrush(draw::Brush::Stock(draw::WHITE_BRUSH));
    dc.Rectangle(m_preview.left, m_preview.top, m_preview.right, m_preview.bottom);
    if (m_fitted) {
        m_symbol.Draw(dc, draw::Rgb(0, 0, 0), 0, 0);
    }
    dc.RestoreDC(level);
}
