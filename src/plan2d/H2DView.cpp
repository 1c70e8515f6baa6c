/*
 * Implements the plan view window, which binds paint, size, key, mouse, scroll and plan-command
 * events and hands mouse and key input to a CPlanInput that shares the view state m_state. Drawing
 * goes through an off-screen back buffer: PaintBackBuffer draws the whole plan into an image
 * context the size of the client area, OnPaint only copies that buffer to the screen, RedrawNow
 * does both at once, and RepaintArea redraws a clipped part of it. The document drives the view
 * through OnDocumentUpdate hints, which pick between restyling selected shapes, following the
 * camera marker, refitting scroll bars, full redraws, preview and printing. Each plan-to-client
 * conversion rebuilds the mapping from the document's settings, zoom factor, ruler margin and view
 * origin, so the document holds the scroll position.
 */
#include "plan2d/H2DView.h"

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "document/PrintPreviewEnd.h"
#include "foundation/Prompt.h"
#include "objects/2DPictureShape.h"
#include "objects/2DShape.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/BackBufferPaint.h"
#include "plan2d/CameraMarkerDrawing.h"
#include "plan2d/CoordEntryInputGate.h"
#include "plan2d/CoordInputBox.h"
#include "plan2d/PlanCursors.h"
#include "plan2d/PlanEditModes.h"
#include "plan2d/PlanInput.h"
#include "plan2d/PlanLibraryDrop.h"
#include "plan2d/PlanMapping.h"
#include "plan2d/PlanPrintout.h"
#include "plan2d/PlanScroll.h"
#include "plan2d/PlanSketch.h"
#include "plan2d/PlanStructureGrowth.h"
#include "plan2d/PlanStyleApply.h"
#include "plan2d/VirtualKey.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/draw/RecordingDrawContext.h"

namespace {

// The other hints of the document that this view answers.
constexpr int kPenChangedHint = 710;
constexpr int kArrowStyleChangedHint = 720;
constexpr int kArrowDirectionChangedHint = 730;
constexpr int kRulerChangedHint = 997;
constexpr int kSettingsChangedHint = 998;
constexpr int kPrintPreviewHint = 2000;
constexpr int kPrintHint = 2001;

// The first text is the tooltip for the paper frame tip rectangles; the second is the message
// shown when RunPrintJob reports a failure.
constexpr const char* kPaperTipText = "列印圖紙範圍";
constexpr const char* kPrintFailedText = "無法執行列印動作";

// True for the hints that OnDocumentUpdate treats as a plain redraw.
bool IsRedrawHint(int hint) {
    return hint == 932 || hint == 942 || hint == 995 || hint == kFullRefreshHint;
}

// Both THUMBTRACK and THUMBRELEASE fall through to Thumb, for which the event's own position is
// used.
ScrollAction ScrollActionOf(wxEventType type) {
    if (type == wxEVT_SCROLLWIN_TOP) {
        return ScrollAction::Top;
    }
    if (type == wxEVT_SCROLLWIN_BOTTOM) {
        return ScrollAction::Bottom;
    }
    if (type == wxEVT_SCROLLWIN_LINEUP) {
        return ScrollAction::LineUp;
    }
    if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        return ScrollAction::LineDown;
    }
    if (type == wxEVT_SCROLLWIN_PAGEUP) {
        return ScrollAction::PageUp;
    }
    if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        return ScrollAction::PageDown;
    }
    return ScrollAction::Thumb;
}

}  // namespace

// The view registers itself with the document as its 2D view at the end of construction, and the
// destructor removes that link again.
CH2DView::CH2DView(wxWindow* parent, CHousDoc& doc, IPlanFrame* frame)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxBORDER_NONE),
      m_doc(doc),
      m_pFrame(frame),
      m_state(doc),
      m_painter(doc) {
    // The paint handler covers the whole client area from the back buffer, so no background erase
    // is wanted before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CH2DView::OnPaint, this);
    Bind(wxEVT_SIZE, &CH2DView::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &CH2DView::OnKey, this);
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
        m_pInput->OnKeyUp(VirtualKeyFromWx(event.GetKeyCode()));
        event.Skip();
    });
    // Motion is also bound in the loop below; OnPaperTipMotion skips the event so the tooltip
    // check does not consume it.
    Bind(wxEVT_MOTION, &CH2DView::OnPaperTipMotion, this);
    for (const auto& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
          wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &CH2DView::OnMouse, this);
    }
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        Bind(type, &CH2DView::OnScroll, this);
    }
    // Each plan command gets a menu handler and an update-UI handler under the same id, so every
    // menu item or tool with that id runs and shows the command from the one table.
    for (const PlanCommand& command : GetPlanCommands()) {
        Bind(wxEVT_MENU, &CH2DView::OnPlanCommand, this, command.id);
        Bind(wxEVT_UPDATE_UI, &CH2DView::OnUpdatePlanCommand, this, command.id);
    }
    // The input handler shares m_state with the view, so the selections and flags it sets are what
    // MakePlanSketch draws.
    m_pInput = std::make_unique<CPlanInput>(*this, doc, m_state);
    m_doc.Attach2DView(this);
}

