/*
 * Adds the frame's exchange commands to its command map: adding a design, exporting and importing
 * selections, exporting the plan bitmap and importing DXF symbols. CFrameExchangeWindows gives
 * those commands access to the 3D view, the plan view and the frame's own menu commands, each
 * looked up from the current document at call time. One shared CExchange holds this adapter and
 * the command object, and every handler lambda holds a share of it, so both live as long as any
 * handler does.
 */
#include "shell/mainframe/ExchangeCommandHandlers.h"

#include <wx/event.h>
#include <wx/window.h>

#include <memory>

#include "document/HousDoc.h"
#include "plan2d/H2DView.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/mainframe/MainFrameExchangeCommands.h"
#include "shell/menus/CommandIds.h"
#include "view3d/HousView.h"

namespace {

// The exchange commands' view of the frame's windows.
class CFrameExchangeWindows : public IExchangeWindows {
public:
    CFrameExchangeWindows(wxWindow& frame, CMainFrameCommands& commands)
        : m_frame(frame), m_commands(commands) {}

    // False without a document, or when its 3D view is not a CHousView.
    bool IsWireframe() const override {
        const CHousView* view = Get3DView();
        return view != nullptr && view->IsWireframe();
    }
    void RunFillModeCommand(bool wireframe) override {
        RunFrameCommand(wireframe ? cmd::kViewWireframe : cmd::kViewSolid);
    }
    void RunShowDxfSymbolsCommand() override { RunFrameCommand(cmd::kShowDxfSymbols); }
    // None when there is no document or its plan view is not a CH2DView.
    std::optional<PlanBitmapSize> GetPlanClientSize() const override {
        const CH2DView* plan = GetPlanView();
        if (plan == nullptr) {
            return std::nullopt;
        }
        const wxSize client = plan->GetClientSize();
        return PlanBitmapSize{client.x, client.y};
    }
    // Returns false, drawing nothing, when there is no plan view.
    bool DrawPlan(draw::DrawContext& dc) override {
        CH2DView* plan = GetPlanView();
        if (plan == nullptr) {
            return false;
        }
        plan->DrawPlan(dc);
        return true;
    }
    void FocusPlanView() override {
        if (CH2DView* plan = GetPlanView()) {
            plan->SetFocus();
        }
    }

private:
    CHousView* Get3DView() const {
        const CHousDoc* doc = m_commands.GetDocument();
        return doc != nullptr ? dynamic_cast<CHousView*>(doc->Get3DView()) : nullptr;
    }
    CH2DView* GetPlanView() const {
        const CHousDoc* doc = m_commands.GetDocument();
        return doc != nullptr ? dynamic_cast<CH2DView*>(doc->Get2DView()) : nullptr;
    }
    // Sends the command as a menu event through the frame's own event handler and waits for it to
    // be handled, so these commands take the same path as the menu's.
    void RunFrameCommand(int command) {
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(&m_frame);
        m_frame.GetEventHandler()->ProcessEvent(event);
    }

    wxWindow& m_frame;
    CMainFrameCommands& m_commands;
};

// The windows and the commands live as long as the handlers that share them.
struct CExchange {
    // Members are built in declaration order, so windows exists before commands takes a reference
    // to it.
    CExchange(wxWindow& frame, CMainFrameCommands& design)
        : windows(frame, design), commands(windows), design(design) {}

    // The document is set again on every call, so each handler works on the frame's current
    // document, or on none.
    CMainFrameExchangeCommands& Commands() {
        commands.SetDocument(design.GetDocument());
        return commands;
    }

    CFrameExchangeWindows windows;
    CMainFrameExchangeCommands commands;
    CMainFrameCommands& design;
};

}  // namespace

void AddExchangeCommandHandlers(std::map<int, std::function<void()>>& handlers, wxWindow& frame,
                                CMainFrameCommands& commands) {
    // Assigning through operator[] replaces any handler already stored under these ids.
    const auto exchange = std::make_shared<CExchange>(frame, commands);
    handlers[cmd::kAddDesign] = [exchange] { exchange->Commands().OnAddDesign(); };
    handlers[cmd::kExportSelection] = [exchange] { exchange->Commands().OnExportSelection(); };
    handlers[cmd::kImportSelection] = [exchange] { exchange->Commands().OnImportSelection(); };
    handlers[cmd::kExportPlanBitmap] = [exchange] { exchange->Commands().OnExportPlanBitmap(); };
    handlers[cmd::kImportDxfSymbol] = [exchange] { exchange->Commands().OnImportDxfSymbol(); };
}
