#pragma once

#include <optional>
#include <string>

#include "foundation/FileDialogExtras.h"
#include "objects/DxfSymbol.h"
#include "platform/draw/DrawTypes.h"
#include "platform/draw/Pen.h"

namespace draw {
class DrawContext;
}

// The plan-symbol file dialog: the DXF symbol last picked is drawn in black,
// fitted into a white preview area with its proportions kept. Picking a file
// of another type keeps the last symbol and its path.
class C2DLoadDlg : public IFileDialogExtras {
public:
    static constexpr const char* kPreviewLabel = "檢視2D圖";

    C2DLoadDlg(bool openFileDialog, std::string fileName, std::string filter);

    // Nothing when the user cancelled.
    std::optional<std::string> DoModal(const std::string& folder);

    void OnInitDone(const draw::Rect& preview) { m_preview = preview; }
    void OnSize(const draw::Rect& preview) { m_preview = preview; }
    void OnSelectionChange(const std::string& path, int filterIndex) override;
    void OnFileNameChange(const std::string& path);
    void OnPaint(draw::DrawContext& dc) const;

    const std::string& GetPickedPath() const { return m_pickedPath; }
    const CDxfSymbol& GetSymbol() const { return m_symbol; }
    // False for a symbol without extents, which has no scale to fit by.
    bool IsSymbolFitted() const { return m_fitted; }

private:
    void FitSymbol();

    bool m_openFileDialog;
    std::string m_fileName;
    std::string m_filter;
    CDxfSymbol m_symbol;
    draw::Pen m_whitePen;
    std::string m_pickedPath;
    draw::Rect m_preview;
    bool m_fitted = false;
};