// Returns false for an id missing from the plan command table, so the caller can handle the
// command elsewhere.
bool CH2DView::RunPlanCommand(int id) {
    const PlanCommand* command = FindPlanCommand(id);
    if (command == nullptr) {
        return false;
    }
    command->run(*this);
    return true;
}

// A command with no state function counts as enabled with no check; nullopt means only that the id
// is unknown.
std::optional<PlanCommandState> CH2DView::GetPlanCommandState(int id) {
    const PlanCommand* command = FindPlanCommand(id);
    if (command == nullptr) {
        return std::nullopt;
    }
    return command->state ? command->state(*this) : PlanCommandState{true, std::nullopt};
}

void CH2DView::OnPlanCommand(wxCommandEvent& event) {
    RunPlanCommand(event.GetId());
}

void CH2DView::OnUpdatePlanCommand(wxUpdateUIEvent& event) {
    if (const std::optional<PlanCommandState> state = GetPlanCommandState(event.GetId())) {
        event.Enable(state->enabled);
        // Only an item that can show a check is given one.
        auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
        const wxMenuItem* item = menu != nullptr ? menu->FindItem(event.GetId()) : nullptr;
        // An event from something other than a menu, such as a toolbar, always gets the check; a
        // menu that does not contain the id gets none.
        if (state->checked && (menu == nullptr || (item != nullptr && item->IsCheckable()))) {
            event.Check(*state->checked);
        }
    }
}

// Clears the document's link only if it still points here, so another view attached later keeps
// its link.
CH2DView::~CH2DView() {
    if (m_doc.Get2DView() == this) {
        m_doc.Attach2DView(nullptr);
    }
}

// The scroll bars are fitted first because that clamps the document's view origin, which
// GetPaperFrameClientRect subtracts when it places the paper tip rectangles.
void CH2DView::OnInitialUpdate() {
    FitScrollBars();
    m_doc.StoreCameraPlanPose();
    m_doc.UpdateWallBarFields();
    // Each edge a band of the pick sense, the centre handle a square of it.
    const int sense = m_doc.Settings().selectSense;
    const RECT frame = GetPaperFrameClientRect();
    SetPaperTipRects(ComputePaperTipRects(frame, sense, GetPaperFrameCentre(frame), sense));
}

void CH2DView::DrawPlan(draw::DrawContext& dc) {
    m_painter.DrawPlan(dc, MakePlanSketch(m_state));
}

void CH2DView::OnPrepareDC(draw::DrawContext& dc) {
    m_painter.OnPrepareDC(dc);
}

void CH2DView::PrepareTitleFrameDC(draw::DrawContext& dc) {
    m_painter.PrepareTitleFrameDC(dc);
}

// Outside a placement in progress the drop is ignored.
void CH2DView::DropLibraryEntry(int x, int y) {
    if (m_doc.GetPlacement().inProgress != 0) {
        DropLibraryEntryOnPlan(m_doc, POINT{x, y});
    }
}

// Client points are shifted by the document's view origin before they map to logical plan units.
CVector2D CH2DView::ClientToLogical(POINT client) const {
    const HousSettings& settings = m_doc.Settings();
    const PlanMappingSetup setup = ComputePlanMapping(
        settings.length, settings.width, m_doc.GetPlanZoomFactor(), m_doc.GetRulerMargin(), 1.0);
    return ::ClientToLogical(setup.ToMapping(), client, m_doc.GetPlanViewOrigin());
}

