/*
 * Draws one model through a CModelPreviewRenderer and shows the result as a cached bitmap. Repaint
 * only marks the frame stale and asks for a paint. OnPaint renders a new frame when it is stale,
 * converting the engine's BGRA pixels with ToBitmap, then draws it on white. Before the engine is
 * made, loads, clears, resizes, renders or smooths, the current GLX context is let go. Mouse
 * events and turntable ticks go to m_motion, whose answers decide whether to move the model or
 * repaint.
 */
#include "library/ui/ModelWndView.h"

#include <epoxy/glx.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>

#include <vector>

#include "document/HousDoc.h"
#include "library/ModelPreviewRenderer.h"
#include "library/PreviewTurnSetting.h"
#include "library/ui/ObjectViewDlg.h"

namespace {

// A thread has one current context across GLX and EGL: the views' on-screen
// context gives way, and the views make theirs current again when they draw.
void ReleaseWindowContext() {
    // Releases only when some GLX context is current, by making no drawable and no context current
    // on its display.
    if (glXGetCurrentContext() != nullptr) {
        glXMakeCurrent(glXGetCurrentDisplay(), None, nullptr);
    }
}

wxBitmap ToBitmap(const std::vector<uint8_t>& bgra, int width, int height) {
    // Gives an invalid bitmap unless the buffer holds exactly four bytes per pixel. For example, a
    // 2×3 frame needs 24 bytes; 23 or 25 yields an empty bitmap.
    if (width <= 0 || height <= 0 || bgra.size() != static_cast<size_t>(width) * height * 4) {
        return {};
    }
    // The image is made without clearing, because the loop below writes all three bytes of every
    // pixel.
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        // Each source pixel is B, G, R, A at i*4 to i*4+3, so red comes from offset 2 and blue
        // from offset 0; alpha is dropped.
        rgb[i * 3] = bgra[i * 4 + 2];
        rgb[i * 3 + 1] = bgra[i * 4 + 1];
        rgb[i * 3 + 2] = bgra[i * 4];
    }
    return wxBitmap(image);
}

}  // namespace

CModelWndView::CModelWndView(wxWindow* parent, CHousDoc* doc, const wxPoint& position,
                             const wxSize& size)
    : wxWindow(parent, kViewerId, position, size, wxFULL_REPAINT_ON_RESIZE, "Viewer"),
      m_doc(doc),
      m_clientWidth(size.x),
      m_clientHeight(size.y),
      m_timer(this, kTurntableTimerId) {
    // wxBG_STYLE_PAINT is what wxAutoBufferedPaintDC in OnPaint requires, and it keeps the
    // background from being erased separately.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ReleaseWindowContext();
    m_engine = std::make_unique<CModelPreviewRenderer>(size.x, size.y);
    Bind(wxEVT_SIZE, &CModelWndView::OnSize, this);
    Bind(wxEVT_PAINT, &CModelWndView::OnPaint, this);
    Bind(wxEVT_TIMER, &CModelWndView::OnTimer, this, kTurntableTimerId);
    Bind(wxEVT_LEFT_DOWN, &CModelWndView::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CModelWndView::OnRightDown, this);
    Bind(wxEVT_MOTION, &CModelWndView::OnMotion, this);
    Bind(wxEVT_LEFT_DCLICK, &CModelWndView::OnDoubleClick, this);
    // Starts the turntable at once if the document's settings already allow it.
    UpdateTurntable();
}

CModelWndView::~CModelWndView() {
    m_timer.Stop();
    ReleaseWindowContext();
    m_engine.reset();
}

bool CModelWndView::IsEngineReady() const {
    return m_engine && m_engine->IsAvailable();
}

void CModelWndView::LoadModel(const std::string& path) {
    m_path = path;
    ReleaseWindowContext();
    m_engine->LoadModel(path);
    Repaint();
}

void CModelWndView::ClearModel() {
    m_path.clear();
    ReleaseWindowContext();
    m_engine->Clear();
    Repaint();
}

// m_engine is made in the constructor and reset only in the destructor, so these calls do not test
// it for null.
CModelObject* CModelWndView::GetModel() const {
    return m_engine->GetModel();
}

void CModelWndView::SetModelScale(float scale) {
    m_engine->SetModelScale(scale);
    Repaint();
}

float CModelWndView::GetModelScale() const {
    return m_engine->GetModelScale();
}

void CModelWndView::UpdateTurntable() {
    if (!m_turntableStopped && m_doc != nullptr && IsPreviewTurnOn(m_doc->Settings())) {
        // Starting a running wxTimer would restart its interval, so a running timer is left alone.
        if (!m_timer.IsRunning()) {
            m_timer.Start(kTurntableIntervalMs);
        }
    } else {
        m_timer.Stop();
    }
}

