#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/DocumentViews.h"

// A 3D view that does nothing and answers with nothing: test fakes derive
// from it and keep only what they record.
class Stub3DView : public I3DView {
public:
    void OnDocumentUpdate(int) override {}
    void ActivateFrame() override {}
    void ShowFrame(bool) override {}
    void RepaintNow() override {}
    void SetStatusText(std::string_view) override {}
    std::string GetStatusText() const override { return {}; }
    CameraPosition GetCameraPosition() const override { return {}; }
    void SetCameraPosition(float, float, float) override {}
    double GetCameraHeading() const override { return 0.0; }
    double GetCameraPitch() const override { return 0.0; }
    void SetCameraAngles(double, double) override {}
    void SetWireframe(bool) override {}
    void ToggleWireframe() override {}
    void ToggleGrid() override {}
    void SetClearColor(uint8_t, uint8_t, uint8_t) override {}
    bool SaveDesign(int) override { return false; }
    void ClearDesign() override {}
};
