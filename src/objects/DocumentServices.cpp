/*
 * Supplies the fallback answers of IDocumentServices and the switch between them and the services
 * a document installs. GetDocumentServices returns the installed object while one is set.
 * Otherwise it returns a built-in default that gives the origin {0, 0, 100} for any DC, full
 * drawing, colour 0 and the program folder's 2D icon folder, and ignores missing files.
 */
#include "objects/DocumentServices.h"

#include "foundation/ApplicationValues.h"
#include "objects/HistoryRecord.h"

namespace {

class CDefaultDocumentServices final : public IDocumentServices {
public:
    PlanDrawOrigin GetPlanDrawOrigin(const draw::DrawContext& /*dc*/) const override {
        return PlanDrawOrigin{0, 0, 100};
    }
    bool Get2DViewFullDrawFlag() const override { return true; }
    draw::COLORREF GetPlanColor(PlanColorSetting /*setting*/) const override { return 0; }
    std::string Get2DIconFolder() const override { return GetProgramFilePath("2Dicon"); }
    void AddMissingFile(std::string_view /*path*/) override {}
};

CDefaultDocumentServices g_defaultServices;
IDocumentServices* g_services = nullptr;

}  // namespace

std::string IDocumentServices::GetTextureFolder() const {
    return GetProgramFilePath("STexture");
}

std::string IDocumentServices::GetPictureFolder() const {
    return GetProgramFilePath("STPicture");
}

ArrowHeadStyle IDocumentServices::GetDimensionArrowHeadStyle() const {
    ArrowHeadStyle style;
    // Only the kind is set; the other fields keep the ArrowHeadStyle defaults.
    style.kind = 6;
    return style;
}

ArrowHeadStyle IDocumentServices::GetLineArrowHeadStyle() const {
    ArrowHeadStyle style;
    style.kind = 1;
    return style;
}

// The record is destroyed on return, since the by-value parameter owns it.
void IDocumentServices::PushUndoRecord(std::unique_ptr<HistoryRecord> /*record*/) {}

IDocumentServices& GetDocumentServices() {
    return g_services != nullptr ? *g_services : g_defaultServices;
}

// Nothing is deleted here; the previous pointer is returned so the caller can put it back later.
IDocumentServices* SetDocumentServices(IDocumentServices* services) {
    IDocumentServices* previous = g_services;
    g_services = services;
    return previous;
}
