/*
 * Creates the viewer frame, sized and placed from the first display's width, and its view. The
 * view attaches itself to the document when built and detaches when destroyed. The document shows
 * and hides the frame through ActivateFrame and ShowFrame. Closes that can be vetoed are refused.
 */
#include "shell/html/HTMViewerChild.h"

#include <wx/display.h>
#include <wx/sizer.h>

#include "document/HousDoc.h"
#include "shell/html/HtmlViewerPlacement.h"

CHTMViewerView::CHTMViewerView(wxWindow* parent, CHousDoc& document)
    : CHtmlWndView(parent), m_document(document) {
    // The destructor passes nullptr to the same call, so the document never holds a view that is
    // gone.
    m_document.AttachHtmlViewerView(this);
}

CHTMViewerView::~CHTMViewerView() {
    m_document.AttachHtmlViewerView(nullptr);
}

void CHTMViewerView::ActivateFrame() {
    // The frame that holds the view is both shown and raised.
    wxWindow* frame = wxGetTopLevelParent(this);
    frame->Show();
    frame->Raise();
}

void CHTMViewerView::ShowFrame(bool show) {
    wxGetTopLevelParent(this)->Show(show);
}

CHTMViewerChild::CHTMViewerChild(wxWindow* parent, CHousDoc& document) {
    // The width is taken from display 0.
    const int desktopWidth = wxDisplay(0u).GetGeometry().GetWidth();
    const HtmlViewerPlacement place = GetHtmlViewerPlacement(desktopWidth);
    // Without a close box: the window stays until the document hides it.
    Create(parent, wxID_ANY, wxString::FromUTF8("空間資訊"), wxPoint(place.left, place.top),
           wxSize(place.width, place.height),
           (wxDEFAULT_FRAME_STYLE & ~wxCLOSE_BOX) | wxFRAME_FLOAT_ON_PARENT);
    m_pView = new CHTMViewerView(this, document);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pView, 1, wxEXPAND);
    SetSizer(sizer);
    // Closing from the window manager hides nothing away for good either.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        // Only forced closes (CanVeto false) go on to destroy the frame.
        if (event.CanVeto()) {
            event.Veto();
        } else {
            event.Skip();
        }
    });
}
