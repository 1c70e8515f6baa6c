/*
 * A wxWidgets OpenGL canvas that hosts the 3D view. It owns the GL context, the renderer built on
 * it, and the design-file and image-output helpers that share the renderer, and it binds the
 * window's events and command groups. Device set-up waits for the first size the renderer accepts,
 * and most calls that touch the device return early while that is pending or when the context
 * cannot be made current. Paints are deferred with CallAfter so that a burst of paint events
 * renders one frame.
 */
#include "view3d/HousView.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "document/PrintPreviewEnd.h"
#include "foundation/PrintService.h"
#include "foundation/Prompt.h"
#include "view3d/HousViewPrintout.h"

namespace {

wxGLAttributes CanvasAttributes() {
    // The device draws into a back buffer of its own; the window needs only
    // colour to show it in.
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().EndList();
    return attributes;
}

}  // namespace

// Each later member is given an earlier one (the context to the renderer, the renderer to the file
// and image helpers), which relies on their declaration order.
CHousView::CHousView(wxWindow* parent, CHousDoc* doc)
    : wxGLCanvas(parent, CanvasAttributes(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS, "CHousView"),
      m_pDoc(doc),
      m_glContext(*this),
      m_renderer(*doc, m_glContext),
      m_designFile(*doc, m_renderer),
      m_imageOutput(*doc, m_renderer) {
    // With the paint background style wx erases nothing behind the canvas, since each paint
    // renders the whole frame.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_SIZE, &CHousView::OnSize, this);
    Bind(wxEVT_PAINT, &CHousView::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &CHousView::OnKeyEvent, this);
    Bind(wxEVT_MOUSEWHEEL, &CHousView::OnMouseWheel, this);
    Bind(wxEVT_LEFT_DOWN, &CHousView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CHousView::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CHousView::OnLeftDClick, this);
    Bind(wxEVT_MIDDLE_DOWN, &CHousView::OnMiddleDown, this);
    Bind(wxEVT_MIDDLE_UP, &CHousView::OnMiddleUp, this);
    Bind(wxEVT_MOTION, &CHousView::OnMouseMove, this);
    Bind(wxEVT_RIGHT_DOWN, &CHousView::OnRightDown, this);
    Bind(wxEVT_CONTEXT_MENU, &CHousView::OnContextMenu, this);
    BindPlacementCommands();
    BindViewCommands();
    BindDeletionCommands();
    BindFaceEditorCommands();
    BindBrowserCommands();
    // Attached last, once every handler is bound.
    m_pDoc->Attach3DView(this);
}

CHousView::~CHousView() {
    // Detaches only while the document still points here, so a view attached since then stays
    // attached.
    if (m_pDoc->Get3DView() == this) {
        m_pDoc->Attach3DView(nullptr);
    }
}

// Before the first size is accepted the context must be made current, and if that fails the size
// is dropped for a later paint to retry; after it, sizes go to the renderer without MakeCurrent.
void CHousView::SizeRenderer() {
    const wxSize size = GetClientSize();
    if (m_renderer.IsFirstSizePending() && !m_glContext.MakeCurrent()) {
        return;
    }
    const bool first = m_renderer.IsFirstSizePending();
    m_renderer.OnSize(size.x, size.y);
    // The screen overlay is made once, on the call where the first size took, with the design
    // file's shadow colour.
    if (first && !m_renderer.IsFirstSizePending()) {
        m_renderer.GetScene().CreateScreenOverlay(size.x, size.y,
                                                  m_designFile.GetFileState().GetShadowColor());
    }
}

void CHousView::OnSize(wxSizeEvent& event) {
    // Skip lets wx's own size handling run as well.
    event.Skip();
    SizeRenderer();
}

void CHousView::OnPaint(wxPaintEvent& /*event*/) {
    // The paint DC marks the damaged region as painted even though drawing goes through the
    // renderer.
    wxPaintDC validate(this);
    // A size that came before the canvas was on screen could not set up
    // the device; the first paint does.
    if (m_renderer.IsFirstSizePending()) {
        SizeRenderer();
    }
    // While a render is queued, further paints add nothing; the flag is cleared before rendering,
    // so a paint during RenderFrame queues the next frame.
    if (!m_paintQueued) {
        m_paintQueued = true;
        CallAfter([this] {
            m_paintQueued = false;
            // When RenderFrame returns false while a held frame is being shown, the last back
            // buffer is shown again instead.
            if (!m_renderer.RenderFrame() && m_showingHeldFrame) {
                m_renderer.ShowBackBufferAgain();
            }
        });
    }
}

void CHousView::OnDocumentUpdate(int hint) {
    m_renderer.OnUpdate(hint);
    if (hint == CHousViewRenderer::kPrintPreviewHint) {
        // Without a preview window nothing would end the preview's mode.
        if (!ShowPrintPreview(std::make_unique<CHousViewPrintout>(*m_pDoc, m_renderer))) {
            EndPrintPreview(*m_pDoc);
        }
    } else if (hint == CHousViewRenderer::kPrintHint) {
        // Edit mode 940 keeps the axis overlay out of the captured frame.
        m_pDoc->SetEditMode(EditMode::kPlanPrint);
        // The printout runs inside the print edit mode, and kNone is restored whatever the
        // outcome.
        CHousViewPrintout printout(*m_pDoc, m_renderer);
        if (RunPrintJob(printout) == PrintOutcome::Failed) {
            ShowMessage("無法執行列印動作", PromptButtons::Ok, PromptIcon::Error);
        }
        m_pDoc->SetEditMode(EditMode::kNone);
    }
}

void CHousView::ActivateFrame() {
    SetFocus();
}

void CHousView::ShowFrame(bool show) {
    Show(show);
}

void CHousView::RepaintNow() {
    m_renderer.RenderFrame();
}

void CHousView::SetStatusText(std::string_view text) {
    // Status text goes to the top-level frame's bar and is dropped when the frame has none.
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    if (frame != nullptr && frame->GetStatusBar() != nullptr) {
        frame->SetStatusText(wxString::FromUTF8(text.data(), text.size()));
    }
}

std::string CHousView::GetStatusText() const {
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(GetParent()));
    if (frame == nullptr || frame->GetStatusBar() == nullptr) {
        return {};
    }
    // Empty when no frame or status bar is found.
    return frame->GetStatusBar()->GetStatusText().utf8_string();
}

