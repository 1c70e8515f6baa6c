#pragma once

#include <wx/frame.h>

#include "document/DocumentViews.h"
#include "shell/html/HtmlWndView.h"

class CHousDoc;

// The browser of the "空間資訊" window: the document's HTML viewer view,
// which the document can hide. The design's update notices do not reach the
// page.
class CHTMViewerView : public CHtmlWndView, public IDocumentView {
public:
    CHTMViewerView(wxWindow* parent, CHousDoc& document);
    ~CHTMViewerView() override;

    // IDocumentView
    void OnDocumentUpdate(int) override {}
    void ActivateFrame() override;
    void ShowFrame(bool show) override;

private:
    CHousDoc& m_document;
};

// "空間資訊": a window of its own at the right of the screen that holds the
// document's HTML viewer. The user cannot close it; the document hides it.
// It must go before the document does.
class CHTMViewerChild : public wxFrame {
public:
    CHTMViewerChild(wxWindow* parent, CHousDoc& document);

    CHTMViewerView* GetView() const { return m_pView; }

private:
    CHTMViewerView* m_pView = nullptr;
};
