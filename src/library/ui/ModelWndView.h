#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <memory>
#include <string>

#include "library/ModelViewerRules.h"

class CHousDoc;
class CModelObject;
class CModelPreviewRenderer;

// The single-model viewer: one packaged model drawn by the view's own
// offscreen device, turned like a turntable, by the left button, and moved
// by the right one where that is enabled. A double click opens the larger
// object view.
class CModelWndView : public wxWindow {
public:
    static constexpr int kViewerId = 101;
    // Timer 0 of the view, every 100 ms.
    static constexpr int kTurntableTimerId = 0;
    static constexpr int kTurntableIntervalMs = 100;

    // The document's settings gate the turntable and its placing in
    // progress silences the mouse; without one the model stands still.
    CModelWndView(wxWindow* parent, CHousDoc* doc, const wxPoint& position, const wxSize& size);
    ~CModelWndView() override;

    // The old model goes; the path is kept whether or not the file held a
    // model.
    void LoadModel(const std::string& path);
    void ClearModel();
    [[nodiscard]] CModelObject* GetModel() const;
    [[nodiscard]] const std::string& GetModelPath() const { return m_path; }
    [[nodiscard]] bool IsEngineReady() const;

    void SetModelScale(float scale);
    [[nodiscard]] float GetModelScale() const;

    void EnableDoubleClick(bool enable) { m_doubleClickEnabled = enable; }
    void EnableRightDragMove(bool enable) { m_rightDragMove = enable; }

    // Runs the turntable when the settings allow it and it was not stopped
    // for good.
    void UpdateTurntable();
    void StopTurntable();
    [[nodiscard]] bool IsTurning() const { return m_timer.IsRunning(); }
    [[nodiscard]] const CModelViewerMotion& GetMotion() const { return m_motion; }

    // Softens the picture shown and shows it until the model next changes.
    bool SmoothShownFrame();
    // The picture last drawn, as it is shown.
    [[nodiscard]] const wxBitmap& GetShownFrame() const { return m_frame; }

private:
    void Repaint();
    void RenderFrame();
    [[nodiscard]] bool IsMouseSilenced() const;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);

    CHousDoc* m_doc;
    std::unique_ptr<CModelPreviewRenderer> m_engine;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    CModelViewerMotion m_motion;
    std::string m_path;
    bool m_doubleClickEnabled = true;
    bool m_rightDragMove = false;
    bool m_turntableStopped = false;
    wxTimer m_timer;
    wxBitmap m_frame;
    bool m_frameStale = true;
};