void CH2DView::OnExportDxf() {
    if (IDxfExportLink* link = m_doc.GetDxfExportLink()) {
        link->ExportPlanDxf(m_doc);
    }
}

// Unlike ClientToLogical, no view origin is added: this is the client size itself in logical
// units.
POINT CH2DView::GetClientCornerLogical() const {
    const HousSettings& settings = m_doc.Settings();
    const PlanMappingSetup setup = ComputePlanMapping(
        settings.length, settings.width, m_doc.GetPlanZoomFactor(), m_doc.GetRulerMargin(), 1.0);
    const wxSize client = GetClientSize();
    const draw::Point corner = setup.ToMapping().DPtoLP(draw::Point{client.x, client.y});
    return POINT{corner.x, corner.y};
}

POINT CH2DView::PlanToClient(const CVector2D& stored, const draw::DrawContext& dc) const {
    return m_painter.PlanToClient(stored, dc);
}

// The flag lets RestoreCursor act only after a tool cursor has been set.
void CH2DView::SetToolCursor(int resourceId) {
    m_state.Flags().toolCursorSet = 1;
    SetCursor(GetPlanToolCursor(resourceId));
}

void CH2DView::RestoreCursor() {
    if (m_state.Flags().toolCursorSet != 0) {
        SetCursor(wxCursor(wxCURSOR_ARROW));
        m_state.Flags().toolCursorSet = 0;
    }
}

// The recording context serves only for its coordinate transforms. The frame's top left is paper
// position minus frame offset: position (100, 50), offset (10, 10) and size (200, 300) give
// logical corners (90, 40) and (290, 340), which go to device units and then lose the scroll
// origin.
RECT CH2DView::GetPaperFrameClientRect() {
    draw::RecordingDrawContext dc;
    PrepareTitleFrameDC(dc);
    const POINT position = m_doc.GetPaperPosition();
    const POINT offset = m_doc.GetFrameOffset();
    const POINT size = m_doc.GetDefaultPaperSize();
    const int left = position.x - offset.x;
    const int top = position.y - offset.y;
    const draw::Point topLeft = dc.LPtoDP(draw::Point{left, top});
    const draw::Point bottomRight = dc.LPtoDP(draw::Point{left + size.x, top + size.y});
    const POINT scroll = m_doc.GetPlanViewOrigin();
    return RECT{topLeft.x - scroll.x, topLeft.y - scroll.y, bottomRight.x - scroll.x,
                bottomRight.y - scroll.y};
}

void CH2DView::InvalidateLineCache(int type) {
    m_state.InvalidateLineCache(type);
}

// Shows a busy cursor for the whole growth, which works on the cached plan lines and the input's
// outline capture.
void CH2DView::GrowStructureAt(const CVector2D& planPoint) {
    const wxBusyCursor wait;
    GrowStructureFromLines(m_doc, m_state.LineCache(), OutlineCapture(), planPoint);
}

// Does nothing without a scene or a back buffer; with no buffer the next OnPaint draws the whole
// plan anyway.
void CH2DView::InvalidatePhotoMarkers() {
    I3DView* view = m_doc.Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    if (scene == nullptr || !m_pBackBuffer) {
        return;
    }
    // At least the photo's own marker; a wide icon turns through a circle
    // of its half diagonal.
    constexpr double kMarkerReach = 50.0;
    const HousSettings& settings = m_doc.Settings();
    const draw::Mapping mapping =
        ComputePlanMapping(settings.length, settings.width, m_doc.GetPlanZoomFactor(),
                           m_doc.GetRulerMargin(), 1.0)
            .ToMapping();
    const POINT scroll = m_doc.GetPlanViewOrigin();
    for (CDesignObject* object : scene->Objects(kPhotoObjectType)) {
        const auto* photo = static_cast<const C3DObject*>(object);
        if (photo->GetPlanIcon() == nullptr || photo->GetPlanSymbolShown() == 0 ||
            !scene->IsOnCurrentFloor(*photo)) {
            continue;
        }
        const C2DPictureShape& icon = *photo->GetPlanIcon();
        // A 120 by 90 icon gives a half diagonal of 75, plus 1 is 76, which beats 50; a 40 by 30
        // icon gives 26, so the reach stays 50.
        const double reach =
            std::max(kMarkerReach,
                     std::hypot(double(icon.GetWidth()), double(icon.GetHeight())) / 2.0 + 1.0);
        const gfx::Vector3 at = photo->GetPosition();
        // The two corners are ordered by min and max after mapping, whatever the axis directions,
        // and the +1 keeps the last row and column of pixels inside.
        const POINT first = ::PlanToClient(mapping, CVector2D(at.x - reach, at.z + reach), scroll);
        const POINT second = ::PlanToClient(mapping, CVector2D(at.x + reach, at.z - reach), scroll);
        RepaintArea(RECT{std::min(first.x, second.x), std::min(first.y, second.y),
                         std::max(first.x, second.x) + 1, std::max(first.y, second.y) + 1});
    }
}

