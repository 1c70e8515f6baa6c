#pragma once

#include <wx/panel.h>

#include <string>

class CHousDoc;
class CModelObject;
class CModelWndView;

// The holder of the single-model viewer ("ModelView"): it makes the view
// over its whole client area once it first has one, and keeps it filling it.
class CModelWndFrame : public wxPanel {
public:
    CModelWndFrame(wxWindow* parent, int id, CHousDoc* doc, const wxPoint& position,
                   const wxSize& size);

    // Into the view; a model asked for before the view exists is loaded
    // when it is made.
    void LoadModel(const std::string& path);
    void ClearModel();
    // The view's model, or null.
    [[nodiscard]] CModelObject* GetModel() const;
    // Null until the frame first has a client area.
    [[nodiscard]] CModelWndView* GetView() const { return m_view; }

private:
    void CreateView();
    void OnSize(wxSizeEvent& event);

    CHousDoc* m_doc;
    CModelWndView* m_view = nullptr;
    std::string m_pendingPath;
};
