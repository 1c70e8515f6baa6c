#pragma once

// A document for plan shape tests: a drawing origin and zoom, and the style
// new shapes take. It installs itself while it lives.

#include <string>
#include <string_view>

#include "objects/DocumentServices.h"

class PlanShapeTestDocument : public IDocumentServices {
public:
    PlanShapeTestDocument() : m_previous(SetDocumentServices(this)) {}
    ~PlanShapeTestDocument() override { SetDocumentServices(m_previous); }
    PlanShapeTestDocument(const PlanShapeTestDocument&) = delete;
    PlanShapeTestDocument& operator=(const PlanShapeTestDocument&) = delete;

    PlanDrawOrigin GetPlanDrawOrigin(const draw::DrawContext& /*dc*/) const override {
        return origin;
    }
    bool Get2DViewFullDrawFlag() const override { return true; }
    draw::COLORREF GetPlanColor(PlanColorSetting /*setting*/) const override { return 0; }
    std::string Get2DIconFolder() const override { return {}; }
    void AddMissingFile(std::string_view /*path*/) override {}
    DrawingStyle GetCurrentDrawingStyle() const override { return style; }

    PlanDrawOrigin origin{0, 0, 100};
    DrawingStyle style;

private:
    IDocumentServices* m_previous;
};