// Needs an existing back buffer. The clip limits the redraw to the area, RestoreDC removes the
// clip again, and only that rectangle is then refreshed without an erase.
void CH2DView::RepaintArea(const RECT& area) {
    const int level = m_pBackBuffer->SaveDC();
    m_pBackBuffer->IntersectClipRect(area.left, area.top, area.right, area.bottom);
    DrawPlan(*m_pBackBuffer);
    m_pBackBuffer->RestoreDC(level);
    RefreshRect(wxRect(area.left, area.top, area.right - area.left, area.bottom - area.top), false);
}

void CH2DView::StoreCameraPlanPose(bool redraw) {
    m_state.StoreCameraPlanPose(redraw);
}

// The marker is moved in the buffer under the plan's mapping, then the whole window is refreshed
// from it.
void CH2DView::FollowCameraMarker() {
    if (!m_pBackBuffer) {
        m_doc.StoreCameraPlanPose();  // the first paint shows it
        return;
    }
    const int level = m_pBackBuffer->SaveDC();
    OnPrepareDC(*m_pBackBuffer);
    MoveCameraMarkerToCamera(*m_pBackBuffer, m_doc);
    m_pBackBuffer->RestoreDC(level);
    Refresh(false);
}

// The context menu point is in plan units, valid from 0 to length in x and 0 to width in y; plan y
// becomes negative camera z and the height is kept, so (300, 200) puts the camera at x 300, z
// -200.
void CH2DView::OnMoveCameraHere() {
    const POINT point = m_state.GetContextMenuPoint();
    const HousSettings& settings = m_doc.Settings();
    if (point.x < 0 || point.y < 0 || point.x > settings.length || point.y > settings.width) {
        ShowStatusText(kOutsideAreaText);
        return;
    }
    m_doc.SetCameraPosition(static_cast<float>(point.x), m_doc.GetCameraPosition().y,
                            static_cast<float>(-point.y));
    FollowCameraMarker();
    m_doc.Repaint3DView();
    m_doc.SetDesignModified(1);
}

void CH2DView::ResetSelectionState() {
    m_state.ResetSelectionState();
}

// The flags are ignored and the key goes on with no modifiers.
void CH2DView::OnKeyDown(int virtualKey, int repeatCount, int /*flags*/) {
    m_pInput->OnKeyDown(virtualKey, repeatCount, KeyModifiers{});
}

// Writes pane 0 of the top-level frame's status bar; with no frame or no status bar nothing
// happens.
void CH2DView::ShowStatusText(std::string_view text) {
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    if (frame != nullptr && frame->GetStatusBar() != nullptr) {
        frame->SetStatusText(wxString::FromUTF8(text.data(), text.size()), 0);
    }
}

std::string CH2DView::GetStatusText() const {
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(const_cast<CH2DView*>(this)));
    if (frame == nullptr || frame->GetStatusBar() == nullptr) {
        return {};
    }
    return frame->GetStatusBar()->GetStatusText(0).utf8_string();
}

void CH2DView::ToggleFixedWallAngle() {
    m_pInput->ToggleFixedWallAngle();
}

// Made on first use together with the coordinate entry gate; the box sends what is typed to the
// input handler.
CCoordInputBox& CH2DView::GetCoordInputBox() {
    if (!m_pCoordBox) {
        m_pCoordBox = std::make_unique<CCoordInputBox>(this);
        m_pCoordBox->SetTarget(m_pInput.get());
        m_pCoordEntryGate = std::make_unique<CCoordEntryInputGate>(*this, m_doc);
    }
    return *m_pCoordBox;
}

