#pragma once

class CHousDoc;

// The plan's DXF export as the plan view reaches it: the output layer
// writes the file, the shell hands it to the document.
class IDxfExportLink {
public:
    virtual ~IDxfExportLink() = default;

    // 1 when the export ran and told the user how it went, 0 when it
    // stopped quietly (a cancelled file dialog).
    virtual int ExportPlanDxf(CHousDoc& doc) = 0;
};
