#pragma once

#include <string>

#include "view3d/BrowsePathRules.h"

class CMainFrame;

// The design as the path bar walks it: the main frame's document, its 3D
// view and its plan, found anew at each call since the views may be remade.
class CBrowsePathScene : public IBrowsePathScene {
public:
    explicit CBrowsePathScene(CMainFrame& frame) : m_frame(frame) {}

    CameraPose GetCameraPose() override;
    void MoveCameraAndRender(const CameraPose& pose) override;
    bool SaveThumbnail(const std::string& path) override;
    void ReturnFocusToPlan() override;
    void SwitchToEditMode() override;
    std::string GetProjectFolder() const override;
    bool TakeAbortRequest() override;

private:
    CMainFrame& m_frame;
};
