#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TextFormat.h"
#include "view3d/BrowsePathRules.h"

// The design and the window of the path bar, recorded: the camera stands
// where the test puts it, and a thumbnail is a small file naming the
// camera's x, so that tests can follow which picture belongs to which point.
class FakeBrowseScene : public IBrowsePathScene {
public:
    CameraPose GetCameraPose() override { return camera; }
    void MoveCameraAndRender(const CameraPose& pose) override {
        camera = pose;
        moves.push_back(pose);
    }
    bool SaveThumbnail(const std::string& path) override {
        ++renders;
        if (failThumbnails) {
            return false;
        }
        std::ofstream(path, std::ios::binary) << ThumbnailText(camera.x);
        return true;
    }
    void ReturnFocusToPlan() override { ++planFocus; }
    void SwitchToEditMode() override { ++editModeSwitches; }
    std::string GetProjectFolder() const override { return projectFolder; }
    bool TakeAbortRequest() override { return std::exchange(abortRequested, false); }

    static std::string ThumbnailText(float x) {
        return FormatString("view at %.0f", static_cast<double>(x));
    }

    CameraPose camera = CameraPose::Clear();
    std::vector<CameraPose> moves;
    bool failThumbnails = false;
    bool abortRequested = false;
    int renders = 0;
    int planFocus = 0;
    int editModeSwitches = 0;
    std::string projectFolder;
};

class FakeBrowseWindow : public IBrowsePathBarWindow {
public:
    void StartPlayTimer(int milliseconds) override {
        timerRunning = true;
        period = milliseconds;
    }
    void StopPlayTimer() override { timerRunning = false; }
    void ReloadThumbnails() override { ++reloads; }
    void RefreshBar() override { ++refreshes; }
    void SetBarTitle(const std::string& text) override { title = text; }
    void SetBarEnabled(bool enabled) override { enabledStates.push_back(enabled); }
    void HideBar() override { hidden = true; }

    bool timerRunning = false;
    int period = 0;
    int reloads = 0;
    int refreshes = 0;
    std::string title;
    std::vector<bool> enabledStates;
    bool hidden = false;
};