CameraPosition CHousView::GetCameraPosition() const {
    const gfx::Vector3 eye = m_renderer.GetCamera().GetCameraPosition();
    return {eye.x, eye.y, eye.z};
}

void CHousView::SetCameraPosition(float x, float y, float z) {
    GetCamera().SetCameraPosition({x, y, z});
}

double CHousView::GetCameraHeading() const {
    return m_renderer.GetCamera().GetCameraHeading();
}

double CHousView::GetCameraPitch() const {
    return m_renderer.GetCamera().GetCameraPitch();
}

void CHousView::SetCameraAngles(double heading, double pitch) {
    GetCamera().SetCameraAngles(heading, pitch);
}

void CHousView::SetWireframe(bool wireframe) {
    m_renderer.SetWireframe(wireframe);
}

void CHousView::ToggleWireframe() {
    m_renderer.SetWireframe(!m_renderer.IsWireframe());
    RepaintNow();
}

void CHousView::ToggleGrid() {
    GetEngine().SetGridShown(GetEngine().GetGridShown() != 0 ? 0 : 1);
    RepaintNow();
}

void CHousView::SetClearColor(uint8_t red, uint8_t green, uint8_t blue) {
    GetEngine().SetClearColor(red, green, blue);
}

void CHousView::RebuildGrid() {
    // Waits for the first size and a current context, like the other device calls; otherwise the
    // grid stays as it was.
    if (m_renderer.IsFirstSizePending() || !m_glContext.MakeCurrent()) {
        return;
    }
    m_renderer.RebuildGrid();
}

std::array<float, 4> CHousView::GetShadowColour() const {
    return m_designFile.GetFileState().GetShadowColor();
}

void CHousView::SetShadowColour(const std::array<float, 4>& colour) {
    m_designFile.GetFileState().SetShadowColor(colour);
}

void CHousView::SetAmbientLight(uint8_t red, uint8_t green, uint8_t blue) {
    m_renderer.SetAmbientLight(red, green, blue);
}

void CHousView::PlaceBackgroundPicture() {
    m_renderer.GetCamera().UpdateCamera();
}

void CHousView::SetBackgroundPicture(const std::string& file) {
    if (m_renderer.IsFirstSizePending() || !m_glContext.MakeCurrent()) {
        return;
    }
    m_renderer.SetBackgroundPicture(file);
    // Repaints at once so that the new picture shows.
    RepaintNow();
}

bool CHousView::SaveDesign(int mode) {
    return m_designFile.SaveDesign(mode);
}

bool CHousView::LoadDesign(const std::string& path, bool merge) {
    return m_designFile.LoadDesign(path, merge);
}

void CHousView::InitRenderer() {
    // The first size sets the renderer up; before it there is nothing to reset.
    if (m_renderer.IsFirstSizePending() || !m_glContext.MakeCurrent()) {
        return;
    }
    m_renderer.InitRenderer();
}

