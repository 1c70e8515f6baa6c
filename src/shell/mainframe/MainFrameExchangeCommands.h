#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/mainframe/PlanBitmap.h"

class CHousDoc;
class C2DDxfIconShape;

namespace draw {
class DrawContext;
}

// What the exchange commands need of the frame's windows.
class IExchangeWindows {
public:
    virtual ~IExchangeWindows() = default;

    virtual bool IsWireframe() const = 0;
    // The frame's wireframe or solid command, as its menu item runs it.
    virtual void RunFillModeCommand(bool wireframe) = 0;
    // The frame's command that shows or hides the plan's DXF symbols.
    virtual void RunShowDxfSymbolsCommand() = 0;
    // Width and height in pixels; nothing without a plan view.
    virtual std::optional<PlanBitmapSize> GetPlanClientSize() const = 0;
    // The whole plan into the context; false without a plan view.
    virtual bool DrawPlan(draw::DrawContext& dc) = 0;
    virtual void FocusPlanView() = 0;
};

// Width and height of a DXF symbol on the plan, centimetres.
struct DxfSymbolSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const DxfSymbolSize&) const = default;
};

// The main frame's commands that move designs, selections, the plan picture
// and DXF symbols in and out, free of widgets. Each does nothing while
// there is no document; each leaves the edit mode as the plan can use it.
class CMainFrameExchangeCommands {
public:
    static constexpr const char* kSelectionExportFilter = "dqv6 File (*.dqv6)|*.dqv6||";
    static constexpr const char* kSelectionImportFilter = "dqv6 Files (*.dqv6)|*.dqv6||";
    static constexpr const char* kSelectionDefaultName = "default.dqv6";
    static constexpr const char* kBitmapFilter = "Bitmap File (*.bmp)|*.bmp||";
    static constexpr const char* kBitmapDefaultName = "DEFAULT.BMP";
    static constexpr const char* kDxfFilter = "DXF Files (*.dxf)|*.dxf||";
    static constexpr const char* kSymbolFolder = "2Dicon";

    explicit CMainFrameExchangeCommands(IExchangeWindows& windows) : m_windows(windows) {}

    void SetDocument(CHousDoc* document) { m_pDocument = document; }

    // Another design's objects join the open one; the fill mode stays.
    void OnAddDesign();
    // The selected 3D objects go to a file; a failed write leaves the
    // chosen file as it was and says why.
    bool OnExportSelection();
    // An exported selection joins the design and is lifted to a height;
    // the reflection and shadow switches stay as they were.
    bool OnImportSelection();
    // The plan, or what the plan view shows, as a 24-bit BMP file.
    bool OnExportPlanBitmap();
    // A DXF symbol onto the plan in front of the camera.
    bool OnImportDxfSymbol();

    // The DIB header of a bitmap of that description.
    static DibHeader BuildDibHeader(const BitmapDescription& bitmap);
    // Width and height of a DXF symbol placed on the plan: the settings' size
    // at full size, else the symbol's own scaled to the settings' width or
    // height by its longer side. Nothing for a symbol without extent.
    static std::optional<DxfSymbolSize> ComputeDxfSymbolSize(bool fullSize, int32_t width,
                                                             int32_t height, double symbolWidth,
                                                             double symbolHeight);

private:
    // The symbol of the file onto the plan; false after telling the user
    // why not.
    bool PlaceDxfSymbol(const std::string& path);

    IExchangeWindows& m_windows;
    CHousDoc* m_pDocument = nullptr;
    // The last file each dialog took in this run.
    std::string m_selectionPath;
    std::string m_symbolPath;
};