void CH2DView::ShowCoordBoxNear(int x, int y) {
    wxDialog& box = GetCoordInputBox().Window();
    // The dialog is a top-level window, so the client point, 20 pixels right of and below the
    // given one, is turned into screen coordinates.
    box.Move(ClientToScreen(wxPoint(x + 20, y + 20)));
    box.Show();
    box.Update();
    // Shown, it takes the keyboard, so that the first digit lands in it.
    GetCoordInputBox().FocusEntry();
}

// Each hint takes one branch; a hint that matches none is ignored.
void CH2DView::OnDocumentUpdate(int hint) {
    if (hint == kPenChangedHint || hint == kArrowStyleChangedHint ||
        hint == kArrowDirectionChangedHint) {
        RestyleSelectedShapes(hint);
    } else if (hint == kCameraMovedHint) {
        FollowCameraMarker();
    } else if (IsRedrawHint(hint)) {
        // The input drops the name of a selection that the update may have removed before the plan
        // is drawn again.
        m_pInput->ForgetGoneSelectionName();
        // A busy run draws the plan once at its end.
        if (m_state.Flags().busy == 0) {
            RedrawNow();
        }
    } else if (hint == kZoomChangedHint || hint == kRulerChangedHint ||
               hint == kSettingsChangedHint) {
        FitScrollBars();
        m_doc.StoreCameraPlanPose();
        RedrawNow();
    } else if (hint == kPrintPreviewHint) {
        // Without a preview window nothing would end the preview's mode.
        if (!ShowPrintPreview(MakePrintout())) {
            EndPrintPreview(m_doc);
        }
    } else if (hint == kPrintHint) {
        // Whatever the print outcome, the edit mode then goes back to none and every view is
        // refreshed.
        if (RunPrintJob(*MakePrintout()) == PrintOutcome::Failed) {
            ShowMessage(kPrintFailedText, PromptButtons::Ok, PromptIcon::Error);
        }
        m_doc.SetEditMode(EditMode::kNone);
        m_doc.UpdateAllViews(kFullRefreshHint);
    }
}

// The printout gets a callback, so the sketch is built from m_state when the printout asks for it.
std::unique_ptr<CPlanPrintout> CH2DView::MakePrintout() {
    return std::make_unique<CPlanPrintout>(m_doc, m_painter,
                                           [this] { return MakePlanSketch(m_state); });
}

void CH2DView::RestyleSelectedShapes(int hint) {
    I3DView* view = m_doc.Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
    bool changed = false;
    if (hint == kPenChangedHint) {
        changed = ApplyPenToSelectedShapes(*scene, m_doc.GetPenStyle(), m_doc.GetPenWidth());
    } else if (hint == kArrowStyleChangedHint) {
        changed = ApplyArrowHeadKindToSelectedLines(*scene, m_doc.GetArrowHeadKind());
    } else {
        changed = ApplyArrowDirectionToSelectedLines(*scene, m_doc.GetArrowDirection());
    }
    // The style dialogs restyle the shapes at once and may be closed without
    // OK: a changed shape must not be lost without a save prompt.
    if (changed) {
        m_doc.SetDesignModified(1);
        RedrawNow();
    }
}

void CH2DView::ActivateFrame() {
    SetFocus();
}

void CH2DView::ShowFrame(bool show) {
    GetParent()->Show(show);
}

void CH2DView::HideCoordinateInputBox() {
    if (m_pCoordBox && m_pCoordBox->Window().IsShown()) {
        m_pCoordBox->Window().Hide();
    }
}

// False while no coordinate box has been made.
bool CH2DView::IsCoordinateInputActive() {
    return m_pCoordBox && EditMode::AllowsCoordinateInput(m_doc.GetEditMode()) &&
           m_pCoordBox->IsActive() != 0;
}

// Draws the buffer, invalidates without an erase, and Update has the paint done at once instead of
// at the next idle time.
void CH2DView::RedrawNow() {
    PaintBackBuffer();
    Refresh(false);
    Update();
}

// A zero-sized client leaves the buffer as it is; the buffer is made again only when the client
// size differs from it.
void CH2DView::PaintBackBuffer() {
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    if (!m_pBackBuffer || m_pBackBuffer->Width() != size.x || m_pBackBuffer->Height() != size.y) {
        m_pBackBuffer = std::make_unique<draw::ImageDrawContext>(size.x, size.y);
    }
    ++m_backBufferPaints;
    SyncCameraMarker(m_doc);
    // Every paint starts from the state of a fresh client context.
    const int level = m_pBackBuffer->SaveDC();
    DrawPlan(*m_pBackBuffer);
    m_pBackBuffer->RestoreDC(level);
}