void CHousView::ClearDesign() {
    m_pDoc->ClearDesign();
}

void CHousView::SetViewPointBlock(const ViewPointTable& table) {
    m_designFile.GetFileState().SetViewPointTable(table);
}

const ViewPointTable* CHousView::GetViewPointBlock() const {
    return &m_designFile.GetFileState().GetViewPointTable();
}

bool CHousView::IsOrthographic() const {
    return m_renderer.GetCamera().IsOrthoOn() != 0;
}

void CHousView::ReturnToPerspective() {
    CHousViewCamera& camera = GetCamera();
    // Orthographic mode goes off before the perspective is restored and the camera is recomputed
    // from it.
    camera.SetOrthoOn(0);
    camera.RestorePerspective();
    camera.UpdateCamera();
    RepaintNow();
}

int CHousView::GetOrthoPreset() const {
    return m_renderer.GetCamera().GetPreset();
}

void CHousView::ShowGrid(bool shown) {
    const HousSettings& settings = m_pDoc->Settings();
    // Built from the document's length, width and gap on each call. BuildGrid keeps its stored
    // sizes for non-positive values and rejects a non-positive gap, but the shown flag is set
    // either way.
    GetEngine().BuildGrid(static_cast<float>(settings.length), static_cast<float>(settings.width),
                          static_cast<float>(settings.gridGap));
    GetEngine().SetGridShown(shown ? 1 : 0);
}

bool CHousView::MoveToNewDevice() {
    // The renderer is asked to move only once the context is current.
    return m_glContext.MakeCurrent() && m_renderer.MoveToNewDevice();
}

gfx::VertexBuffer* CHousView::GetOverlayLineBuffer() const {
    return m_renderer.GetEngine().GetOverlayLineBuffer();
}

gfx::VertexBuffer* CHousView::GetOverlayShapeBuffer() const {
    return m_renderer.GetEngine().GetOverlayShapeBuffer();
}

void CHousView::UpdateCamera() {
    GetCamera().UpdateCamera();
}

void CHousView::InvalidateView() {
    // Refresh(false) schedules a paint without erasing; the frame itself comes from the render
    // queued in OnPaint.
    Refresh(false);
}

void CHousView::ResetCamera() {
    m_renderer.ResetCamera();
    // The image output's tile count resets along with the camera.
    m_imageOutput.ResetTileCount();
}

bool CHousView::RenderAntialiased(int passes, int zoom, float offsetX, float offsetY) {
    if (m_renderer.IsFirstSizePending() || !m_glContext.MakeCurrent()) {
        ShowMessage("執行平滑功能失敗");
        return false;
    }
    return m_imageOutput.RenderAntialiased(passes, zoom, offsetX, offsetY);
}

ImageOutputResult CHousView::RenderToImageFile(const std::string& path) {
    if (m_renderer.IsFirstSizePending() || !m_glContext.MakeCurrent()) {
        ShowMessage("無法產生3D畫面, 輸出圖檔失敗", PromptButtons::Ok, PromptIcon::Error);
        return ImageOutputResult::Failed;
    }
    // Input is blocked during the export and then set back to its earlier value rather than
    // cleared, so an outer block survives a nested export.
    const bool wasBlocked = m_inputBlocked;
    m_inputBlocked = true;
    const ImageOutputResult result = m_imageOutput.RenderToImageFile(path);
    m_inputBlocked = wasBlocked;
    return result;
}

void CHousView::SetOrthoView(int preset) {
    CHousViewCamera& camera = GetCamera();
    camera.SetOrthoView(preset);
    // The document's pose and the plan's camera marker follow the preset.
    const gfx::Vector3 eye = camera.GetCameraPosition();
    m_pDoc->MoveCamera(eye.x, eye.y, eye.z, camera.GetCameraHeading(), camera.GetCameraPitch(), 1);
    RepaintNow();
}

POINT CHousView::ProjectToWindow(float x, float y, float z) const {
    return m_renderer.GetCamera().ProjectToWindow(x, y, z);
}

gfx::Vector3 CHousView::UnprojectToPlane(const POINT* windowPoint, int axis, int value) const {
    // Without a window point, the current mouse position converted to client coordinates is used.
    POINT point;
    if (windowPoint != nullptr) {
        point = *windowPoint;
    } else {
        const wxPoint cursor = ScreenToClient(wxGetMousePosition());
        point = {cursor.x, cursor.y};
    }
    return m_renderer.GetCamera().UnprojectToPlane(point, axis, value);
}
