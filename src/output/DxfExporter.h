#pragma once

#include <string>

#include "document/DxfExportLink.h"

class CHousDoc;
class IDxfUtil;
class I3DView;
class IPlanView;

// Writes what the plan shows on the current floor into a DXF file the user
// names. One exporter serves one export.
class CDxfExporter {
public:
    explicit CDxfExporter(CHousDoc* doc);
    ~CDxfExporter();
    CDxfExporter(const CDxfExporter&) = delete;
    CDxfExporter& operator=(const CDxfExporter&) = delete;

    // 1 when a message was shown (the export ran), 0 when it stopped quietly.
    int Export();
    // The file to write, with ".dxf" added unless the name ends with it, in
    // any case; empty when the user cancelled.
    std::string AskPath();

private:
    IDxfUtil* m_util = nullptr;
    CHousDoc* m_doc = nullptr;
    I3DView* m_view3D = nullptr;
    IPlanView* m_view2D = nullptr;
};

// The export the shell hands to the document for the plan view.
class CDxfExportLink : public IDxfExportLink {
public:
    int ExportPlanDxf(CHousDoc& doc) override { return CDxfExporter(&doc).Export(); }
};