void CModelWndView::StopTurntable() {
    // The flag makes every later UpdateTurntable, such as the one in OnSize, keep the timer off.
    m_turntableStopped = true;
    m_timer.Stop();
}

// Renders first if stale so the smoothing works on the current picture. On a size mismatch it
// returns false and leaves m_frame as it was. The smoothed bitmap stays until the next Repaint
// marks the frame stale.
bool CModelWndView::SmoothShownFrame() {
    if (m_frameStale) {
        RenderFrame();
    }
    ReleaseWindowContext();
    const std::vector<uint8_t> smoothed = m_engine->SmoothLastFrame();
    const wxBitmap bitmap = ToBitmap(smoothed, m_engine->GetWidth(), m_engine->GetHeight());
    if (!bitmap.IsOk()) {
        return false;
    }
    m_frame = bitmap;
    Refresh();
    return true;
}

void CModelWndView::Repaint() {
    // Rendering is deferred to OnPaint, so several Repaint calls before one paint cost one render.
    m_frameStale = true;
    Refresh();
}

void CModelWndView::RenderFrame() {
    // The flag is cleared and the frame emptied first, so on any early return the paint shows
    // plain white.
    m_frameStale = false;
    m_frame = wxBitmap();
    if (!IsEngineReady() || !m_engine->HasModel() || m_clientWidth <= 0 || m_clientHeight <= 0) {
        return;
    }
    // Angles are normalised before yaw and tilt are read for the render.
    m_motion.NormaliseForPaint();
    ReleaseWindowContext();
    m_frame = ToBitmap(m_engine->Render(m_motion.GetYaw(), m_motion.GetTilt()),
                       m_engine->GetWidth(), m_engine->GetHeight());
}

bool CModelWndView::IsMouseSilenced() const {
    return m_doc != nullptr && m_doc->GetPlacement().inProgress != 0;
}

void CModelWndView::OnSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize size = GetClientSize();
    m_clientWidth = size.x;
    m_clientHeight = size.y;
    // A resize resets the view angles and re-checks the turntable.
    m_motion.ResetAngles();
    // The engine is resized only to a positive size; with an empty client area RenderFrame skips
    // drawing anyway.
    if (size.x > 0 && size.y > 0) {
        ReleaseWindowContext();
        m_engine->Resize(size.x, size.y);
    }
    UpdateTurntable();
    Repaint();
}

void CModelWndView::OnPaint(wxPaintEvent& /*event*/) {
    if (m_frameStale) {
        RenderFrame();
    }
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_frame.IsOk()) {
        dc.DrawBitmap(m_frame, 0, 0);
    }
}

void CModelWndView::OnTimer(wxTimerEvent& /*event*/) {
    // Renders only when the tick reports a change and the window is on screen; a hidden view still
    // advances its motion.
    if (m_motion.TurntableTick() && IsShownOnScreen()) {
        Repaint();
    }
}

void CModelWndView::OnLeftDown(wxMouseEvent& event) {
    // Skip lets default mouse handling, such as taking focus, still happen.
    event.Skip();
    if (!IsMouseSilenced()) {
        m_motion.LeftDown(event.GetX(), event.GetY());
    }
}

void CModelWndView::OnRightDown(wxMouseEvent& event) {
    event.Skip();
    if (!IsMouseSilenced()) {
        m_motion.RightDown(event.GetX(), event.GetY());
    }
}

void CModelWndView::OnMotion(wxMouseEvent& event) {
    if (IsMouseSilenced()) {
        return;
    }
    // m_rightDragMove lets the motion rules decide whether a right-button drag moves the model.
    const ModelViewerMove move = m_motion.MouseMove(event.GetX(), event.GetY(), event.LeftIsDown(),
                                                    event.RightIsDown(), m_rightDragMove);
    // The engine is asked to move only for a nonzero offset, but a repaint can still be requested
    // without one.
    if (move.modelDx != 0.0f || move.modelDy != 0.0f) {
        m_engine->MoveModel(move.modelDx, move.modelDy);
    }
    if (move.repaint) {
        Repaint();
    }
}

void CModelWndView::OnDoubleClick(wxMouseEvent& /*event*/) {
    // Needs an active placement-free document state, the option enabled and a loaded model; the
    // dialog gets the path kept by LoadModel.
    if (IsMouseSilenced() || !m_doubleClickEnabled || GetModel() == nullptr) {
        return;
    }
    CObjectViewDlg dialog(this, m_path, m_doc);
    dialog.ShowModal();
}