// The fitted position is stored in the document before the scroll bars are set, so both agree on
// the origin.
void CH2DView::FitScrollBars() {
    m_doc.UpdatePlanScrollSize();
    const POINT extent = m_doc.GetPlanScrollSize();
    const wxSize client = GetClientSize();
    const POINT origin = m_doc.GetPlanViewOrigin();
    const POINT fitted{FitScrollPosition(extent.x, client.x + 1, origin.x),
                       FitScrollPosition(extent.y, client.y + 1, origin.y)};
    m_doc.SetPlanViewOrigin(fitted);
    SetScrollbar(wxHORIZONTAL, fitted.x, client.x, extent.x);
    SetScrollbar(wxVERTICAL, fitted.y, client.y, extent.y);
}

// Puts both the document's origin and the scroll bars back to the top left, then redraws at once.
void CH2DView::ResetScrollPosition() {
    m_doc.SetPlanViewOrigin(POINT{0, 0});
    SetScrollPos(wxHORIZONTAL, 0);
    SetScrollPos(wxVERTICAL, 0);
    RedrawNow();
}

// A buffer dropped by OnSize is painted here; if the client is still empty no buffer exists and
// nothing is drawn.
void CH2DView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!m_pBackBuffer) {
        PaintBackBuffer();
        if (!m_pBackBuffer) {
            return;
        }
    }
    ShowBackBuffer(dc, *m_pBackBuffer);
}

// The plan is painted once the size has settled: a window being laid out
// gets several sizes before it is first shown.
void CH2DView::OnSize(wxSizeEvent& event) {
    FitScrollBars();
    m_pBackBuffer.reset();
    Refresh(false);
    event.Skip();
}

// The scroll bar is set to the clamped position even when it is unchanged; only a real change
// moves the document's origin, marks the design modified and redraws.
void CH2DView::OnScroll(wxScrollWinEvent& event) {
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    const POINT extentPoint = m_doc.GetPlanScrollSize();
    const POINT origin = m_doc.GetPlanViewOrigin();
    const int extent = horizontal ? extentPoint.x : extentPoint.y;
    const int client = horizontal ? GetClientSize().x : GetClientSize().y;
    const int current = horizontal ? origin.x : origin.y;
    const int wanted = RequestedScrollPosition(ScrollActionOf(event.GetEventType()), extent,
                                               current, event.GetPosition());
    const int position = ClampScrollPosition(extent, client, wanted);
    SetScrollPos(event.GetOrientation(), position);
    if (position == current) {
        return;
    }
    m_doc.SetPlanViewOrigin(horizontal ? POINT{position, origin.y} : POINT{origin.x, position});
    m_state.SetFullDrawFlag(false);
    m_doc.SetDesignModified(1);
    RedrawNow();
}

// A key the input does not handle goes on to the default handling.
void CH2DView::OnKey(wxKeyEvent& event) {
    const KeyModifiers modifiers{event.ShiftDown(), event.ControlDown(), event.AltDown()};
    const int virtualKey = VirtualKeyFromWx(event.GetKeyCode());
    // A key with Alt also goes on to the default handling.
    if (!m_pInput->OnKeyDown(virtualKey, 1, modifiers) || modifiers.alt) {
        event.Skip();
    }
}

// The tooltip changes only when the pointer enters a different tip, a negative index meaning none,
// so it is not set again on each motion.
void CH2DView::OnPaperTipMotion(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    const int tip = FindPaperTip(m_paperTipRects, POINT{at.x, at.y});
    if (tip != m_shownPaperTip) {
        m_shownPaperTip = tip;
        if (tip >= 0) {
            SetToolTip(wxString::FromUTF8(kPaperTipText));
        } else {
            UnsetToolTip();
        }
    }
    event.Skip();
}

void CH2DView::OnMouse(wxMouseEvent& event) {
    m_pInput->OnMouse(event);
}

// The capture belongs to the input handler and lives as long as it.
COutlineCapture& CH2DView::OutlineCapture() {
    return m_pInput->Capture();
}
